#pragma once
// Bringing entries of a software package into the catalogue: the source
// folder, the package's names with a check box each, the card of the
// current one, and `Ripristina`, which asks before it replaces an entry the
// catalogue has already.
#include "FinestraLavoro.h"

class Applicazione;
class PausaWatchdog;
class QLabel;
class QListWidget;
class QPushButton;
class SceltaDestinazione;
class SchedaSoftware;

class RipriF : public FinestraLavoro {
    Q_OBJECT
public:
    // `watchdog`: the link watchdog, stopped while a restore runs.
    RipriF(Applicazione& app, PausaWatchdog* watchdog, QWidget* genitore);

    QLabel* Labsalva;
    SceltaDestinazione* Sorgente;
    QListWidget* ElencoEsi;
    SchedaSoftware* Scheda;
    QLabel* Segnalazione;
    QPushButton* Ripristina;

    void Directory_Change();
    void ElencoEsi_Click();
    void Ripristina_Click();

private:
    Applicazione& app_;
    PausaWatchdog* watchdog_;
};
