/*
 * Overwrites the EEPROM in two steps, so that a single key press cannot start it. The first button
 * swaps itself for the confirming one, which builds the first write request and hands the block
 * sequence to the link, with this window as its counterpart. The FinestraInEEPROM methods then
 * change the message, the window and the confirming button from outside. Esc and `reject` both end
 * in the `Esci` button.
 */
#include "InEEPROM.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Collegamento.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>
#include <Trame.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ByteEEPROM = 512;
}

InEEPROM::InEEPROM(const Applicazione& app, Collegamento& link, QWidget* genitore)
    : QDialog(genitore), app_(app), link_(link)
{
    setObjectName(QStringLiteral("InEEPROM"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SfondoBianco(this);

    auto etichetta = [this](const QString& nome, int altezza) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        l->setFixedWidth(platform::TwipsX(4455, *this));
        l->setMinimumHeight(platform::TwipsY(altezza, *this));
        return l;
    };
    MessaggioSel = etichetta(QStringLiteral("MessaggioSel"), 855);
    MessaggioSel->setText(app.Testo(323));
    EtichettaSegnalazione = etichetta(QStringLiteral("Segnalazione"), 375);

    Inizializza = CreoTasto(app, this, QStringLiteral("Inizializza"), QStringLiteral("F1"), 115);
    TastoSI = CreoTasto(app, this, QStringLiteral("TastoSI"), QStringLiteral("F5"), 119);
    Esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    // F5 is bound to this button from the start, so it begins disabled as well as hidden; a
    // disabled QPushButton ignores click().
    TastoSI->setEnabled(false);
    TastoSI->hide();
    connect(Inizializza, &QPushButton::clicked, this, &InEEPROM::Inizializza_Click);
    connect(TastoSI, &QPushButton::clicked, this, &InEEPROM::TastoSI_Click);
    connect(Esci, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // `TastoSI` takes the place of `Inizializza`.
    auto* posto = new QGridLayout;
    posto->setContentsMargins(0, 0, 0, 0);
    posto->addWidget(Inizializza, 0, 0);
    posto->addWidget(TastoSI, 0, 0);
    auto* tasti = new QHBoxLayout;
    tasti->addStretch();
    tasti->addLayout(posto);
    tasti->addSpacing(platform::TwipsX(825, *this));
    tasti->addWidget(Esci);
    tasti->addStretch();
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(MessaggioSel, 0, Qt::AlignHCenter);
    colonna->addWidget(EtichettaSegnalazione, 0, Qt::AlignHCenter);
    colonna->addLayout(tasti);

    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });
    DimensionoCentrato(this, 4680, 2355);
}

void InEEPROM::Inizializza_Click()
{
    MessaggioSel->setText(app_.Testo(324));
    TastoSI->setEnabled(true);
    TastoSI->show();
    Inizializza->setEnabled(false);
    Inizializza->hide();
    // Focus moves last because a disabled button cannot take it, and hiding the focused
    // `Inizializza` could otherwise leave the focus on a neighbour such as `Esci`.
    TastoSI->setFocus();
}

void InEEPROM::TastoSI_Click()
{
    Segnalazione(app_.Testo(457) + QStringLiteral("0)"));
    // Two hex digits make a byte, so 32 times F is one block of 16 bytes of FF, here for address
    // 0. The whole range of 512 bytes would be 32 such blocks.
    const QByteArray prima = trame::ScritturaHex('I', 0, QByteArray(32, 'F'));
    // The window is disabled only once the link has accepted the sequence. On false it stays
    // usable, with `TastoSI` still there to try again.
    if (link_.AvvioBlocchi(StatoInizializzaEE, prima, this, 0, ByteEEPROM, Collegamento::OpzioniInvio()))
        Abilito(false);
}

void InEEPROM::Segnalazione(const QString& testo)
{
    EtichettaSegnalazione->setText(testo);
}

void InEEPROM::Abilito(bool abilitata)
{
    AbilitoFinestra(this, abilitata);
}

// Leaves the button visible but dead. Nothing here brings `Inizializza` back, so after this a new
// attempt needs a new window.
void InEEPROM::DisabilitoTastoSI()
{
    TastoSI->setEnabled(false);
}

bool InEEPROM::Tasto(QKeyEvent* t)
{
    return PremoConTasto(t, Qt::Key_F1, Inizializza) || PremoConTasto(t, Qt::Key_F5, TastoSI)
           || PremoConTasto(t, Qt::Key_Escape, Esci);
}

// QDialog sends Esc here. The base method is not called: leaving goes through the click handler of
// `Esci`, whose done() does not come back to reject(). While the window or the button is disabled
// the request is dropped.
void InEEPROM::reject()
{
    if (isEnabled() && Esci->isEnabled())
        Esci->click();
}

void InEEPROM::closeEvent(QCloseEvent* evento)
{
    // Refused while the blocks are being written.
    ChiusuraConEsci(this, evento, Esci);
}
