#include "MessaP.h"

#include <AnteprimaTasti.h>
#include <Applicazione.h>
#include <BarraMin.h>
#include <CampoValore.h>
#include <Collegamento.h>
#include <ComboValore.h>
#include <ControlliMessaP.h>
#include <Facce.h>
#include <Finestre.h>
#include <GrigliaMappa.h>
#include <Grafica.h>
#include <Legami.h>
#include <Numeri.h>
#include <PagineImposta.h>
#include <OrdineInvio.h>
#include <PannelloSoglie.h>
#include <StatiComandi.h>
#include <Trame.h>
#include <Valori.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int Px(double twips)
{
    return platform::TwipsPixel(twips, 96);
}

// Columns of a page's grid layout.
constexpr int ColDidascalia = 0;
constexpr int ColModifica = 1;
constexpr int ColIniziale = 2;
constexpr int ColUnita = 3;

RifParametro R(SerieParametro s, int i, int j = 0)
{
    return {s, i, j};
}

}  // namespace

MessaP::MessaP(Applicazione& app, Collegamento& link, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                            | Qt::WindowSystemMenuHint),
      app_(app),
      link_(link),
      pagina_(app.PaginaCorrente),
      mp1_(new QWidget(this)),
      griglia_(new QGridLayout(mp1_)),
      segnalazione_(new QLabel(this)),
      ordine_(new OrdineInvio(this))
{
    setObjectName(QStringLiteral("MessaP"));
    setWindowTitle(QStringLiteral("Messa a punto"));
    SfondoBianco(this);
    mp1_->setObjectName(QStringLiteral("MP1_%1").arg(pagina_));
    griglia_->setHorizontalSpacing(Px(120));
    griglia_->setVerticalSpacing(Px(60));
    // Column headings: the edit column white, the initial column red (the
    // values running in the ECU).
    auto* labTxt0 = new QLabel(app_.Testo(370), mp1_);
    auto* labTxt1 = new QLabel(app_.Testo(371), mp1_);
    labTxt0->setObjectName(QStringLiteral("LabTxt%1").arg(2 * pagina_));
    labTxt1->setObjectName(QStringLiteral("LabTxt%1").arg(2 * pagina_ + 1));
    for (QLabel* l : {labTxt0, labTxt1}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
    }
    labTxt0->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
    labTxt1->setStyleSheet(QStringLiteral("background-color: #FF0000; color: black;"));
    labTxt_ = {labTxt0, labTxt1};
    griglia_->addWidget(labTxt0, 0, ColModifica);
    griglia_->addWidget(labTxt1, 0, ColIniziale);

    for (int g = 0; g < 4; ++g) {
        griglie_[size_t(g)] = new GrigliaMappa(g % 2 ? GrigliaMappa::Tipo::Iniziale : GrigliaMappa::Tipo::Modifica, this);
        griglie_[size_t(g)]->hide();
        griglie_[size_t(g)]->setEnabled(false);
    }
    griglie_[0]->setObjectName(QStringLiteral("Giri_TPS"));
    griglie_[1]->setObjectName(QStringLiteral("Giri_TPSDef"));
    griglie_[2]->setObjectName(QStringLiteral("Giri_STEP"));
    griglie_[3]->setObjectName(QStringLiteral("Giri_STEPDef"));

    CostruiscoPagina();

    segnalazione_->setObjectName(QStringLiteral("Segnalazione"));
    segnalazione_->setAlignment(Qt::AlignCenter);
    segnalazione_->setWordWrap(true);
    segnalazione_->setMinimumHeight(Px(400));
    segnalazione_->setStyleSheet(QStringLiteral("background-color: white; color: red; font-weight: bold;"));

    applica_[0] = CreoTasto(app_, this, QStringLiteral("Applica0"), QStringLiteral("F1"), 133);
    applica_[1] = CreoTasto(app_, this, QStringLiteral("Applica1"), QStringLiteral("F2"), 135);
    inMemor_ = CreoTasto(app_, this, QStringLiteral("InMemor"), QStringLiteral("F5"), 137);
    esci_ = CreoTasto(app_, this, QStringLiteral("Esci"), QStringLiteral("ESC"), 103);
    for (QPushButton* b : {applica_[0], applica_[1], inMemor_, esci_})
        b->setEnabled(false);
    connect(applica_[0], &QPushButton::clicked, this, [this] { Applica_Click(0); });
    connect(applica_[1], &QPushButton::clicked, this, [this] { Applica_Click(1); });
    connect(inMemor_, &QPushButton::clicked, this, &MessaP::InMemor_Click);
    connect(esci_, &QPushButton::clicked, this, [this] {
        // A poll's replies are still due: leaving waits for them.
        if (ScambioInCorso())
            return;
        if (!VerificoUscita())
            done(QDialog::Accepted);
    });

    auto* tasti = new QHBoxLayout;
    tasti->addWidget(applica_[0]);
    tasti->addWidget(applica_[1]);
    tasti->addWidget(inMemor_);
    tasti->addStretch(1);
    tasti->addWidget(esci_);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(mp1_);
    colonna->addStretch(1);
    colonna->addWidget(segnalazione_);
    colonna->addLayout(tasti);
    colonna->setSizeConstraint(QLayout::SetFixedSize);

    // The page's controls keep the look of their column, the buttons and
    // grids close the open map grids when they get the focus.
    for (QPushButton* b : {applica_[0], applica_[1], inMemor_, esci_})
        b->installEventFilter(this);
    for (const auto& [nome, b] : tastiMappa_)
        if (nome == QLatin1String("Giri") || nome == QLatin1String("GiriDef") || nome == QLatin1String("Motor")
            || nome == QLatin1String("MotorDef"))
            b->installEventFilter(this);

    RegoleAspetto();
    OrdiniInvio();

    new AnteprimaTasti(this, [this](QKeyEvent* k) {
        return PremoConTasto(k, Qt::Key_F1, applica_[0]) || PremoConTasto(k, Qt::Key_F2, applica_[1])
               || PremoConTasto(k, Qt::Key_F5, inMemor_)
               || (applicaR_ && PremoConTasto(k, Qt::Key_F8, applicaR_)) || PremoConTasto(k, Qt::Key_Escape, esci_);
    });

    leggoTPS_.setInterval(3000);
    connect(&leggoTPS_, &QTimer::timeout, this, &MessaP::LeggoTPS_Timer);

    mp1_->setEnabled(false);
    AvvioLettura();
}

MessaP::~MessaP() = default;

// ---- Records and controls ---------------------------------------------------

int MessaP::Chiave(RifParametro rif)
{
    return int(rif.serie) * 1000 + rif.i * 10 + rif.j;
}

MessaP::Controlli* MessaP::Trovo(RifParametro rif)
{
    const auto it = controlli_.find(Chiave(rif));
    return it == controlli_.end() ? nullptr : &it->second;
}

const MessaP::Controlli* MessaP::Trovo(RifParametro rif) const
{
    const auto it = controlli_.find(Chiave(rif));
    return it == controlli_.end() ? nullptr : &it->second;
}

CampoValore* MessaP::Campo(RifParametro rif) const
{
    const Controlli* c = Trovo(rif);
    return c ? c->campo : nullptr;
}

ComboValore* MessaP::Combo(RifParametro rif) const
{
    const Controlli* c = Trovo(rif);
    return c ? c->combo : nullptr;
}

QLabel* MessaP::Iniziale(RifParametro rif) const
{
    const Controlli* c = Trovo(rif);
    return c ? c->iniziale : nullptr;
}

QLabel* MessaP::Vis(RifParametro rif) const
{
    const Controlli* c = Trovo(rif);
    return c ? c->vis : nullptr;
}

QPushButton* MessaP::TastoMappa(const QString& nome) const
{
    const auto it = tastiMappa_.find(nome);
    return it == tastiMappa_.end() ? nullptr : it->second;
}

QLabel* MessaP::Didascalia(int lab) const
{
    const auto it = didascalie_.find(lab);
    return it == didascalie_.end() ? nullptr : it->second;
}

// ---- Building ---------------------------------------------------------------

QLabel* MessaP::NuovaDidascalia(int lab, int stringa)
{
    auto* l = new QLabel(app_.Testo(stringa), mp1_);
    l->setObjectName(QStringLiteral("LabMP%1").arg(lab));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    didascalie_[lab] = l;
    return l;
}

QLabel* MessaP::NuovaIniziale()
{
    auto* l = new QLabel(mp1_);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedSize(Px(1095), Px(285));
    l->setFrameShape(QFrame::Box);
    ColoroIniziale(l);
    return l;
}

CampoValore* MessaP::NuovoCampo(RifParametro rif, int forma)
{
    auto* c = new CampoValore(mp1_);
    DescrParametro* p = &Parametro(link_.TabelleOn, rif);
    c->Lego(p, [p] { return p->ValoreRAM; });
    c->ImpostoFormaLimiti(forma);
    c->setFixedSize(Px(1095), Px(285));
    controlli_[Chiave(rif)].campo = c;
    return c;
}

ComboValore* MessaP::NuovaCombo(RifParametro rif, std::initializer_list<int> stringhe)
{
    auto* c = new ComboValore(mp1_);
    DescrParametro* p = &Parametro(link_.TabelleOn, rif);
    c->Lego([p] { return p->ValoreRAM; });
    QStringList voci;
    for (int s : stringhe)
        voci << app_.Testo(s);
    c->ImpostoVoci(voci);
    c->setMinimumWidth(Px(2200));
    controlli_[Chiave(rif)].combo = c;
    return c;
}

void MessaP::Riga(int lab, int stringa, RifParametro rif, QWidget* modifica, QWidget* unita)
{
    griglia_->addWidget(NuovaDidascalia(lab, stringa), riga_, ColDidascalia);
    if (modifica)
        griglia_->addWidget(modifica, riga_, ColModifica, Qt::AlignRight);
    QLabel* iniziale = NuovaIniziale();
    if (RecordCombo(rif))
        iniziale->setFixedWidth(Px(2200));
    controlli_[Chiave(rif)].iniziale = iniziale;
    griglia_->addWidget(iniziale, riga_, ColIniziale, Qt::AlignRight);
    if (unita)
        griglia_->addWidget(unita, riga_, ColUnita);
    ++riga_;
}

QPushButton* MessaP::NuovoTastoMappa(const QString& nome, int stringa)
{
    auto* b = new QPushButton(app_.Testo(stringa), mp1_);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    tastiMappa_[nome] = b;
    return b;
}

void MessaP::CostruiscoPagina()
{
    switch (pagina_) {
    case 0: Pagina0(); break;
    case 1: Pagina1(); break;
    case 2: Pagina2(); break;
    case 3: Pagina3(); break;
    case 4: Pagina4(); break;
    case 5: PaginaSemplice(SerieParametro::FuoriGiri, 2, 30, 422); break;
    case 6: PaginaSemplice(SerieParametro::Frequenza, 3, 35, 621); break;
    case 7: PaginaSemplice(SerieParametro::Stechiometria, 3, 38, 625); break;
    case 8: Pagina8(); break;
    default: break;
    }
}

void MessaP::Pagina0()
{
    const bool mappa = link_.TipoCentralina != 0;
    // The control type and the threshold map belong to the other kinds.
    scelgoMAP_ = NuovaCombo(R(SerieParametro::Lambda, 5), {598, 599});
    scelgoMAP_->setObjectName(QStringLiteral("ScelgoMAP"));
    Riga(34, 602, R(SerieParametro::Lambda, 5), scelgoMAP_);
    lamDef_[6] = Iniziale(R(SerieParametro::Lambda, 5));
    if (!mappa) {
        for (QWidget* w : {static_cast<QWidget*>(scelgoMAP_), static_cast<QWidget*>(lamDef_[6]),
                           static_cast<QWidget*>(Didascalia(34))}) {
            w->hide();
            w->setEnabled(false);
        }
    }
    connect(scelgoMAP_, &ComboValore::Scelta, this, &MessaP::ScelgoMAP_Click);

    const int primaRiga = riga_;
    for (int i = 0; i < 4; ++i) {
        CampoValore* c = NuovoCampo(R(SerieParametro::Lambda, i));
        c->setObjectName(QStringLiteral("ValLam%1").arg(i));
        Riga(i, 372 + i, R(SerieParametro::Lambda, i), c);
        lamDef_[size_t(i)] = Iniziale(R(SerieParametro::Lambda, i));
        lamDef_[size_t(i)]->setObjectName(QStringLiteral("LamDef%1").arg(i));
    }
    QPushButton* soglieLam = NuovoTastoMappa(QStringLiteral("SoglieLam"), 596);
    QPushButton* soglieLamDef = NuovoTastoMappa(QStringLiteral("SoglieLamDef"), 597);
    griglia_->addWidget(soglieLam, primaRiga, ColModifica);
    griglia_->addWidget(soglieLamDef, primaRiga, ColIniziale);
    for (QPushButton* b : {soglieLam, soglieLamDef}) {
        b->hide();
        b->setEnabled(false);
    }

    // The stepper reset: the running value in both columns, then the new
    // value to apply with ApplicaR.
    boxR_ = new QGroupBox(app_.Testo(365), mp1_);
    boxR_->setObjectName(QStringLiteral("BoxR"));
    auto* r = new QGridLayout(boxR_);
    auto* lab32 = new QLabel(app_.Testo(448), boxR_);
    auto* lab33 = new QLabel(app_.Testo(449), boxR_);
    lab32->setObjectName(QStringLiteral("LabMP32"));
    lab33->setObjectName(QStringLiteral("LabMP33"));
    didascalie_[32] = lab32;
    didascalie_[33] = lab33;
    lamDef_[5] = NuovaIniziale();
    lamDef_[4] = NuovaIniziale();
    lamDef_[5]->setParent(boxR_);
    lamDef_[4]->setParent(boxR_);
    lamDef_[5]->setObjectName(QStringLiteral("LamDef5"));
    lamDef_[4]->setObjectName(QStringLiteral("LamDef4"));
    CampoValore* reset = NuovoCampo(R(SerieParametro::Lambda, 4));
    reset->setParent(boxR_);
    reset->setObjectName(QStringLiteral("ValLam4"));
    controlli_[Chiave(R(SerieParametro::Lambda, 4))].iniziale = lamDef_[4];
    applicaR_ = CreoTasto(app_, this, QStringLiteral("ApplicaR"), QStringLiteral("F8"), 141);
    applicaR_->setParent(boxR_);
    connect(applicaR_, &QPushButton::clicked, this, &MessaP::ApplicaR_Click);
    applicaR_->setEnabled(false);
    r->addWidget(lab32, 0, 0, Qt::AlignRight);
    r->addWidget(lamDef_[5], 0, 1);
    r->addWidget(lamDef_[4], 0, 2);
    r->addWidget(lab33, 1, 0, Qt::AlignRight);
    r->addWidget(reset, 1, 1);
    r->addWidget(applicaR_, 1, 2);
    griglia_->addWidget(boxR_, riga_++, 0, 1, 3);

    bLam_ = new PannelloSoglie(PannelloSoglie::Tipo::Modifica, this);
    bLamDef_ = new PannelloSoglie(PannelloSoglie::Tipo::Iniziale, this);
    bLam_->setObjectName(QStringLiteral("B_Lam"));
    bLamDef_->setObjectName(QStringLiteral("B_LamDef"));
    for (PannelloSoglie* p : {bLam_, bLamDef_}) {
        p->ImpostoTitoli(app_.Testo(241), app_.Testo(245));
        p->hide();
    }
    for (int k = 0; k < PannelloSoglie::Punti; ++k) {
        CampoValore* tps = bLam_->TPS(k);
        DescrParametro* pt = &link_.TabelleOn.AsseTPS[size_t(k)];
        tps->Lego(pt, [pt] { return pt->ValoreRAM; });
        controlli_[Chiave(R(SerieParametro::AsseTPS, k))] = {tps, nullptr, bLamDef_->TPSDef(k), nullptr};
        if (k > 0) {
            DescrParametro* pg = &link_.TabelleOn.AsseGiri[size_t(k - 1)];
            bLam_->RPM(k)->Lego(pg, [pg] { return pg->ValoreRAM; });
            controlli_[Chiave(R(SerieParametro::AsseGiri, k - 1))] = {bLam_->RPM(k), nullptr, bLamDef_->RPMDef(k), nullptr};
        }
    }
    for (int i = 0; i < PannelloSoglie::Celle; ++i) {
        DescrParametro* pi = &link_.TabelleOn.MappaLamInf[size_t(i)];
        DescrParametro* ps = &link_.TabelleOn.MappaLamSup[size_t(i)];
        bLam_->Inf(i)->Lego(pi, [pi] { return pi->ValoreRAM; });
        bLam_->Sup(i)->Lego(ps, [ps] { return ps->ValoreRAM; });
        controlli_[Chiave(R(SerieParametro::MappaLamInf, i))] = {bLam_->Inf(i), nullptr, bLamDef_->InfDef(i), nullptr};
        controlli_[Chiave(R(SerieParametro::MappaLamSup, i))] = {bLam_->Sup(i), nullptr, bLamDef_->SupDef(i), nullptr};
    }
    connect(soglieLam, &QPushButton::clicked, this, [this] { AproPannello(false); });
    connect(soglieLamDef, &QPushButton::clicked, this, [this] { AproPannello(true); });
    // An unlocked lambda box closes the map panels when it gets the focus.
    for (int i = 0; i < 5; ++i) {
        CampoValore* c = Campo(R(SerieParametro::Lambda, i));
        connect(c, &CampoValore::Entrata, this, [this, c] {
            if (!c->Bloccato())
                ChiudoPannelli();
        });
    }
    LegoLimite(Campo(R(SerieParametro::Lambda, 0)), Campo(R(SerieParametro::Lambda, 1)), QualeLimite::Inf);
    LegoLimite(Campo(R(SerieParametro::Lambda, 1)), Campo(R(SerieParametro::Lambda, 0)), QualeLimite::Sup);
}

void MessaP::Pagina1()
{
    ComboValore* stepCut = NuovaCombo(R(SerieParametro::CutOff, 0), {382, 383, 384, 385});
    stepCut->setObjectName(QStringLiteral("StepCut"));
    Riga(4, 376, R(SerieParametro::CutOff, 0), stepCut);
    for (int i = 1; i <= 5; ++i) {
        // The TPS exit threshold's tooltip is formatted, the others plain.
        CampoValore* c = NuovoCampo(R(SerieParametro::CutOff, i), i == 5 ? 0 : 1);
        c->setObjectName(QStringLiteral("ValCut%1").arg(i));
        Riga(4 + i, 376 + i, R(SerieParametro::CutOff, i), c);
        if (i >= 4) {
            QLabel* vis = NuovaIniziale();
            vis->setObjectName(QStringLiteral("CutVis%1").arg(i));
            vis->hide();
            vis->setEnabled(false);
            griglia_->addWidget(vis, riga_ - 1, ColModifica, Qt::AlignRight);
            controlli_[Chiave(R(SerieParametro::CutOff, i))].vis = vis;
        }
    }
    LegoLimite(Campo(R(SerieParametro::CutOff, 2)), Campo(R(SerieParametro::CutOff, 3)), QualeLimite::Sup, -1);
    LegoLimite(Campo(R(SerieParametro::CutOff, 3)), Campo(R(SerieParametro::CutOff, 2)), QualeLimite::Inf, +1);
    LegoLimite(Campo(R(SerieParametro::CutOff, 4)), Campo(R(SerieParametro::CutOff, 5)), QualeLimite::Inf, +1);
}

void MessaP::Pagina2()
{
    for (int i = 0; i < 5; ++i) {
        CampoValore* c = NuovoCampo(R(SerieParametro::Minimo, i));
        c->setObjectName(QStringLiteral("ValMin%1").arg(i));
        Riga(10 + i, 386 + i, R(SerieParametro::Minimo, i), c);
        if (i == 2) {
            barraMin_ = new BarraMin(mp1_);
            barraMin_->setObjectName(QStringLiteral("BarraMin"));
            barraMin_->setMinimumWidth(Px(2400));
            griglia_->addWidget(barraMin_, riga_++, ColDidascalia, Qt::AlignRight);
        }
    }
    CampoValore* frequenza = Campo(R(SerieParametro::Minimo, 3));
    // The bar rewrites the box without marking it; leaving the box puts
    // the value on the bar's scale.
    connect(barraMin_, &QScrollBar::valueChanged, this,
            [frequenza](int v) { frequenza->setText(FormaStandard(v)); });
    connect(frequenza, &CampoValore::Uscita, this, [this, frequenza](double v) {
        const double limitato = std::clamp(v, double(barraMin_->minimum()), double(barraMin_->maximum()));
        frequenza->setText(FormaStandard(limitato));
        barraMin_->setValue(int(platform::ArrotondoPari(limitato)));
    });
    LegoLimite(Campo(R(SerieParametro::Minimo, 1)), Campo(R(SerieParametro::Minimo, 2)), QualeLimite::Inf);
    LegoLimite(Campo(R(SerieParametro::Minimo, 2)), Campo(R(SerieParametro::Minimo, 1)), QualeLimite::Sup);
}

void MessaP::Pagina3()
{
    ComboValore* pcConf = NuovaCombo(R(SerieParametro::PienoCarico, 0), {403, 404});
    ComboValore* pcFunz = NuovaCombo(R(SerieParametro::PienoCarico, 1), {405, 406});
    pcConf->setObjectName(QStringLiteral("PCConf"));
    pcFunz->setObjectName(QStringLiteral("PCFunz"));
    Riga(15, 391, R(SerieParametro::PienoCarico, 0), pcConf);
    Riga(16, 392, R(SerieParametro::PienoCarico, 1), pcFunz);
    auto valPC = [this](int i, int lab) {
        CampoValore* c = NuovoCampo(R(SerieParametro::PienoCarico, i));
        c->setObjectName(QStringLiteral("ValPC%1").arg(i));
        Riga(lab, 391 + lab - 15, R(SerieParametro::PienoCarico, i), c);
        connect(c, &CampoValore::Entrata, this, &MessaP::ChiudoGriglie);
        if (i <= 3) {
            QLabel* vis = NuovaIniziale();
            vis->setObjectName(QStringLiteral("PCVis%1").arg(i));
            vis->hide();
            vis->setEnabled(false);
            griglia_->addWidget(vis, riga_ - 1, ColModifica, Qt::AlignRight);
            controlli_[Chiave(R(SerieParametro::PienoCarico, i))].vis = vis;
        }
    };
    valPC(2, 17);
    valPC(3, 18);
    griglia_->addWidget(NuovaDidascalia(19, 395), riga_, ColDidascalia);
    QPushButton* giri = NuovoTastoMappa(QStringLiteral("Giri"), 399);
    QPushButton* giriDef = NuovoTastoMappa(QStringLiteral("GiriDef"), 400);
    griglia_->addWidget(giri, riga_, ColModifica);
    griglia_->addWidget(giriDef, riga_++, ColIniziale);
    valPC(4, 20);
    valPC(5, 21);
    griglia_->addWidget(NuovaDidascalia(22, 398), riga_, ColDidascalia);
    QPushButton* motor = NuovoTastoMappa(QStringLiteral("Motor"), 401);
    QPushButton* motorDef = NuovoTastoMappa(QStringLiteral("MotorDef"), 402);
    griglia_->addWidget(motor, riga_, ColModifica);
    griglia_->addWidget(motorDef, riga_++, ColIniziale);
    for (QPushButton* b : {giri, giriDef, motor, motorDef}) {
        b->hide();
        b->setEnabled(false);
    }
    for (ComboValore* c : {pcConf, pcFunz})
        connect(c, &ComboValore::Entrata, this, &MessaP::ChiudoGriglie);
    connect(pcConf, &ComboValore::Scelta, this, &MessaP::PCConf_Click);
    connect(pcFunz, &ComboValore::Scelta, this, &MessaP::PCFunz_Click);

    for (GrigliaMappa* g : griglie_)
        g->ImpostoPunti(8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            controlli_[Chiave(R(SerieParametro::MappaPC, r, c))];
    griglie_[0]->ImpostoSpecchio(griglie_[2]);
    griglie_[2]->ImpostoSpecchio(griglie_[0]);
    const QString g407 = app_.Testo(407);
    connect(giri, &QPushButton::clicked, this,
            [=, this] { AproGriglia(giri, Griglie::GiriTPS, g407, app_.Testo(408), 2200); });
    connect(giriDef, &QPushButton::clicked, this,
            [=, this] { AproGriglia(giriDef, Griglie::GiriTPSDef, g407, app_.Testo(408), 2200); });
    connect(motor, &QPushButton::clicked, this,
            [=, this] { AproGriglia(motor, Griglie::GiriSTEP, g407, app_.Testo(409), 2200); });
    connect(motorDef, &QPushButton::clicked, this, [=, this] {
        AproGriglia(motorDef, Griglie::GiriSTEPDef, QStringLiteral("Giri"), QStringLiteral("Pos. STEP"), 2200);
    });
    LegoLimite(Campo(R(SerieParametro::PienoCarico, 2)), Campo(R(SerieParametro::PienoCarico, 3)), QualeLimite::Sup);
    LegoLimite(Campo(R(SerieParametro::PienoCarico, 4)), Campo(R(SerieParametro::PienoCarico, 5)), QualeLimite::Inf);
    LegoLimite(Campo(R(SerieParametro::PienoCarico, 5)), Campo(R(SerieParametro::PienoCarico, 4)), QualeLimite::Sup);
}

void MessaP::Pagina4()
{
    for (int i = 0; i < 3; ++i) {
        CampoValore* c = NuovoCampo(R(SerieParametro::Pompata, i));
        c->setObjectName(QStringLiteral("ValPmp%1").arg(i));
        QLabel* unita = nullptr;
        if (i > 0) {
            unita = new QLabel(app_.Testo(417), mp1_);
            unita->setObjectName(QStringLiteral("LabMP%1").arg(27 + i));
            didascalie_[27 + i] = unita;
        }
        Riga(23 + i, 410 + i, R(SerieParametro::Pompata, i), c, unita);
        connect(c, &CampoValore::Entrata, this, &MessaP::ChiudoGrigliePompa);
    }
    ComboValore* tipoPomp = NuovaCombo(R(SerieParametro::Pompata, 3), {418, 419});
    tipoPomp->setObjectName(QStringLiteral("TipoPomp"));
    Riga(26, 413, R(SerieParametro::Pompata, 3), tipoPomp);
    connect(tipoPomp, &ComboValore::Entrata, this, &MessaP::ChiudoGrigliePompa);
    griglia_->addWidget(NuovaDidascalia(27, 414), riga_, ColDidascalia);
    QPushButton* giriPa = NuovoTastoMappa(QStringLiteral("GiriPa"), 415);
    QPushButton* giriPDef = NuovoTastoMappa(QStringLiteral("GiriPDef"), 416);
    griglia_->addWidget(giriPa, riga_, ColModifica);
    griglia_->addWidget(giriPDef, riga_++, ColIniziale);
    griglie_[0]->ImpostoPunti(5);
    griglie_[1]->ImpostoPunti(5);
    griglie_[0]->ImpostoGiri256(true);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
            controlli_[Chiave(R(SerieParametro::MappaPompata, r, c))];
    connect(giriPa, &QPushButton::clicked, this,
            [=, this] { AproGriglia(giriPa, Griglie::GiriTPS, app_.Testo(420), app_.Testo(421), 1450); });
    connect(giriPDef, &QPushButton::clicked, this,
            [=, this] { AproGriglia(giriPDef, Griglie::GiriTPSDef, app_.Testo(420), app_.Testo(421), 1450); });
}

void MessaP::PaginaSemplice(SerieParametro serie, int voci, int primaLab, int primaStringa)
{
    static const char* nomi[] = {"ValFG", "ValFreq", "ValStechio"};
    const char* nome = serie == SerieParametro::FuoriGiri ? nomi[0] : serie == SerieParametro::Frequenza ? nomi[1] : nomi[2];
    for (int i = 0; i < voci; ++i) {
        CampoValore* c = NuovoCampo(R(serie, i));
        c->setObjectName(QString::fromLatin1(nome) + QString::number(i));
        Riga(primaLab + i, primaStringa + i, R(serie, i), c);
    }
    if (serie == SerieParametro::FuoriGiri)
        LegoLimite(Campo(R(serie, 0)), Campo(R(serie, 1)), QualeLimite::Sup, -150);
}

void MessaP::Pagina8()
{
    ComboValore* tipoAA = NuovaCombo(R(SerieParametro::Autoadatt, 0), {630, 631, 632});
    tipoAA->setObjectName(QStringLiteral("TipoAA"));
    Riga(41, 633, R(SerieParametro::Autoadatt, 0), tipoAA);
    for (int i = 1; i <= 10; ++i) {
        CampoValore* c = NuovoCampo(R(SerieParametro::Autoadatt, i));
        c->setObjectName(QStringLiteral("ValAuto%1").arg(i));
        Riga(41 + i, 633 + i, R(SerieParametro::Autoadatt, i), c);
    }
}

void MessaP::RegoleAspetto()
{
    const bool sola = SolaLettura();
    for (auto& [chiave, c] : controlli_) {
        if (c.campo && c.campo->parentWidget() != bLam_) {
            c.campo->ImpostoBloccato(sola);
        }
        if (c.combo)
            c.combo->ImpostoBloccato(sola);
    }
    if (barraMin_ && sola)
        barraMin_->setEnabled(false);
    for (GrigliaMappa* g : {griglie_[0], griglie_[2]})
        g->ImpostoBloccata(sola);

    auto nascondo = [](QWidget* w) {
        if (w) {
            w->hide();
            w->setEnabled(false);
        }
    };
    if (pagina_ == 0 && !link_.IdentificativoPresente) {
        nascondo(Campo(R(SerieParametro::Lambda, 4)));
        nascondo(applicaR_);
        if (QLabel* l = Didascalia(33))
            l->hide();
    }
    if (pagina_ == 8 && !app_.VersioneRZT)
        for (int i = 1; i <= 10; ++i) {
            nascondo(Campo(R(SerieParametro::Autoadatt, i)));
            Iniziale(R(SerieParametro::Autoadatt, i))->hide();
            Didascalia(41 + i)->hide();
        }
    if (!AutoTPS())
        return;
    // The ECU sets the TPS thresholds itself: they are shown live.
    if (pagina_ == 1)
        for (int i : {4, 5}) {
            nascondo(Campo(R(SerieParametro::CutOff, i)));
            Vis(R(SerieParametro::CutOff, i))->show();
            Vis(R(SerieParametro::CutOff, i))->setEnabled(true);
        }
    if (pagina_ == 3)
        for (int i : {2, 3}) {
            nascondo(Campo(R(SerieParametro::PienoCarico, i)));
            Vis(R(SerieParametro::PienoCarico, i))->show();
            Vis(R(SerieParametro::PienoCarico, i))->setEnabled(true);
        }
}

void MessaP::OrdiniInvio()
{
    auto campo = [this](SerieParametro s, int i) -> QWidget* { return Campo(R(s, i)); };
    auto combo = [this](SerieParametro s, int i) -> QWidget* { return Combo(R(s, i)); };
    auto catena = [&](SerieParametro s, int da, int a) {
        for (int i = da; i < a; ++i)
            ordine_->Aggiungo(Campo(R(s, i)), campo(s, i + 1));
    };
    QWidget* applica0 = applica_[0];
    switch (pagina_) {
    case 0: {
        catena(SerieParametro::Lambda, 0, 3);
        CampoValore* reset = Campo(R(SerieParametro::Lambda, 4));
        ordine_->Aggiungo(Campo(R(SerieParametro::Lambda, 3)), [reset, applica0]() -> QWidget* {
            return reset->isEnabled() && reset->isVisible() ? static_cast<QWidget*>(reset) : applica0;
        });
        ordine_->Aggiungo(reset, applicaR_);
        ordine_->Aggiungo(scelgoMAP_, campo(SerieParametro::Lambda, 0));
        connect(bLam_, &PannelloSoglie::InvioFinale, this, [this] { OrdineInvio::Sposto(Campo(R(SerieParametro::Lambda, 2))); });
        break;
    }
    case 1: {
        ordine_->Aggiungo(Combo(R(SerieParametro::CutOff, 0)), campo(SerieParametro::CutOff, 1));
        catena(SerieParametro::CutOff, 1, 3);
        CampoValore* quattro = Campo(R(SerieParametro::CutOff, 4));
        ordine_->Aggiungo(Campo(R(SerieParametro::CutOff, 3)), [quattro, applica0]() -> QWidget* {
            return quattro->isEnabled() && quattro->isVisible() ? static_cast<QWidget*>(quattro) : applica0;
        });
        ordine_->Aggiungo(quattro, campo(SerieParametro::CutOff, 5));
        ordine_->Aggiungo(Campo(R(SerieParametro::CutOff, 5)), applica0);
        break;
    }
    case 2:
        catena(SerieParametro::Minimo, 0, 2);
        ordine_->Aggiungo(Campo(R(SerieParametro::Minimo, 2)), barraMin_);
        ordine_->Aggiungo(barraMin_, campo(SerieParametro::Minimo, 3));
        ordine_->Aggiungo(Campo(R(SerieParametro::Minimo, 3)), campo(SerieParametro::Minimo, 4));
        ordine_->Aggiungo(Campo(R(SerieParametro::Minimo, 4)), applica0);
        break;
    case 3: {
        ComboValore* pcConf = Combo(R(SerieParametro::PienoCarico, 0));
        ComboValore* pcFunz = Combo(R(SerieParametro::PienoCarico, 1));
        CampoValore* due = Campo(R(SerieParametro::PienoCarico, 2));
        QWidget* quattro = campo(SerieParametro::PienoCarico, 4);
        QWidget* giri = TastoMappa(QStringLiteral("Giri"));
        QWidget* motor = TastoMappa(QStringLiteral("Motor"));
        ordine_->Aggiungo(pcConf, pcFunz);
        ordine_->Aggiungo(pcFunz, [=]() -> QWidget* {
            if (pcConf->currentIndex() != 0)
                return giri;
            return due->isEnabled() && due->isVisible() ? static_cast<QWidget*>(due) : quattro;
        });
        ordine_->Aggiungo(due, campo(SerieParametro::PienoCarico, 3));
        ordine_->Aggiungo(Campo(R(SerieParametro::PienoCarico, 3)),
                          [=]() -> QWidget* { return pcFunz->currentIndex() != 0 ? motor : quattro; });
        ordine_->Aggiungo(Campo(R(SerieParametro::PienoCarico, 4)), campo(SerieParametro::PienoCarico, 5));
        ordine_->Aggiungo(Campo(R(SerieParametro::PienoCarico, 5)), applica0);
        break;
    }
    case 4:
        catena(SerieParametro::Pompata, 0, 2);
        ordine_->Aggiungo(Campo(R(SerieParametro::Pompata, 2)), combo(SerieParametro::Pompata, 3));
        ordine_->Aggiungo(Combo(R(SerieParametro::Pompata, 3)), TastoMappa(QStringLiteral("GiriPa")));
        break;
    case 5:
        ordine_->Aggiungo(Campo(R(SerieParametro::FuoriGiri, 0)), campo(SerieParametro::FuoriGiri, 1));
        ordine_->Aggiungo(Campo(R(SerieParametro::FuoriGiri, 1)), applica0);
        break;
    case 6:
    case 7: {
        const SerieParametro s = pagina_ == 6 ? SerieParametro::Frequenza : SerieParametro::Stechiometria;
        catena(s, 0, 2);
        ordine_->Aggiungo(Campo(R(s, 2)), applica0);
        break;
    }
    case 8:
        ordine_->Aggiungo(Combo(R(SerieParametro::Autoadatt, 0)), app_.VersioneRZT ? campo(SerieParametro::Autoadatt, 1) : applica0);
        catena(SerieParametro::Autoadatt, 1, 10);
        ordine_->Aggiungo(Campo(R(SerieParametro::Autoadatt, 10)), applica0);
        break;
    default:
        break;
    }
}

void MessaP::AggiornoSuggerimenti()
{
    for (auto& [chiave, c] : controlli_)
        if (c.campo && c.campo->parentWidget() != bLam_)
            c.campo->AggiornoSuggerimento();
    if (bLam_) {
        for (int k = 1; k <= 3; ++k) {
            bLam_->TPS(k)->AggiornoSuggerimento();
            bLam_->RPM(k)->AggiornoSuggerimento();
        }
        for (int i = 0; i < PannelloSoglie::Celle; ++i) {
            bLam_->Inf(i)->setToolTip(app_.Testo(594) + TestoLimiti(link_.TabelleOn.MappaLamInf[size_t(i)], FormaLimiti::Compatti));
            bLam_->Sup(i)->setToolTip(app_.Testo(593) + TestoLimiti(link_.TabelleOn.MappaLamSup[size_t(i)], FormaLimiti::Compatti));
        }
    }
}

// ---- Choices, panels and grids ------------------------------------------------

void MessaP::ScelgoMAP_Click(int indice)
{
    CampoValore* v0 = Campo(R(SerieParametro::Lambda, 0));
    CampoValore* v1 = Campo(R(SerieParametro::Lambda, 1));
    QPushButton* soglieLam = TastoMappa(QStringLiteral("SoglieLam"));
    if (indice == 0) {
        for (QWidget* w : {static_cast<QWidget*>(v0), static_cast<QWidget*>(v1)}) {
            w->setEnabled(true);
            w->show();
        }
        Didascalia(0)->setText(app_.Testo(372));
        Didascalia(1)->setText(app_.Testo(373));
        Didascalia(1)->setEnabled(true);
        Didascalia(1)->show();
        soglieLam->setEnabled(false);
        soglieLam->hide();
        bLam_->hide();
    } else if (indice == 1) {
        for (QWidget* w : {static_cast<QWidget*>(v0), static_cast<QWidget*>(v1)}) {
            w->setEnabled(false);
            w->hide();
        }
        Didascalia(0)->setText(app_.Testo(600));
        Didascalia(1)->setEnabled(false);
        Didascalia(1)->hide();
        soglieLam->setEnabled(true);
        soglieLam->show();
    }
}

void MessaP::PCConf_Click(int indice)
{
    if (indice < 0)
        return;
    QWidget* giri = TastoMappa(QStringLiteral("Giri"));
    for (int i : {2, 3}) {
        CampoValore* c = Campo(R(SerieParametro::PienoCarico, i));
        QLabel* vis = Vis(R(SerieParametro::PienoCarico, i));
        const bool campo = indice == 0 && !AutoTPS();
        const bool etichetta = indice == 0 && AutoTPS();
        c->setVisible(campo);
        c->setEnabled(campo);
        vis->setVisible(etichetta);
        vis->setEnabled(etichetta);
    }
    giri->setVisible(indice == 1);
    giri->setEnabled(indice == 1);
}

void MessaP::PCFunz_Click(int indice)
{
    if (indice < 0)
        return;
    for (int i : {4, 5}) {
        CampoValore* c = Campo(R(SerieParametro::PienoCarico, i));
        c->setVisible(indice == 0);
        c->setEnabled(indice == 0);
    }
    QWidget* motor = TastoMappa(QStringLiteral("Motor"));
    motor->setVisible(indice == 1);
    motor->setEnabled(indice == 1);
}

void MessaP::AproPannello(bool iniziale)
{
    PannelloSoglie* apro = iniziale ? bLamDef_ : bLam_;
    PannelloSoglie* chiudo = iniziale ? bLam_ : bLamDef_;
    QPushButton* tasto = TastoMappa(iniziale ? QStringLiteral("SoglieLamDef") : QStringLiteral("SoglieLam"));
    chiudo->hide();
    apro->move(mp1_->geometry().left(), tasto->mapTo(this, QPoint(0, 0)).y());
    apro->show();
    apro->raise();
    if (!iniziale)
        bLam_->ImpostoBloccato(SolaLettura());
}

void MessaP::ChiudoPannelli()
{
    if (bLam_)
        bLam_->hide();
    if (bLamDef_)
        bLamDef_->hide();
}

void MessaP::AproGriglia(QPushButton* tasto, Griglie g, const QString& c0, const QString& c1, int altezza)
{
    GrigliaMappa* griglia = griglie_[size_t(g)];
    griglia->ImpostoIntestazioni(c0, c1);
    griglia->Dimensiono(Px(2040), Px(altezza));
    // The grid's corner at the button's centre, kept inside the window.
    QPoint angolo = tasto->mapTo(this, tasto->rect().center());
    angolo.setX(std::max(0, std::min(angolo.x(), width() - griglia->width())));
    angolo.setY(std::max(0, std::min(angolo.y(), height() - griglia->height())));
    griglia->move(angolo);
    griglia->setEnabled(true);
    griglia->show();
    griglia->raise();
    if (g == Griglie::GiriTPS || g == Griglie::GiriSTEP)
        griglia->ImpostoBloccata(SolaLettura());
}

void MessaP::ChiudoGriglie()
{
    for (GrigliaMappa* g : griglie_) {
        g->hide();
        g->setEnabled(false);
    }
}

void MessaP::ChiudoGrigliePompa()
{
    for (GrigliaMappa* g : {griglie_[0], griglie_[1]}) {
        g->hide();
        g->setEnabled(false);
    }
}

// ---- State ------------------------------------------------------------------------

bool MessaP::SolaLettura() const
{
    return link_.TipoCentralina == 2 || app_.VersioneKepa;
}

bool MessaP::AutoTPS() const
{
    return platform::Val(link_.TabelleOn.ConfTPS[1].ValoreAttuale) != 48;
}

bool MessaP::ScambioInCorso() const
{
    return link_.StatoComandi != StatoLibero && link_.Proprietaria() == static_cast<const FinestraScambio*>(this);
}

QString MessaP::TestoVoce(const ComboValore* combo, const QString& valore) const
{
    const int i = int(platform::Val(valore));
    return combo && i >= 0 && i < combo->count() ? combo->itemText(i) : QString();
}

// ---- The page read and the poll -------------------------------------------------

void MessaP::AvvioLettura()
{
    const ContestoPagina contesto{pagina_, link_.TipoCentralina, app_.VersioneRZT};
    for (RifParametro rif : RecordPagina(pagina_)) {
        DescrParametro& p = Parametro(link_.TabelleOn, rif);
        const QString vuoto = RecordCombo(rif) && !(rif.serie == SerieParametro::Lambda)
                                  ? QStringLiteral("      -1")
                                  : QString(LunghezzaValore, u' ');
        p.ValoreEE = p.ValoreRAM = vuoto;
        p.GrezzoEE.reset();
        p.GrezzoRAM.reset();
    }
    Collegamento::OpzioniInvio opzioni;
    opzioni.AzzeroIndice = true;
    if (link_.AvvioScambio(StatoCaricoMessaP, CodaLettura(VociPagina(contesto), link_.TabelleOn), this, opzioni)) {
        mp1_->setEnabled(false);
        Abilito(false);
    }
}

void MessaP::LeggoTPS_Timer()
{
    if (link_.StatoComandi != StatoLibero)
        return;
    const ComboValore* pcFunz = Combo(R(SerieParametro::PienoCarico, 1));
    const QList<VocePoll> voci = VociPoll(pagina_, AutoTPS(), pcFunz && pcFunz->currentIndex() == 1, SolaLettura());
    Collegamento::OpzioniInvio opzioni;
    opzioni.AzzeroIndice = true;
    link_.AvvioScambio(StatoAggiornoMessaP, CodaPoll(voci, link_.TabelleOn), this, opzioni);
}

// ---- What the link tells -----------------------------------------------------------

void MessaP::Segnalazione(const QString& testo)
{
    segnalazione_->setText(testo);
}

void MessaP::Abilito(bool abilitata)
{
    setEnabled(abilitata);
}

void MessaP::AbilitoEsci()
{
    esci_->setEnabled(true);
}

void MessaP::AbilitoPagina()
{
    mp1_->setEnabled(true);
}

void MessaP::FermoLeggoTPS()
{
    leggoTPS_.stop();
}

void MessaP::AvvioLeggoTPS()
{
    leggoTPS_.start();
}

void MessaP::AbilitoScritture(bool scritture, bool applicaR)
{
    applica_[0]->setEnabled(scritture);
    applica_[1]->setEnabled(scritture);
    inMemor_->setEnabled(scritture);
    if (applicaR_ && applicaR)
        applicaR_->setEnabled(true);
}

void MessaP::MostroIniziale(RifParametro rif)
{
    const DescrParametro& p = Parametro(link_.TabelleOn, rif);
    const int v = int(platform::Val(p.ValoreEE));
    switch (rif.serie) {
    case SerieParametro::MappaPC:
        if (rif.j == 0) {
            griglie_[1]->ImpostoTesto(rif.i, 0, p.ValoreEE);
            griglie_[3]->ImpostoTesto(rif.i, 0, p.ValoreEE);
        } else {
            griglie_[rif.j == 1 ? 1 : 3]->ImpostoTesto(rif.i, 1, p.ValoreEE);
        }
        return;
    case SerieParametro::MappaPompata:
        griglie_[1]->ImpostoTesto(rif.i, rif.j, p.ValoreEE);
        return;
    default:
        break;
    }
    Controlli* c = Trovo(rif);
    if (!c || !c->iniziale)
        return;
    c->iniziale->setText(c->combo ? TestoVoce(c->combo, p.ValoreEE) : p.ValoreEE);
    auto mostro = [](QWidget* w, bool si) {
        if (w) {
            w->setVisible(si);
            w->setEnabled(si);
        }
    };
    if (rif.serie == SerieParametro::Lambda && rif.i == 5) {
        mostro(lamDef_[0], v != 1);
        mostro(lamDef_[1], v != 1);
        mostro(TastoMappa(QStringLiteral("SoglieLamDef")), v == 1);
        scelgoMAP_->Scelgo(v);
    } else if (rif.serie == SerieParametro::PienoCarico && rif.i <= 1) {
        const int a = rif.i == 0 ? 2 : 4;
        mostro(Iniziale(R(SerieParametro::PienoCarico, a)), v != 1);
        mostro(Iniziale(R(SerieParametro::PienoCarico, a + 1)), v != 1);
        mostro(TastoMappa(rif.i == 0 ? QStringLiteral("GiriDef") : QStringLiteral("MotorDef")), v == 1);
    }
}

void MessaP::MostroModifica(RifParametro rif)
{
    const DescrParametro& p = Parametro(link_.TabelleOn, rif);
    switch (rif.serie) {
    case SerieParametro::MappaPC:
        if (rif.j == 0) {
            griglie_[0]->ImpostoTesto(rif.i, 0, p.ValoreRAM);
            griglie_[2]->ImpostoTesto(rif.i, 0, p.ValoreRAM);
        } else {
            griglie_[rif.j == 1 ? 0 : 2]->ImpostoTesto(rif.i, 1, p.ValoreRAM);
        }
        return;
    case SerieParametro::MappaPompata:
        griglie_[0]->ImpostoTesto(rif.i, rif.j, p.ValoreRAM);
        return;
    default:
        break;
    }
    Controlli* c = Trovo(rif);
    if (!c)
        return;
    if (c->combo) {
        c->combo->Scelgo(int(platform::Val(p.ValoreRAM)));
    } else if (c->campo) {
        c->campo->setText(p.ValoreRAM);
        if (c->vis)
            c->vis->setText(p.ValoreRAM);
    }
    if (rif.serie == SerieParametro::Lambda && rif.i == 4) {
        lamDef_[4]->setText(p.ValoreEE);
        lamDef_[5]->setText(p.ValoreRAM);
    }
    if (rif.serie == SerieParametro::Minimo && rif.i == 3 && barraMin_) {
        // Box, bar and text take one rounding: the text's.
        barraMin_->setValue(int(platform::Val(p.ValoreRAM)));
        c->campo->setText(p.ValoreRAM);
    }
    AggiornoSuggerimenti();
}

void MessaP::MostroVivo(RifParametro rif)
{
    const DescrParametro& p = Parametro(link_.TabelleOn, rif);
    if (rif.serie == SerieParametro::MappaPC) {
        griglie_[2]->ImpostoTesto(rif.i, 1, p.ValoreRAM);
        griglie_[3]->ImpostoTesto(rif.i, 1, p.ValoreEE);
        return;
    }
    if (rif.serie == SerieParametro::Lambda) {
        lamDef_[5]->setText(p.ValoreRAM);
        lamDef_[4]->setText(p.ValoreEE);
        return;
    }
    if (Controlli* c = Trovo(rif)) {
        if (c->vis)
            c->vis->setText(p.ValoreRAM);
        if (c->iniziale)
            c->iniziale->setText(p.ValoreEE);
    }
}

// ---- Keys and closing ---------------------------------------------------------------

bool MessaP::VerificoUscita()
{
    // Nothing to compare before the page can be written; the window may go.
    return false;
}

void MessaP::closeEvent(QCloseEvent* evento)
{
    // Only the close box and the system menu come here: the code closes
    // with done(). While an exchange of this window runs (the read, a poll,
    // a write) the close is refused: its replies are still due.
    if (ScambioInCorso() || (esci_->isEnabled() && VerificoUscita())) {
        evento->ignore();
        return;
    }
    leggoTPS_.stop();
    QDialog::closeEvent(evento);
}

void MessaP::keyPressEvent(QKeyEvent* evento)
{
    // Esc is the Esci button's, never the dialog's own reject.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool MessaP::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        ChiudoGriglie();
    return QDialog::eventFilter(oggetto, evento);
}

// ---- Checks and writes -----------------------------------------------------------

double MessaP::ValoreCampo(RifParametro rif) const
{
    auto cella = [](const GrigliaMappa* g, int r, int c) { return platform::Val(g->Testo(r, c)); };
    switch (rif.serie) {
    case SerieParametro::MappaPC:
        return rif.j == 2 ? cella(griglie_[2], rif.i, 1) : cella(griglie_[0], rif.i, rif.j);
    case SerieParametro::MappaPompata:
        return cella(griglie_[0], rif.i, rif.j);
    case SerieParametro::AsseGiri:
        return bLam_ ? bLam_->RPM(rif.i + 1)->Valore() : 0;
    default:
        break;
    }
    if (const ComboValore* combo = Combo(rif))
        return combo->currentIndex();
    if (const CampoValore* campo = Campo(rif))
        return campo->Valore();
    return platform::Val(Parametro(link_.TabelleOn, rif).ValoreRAM);
}

bool MessaP::ControlloPagina()
{
    segnalazione_->clear();
    ContestoControllo c;
    c.tabelle = &link_.TabelleOn;
    c.valore = [this](RifParametro rif) { return ValoreCampo(rif); };
    c.tipoCentralina = link_.TipoCentralina;
    c.autoTPS = AutoTPS();
    c.rzt = app_.VersioneRZT;
    c.tipoControllo = scelgoMAP_ ? scelgoMAP_->currentIndex() : 0;
    const EsitoControllo esito = ::ControlloPagina(pagina_, c);
    if (esito.Valido())
        return true;
    segnalazione_->setText(app_.Testo(esito.messaggio));
    for (int i = 0; i < esito.errori.size(); ++i)
        MostroErrore(esito.errori[i], i == 0);
    return false;
}

void MessaP::MostroErrore(RifParametro rif, bool primo)
{
    switch (rif.serie) {
    case SerieParametro::MappaLamInf:
    case SerieParametro::MappaLamSup:
    case SerieParametro::AsseTPS:
    case SerieParametro::AsseGiri:
        AproPannello(false);
        if (primo)
            OrdineInvio::Sposto(Campo(rif));
        return;
    case SerieParametro::MappaPC:
    case SerieParametro::MappaPompata: {
        const bool passi = rif.serie == SerieParametro::MappaPC && rif.j == 2;
        QPushButton* tasto = TastoMappa(rif.serie == SerieParametro::MappaPompata ? QStringLiteral("GiriPa")
                                        : passi                                  ? QStringLiteral("Motor")
                                                                                 : QStringLiteral("Giri"));
        if (tasto)
            tasto->click();
        GrigliaMappa* g = griglie_[passi ? 2 : 0];
        g->setCurrentCell(rif.i, rif.j == 0 ? 0 : 1);
        if (primo)
            g->setFocus(Qt::OtherFocusReason);
        return;
    }
    default:
        break;
    }
    if (!primo)
        return;
    if (ComboValore* combo = Combo(rif))
        OrdineInvio::Sposto(combo);
    else
        OrdineInvio::Sposto(Campo(rif));
}

void MessaP::ColoroIntestazioni(int rossa)
{
    for (int i = 0; i < 2; ++i)
        labTxt_[size_t(i)]->setStyleSheet(i == rossa ? QStringLiteral("background-color: #FF0000; color: black;")
                                                      : QStringLiteral("background-color: white; color: black;"));
}

void MessaP::AllineoSoglie()
{
    // A D_OEM keeps its standard thresholds and its map alike.
    if (pagina_ != 0 || link_.TipoCentralina != 1 || !bLam_)
        return;
    if (scelgoMAP_->currentIndex() == 1) {
        Campo({SerieParametro::Lambda, 0, 0})->setText(bLam_->Inf(0)->text());
        Campo({SerieParametro::Lambda, 1, 0})->setText(bLam_->Sup(0)->text());
    } else if (scelgoMAP_->currentIndex() == 0) {
        for (int k = 0; k < PannelloSoglie::Celle; ++k) {
            bLam_->Inf(k)->setText(Campo({SerieParametro::Lambda, 0, 0})->text());
            bLam_->Sup(k)->setText(Campo({SerieParametro::Lambda, 1, 0})->text());
        }
    }
}

void MessaP::Applica_Click(int indice)
{
    ChiudoGriglie();
    ChiudoPannelli();
    if (link_.StatoComandi != StatoLibero)
        return;
    if (indice == 0) {
        AllineoSoglie();
        if (!ControlloPagina())
            return;
    }
    // The writes of the page to the ECU's RAM are not built yet.
}

void MessaP::InMemor_Click()
{
    ChiudoGriglie();
    ChiudoPannelli();
    if (link_.StatoComandi != StatoLibero)
        return;
    AllineoSoglie();
    if (!ControlloPagina())
        return;
    // The store of the page in the ECU's EEPROM is not built yet.
}

void MessaP::ApplicaR_Click()
{
    ChiudoPannelli();
    if (link_.StatoComandi != StatoLibero)
        return;
    CampoValore* campo = Campo({SerieParametro::Lambda, 4, 0});
    const DescrParametro& reset = link_.TabelleOn.Lambda[4];
    const double v = campo->Valore();
    if (v < reset.LimiteInf || v > reset.LimiteSup) {
        segnalazione_->setText(app_.Testo(451));
        OrdineInvio::Sposto(campo);
        return;
    }
    segnalazione_->clear();
    leggoTPS_.stop();
    const QByteArray trama = trame::ScritturaHex('W', reset.IndirizzoRAM, HexScrittura(v, reset.NumByte));
    if (link_.AvvioScambio(StatoApplicaReset, trama, this))
        Abilito(false);
}

void MessaP::ApplicatoReset()
{
    // Painted once the ECU has acknowledged the write.
    ColoroIntestazioni(0);
    const DescrParametro& reset = link_.TabelleOn.Lambda[4];
    CampoValore* campo = Campo({SerieParametro::Lambda, 4, 0});
    campo->setText(reset.ValoreRAM);
    campo->Imbianco();
    lamDef_[4]->setText(reset.ValoreEE);
    lamDef_[5]->setText(reset.ValoreRAM);
}
