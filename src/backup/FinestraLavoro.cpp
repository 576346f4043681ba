/*
 * Gives the task windows one way out, by sending Esc and the close box through the exit button
 * that RigaTasti registers.
 */
#include "FinestraLavoro.h"

#include <Finestre.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FinestraLavoro::FinestraLavoro(QWidget* genitore) : QDialog(genitore)
{
    SenzaRiduzione(this);
    SfondoBianco(this);
}

QLabel* FinestraLavoro::CreoSegnalazione()
{
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("Segnalazione"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setMinimumHeight(36);
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return l;
}

QHBoxLayout* FinestraLavoro::RigaTasti(QPushButton* azione, QPushButton* esci)
{
    Esci = esci;
    // Calls done() and not reject(), which is overridden below to click this very button and would
    // come back here.
    connect(esci, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    riga->addWidget(azione);
    riga->addSpacing(24);
    riga->addWidget(esci);
    riga->addStretch();
    return riga;
}

void FinestraLavoro::reject()
{
    // Before RigaTasti has run there is no button and the request is ignored; a disabled window
    // disables its button too.
    if (Esci && Esci->isEnabled())
        Esci->click();
}

void FinestraLavoro::closeEvent(QCloseEvent* evento)
{
    ChiusuraConEsci(this, evento, Esci);
}
