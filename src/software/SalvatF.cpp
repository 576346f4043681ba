/*
 * Saves ticked catalogue entries into a package in another folder and shows the card of the
 * current entry. The names are read once, in the constructor, while a card is read from the
 * catalogue when its entry is clicked. Salva_Click refuses a bad folder, an empty list and a list
 * without ticks, in that order, then saves in one blocking call and puts the outcome in
 * Segnalazione.
 */
#include "SalvatF.h"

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

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

SalvatF::SalvatF(Applicazione& app, PausaWatchdog* watchdog, QWidget* genitore)
    : FinestraLavoro(genitore), app_(app), watchdog_(watchdog)
{
    setObjectName(QStringLiteral("SalvatF"));

    ElencoEsi = CreoElencoSpuntato(this, [this] { ElencoEsi_Click(); });
    ElencoEsi->setMinimumHeight(110);
    Scheda = new SchedaSoftware(app, this);
    Labsalva = new QLabel(app.Testo(470), this);
    Labsalva->setObjectName(QStringLiteral("Labsalva_0"));
    Destinazione = new SceltaDestinazione(app.DirProgramma, true, this);
    Segnalazione = CreoSegnalazione();
    Salva = CreoTasto(app, this, QStringLiteral("Salva"), QStringLiteral("F1"), 107);
    auto* esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);

    QHBoxLayout* tasti = RigaTasti(Salva, esci);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(ElencoEsi);
    colonna->addWidget(Scheda);
    colonna->addWidget(Labsalva);
    colonna->addWidget(Destinazione);
    colonna->addWidget(Segnalazione);
    colonna->addLayout(tasti);

    connect(Salva, &QPushButton::clicked, this, &SalvatF::Salva_Click);
    new AnteprimaTasti(this, [this](QKeyEvent* t) {
        return PremoConTasto(t, Qt::Key_F1, Salva) || PremoConTasto(t, Qt::Key_Escape, Esci);
    });

    // A catalogue that cannot be read is said so, not shown as one without software.
    if (const auto nomi = archiviosw::ElencoCatalogo(app.DirProgramma))
        RiempioElenco(ElencoEsi, *nomi);
    else
        Segnalazione->setText(app.Testo(362));
    DimensionoCentrato(this, 6600, 7800);
}

void SalvatF::ElencoEsi_Click()
{
    if (!ElencoEsi->currentItem())
        return;
    // An entry without its tick has its card emptied, and the catalogue is not opened for it.
    if (!CorrenteSpuntata(ElencoEsi)) {
        Scheda->PulisciScheda();
        return;
    }
    // Blanks around the listed text are cut off, so they take no part in the catalogue lookup.
    const auto scheda = catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(app_.DirProgramma),
                                                 ElencoEsi->currentItem()->text().trimmed());
    if (scheda)
        Scheda->Mostro(scheda->Versione, scheda->Note);
}

void SalvatF::Salva_Click()
{
    const QString destinazione = Destinazione->Destinazione();
    // The program's own software folder would be copied onto itself.
    if (!salvataggio::CartellaAmmessa(destinazione, app_.DirProgramma, QStringLiteral("SOFTWARE"))) {
        platform::Beep();
        Destinazione->Directory->setFocus();
        return;
    }
    // Tested before the ticks: an empty list has no ticked names either and would otherwise get
    // message 697 in place of 696.
    if (ElencoEsi->count() == 0) {
        platform::Beep();
        Segnalazione->setText(app_.Testo(696));
        return;
    }
    const QStringList nomi = NomiSpuntati(ElencoEsi);
    if (nomi.isEmpty()) {
        platform::Beep();
        Segnalazione->setText(app_.Testo(697));
        return;
    }
    // Made after the checks, so a refusal returns with no work state to end.
    StatoLavoro lavoro(watchdog_);
    Segnalazione->setText(app_.Testo(698));
    lavoro.Avvio(this);
    // Paints the progress message now, since the save below keeps the event loop from running;
    // user input stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const archiviosw::Esito esito = archiviosw::SalvoPacchetto(app_.DirProgramma, destinazione, nomi);
    // The hourglass goes before the beep, so the pointer is normal again when the result appears.
    platform::Clessidra(false);
    platform::Beep();
    // Success gives text 699. A failure that names no entry gives its own text alone; one tied to
    // an entry gets the name in brackets, so Voce "ABC" adds " (ABC)" to the text.
    if (esito.Riuscito)
        Segnalazione->setText(app_.Testo(699));
    else if (esito.Voce.isEmpty())
        Segnalazione->setText(app_.Testo(esito.Stringa));
    else
        Segnalazione->setText(app_.Testo(esito.Stringa) + QStringLiteral(" (") + esito.Voce + QLatin1Char(')'));
    lavoro.Fine();
}

