#pragma once
// The total restore of the image archive, the recording archive or both
// (TipoArchivio, read at the press of `Ripristina`) from the backup set
// under the chosen folder, with the card being merged shown and the
// question before a card of a car the archive has.
#include "FinestraLavoro.h"

#include <functional>

class Applicazione;
class PausaWatchdog;
class QLabel;
class QPushButton;
class SceltaDestinazione;
class SchedaEtichette;

class Ripri : public FinestraLavoro {
    Q_OBJECT
public:
    Ripri(Applicazione& app, std::function<int()> tipoArchivio, PausaWatchdog* watchdog, QWidget* genitore);

    QLabel* Labsalva;
    SceltaDestinazione* Sorgente;
    SchedaEtichette* Scheda;
    QLabel* Segnalazione;
    QPushButton* Ripristina;

    void Ripristina_Click();

private:
    Applicazione& app_;
    std::function<int()> tipoArchivio_;
    PausaWatchdog* watchdog_;
};
