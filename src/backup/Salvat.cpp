/*
 * Runs a whole-archive backup from one button press, on the calling thread, and reports the result
 * in the same label that showed its progress. The constructor builds the window and ties the
 * button and its F1 key to Salva_Click. That method checks the destination first, then shows the
 * busy state, runs SalvoArchivi, and turns the returned Esito into a text.
 */
#include "Salvat.h"

#include "CartellaSalvataggio.h"
#include "SalvoArchivio.h"
#include "SceltaDestinazione.h"
#include "StatoLavoro.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Avvisi.h>
#include <Facce.h>
#include <Finestre.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

Salvat::Salvat(Applicazione& app, std::function<int()> tipoArchivio, PausaWatchdog* watchdog, QWidget* genitore)
    : FinestraLavoro(genitore), app_(app), tipoArchivio_(std::move(tipoArchivio)), watchdog_(watchdog)
{
    setObjectName(QStringLiteral("Salvat"));
    Labsalva = new QLabel(app.Testo(470), this);
    Labsalva->setObjectName(QStringLiteral("Labsalva"));
    Destinazione = new SceltaDestinazione(app.DirProgramma, true, this);
    Destinazione->InvioAlDisco = true;
    Segnalazione = CreoSegnalazione();
    Salva = CreoTasto(app, this, QStringLiteral("Salva"), QStringLiteral("F1"), 107);
    auto* esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);

    QHBoxLayout* tasti = RigaTasti(Salva, esci);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(Labsalva);
    colonna->addWidget(Destinazione, 1);
    colonna->addWidget(Segnalazione);
    colonna->addLayout(tasti);

    connect(Salva, &QPushButton::clicked, this, &Salvat::Salva_Click);
    new AnteprimaTasti(this, [this](QKeyEvent* t) {
        return PremoConTasto(t, Qt::Key_F1, Salva) || PremoConTasto(t, Qt::Key_Escape, Esci);
    });
    DimensionoCentrato(this, 6600, 6000);
}

void Salvat::Salva_Click()
{
    StatoLavoro lavoro(watchdog_);
    // Read once, so that the folder checked is the folder written to.
    const QString destinazione = Destinazione->Destinazione();
    // The program folder too: the archive's files would be copied onto
    // themselves.
    if (!salvataggio::CartellaAmmessa(destinazione, app_.DirProgramma)) {
        // A refused folder puts the focus back on the folder tree; the job has not been started
        // yet at this point.
        platform::Beep();
        Destinazione->Directory->setFocus();
        return;
    }
    Segnalazione->setText(app_.Testo(473));
    platform::Clessidra(true);
    // The backup call below blocks the event loop, so the progress text is painted here. User
    // input is left out, so a second press of the button cannot start another backup from inside
    // this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lavoro.Avvio(this);
    const salvataggio::Esito esito = salvataggio::SalvoArchivi(app_, destinazione, tipoArchivio_());
    platform::Clessidra(false);
    platform::Beep();
    // On success text 475 is shown whatever Stringa holds; on failure Stringa itself is the number
    // of the text.
    Segnalazione->setText(app_.Testo(esito.Riuscito ? 475 : esito.Stringa));
    lavoro.Fine();
}
