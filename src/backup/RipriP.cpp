/*
 * Lists the cards of one archive found in a backup set and hands the ticked ones to a restore job.
 * A change of folder or of filter relists the set through Directory_Change, which fills ElencoEsi
 * and NomeEsi together; the card view and the restore then read the two as a pair, so they must
 * stay in step. The set's database path is worked out afresh from the chosen folder at each
 * listing and each click, and is not kept in a field.
 */
#include "RipriP.h"

#include "CartellaSalvataggio.h"
#include "ElencoSchede.h"
#include "ElencoSpuntato.h"
#include "FiltroTipi.h"
#include "LavoroRipristino.h"
#include "SceltaDestinazione.h"
#include "SchedaEtichette.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Facce.h>
#include <Finestre.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The archive is fixed for the life of the window: tipoArchivio is taken as a plain value here,
// where the total restore takes a function.
RipriP::RipriP(Applicazione& app, int tipoArchivio, PausaWatchdog* watchdog, QWidget* genitore)
    : FinestraLavoro(genitore), app_(app), tipoArchivio_(tipoArchivio), watchdog_(watchdog)
{
    setObjectName(QStringLiteral("RipriP"));
    Labsalva = new QLabel(app.Testo(492), this);
    Labsalva->setObjectName(QStringLiteral("Labsalva_0"));
    Sorgente = new SceltaDestinazione(app.DirProgramma, false, this);
    Filtro = new FiltroTipi(app, 499, this);
    ElencoEsi = CreoElencoSchede(this, [this] { ElencoEsi_Click(); });
    Scheda = new SchedaEtichette(app, this);
    Segnalazione = CreoSegnalazione();
    Ripristina = CreoTasto(app, this, QStringLiteral("Ripristina"), QStringLiteral("F1"), 109);
    auto* esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);

    QHBoxLayout* tasti = RigaTasti(Ripristina, esci);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(Labsalva);
    colonna->addWidget(Sorgente, 1);
    colonna->addWidget(Filtro);
    colonna->addWidget(ElencoEsi, 1);
    colonna->addWidget(Scheda);
    colonna->addWidget(Segnalazione);
    colonna->addLayout(tasti);

    // Either the folder or the filter alone changes which cards are listed, so both signals end in
    // the same relisting.
    connect(Sorgente, &SceltaDestinazione::CartellaCambiata, this, [this] { Directory_Change(); });
    connect(Filtro, &FiltroTipi::Cambiato, this, [this] { Directory_Change(); });
    connect(Ripristina, &QPushButton::clicked, this, &RipriP::Ripristina_Click);
    new AnteprimaTasti(this, [this](QKeyEvent* t) {
        return PremoConTasto(t, Qt::Key_F1, Ripristina) || PremoConTasto(t, Qt::Key_Escape, Esci);
    });
    DimensionoCentrato(this, 11880, 10500);
}

void RipriP::Directory_Change()
{
    // The path is empty when the folder holds no set.
    const QString db = salvataggio::DatabaseSet(Sorgente->Destinazione(), salvataggio::Passate(tipoArchivio_).value(0));
    const QString messaggio = ElencoSchede(ElencoEsi, NomeEsi, *Filtro, tipoArchivio_, db, app_);
    // A folder without a set leaves the last message standing.
    if (!db.isEmpty())
        Segnalazione->setText(messaggio);
}

void RipriP::ElencoEsi_Click()
{
    const salvataggio::Genere genere = salvataggio::Passate(tipoArchivio_).value(0);
    MostroSchedaCorrente(*Scheda, ElencoEsi, NomeEsi, salvataggio::DatabaseSet(Sorgente->Destinazione(), genere),
                         salvataggio::PassataDi(genere).Tabella);
}

void RipriP::Ripristina_Click()
{
    const QList<archivio::VoceElenco> voci = VociSpuntate(ElencoEsi, NomeEsi);
    // With nothing ticked it returns without a message, before any job object exists.
    if (voci.isEmpty())
        return;
    LavoroRipristino lavoro(app_, this, watchdog_, Sorgente, Scheda, Segnalazione);
    if (!lavoro.Ammesso())
        return;
    // A list of one pass, the same first one that Directory_Change listed, so the ticked lines are
    // looked for in the archive they came from.
    lavoro.Eseguo({salvataggio::Passate(tipoArchivio_).value(0)}, voci, 477);
}
