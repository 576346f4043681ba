#pragma once
// The partial restore of one archive (TipoArchivio 1 images, 2 recordings):
// the cards of the backup set under the chosen folder, listed by the kind
// and family filter and ticked one by one, the card of the clicked line,
// and `Ripristina`, which merges the ticked cards as the total restore does.
#include "FinestraLavoro.h"

#include <QStringList>

class Applicazione;
class FiltroTipi;
class PausaWatchdog;
class QLabel;
class QListWidget;
class QPushButton;
class SceltaDestinazione;
class SchedaEtichette;

class RipriP : public FinestraLavoro {
    Q_OBJECT
public:
    RipriP(Applicazione& app, int tipoArchivio, PausaWatchdog* watchdog, QWidget* genitore);

    QLabel* Labsalva;
    SceltaDestinazione* Sorgente;
    FiltroTipi* Filtro;
    QListWidget* ElencoEsi;
    QStringList NomeEsi;  // FILE of each line of ElencoEsi
    SchedaEtichette* Scheda;
    QLabel* Segnalazione;
    QPushButton* Ripristina;

    // The listing of the set under the folder chosen.
    void Directory_Change();
    void ElencoEsi_Click();
    void Ripristina_Click();

private:
    Applicazione& app_;
    int tipoArchivio_;
    PausaWatchdog* watchdog_;
};
