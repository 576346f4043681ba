/*
 * Builds the full restore window, with its folder choice, card labels and message line, and hands
 * each press of its button to a LavoroRipristino that checks the source and then runs the restore.
 */
#include "Ripri.h"

#include "LavoroRipristino.h"
#include "SceltaDestinazione.h"
#include "SchedaEtichette.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Facce.h>
#include <Finestre.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Ripri::Ripri(Applicazione& app, std::function<int()> tipoArchivio, PausaWatchdog* watchdog, QWidget* genitore)
    : FinestraLavoro(genitore), app_(app), tipoArchivio_(std::move(tipoArchivio)), watchdog_(watchdog)
{
    setObjectName(QStringLiteral("Ripri"));
    Labsalva = new QLabel(app.Testo(492), this);
    Labsalva->setObjectName(QStringLiteral("Labsalva"));
    Sorgente = new SceltaDestinazione(app.DirProgramma, false, this);
    Scheda = new SchedaEtichette(app, this);
    Segnalazione = CreoSegnalazione();
    Ripristina = CreoTasto(app, this, QStringLiteral("Ripristina"), QStringLiteral("F1"), 109);
    auto* esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);

    // RigaTasti also stores `esci` in the Esci member, which the key handler below uses.
    QHBoxLayout* tasti = RigaTasti(Ripristina, esci);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(Labsalva);
    // The stretch of 1 gives the folder choice the spare height when the window grows.
    colonna->addWidget(Sorgente, 1);
    colonna->addWidget(Scheda);
    colonna->addWidget(Segnalazione);
    colonna->addLayout(tasti);

    connect(Ripristina, &QPushButton::clicked, this, &Ripri::Ripristina_Click);
    new AnteprimaTasti(this, [this](QKeyEvent* t) {
        return PremoConTasto(t, Qt::Key_F1, Ripristina) || PremoConTasto(t, Qt::Key_Escape, Esci);
    });
    DimensionoCentrato(this, 11880, 8355);
}

void Ripri::Ripristina_Click()
{
    LavoroRipristino lavoro(app_, this, watchdog_, Sorgente, Scheda, Segnalazione);
    // Must come before Eseguo, since it also stores the chosen folder that Eseguo restores from.
    if (!lavoro.Ammesso())
        return;
    // The archive kind is asked for at the press. Events run during the restore and may close the
    // window, so no member is touched after this call.
    lavoro.Eseguo(salvataggio::Passate(tipoArchivio_()), std::nullopt, 493);
}
