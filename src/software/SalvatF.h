#pragma once
// Saving chosen catalogue entries into a software package on another drive
// or folder: the ticked names, the card of the current one, the
// destination, and `Salva` with its progress and result in `Segnalazione`.
#include "FinestraLavoro.h"

class Applicazione;
class PausaWatchdog;
class QLabel;
class QListWidget;
class QPushButton;
class SceltaDestinazione;
class SchedaSoftware;

class SalvatF : public FinestraLavoro {
    Q_OBJECT
public:
    // `watchdog`: the link watchdog, stopped while a save runs.
    SalvatF(Applicazione& app, PausaWatchdog* watchdog, QWidget* genitore);

    QListWidget* ElencoEsi;
    SchedaSoftware* Scheda;
    QLabel* Labsalva;
    SceltaDestinazione* Destinazione;
    QLabel* Segnalazione;
    QPushButton* Salva;

    void ElencoEsi_Click();
    void Salva_Click();

private:
    Applicazione& app_;
    PausaWatchdog* watchdog_;
};
