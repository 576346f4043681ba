#pragma once
// Programming the ECU's EEPROM from an archived image: the window picks the
// card; its button checks the image file and its fit to the connected ECU,
// and sends bytes 0 to 255 and 320 to 511 block by block (the
// identification area 256 to 319 is never written).
#include "FinestraSchede.h"

#include <ImmagineEE.h>
#include <ServiziArchivio.h>

#include <optional>

namespace archivio {

// The bytes of an image file: exactly 32 lines of 32 hexadecimal digits
// (either case), each ended by CR LF. Nothing otherwise, and `difetto` says
// why: a file of another size, or one of the right size whose text is
// damaged (a line end out of place, a character that is not a digit).
std::optional<QByteArray> LeggoImmagineArchivio(const QByteArray& testo, DifettoImmagine* difetto = nullptr);

// The image as it goes to an ECU of kind `tipo` (-1 none), family `gemella`
// and identifier code `codice`: the stoichiometry bytes rearranged when byte
// 88 or 89 is blank, the D_OEM form for a D_OEM ECU. Nothing when the image
// does not fit the ECU.
std::optional<QByteArray> PreparoImmagine(QByteArray immagine, int tipo, int gemella, const QString& codice);

class Programma : public FinestraSchede, public FinestraProgramma {
    Q_OBJECT
public:
    Programma(Applicazione& app, Collegamento& link, QWidget* genitore);

    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;

    // The replies in states 96 (a block) and 99 (the plate).
    void RispostaBlocco(const QByteArray& trama);
    void RispostaTarga(const QByteArray& trama);

    // The image being sent, 512 bytes.
    QByteArray ImmagineEEProg;

protected:
    void TastoPrincipale_Click() override;

private:
    void Fine(bool riuscita);
};

}  // namespace archivio
