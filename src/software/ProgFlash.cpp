/*
 * Lets the user pick a catalogue entry and sends its S-record file to the ECU. Choosing a row
 * reads its card from the database; Salva resolves the row's file and hands it to scarico_, which
 * runs the download and works back on this window. Incoming frames reach scarico_ through
 * InvioRecordFlash.
 */
#include "ProgFlash.h"

#include "ArchivioSoftware.h"
#include "CatalogoS19.h"
#include "SchedaSoftware.h"

#include <Collegamento.h>
#include <StatiComandi.h>

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Avvisi.h>
#include <Facce.h>
#include <Finestre.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ProgFlash::ProgFlash(Applicazione& app, Collegamento& collegamento, InoltroProgFlash& inoltro, QWidget* genitore)
    : FinestraLavoro(genitore), app_(app), c_(collegamento), scarico_(app, collegamento, *this)
{
    setObjectName(QStringLiteral("ProgFlash"));

    ElencoEsi = new QListWidget(this);
    ElencoEsi->setObjectName(QStringLiteral("ElencoEsi"));
    ElencoEsi->setSelectionMode(QAbstractItemView::SingleSelection);
    ElencoEsi->setMinimumHeight(120);

    Scheda = new SchedaSoftware(app, this);

    EtichettaSegnalazione = CreoSegnalazione();

    Salva = CreoTasto(app, this, QStringLiteral("Salva"), QStringLiteral("F1"), 113);
    auto* esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    QHBoxLayout* tasti = RigaTasti(Salva, esci);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(ElencoEsi);
    colonna->addWidget(Scheda);
    colonna->addWidget(EtichettaSegnalazione);
    colonna->addLayout(tasti);

    SeguoScelta(ElencoEsi, [this] { ElencoEsi_Click(); });
    connect(Salva, &QPushButton::clicked, this, &ProgFlash::Salva_Click);
    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });

    // A catalogue that cannot be read is said so, not shown as one without software.
    if (const auto nomi = archiviosw::ElencoCatalogo(app.DirProgramma))
        ElencoEsi->addItems(*nomi);
    else
        Segnalazione(app.Testo(362));
    // No row starts out chosen, so a download needs a deliberate choice.
    ElencoEsi->setCurrentRow(-1);
    ElencoEsi->clearSelection();

    // Registered last, when the widgets that a forwarded call may touch exist.
    inoltro.Aperta = this;
    DimensionoCentrato(this, 6000, 5400);
}

// The first button that takes the key ends the search; false leaves the key to the focused widget.
bool ProgFlash::Tasto(QKeyEvent* t)
{
    return PremoConTasto(t, Qt::Key_F1, Salva) || PremoConTasto(t, Qt::Key_Escape, Esci);
}

void ProgFlash::ElencoEsi_Click()
{
    QListWidgetItem* voce = ElencoEsi->currentItem();
    // The current row can be unselected, so both are checked, here and in Salva_Click.
    if (!voce || !voce->isSelected())
        return;
    const auto scheda = catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(app_.DirProgramma), voce->text().trimmed());
    // The row may have gone since the list was filled; clearing keeps the previous entry's card
    // from standing beside this name.
    if (!scheda) {
        Scheda->PulisciScheda();
        return;
    }
    Scheda->Mostro(scheda->Versione, scheda->Note);
}

// Checks run from the link to the list to the choice, and the first that fails beeps and stops. A
// busy link leaves the message as it is. An empty list, also one left by an unreadable catalogue,
// shows text 690 in place of 362.
void ProgFlash::Salva_Click()
{
    // One exchange at a time: the initial read of a newly connected ECU,
    // say, must end first.
    if (c_.StatoComandi != StatoLibero) {
        platform::Beep();
        return;
    }
    if (ElencoEsi->count() == 0) {
        platform::Beep();
        Segnalazione(app_.Testo(690));
        return;
    }
    QListWidgetItem* voce = ElencoEsi->currentItem();
    if (!voce || !voce->isSelected()) {
        platform::Beep();
        Segnalazione(app_.Testo(691));
        return;
    }
    // A name that cannot be a file of the software folder finds no file.
    scarico_.Avvio(catalogo::FileS19(app_.DirProgramma, voce->text().trimmed()));
}

void ProgFlash::Segnalazione(const QString& testo)
{
    EtichettaSegnalazione->setText(testo);
}

void ProgFlash::Abilito(bool abilitata)
{
    AbilitoFinestra(this, abilitata);
}

// The frame is passed on unexamined; scarico_ alone holds the state of the download.
void ProgFlash::InvioRecordFlash(const QByteArray& trama)
{
    scarico_.InvioRecordFlash(trama);
}

