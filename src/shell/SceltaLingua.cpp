/*
 * Builds a dialog with four exclusive language buttons and settles the choice when it closes. A
 * button switched on, by mouse or Alt key, just updates LinguaScelta; nothing is written until
 * Scegli_Click stores a changed language in the profile. The ways out meet in done, which puts
 * LinguaScelta back to the running language unless the result is Accepted. LinguaCorrente itself
 * is not changed here, so a new language shows as a difference between the two after closing.
 */
#include "SceltaLingua.h"

#include "AnteprimaTasti.h"
#include "Applicazione.h"
#include "CaricoBitmap.h"
#include "Facce.h"
#include "Finestre.h"
#include "MotivoErrore.h"

#include <Avvisi.h>
#include <Grafica.h>
#include <Profilo.h>
#include <ScritturaFile.h>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

SceltaLingua::SceltaLingua(Applicazione& app, QWidget* genitore) : SceltaLingua(app, VarianteVork(), genitore)
{
}

SceltaLingua::SceltaLingua(Applicazione& app, const VarianteDialoghi& variante, QWidget* genitore)
    : QDialog(genitore), app_(app), variante_(variante)
{
    setObjectName(QStringLiteral("SceltaLingua"));
    setWindowTitle(QStringLiteral("Configurazione - Scelta lingua"));
    CorniceDialogo(this, variante_);
    SfondoBianco(this);

    auto* gruppo = new QButtonGroup(this);
    auto* riga = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // The flags 5000 to 5003 are the pictures of the option buttons.
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Lingua_%1").arg(i));
        b->setText(app.Testo(variante_.VociLingua + i));
        b->setToolTip(QStringLiteral("Alt-F%1").arg(i + 1));
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(platform::TwipsX(1215, *this), platform::TwipsY(1095, *this));
        CaricoFacce(b, 5000 + i, 5000 + i);
        b->setStyleSheet(QStringLiteral("QToolButton { color: blue; font-weight: bold; }"));
        gruppo->addButton(b, i);
        riga->addWidget(b);
        Lingua[i] = b;
        // The signal also fires for the button the group switches off, so only the one going on
        // may write. Index 2 stores language 3.
        connect(b, &QToolButton::toggled, this, [this, i](bool scelto) {
            if (scelto)
                LinguaScelta = i + 1;
        });
    }

    Scegli = CreoTasto(app, this, QStringLiteral("Scegli"), QStringLiteral("F1"), 107);
    Esci = CreoTasto(app, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    auto* tasti = new QVBoxLayout;
    for (QPushButton* t : {Scegli, Esci})
        tasti->addWidget(t, 0, Qt::AlignHCenter);
    tasti->addStretch();
    riga->addSpacing(8);
    riga->addLayout(tasti);
    setLayout(riga);

    connect(Scegli, &QPushButton::clicked, this, &SceltaLingua::Scegli_Click);
    connect(Esci, &QPushButton::clicked, this, &SceltaLingua::Esci_Click);

    // Set before a button is checked, so the member has a value even when the running language is
    // outside 1 to 4. No button is checked then, and Scegli without a pick finds no change and
    // writes nothing.
    LinguaScelta = app.LinguaCorrente;
    if (app.LinguaCorrente >= 1 && app.LinguaCorrente <= 4)
        Lingua[app.LinguaCorrente - 1]->setChecked(true);

    new AnteprimaTasti(this, [this](QKeyEvent* t) { return Tasto(t); });
    DimensionoCentrato(this, 5790, 2160);
}

bool SceltaLingua::Tasto(QKeyEvent* t)
{
    if (PremoConTasto(t, Qt::Key_F1, Scegli) || PremoConTasto(t, Qt::Key_Escape, Esci))
        return true;
    // Alt+F1 to Alt+F4 (Alt alone) pick a language without closing.
    const auto modificatori = t->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Just Shift, Ctrl and Alt are compared, so other modifier bits such as the keypad's do not
    // matter, while Ctrl+Alt+F1 is not taken. Alt+F3 gives index 2, whose toggled handler stores
    // 3.
    if (modificatori == Qt::AltModifier && t->key() >= Qt::Key_F1 && t->key() <= Qt::Key_F4) {
        Lingua[t->key() - Qt::Key_F1]->setChecked(true);
        return true;
    }
    return false;
}

void SceltaLingua::Scegli_Click()
{
    // Confirming the language already in use skips the write and the notice and closes as
    // Accepted.
    if (LinguaScelta != app_.LinguaCorrente) {
        platform::ErroreSistema errore;
        const bool scritto =
            platform::writeProfileString(app_.Percorso(QStringLiteral("VORK.INI")), QStringLiteral("IMPOSTAZIONI"),
                                         QStringLiteral("Lingua"), QString::number(LinguaScelta), &errore);
        platform::Beep();
        if (!scritto) {
            // A language that was not stored must not end the program.
            const TestoFile testo =
                TestoFileConMotivo(app_, app_.Testo(variante_.ErroreScrittura), errore, variante_.MotiviErrore);
            app_.TestoMsg = testo.Intero();
            app_.TitoloMsg = app_.Testo(variante_.TitoloErrore);
            MessaggioDialogo(app_, variante_, this, testo, 16, app_.TitoloMsg);
            // The Rejected result makes done restore LinguaScelta, so the opener sees no change.
            done(QDialog::Rejected);
            return;
        }
        // The notice is still in the language in use.
        app_.TestoMsg = app_.Testo(variante_.AvvisoLingua);
        app_.TitoloMsg = app_.Testo(variante_.TitoloAvviso);
        MessaggioDialogo(app_, variante_, this, app_.TestoMsg, 48, app_.TitoloMsg);
    }
    done(QDialog::Accepted);
}

void SceltaLingua::Esci_Click()
{
    LinguaScelta = app_.LinguaCorrente;
    done(QDialog::Rejected);
}

void SceltaLingua::done(int risultato)
{
    // Only Scegli keeps a new language. Closed any other way (also from
    // outside, when the link resets and every secondary window closes) the
    // dialog has written and told nothing: the program must go on.
    if (risultato != QDialog::Accepted)
        LinguaScelta = app_.LinguaCorrente;
    // The base call comes last because it hides the dialog and emits its signals: whoever reads
    // LinguaScelta then must find it settled.
    QDialog::done(risultato);
}

void SceltaLingua::reject()
{
    Esci_Click();
}

void SceltaLingua::closeEvent(QCloseEvent* evento)
{
    // Closing never changes the language.
    if (!Esci->isEnabled()) {
        // While Esci is disabled a close request is dropped and the dialog stays open.
        evento->ignore();
        return;
    }
    Esci_Click();
    evento->accept();
}
