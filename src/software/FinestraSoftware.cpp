/*
 * Gives the software dialogs one common way out. The exit button, the Escape key and the window's
 * close box all end in done(Rejected), and each is held back while the button is disabled.
 * RigaTasti must run first, since until then Esci is unset and the dialog refuses to close.
 */
#include "FinestraSoftware.h"

#include <Finestre.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FinestraSoftware::FinestraSoftware(QWidget* genitore) : QDialog(genitore)
{
    SenzaRiduzione(this);
    SfondoBianco(this);
}

QLabel* FinestraSoftware::CreoSegnalazione()
{
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("Segnalazione"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setMinimumHeight(36);
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return l;
}

QHBoxLayout* FinestraSoftware::RigaTasti(QPushButton* azione, QPushButton* esci)
{
    Esci = esci;
    connect(esci, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    riga->addWidget(azione);
    riga->addSpacing(24);
    riga->addWidget(esci);
    riga->addStretch();
    return riga;
}

void FinestraSoftware::reject()
{
    // Goes through the button, whose handler calls done() and not reject(), which would come back
    // here.
    if (Esci && Esci->isEnabled())
        Esci->click();
}

void FinestraSoftware::closeEvent(QCloseEvent* evento)
{
    if (!Esci || !Esci->isEnabled()) {
        evento->ignore();
        return;
    }
    evento->accept();
    done(QDialog::Rejected);
}
