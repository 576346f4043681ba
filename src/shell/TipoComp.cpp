/*
 * Lets the user pick one of two computer types and stores the choice. The radio buttons keep
 * TipoScelto current, and Salva_Click writes it to the profile file before copying it into the
 * application object. Escape, the Esci button and the window's own rejection lead to the same
 * cancelling exit, which leaves the application's value as it was.
 */
#include "TipoComp.h"

#include "AnteprimaTasti.h"
#include "Applicazione.h"
#include "Facce.h"
#include "Finestre.h"
#include "MotivoErrore.h"
#include "VarianteDialoghi.h"

#include <Avvisi.h>
#include <ScritturaFile.h>

#include <Profilo.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TipoComp::TipoComp(Applicazione& app, QWidget* genitore) : QDialog(genitore), app_(app)
{
    setObjectName(QStringLiteral("TipoComp"));
    setWindowTitle(QStringLiteral("Tipo computer"));
    SenzaRiduzione(this);
    SfondoBianco(this);

    auto* scelte = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        // Strings 665 and 666 label choices 0 and 1, and the loop index is also the value saved.
        Velocita[i] = new QRadioButton(app.Testo(665 + i), this);
        Velocita[i]->setObjectName(QStringLiteral("Velocita_%1").arg(i));
        Velocita[i]->setStyleSheet(QStringLiteral("QRadioButton { color: blue; font-weight: bold; }"));
        scelte->addWidget(Velocita[i]);
        connect(Velocita[i], &QRadioButton::toggled, this, [this, i](bool scelto) {
            // Changing the choice toggles two buttons, one off and one on; only the one switched
            // on may write its index.
            if (scelto)
                TipoScelto = i;
        });
    }
    scelte->addStretch();

    Salva = CreoTasto(app, this, QStringLiteral("Salva"), QStringLiteral("F1"), 107);
    Esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    auto* tasti = new QVBoxLayout;
    for (QPushButton* t : {Salva, Esci})
        tasti->addWidget(t, 0, Qt::AlignHCenter);
    tasti->addStretch();
    auto* riga = new QHBoxLayout(this);
    riga->addLayout(scelte);
    riga->addSpacing(12);
    riga->addLayout(tasti);

    connect(Salva, &QPushButton::clicked, this, &TipoComp::Salva_Click);
    connect(Esci, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // Any stored value other than 0 selects button 1, which keeps the index inside the two-element
    // array.
    TipoScelto = app.TipoComputer == 0 ? 0 : 1;
    Velocita[TipoScelto]->setChecked(true);

    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });
    DimensionoCentrato(this, 3390, 2070);
}

bool TipoComp::Tasto(QKeyEvent* t)
{
    if (PremoConTasto(t, Qt::Key_F1, Salva) || PremoConTasto(t, Qt::Key_Escape, Esci))
        return true;
    return false;
}

void TipoComp::Salva_Click()
{
    platform::ErroreSistema errore;
    // The file comes first: the running program takes the new type only once the write has
    // succeeded, so the two cannot disagree after a failure.
    if (!platform::writeProfileString(app_.Percorso(QStringLiteral("VORK.INI")), QStringLiteral("IMPOSTAZIONI"),
                                      QStringLiteral("Computer"), QString::number(TipoScelto), &errore)) {
        // Not stored, so not applied either: the dialog stays open with the
        // choice, as the serial dialog does after a refused save.
        const VarianteDialoghi variante = VarianteVork();
        platform::Beep();
        const TestoFile testo =
            TestoFileConMotivo(app_, app_.Testo(variante.ErroreScrittura), errore, variante.MotiviErrore);
        app_.TestoMsg = testo.Intero();
        app_.TitoloMsg = app_.Testo(variante.TitoloErrore);
        // Style 16 has 0 in the four button bits and 1 in the icon bits; the answer is not needed.
        MessaggioDialogo(app_, variante, this, testo, 16, app_.TitoloMsg);
        return;
    }
    app_.TipoComputer = TipoScelto;
    done(QDialog::Accepted);
}

void TipoComp::reject()
{
    // The click handler calls done() directly; calling reject() there would come back here without
    // end. While Esci is disabled the request is ignored.
    if (Esci->isEnabled())
        Esci->click();
}

void TipoComp::closeEvent(QCloseEvent* evento)
{
    ChiusuraConEsci(this, evento, Esci);
}
