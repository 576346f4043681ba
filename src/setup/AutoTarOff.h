#pragma once
// The stored results of the first acquisition, read from the connected ECU's
// EEPROM when the window opens.
#include "FinestraRisultati.h"

#include <ServiziImpostazioni.h>

class RisultatiAutomatici;

class AutoTarOff : public FinestraRisultati, public FinestraAutoTarOff {
    Q_OBJECT
public:
    AutoTarOff(Applicazione& app, Collegamento& link, QWidget* genitore);

    RisultatiAutomatici* Risultati;

    void Segnalazione(const QString& testo) override { ScrivoSegnalazione(testo); }
    void Abilito(bool abilitata) override { setEnabled(abilitata); }
    void Letti(int passo, const QByteArray& byte) override;
};
