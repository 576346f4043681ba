#pragma once
// The stored results of the manual calibrations, read from the connected
// ECU's EEPROM when the window opens.
#include "FinestraRisultati.h"

#include <ServiziImpostazioni.h>

class RisultatiManuali;

class ManTarOff : public FinestraRisultati, public FinestraManTarOff {
    Q_OBJECT
public:
    ManTarOff(Applicazione& app, Collegamento& link, QWidget* genitore);

    RisultatiManuali* Risultati;

    void Segnalazione(const QString& testo) override { ScrivoSegnalazione(testo); }
    void Abilito(bool abilitata) override { setEnabled(abilitata); }
    void Letti(int passo, const QByteArray& byte) override;
};
