#pragma once
// The partial backup of one archive (TipoArchivio 1 images, 2 recordings):
// the cards of the archive listed by the kind and family filter, ticked one
// by one, the card of the clicked line, and `Salva` into a backup set under
// the chosen folder.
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

class SalvatP : public FinestraLavoro {
    Q_OBJECT
public:
    SalvatP(Applicazione& app, int tipoArchivio, PausaWatchdog* watchdog, QWidget* genitore);

    FiltroTipi* Filtro;
    QListWidget* ElencoEsi;
    QStringList NomeEsi;  // FILE of each line of ElencoEsi
    SchedaEtichette* Scheda;
    QLabel* Labsalva;
    SceltaDestinazione* Destinazione;
    QLabel* Segnalazione;
    QPushButton* Salva;

    void Elenco();
    void ElencoEsi_Click();
    void Salva_Click();

private:
    QString ArchivioLocale() const;

    Applicazione& app_;
    int tipoArchivio_;
    PausaWatchdog* watchdog_;
};
