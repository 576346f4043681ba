/*
 * Lists the software names of the package in a chosen folder, shows the card of the current one
 * and restores the ticked ones into the program's catalogue. A change of folder refills the list,
 * and showing a card looks the package up again, so no package data is kept between calls. The
 * restore calls back into the window for its question and its card. Both callbacks let events run,
 * so the window can be gone when they return.
 */
#include "RipriF.h"

#include "ArchivioSoftware.h"
#include "CatalogoS19.h"
#include "ElencoSpuntato.h"
#include "SchedaSoftware.h"

#include <CartellaSalvataggio.h>
#include <SceltaDestinazione.h>
#include <StatoLavoro.h>

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Avvisi.h>
#include <Facce.h>
#include <Finestre.h>
#include <Messaggio.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

RipriF::RipriF(Applicazione& app, PausaWatchdog* watchdog, QWidget* genitore)
    : FinestraLavoro(genitore), app_(app), watchdog_(watchdog)
{
    setObjectName(QStringLiteral("RipriF"));

    Labsalva = new QLabel(app.Testo(695), this);
    Labsalva->setObjectName(QStringLiteral("Labsalva_0"));
    Sorgente = new SceltaDestinazione(app.DirProgramma, false, this);
    ElencoEsi = CreoElencoSpuntato(this, [this] { ElencoEsi_Click(); });
    ElencoEsi->setMinimumHeight(110);
    Scheda = new SchedaSoftware(app, this);
    Segnalazione = CreoSegnalazione();
    Ripristina = CreoTasto(app, this, QStringLiteral("Ripristina"), QStringLiteral("F1"), 143);
    auto* esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);

    QHBoxLayout* tasti = RigaTasti(Ripristina, esci);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(Labsalva);
    colonna->addWidget(Sorgente);
    colonna->addWidget(ElencoEsi);
    colonna->addWidget(Scheda);
    colonna->addWidget(Segnalazione);
    colonna->addLayout(tasti);

    connect(Sorgente, &SceltaDestinazione::CartellaCambiata, this, [this] { Directory_Change(); });
    connect(Ripristina, &QPushButton::clicked, this, &RipriF::Ripristina_Click);
    new AnteprimaTasti(this, [this](QKeyEvent* t) {
        return PremoConTasto(t, Qt::Key_F1, Ripristina) || PremoConTasto(t, Qt::Key_Escape, Esci);
    });

    // The folder that Sorgente starts with is read by hand, since the connection above hears later
    // changes only. It comes after the widgets because the call writes to ElencoEsi and may write
    // to Segnalazione.
    Directory_Change();
    DimensionoCentrato(this, 6600, 7800);
}

void RipriF::Directory_Change()
{
    // Emptied before the lookup, so that a folder without a package, or with a damaged one, does
    // not keep the names of the folder before it.
    ElencoEsi->clear();
    const QString pacchetto = archiviosw::DatabasePacchetto(Sorgente->Cartella());
    if (pacchetto.isEmpty())
        return;
    bool errore = false;
    const QStringList nomi = catalogo::ElencoS19(pacchetto, &errore);
    if (errore) {
        // A damaged package, or one on a medium that cannot be written.
        Segnalazione->setText(app_.Testo(362));
        return;
    }
    RiempioElenco(ElencoEsi, nomi);
}

void RipriF::ElencoEsi_Click()
{
    if (!ElencoEsi->currentItem())
        return;
    // The card belongs to a ticked entry: when the current one is not ticked, its card is emptied
    // and the package is not read.
    if (!CorrenteSpuntata(ElencoEsi)) {
        Scheda->PulisciScheda();
        return;
    }
    const QString pacchetto = archiviosw::DatabasePacchetto(Sorgente->Cartella());
    const auto scheda = pacchetto.isEmpty() ? std::nullopt
                                            : catalogo::LeggoSchedaS19(pacchetto, ElencoEsi->currentItem()->text());
    if (scheda)
        Scheda->Mostro(scheda->Versione, scheda->Note);
}

void RipriF::Ripristina_Click()
{
    const QStringList nomi = NomiSpuntati(ElencoEsi);
    if (nomi.isEmpty())
        return;
    // Declared ahead of the folder check but started after it: a refused folder returns before
    // Avvio.
    StatoLavoro lavoro(watchdog_);
    const QString sorgente = Sorgente->Destinazione();
    // The program's own software folder would be restored onto itself.
    if (!salvataggio::CartellaAmmessa(sorgente, app_.DirProgramma, QStringLiteral("SOFTWARE"))) {
        platform::Beep();
        Sorgente->Directory->setFocus();
        return;
    }
    lavoro.Avvio(this);
    Segnalazione->setText(app_.Testo(701));
    // Lets the message be painted before the restore blocks this thread; clicks and keys stay
    // queued meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Becomes null when the window is destroyed. The lambdas hold copies of it, so they can test
    // it before they touch `this`.
    QPointer<RipriF> finestra(this);
    // The hourglass is lifted while the question waits and put back for the copying that follows.
    // The result is true for answer 6 alone, and a raised `fermo` turns even that into a refusal.
    auto domanda = [this, finestra](const QString&, bool* fermo) {
        platform::Beep();
        platform::Clessidra(false);
        const int risposta = MostroMessaggio(app_, this, app_.Testo(703), 36, app_.Testo(170), 4);
        platform::Clessidra(true);
        // Closed from outside (a link reset): No, and the restore stops.
        if (!finestra || !finestra->isVisible())
            *fermo = true;
        return risposta == 6 && !*fermo;
    };
    auto scheda = [this, finestra](const QVariant& versione, const QVariant& note) {
        if (!finestra)
            return;
        Scheda->Mostro(versione, note);
        // Paints the card of the entry in work; these events may also destroy the window, hence
        // the test at the top of each call.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const archiviosw::Esito esito = archiviosw::RipristinoPacchetto(app_.DirProgramma, sorgente, nomi, domanda, scheda);
    // From here on members are used, so a destroyed window must leave first.
    if (!finestra)
        return;
    platform::Clessidra(false);
    platform::Beep();
    Segnalazione->setText(app_.Testo(esito.Riuscito ? 702 : esito.Stringa));
    lavoro.Fine();
}

