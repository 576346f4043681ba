#pragma once
// The total backup of the image archive, the recording archive or both
// (TipoArchivio, read at the press of `Salva`) into a backup set under the
// folder chosen below: the path box, the drive list and the folder tree,
// `Segnalazione` with the progress and the result.
#include "FinestraLavoro.h"

#include <functional>

class Applicazione;
class PausaWatchdog;
class QLabel;
class QPushButton;
class SceltaDestinazione;

class Salvat : public FinestraLavoro {
    Q_OBJECT
public:
    // `tipoArchivio` gives what the menu item has just set; `watchdog`: the
    // link watchdog, stopped while a backup runs.
    Salvat(Applicazione& app, std::function<int()> tipoArchivio, PausaWatchdog* watchdog, QWidget* genitore);

    QLabel* Labsalva;
    SceltaDestinazione* Destinazione;
    QLabel* Segnalazione;
    QPushButton* Salva;

    void Salva_Click();

private:
    Applicazione& app_;
    std::function<int()> tipoArchivio_;
    PausaWatchdog* watchdog_;
};
