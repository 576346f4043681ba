/*
 * Builds the methane presets window and carries its values both ways between the widgets and the
 * ECU. The constructor fills in the proposals and queues a read; each reply reaches Letto, which
 * replaces the two thresholds and the first grid column, and FineLettura then frees the buttons.
 * On F5 the widgets are gathered into one ValoriMetano, checked, and only then queued for writing.
 * The parameter records belong to the link's TabelleOn and are used in place. The window is
 * disabled while an exchange it started is running, and closing relies on that state.
 */
#include "InMetano.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <BarraMin.h>
#include <CampoValore.h>
#include <Collegamento.h>
#include <ComboValore.h>
#include <Facce.h>
#include <Finestre.h>
#include <Grafica.h>
#include <GrigliaMappa.h>
#include <Numeri.h>
#include <Routine.h>
#include <Valori.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sizes are given in twips, 1440 to the inch, so at 96 dpi 15 twips make one pixel: 1095 becomes
// 73.
int Px(double twips)
{
    return platform::TwipsPixel(twips, 96);
}

// The tuning menu's items lambda, idle, full load and pump: their captions
// head the four frames.
constexpr int PrimaVoceMessaP = 124;

}  // namespace

InMetano::InMetano(Applicazione& app, Collegamento& link, QWidget* genitore)
    : QDialog(genitore), app_(app), link_(link)
{
    setObjectName(QStringLiteral("InMetano"));
    SenzaRiduzione(this);
    SfondoBianco(this);
    TabelleParametri& t = link_.TabelleOn;

    // The number passed is an offset from string 124. The calls use 0, 2, 3 and 4, so strings 124,
    // 126, 127 and 128 head the boxes and 125 is skipped.
    auto riquadro = [&](int voce) {
        auto* box = new QGroupBox(TolgoEcommerciale(app_.Testo(PrimaVoceMessaP + voce)), this);
        box->setObjectName(QStringLiteral("BoxD%1").arg(voce));
        return box;
    };
    auto didascalia = [&](int stringa, QWidget* genitore) {
        auto* l = new QLabel(app_.Testo(stringa), genitore);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: blue;"));
        return l;
    };
    // The index k ties together the record RecordMetano[k], the object name and the slot in
    // ValMetano. Letto, LegoSoglie and Valori rely on the same numbering, and the loops further
    // down dereference all five slots, so every index from 0 to 4 must be created here first.
    auto campo = [&](int k, QWidget* genitore) {
        auto* c = new CampoValore(genitore);
        c->setObjectName(QStringLiteral("ValMetano%1").arg(k));
        c->Lego(&Parametro(t, RecordMetano[size_t(k)]), nullptr);
        c->setFixedSize(Px(1095), Px(285));
        ValMetano[size_t(k)] = c;
        return c;
    };

    QGroupBox* lambda = riquadro(0);
    auto* gl = new QGridLayout(lambda);
    gl->addWidget(didascalia(374, lambda), 0, 0);
    gl->addWidget(campo(0, lambda), 0, 1);

    QGroupBox* minimo = riquadro(2);
    auto* gm = new QGridLayout(minimo);
    Barra = new BarraMin(minimo);
    Barra->setObjectName(QStringLiteral("BarraMin"));
    Barra->setFixedSize(Px(1095), Px(255));
    gm->addWidget(didascalia(389, minimo), 0, 0, 2, 1);
    gm->addWidget(Barra, 0, 1);
    gm->addWidget(campo(1, minimo), 1, 1);
    gm->addWidget(didascalia(390, minimo), 2, 0);
    gm->addWidget(campo(2, minimo), 2, 1);

    QGroupBox* pieno = riquadro(3);
    auto* gp = new QGridLayout(pieno);
    gp->addWidget(didascalia(396, pieno), 0, 0);
    gp->addWidget(campo(3, pieno), 0, 1);
    gp->addWidget(didascalia(397, pieno), 1, 0);
    gp->addWidget(campo(4, pieno), 1, 1);

    QGroupBox* pompa = riquadro(4);
    auto* gq = new QGridLayout(pompa);
    TipoPomp = new ComboValore(pompa);
    TipoPomp->setObjectName(QStringLiteral("TipoPomp"));
    // The order of the entries matters: Valori hands on the position in the list as tipoPompa, 0
    // for string 418 and 1 for string 419.
    TipoPomp->ImpostoVoci({app_.Testo(418), app_.Testo(419)});
    Giri_TPS = new GrigliaMappa(GrigliaMappa::Tipo::Modifica, pompa);
    Giri_TPS->setObjectName(QStringLiteral("Giri_TPS"));
    Giri_TPS->ImpostoPunti(RighePompaMetano);
    Giri_TPS->ImpostoIntestazioni(app_.Testo(420), app_.Testo(421));
    Giri_TPS->ImpostoGiri256(true);
    Giri_TPS->Dimensiono(Px(1985), Px(1500));
    gq->addWidget(didascalia(413, pompa), 0, 0);
    gq->addWidget(TipoPomp, 0, 1);
    gq->addWidget(didascalia(414, pompa), 1, 0, Qt::AlignTop);
    gq->addWidget(Giri_TPS, 1, 1);

    EtichettaSegnalazione = new QLabel(this);
    EtichettaSegnalazione->setObjectName(QStringLiteral("Segnalazione"));
    EtichettaSegnalazione->setAlignment(Qt::AlignCenter);
    EtichettaSegnalazione->setWordWrap(true);
    EtichettaSegnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // The key is F5, whatever the button's own label says.
    InMemor = CreoTasto(app_, this, QStringLiteral("InMemor"), QStringLiteral("F5"), 115);
    Esci = CreoTasto(app_, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    // Both buttons stay off until the link reports back. AbilitoEsci frees the exit alone,
    // FineLettura frees both, so nothing can be stored before the ECU's thresholds and pump rpm
    // have been shown.
    InMemor->setEnabled(false);
    Esci->setEnabled(false);
    connect(InMemor, &QPushButton::clicked, this, &InMetano::InMemor_Click);
    // Calls done directly because reject is overridden to do nothing; going through reject would
    // leave the window open.
    connect(Esci, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* riquadri = new QGridLayout;
    riquadri->addWidget(lambda, 0, 0);
    riquadri->addWidget(pieno, 0, 1);
    riquadri->addWidget(minimo, 1, 0);
    riquadri->addWidget(pompa, 1, 1);
    auto* tasti = new QHBoxLayout;
    tasti->addStretch();
    tasti->addWidget(InMemor);
    tasti->addSpacing(Px(1400));
    tasti->addWidget(Esci);
    tasti->addStretch();
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(riquadri);
    colonna->addWidget(EtichettaSegnalazione);
    colonna->addLayout(tasti);
    DimensionoCentrato(this, 8430, 5910);

    new AnteprimaTasti(this, [this](QKeyEvent* k) {
        return PremoConTasto(k, Qt::Key_F5, InMemor) || PremoConTasto(k, Qt::Key_Escape, Esci);
    });
    // Enter moves on as Tab does.
    for (CampoValore* c : ValMetano)
        connect(c, &CampoValore::Invio, this, [this] { focusNextChild(); });
    connect(Barra, &BarraMin::Invio, this, [this] { focusNextChild(); });
    connect(TipoPomp, &ComboValore::Invio, this, [this] { focusNextChild(); });

    // The bar and the frequency box show one position; a typed position
    // out of 1 to 10 moves the bar to the bound only when the bar moves.
    CampoValore* frequenza = ValMetano[1];
    connect(Barra, &QScrollBar::valueChanged, this, [frequenza](int v) { frequenza->setText(FormaStandard(v)); });
    connect(frequenza, &CampoValore::Uscita, this, [this](double v) {
        // Clamping comes before rounding, so the result is a position the bar accepts. With the
        // bar at 7, typing 14 gives 10 and valueChanged rewrites the box as 10; typing 7.2 gives
        // 7, the bar stays put and the box keeps 7.2.
        const int posizione = int(platform::ArrotondoPari(std::clamp(v, double(Barra->minimum()), double(Barra->maximum()))));
        if (posizione != Barra->value())
            Barra->setValue(posizione);
    });
    // Fields 3 and 4 limit each other, so leaving either one renews the bounds of both.
    for (int k : {3, 4})
        connect(ValMetano[size_t(k)], &CampoValore::Uscita, this, [this] { LegoSoglie(); });

    // The proposals.
    ValMetano[0]->setText(FormaStandard(PropostaMetano[0]));
    Barra->setValue(PropostaMetano[1]);
    // Written explicitly because setValue emits valueChanged only on a real change: if the
    // proposal equals the bar's starting value, the connection above never fills the box.
    ValMetano[1]->setText(FormaStandard(Barra->value()));
    ValMetano[2]->setText(FormaStandard(PropostaMetano[2]));
    // Stops before fields 3 and 4, whose hints are refreshed in Letto once the ECU's thresholds
    // are in.
    for (int k = 0; k < 3; ++k)
        ValMetano[size_t(k)]->AggiornoSuggerimento();
    TipoPomp->Scelgo(0);
    // Only column 1 has presets; column 0 is filled row by row in Letto from the ECU.
    for (int r = 0; r < RighePompaMetano; ++r)
        Giri_TPS->ImpostoTesto(r, 1, FormaStandard(PassiPompaMetano[size_t(r)]));

    // Comes last because the replies write into the widgets built above. The window is disabled
    // only if the exchange really started, since FineLettura, which enables it again, belongs to
    // that exchange.
    if (link_.AvvioScambio(StatoCaricoMetano, CodaLetturaMetano(t), this))
        Abilito(false);
}

// Field 3 edits PienoCarico[4] and field 4 edits PienoCarico[5]. With 400 in field 3 and 600 in
// field 4, record 4 gets 600 as its upper limit and record 5 gets 400 as its lower one. The limits
// are written into the link's own table, not a copy.
void InMetano::LegoSoglie()
{
    // Lean at most rich: each threshold bounds the other.
    TabelleParametri& t = link_.TabelleOn;
    t.PienoCarico[5].LimiteInf = ValMetano[3]->Valore();
    t.PienoCarico[4].LimiteSup = ValMetano[4]->Valore();
    ValMetano[3]->AggiornoSuggerimento();
    ValMetano[4]->AggiornoSuggerimento();
}

void InMetano::Segnalazione(const QString& testo)
{
    EtichettaSegnalazione->setText(testo);
}

void InMetano::AbilitoEsci()
{
    Esci->setEnabled(true);
}

// Step numbers follow the order of the read queue: 0 and 1 are the thresholds for fields 3 and 4,
// and from 2 on each step is one grid row, so step 2 fills row 0. The value is taken from the
// table's ValoreEE, and other steps are ignored.
void InMetano::Letto(int passo)
{
    const TabelleParametri& t = link_.TabelleOn;
    if (passo == 0 || passo == 1) {
        ValMetano[size_t(3 + passo)]->setText(t.PienoCarico[size_t(4 + passo)].ValoreEE);
        // The hints wait for the second threshold so that both are refreshed with both values
        // present.
        if (passo == 1) {
            ValMetano[3]->AggiornoSuggerimento();
            ValMetano[4]->AggiornoSuggerimento();
        }
    } else if (passo >= 2 && passo < 2 + RighePompaMetano) {
        Giri_TPS->ImpostoTesto(passo - 2, 0, t.MappaPompata[size_t(passo - 2)][0].ValoreEE);
    }
}

// The order of the three calls is free: a button enabled inside a disabled window becomes usable
// only when the window itself is enabled.
void InMetano::FineLettura()
{
    Esci->setEnabled(true);
    InMemor->setEnabled(true);
    setEnabled(true);
}

// Reads the widgets afresh on each call, both grid columns included, so edits to the rpm read from
// the ECU count as well.
ValoriMetano InMetano::Valori() const
{
    ValoriMetano v;
    for (int k = 0; k < 5; ++k)
        v.campi[size_t(k)] = ValMetano[size_t(k)]->Valore();
    v.tipoPompa = TipoPomp->currentIndex();
    for (int r = 0; r < RighePompaMetano; ++r)
        for (int c = 0; c < 2; ++c)
            v.mappa[size_t(r)][size_t(c)] = ValoreTesto(Giri_TPS->Testo(r, c));
    return v;
}

void InMetano::InMemor_Click()
{
    // A message left from an earlier store must not stand over this one.
    Segnalazione(QString());
    // One snapshot serves both the check and the write, so what is stored is exactly what passed.
    const ValoriMetano v = Valori();
    const ErroreMetano errore = CtrlInizializzazione(link_.TabelleOn, v);
    if (!errore.Valido()) {
        Segnalazione(app_.Testo(648));
        // A negative field number means the error lies in the grid, and row and column then tell
        // which cell. Focus goes to the offending value so it can be corrected at once.
        if (errore.campo >= 0) {
            ValMetano[size_t(errore.campo)]->setFocus(Qt::OtherFocusReason);
        } else {
            Giri_TPS->setCurrentCell(errore.riga, errore.colonna);
            Giri_TPS->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (link_.AvvioScambio(StatoMemorMetano, CodaMemorMetano(link_.TabelleOn, v), this))
        Abilito(false);
}

void InMetano::reject()
{
    // Esc reaches the window only through Esci's key.
}

// The enabled state doubles as the busy flag, so whatever disables the window also blocks closing
// it.
void InMetano::closeEvent(QCloseEvent* evento)
{
    // While an exchange runs the window cannot be closed; otherwise it
    // closes at once, keeping nothing.
    if (!isEnabled()) {
        evento->ignore();
        return;
    }
    evento->accept();
    done(QDialog::Rejected);
}

void InMetano::Abilito(bool abilitata)
{
    AbilitoFinestra(this, abilitata);
}
