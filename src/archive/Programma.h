#pragma once
// Programming the ECU's EEPROM from an archived image: the window picks the
// card; its button checks the image and sends it block by block.
#include "FinestraSchede.h"

#include <ServiziArchivio.h>

namespace archivio {

class Programma : public FinestraSchede, public FinestraProgramma {
    Q_OBJECT
public:
    Programma(Applicazione& app, Collegamento& link, QWidget* genitore);

    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;

protected:
    void TastoPrincipale_Click() override;
};

}  // namespace archivio
