/*
 * Shows the recorded faults in a fixed table and sends the read and clear requests over the link.
 * The constructor builds the widgets and then sends the read; Invio disables the window once an
 * exchange has started. The FinestraAnomalie methods let the rows, the message and the enabled
 * state be set from outside while an exchange runs its course. The next free row is kept in
 * righe_, which adding and emptying keep in step with the table.
 */
#include "Anomalie.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Collegamento.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>
#include <Trame.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int RigheElenco = 8;
// Bounds the fault index and sets the length of the data sent when clearing.
constexpr int NumeroGuasti = 5;
}  // namespace

Anomalie::Anomalie(const Applicazione& app, Collegamento& link, QWidget* genitore)
    : QDialog(genitore), app_(app), link_(link)
{
    setObjectName(QStringLiteral("Anomalie"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SfondoBianco(this);

    ElencoAnomalie = new QTableWidget(RigheElenco, 2, this);
    ElencoAnomalie->setObjectName(QStringLiteral("ElencoAnomalie"));
    ElencoAnomalie->setHorizontalHeaderLabels({app.Testo(363), app.Testo(364)});
    ElencoAnomalie->verticalHeader()->hide();
    ElencoAnomalie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ElencoAnomalie->setSelectionMode(QAbstractItemView::NoSelection);
    ElencoAnomalie->setFocusPolicy(Qt::NoFocus);
    ElencoAnomalie->setWordWrap(true);
    ElencoAnomalie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ElencoAnomalie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int larghezza = platform::TwipsX(6015, *this);
    const int prima = platform::TwipsX(2000, *this);
    ElencoAnomalie->setColumnWidth(0, prima);
    // The second column takes what the first leaves of the table's width.
    ElencoAnomalie->horizontalHeader()->setStretchLastSection(true);
    const int riga = platform::TwipsY(480, *this);
    for (int r = 0; r < RigheElenco; ++r) {
        ElencoAnomalie->setRowHeight(r, riga);
        for (int c = 0; c < 2; ++c) {
            // Each cell gets its item here, because adding and emptying rows call setText on
            // item() without testing for null.
            auto* cella = new QTableWidgetItem;
            cella->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            if (c == 0)
                cella->setBackground(palette().button());
            ElencoAnomalie->setItem(r, c, cella);
        }
    }
    // With both scroll bars off, the height must hold the header, all eight rows and the frame on
    // both sides, or the last rows could not be reached.
    ElencoAnomalie->setFixedSize(larghezza, ElencoAnomalie->horizontalHeader()->sizeHint().height()
                                                + RigheElenco * riga + 2 * ElencoAnomalie->frameWidth());

    EtichettaSegnalazione = new QLabel(this);
    EtichettaSegnalazione->setObjectName(QStringLiteral("Segnalazione"));
    EtichettaSegnalazione->setAlignment(Qt::AlignCenter);
    EtichettaSegnalazione->setWordWrap(true);
    EtichettaSegnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Reserves the line while the text is empty, so the buttons do not move when a message
    // appears.
    EtichettaSegnalazione->setMinimumHeight(platform::TwipsY(375, *this));

    Cancella = CreoTasto(app, this, QStringLiteral("Cancella"), QStringLiteral("F2"), 105);
    Esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    connect(Cancella, &QPushButton::clicked, this, &Anomalie::Cancella_Click);
    // Calls done() directly: reject() is overridden to click this button, so going through it
    // would come back here.
    connect(Esci, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* tasti = new QHBoxLayout;
    tasti->addStretch();
    tasti->addWidget(Cancella);
    tasti->addSpacing(platform::TwipsX(465, *this));
    tasti->addWidget(Esci);
    tasti->addStretch();
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(ElencoAnomalie, 0, Qt::AlignHCenter);
    colonna->addWidget(EtichettaSegnalazione);
    colonna->addLayout(tasti);

    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });
    DimensionoCentrato(this, 6270, 5640);

    // Sent last, since a started exchange disables the window and its answer needs the table and
    // the label.
    Invio(StatoLetturaAnomalie, "L240005");
}

void Anomalie::Invio(int stato, const QByteArray& corpo)
{
    // When the link does not start the exchange the window stays enabled, so the user can still
    // retry or leave.
    if (link_.AvvioScambio(stato, trame::Incornicio(corpo), this))
        Abilito(false);
}

void Anomalie::Cancella_Click()
{
    // The data is ten letters F, two hexadecimal digits for each of the five fault bytes. The list
    // is not touched here.
    Invio(StatoCancellaAnomalie, "I240005" + QByteArray(2 * NumeroGuasti, 'F'));
}

void Anomalie::Segnalazione(const QString& testo)
{
    EtichettaSegnalazione->setText(testo);
}

void Anomalie::Abilito(bool abilitata)
{
    AbilitoFinestra(this, abilitata);
}

void Anomalie::AggiungoAnomalia(int guasto)
{
    // An unknown fault number or a full table is ignored without a message. The same fault passed
    // twice takes two rows.
    if (guasto < 0 || guasto >= NumeroGuasti || righe_ >= RigheElenco)
        return;
    // The two texts lie in parallel runs of the text table: fault 2 takes 349 for the first column
    // and 357 for the second.
    ElencoAnomalie->item(righe_, 0)->setText(app_.Testo(347 + guasto));
    ElencoAnomalie->item(righe_, 1)->setText(app_.Testo(355 + guasto));
    ++righe_;
}

void Anomalie::SvuotoElenco()
{
    // Only the texts are cleared; the items stay for the next faults, which start again at the
    // first row.
    for (int r = 0; r < RigheElenco; ++r)
        for (int c = 0; c < 2; ++c)
            ElencoAnomalie->item(r, c)->setText(QString());
    righe_ = 0;
}

bool Anomalie::Tasto(QKeyEvent* t)
{
    return PremoConTasto(t, Qt::Key_F2, Cancella) || PremoConTasto(t, Qt::Key_Escape, Esci);
}

void Anomalie::reject()
{
    // Esc and a close request act only where Esci could: not while the
    // window waits for the ECU.
    if (isEnabled() && Esci->isEnabled())
        Esci->click();
}

void Anomalie::closeEvent(QCloseEvent* evento)
{
    ChiusuraConEsci(this, evento, Esci);
}
