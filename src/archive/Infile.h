#pragma once
// Saving the connected ECU's EEPROM under a vehicle card. The click decides
// (new card, or the same car's card overwritten after question 334), the
// ECU's 512 bytes are read in 32 blocks, and only then is the image filed:
// <FILE>.VRK replaced whole, then the card row written. A failure at any
// point leaves the old image and the old row as they were.
#include "FinestraSchede.h"

#include <ServiziArchivio.h>

namespace archivio {

class Infile : public FinestraSchede, public FinestraInfile {
    Q_OBJECT
public:
    Infile(Applicazione& app, Collegamento& link, QWidget* genitore);

    // FinestraScambio.
    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;

    // The replies in state 95: the plate frame's acknowledgement and a block.
    void RispostaTarga(const QByteArray& trama);
    void RispostaBlocco(const QByteArray& trama);

protected:
    void TastoPrincipale_Click() override;

private:
    void Archivio();
    void Fallisco(const TestoFile& testo);
    QString FileLavoro() const;

    // What the click decided: the card as typed, its FILE and kind, and
    // whether it overwrites the same car's row.
    QStringList scheda_;
    QString file_;
    QString tipo_;
    bool sovrascrivo_ = false;
    QByteArray letto_;
};

}  // namespace archivio
