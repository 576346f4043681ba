/*
 * Lists the cards of one local archive and backs up the ticked ones into a chosen folder. The list
 * is filled once at construction and again at each filter change, always from the path
 * ArchivioLocale gives, and the clicked card is read from that same path. Elenco fills ElencoEsi
 * and NomeEsi together, and Salva_Click turns the ticks into card entries through both. The backup
 * starts only after the folder, the list and the ticks have each been checked.
 */
#include "SalvatP.h"

#include "CartellaSalvataggio.h"
#include "ElencoSchede.h"
#include "ElencoSpuntato.h"
#include "FiltroTipi.h"
#include "SalvoArchivio.h"
#include "SceltaDestinazione.h"
#include "SchedaEtichette.h"
#include "StatoLavoro.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Avvisi.h>
#include <Facce.h>
#include <Finestre.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

SalvatP::SalvatP(Applicazione& app, int tipoArchivio, PausaWatchdog* watchdog, QWidget* genitore)
    : FinestraLavoro(genitore), app_(app), tipoArchivio_(tipoArchivio), watchdog_(watchdog)
{
    setObjectName(QStringLiteral("SalvatP"));
    Filtro = new FiltroTipi(app, 487, this);
    ElencoEsi = CreoElencoSchede(this, [this] { ElencoEsi_Click(); });
    Scheda = new SchedaEtichette(app, this);
    Labsalva = new QLabel(app.Testo(470), this);
    Labsalva->setObjectName(QStringLiteral("Labsalva_0"));
    Destinazione = new SceltaDestinazione(app.DirProgramma, true, this);
    Destinazione->InvioAlDisco = true;
    Segnalazione = CreoSegnalazione();
    Salva = CreoTasto(app, this, QStringLiteral("Salva"), QStringLiteral("F1"), 107);
    auto* esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);

    QHBoxLayout* tasti = RigaTasti(Salva, esci);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(Filtro);
    // The card list and the folder chooser have the same stretch, so they share the spare height
    // equally as the window grows.
    colonna->addWidget(ElencoEsi, 1);
    colonna->addWidget(Scheda);
    colonna->addWidget(Labsalva);
    colonna->addWidget(Destinazione, 1);
    colonna->addWidget(Segnalazione);
    colonna->addLayout(tasti);

    // The card on display may belong to a line the new filter has dropped, so it is cleared once
    // the list is rebuilt.
    connect(Filtro, &FiltroTipi::Cambiato, this, [this] {
        Elenco();
        Scheda->PulisciScheda();
    });
    connect(Salva, &QPushButton::clicked, this, &SalvatP::Salva_Click);
    new AnteprimaTasti(this, [this](QKeyEvent* t) {
        return PremoConTasto(t, Qt::Key_F1, Salva) || PremoConTasto(t, Qt::Key_Escape, Esci);
    });
    // The first listing has to follow the creation of the filter, the list and the message label,
    // since Elenco uses all three.
    Elenco();
    DimensionoCentrato(this, 11880, 10500);
}

// The listing and the card view both take their path from here, so a clicked line is looked up in
// the database it was listed from.
QString SalvatP::ArchivioLocale() const
{
    return salvataggio::InArchivi(app_.DirProgramma,
                                  salvataggio::PassataDi(salvataggio::Passate(tipoArchivio_).value(0)).DatabaseLocale);
}

void SalvatP::Elenco()
{
    Segnalazione->setText(ElencoSchede(ElencoEsi, NomeEsi, *Filtro, tipoArchivio_, ArchivioLocale(), app_));
}

void SalvatP::ElencoEsi_Click()
{
    MostroSchedaCorrente(*Scheda, ElencoEsi, NomeEsi, ArchivioLocale(),
                         salvataggio::PassataDi(salvataggio::Passate(tipoArchivio_).value(0)).Tabella);
}

void SalvatP::Salva_Click()
{
    const QString destinazione = Destinazione->Destinazione();
    // The program folder in any form: its files would be copied onto
    // themselves.
    if (!salvataggio::CartellaAmmessa(destinazione, app_.DirProgramma)) {
        platform::Beep();
        Destinazione->Directory->setFocus();
        return;
    }
    // An empty list is told apart from a list with no ticks, and each has its own message.
    if (ElencoEsi->count() == 0) {
        platform::Beep();
        // The number follows the archive: 470 + 1 gives text 471 for images, 470 + 2 gives 472 for
        // recordings.
        Segnalazione->setText(app_.Testo(470 + tipoArchivio_));
        return;
    }
    const QList<archivio::VoceElenco> voci = VociSpuntate(ElencoEsi, NomeEsi);
    if (voci.isEmpty()) {
        platform::Beep();
        Segnalazione->setText(app_.Testo(474));
        return;
    }
    // Made after the checks, so a refused press never touches the job state.
    StatoLavoro lavoro(watchdog_);
    lavoro.Avvio(this);
    Segnalazione->setText(app_.Testo(473));
    // Lets the progress text appear before the blocking call, while clicks and keys wait until it
    // is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // SalvoVoci takes a single pass, the one ArchivioLocale names, because the ticked entries
    // belong to that archive alone.
    const salvataggio::Esito esito = salvataggio::SalvoVoci(
        app_, destinazione, salvataggio::Passate(tipoArchivio_).value(0), voci);
    platform::Clessidra(false);
    platform::Beep();
    Segnalazione->setText(app_.Testo(esito.Riuscito ? 475 : esito.Stringa));
    lavoro.Fine();
}
