/*
 * Gives the result windows their common frame and their way of closing. The constructor creates
 * the message label and the exit button but does not place them; a derived window builds its own
 * content and then calls Completo, which lays everything out. Closing goes through the button's
 * handler, because reject() is emptied and the close event is handed on together with the button.
 */
#include "FinestraRisultati.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <Facce.h>
#include <Finestre.h>

#include <Numeri.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString NumeroOtto(double valore)
{
    return platform::AllineoDestra(platform::FormatoZero(valore), 8);
}

FinestraRisultati::FinestraRisultati(Applicazione& app, Collegamento& link, QWidget* genitore)
    : QDialog(genitore), app_(app), link_(link)
{
    SenzaRiduzione(this);
    SfondoBianco(this);
    EtichettaSegnalazione = new QLabel(this);
    EtichettaSegnalazione->setObjectName(QStringLiteral("Segnalazione"));
    EtichettaSegnalazione->setAlignment(Qt::AlignCenter);
    EtichettaSegnalazione->setWordWrap(true);
    EtichettaSegnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Esci = CreoTasto(app_, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    // Calls done() directly: the overridden reject() does nothing, so going through it would leave
    // the window open.
    connect(Esci, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    new AnteprimaTasti(this, [this](QKeyEvent* t) { return PremoConTasto(t, Qt::Key_Escape, Esci); });
}

// To be called once, at the end of the derived constructor's layout work: a Qt widget takes a
// single top-level layout, and a second one would be refused.
void FinestraRisultati::Completo(QWidget* risultati, int larghezzaTwips, int altezzaTwips)
{
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(risultati);
    colonna->addWidget(EtichettaSegnalazione);
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    riga->addWidget(Esci);
    riga->addStretch();
    colonna->addLayout(riga);
    DimensionoCentrato(this, larghezzaTwips, altezzaTwips);
}

void FinestraRisultati::ScrivoSegnalazione(const QString& testo)
{
    EtichettaSegnalazione->setText(testo);
}

void FinestraRisultati::reject()
{
    // Esc reaches the window only through Esci's key.
}

void FinestraRisultati::closeEvent(QCloseEvent* evento)
{
    // While the read runs the window cannot be closed.
    ChiusuraConEsci(this, evento, Esci);
}
