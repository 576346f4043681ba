/*
 * Builds one tuning page and moves values between the parameter records and its controls. Each row
 * joins a record to an edit control and, with op_.iniziale, to a label for its initial value;
 * controlli_ finds them again by a key made from the record reference. The constructor makes the
 * map grids, runs the page's builder, then applies locks, Enter order and Tab order, which look up
 * finished controls. After that MostroTutto fills the page, ValoreCampo reads it back and
 * MostroErrore leads the user to a record. Grids and threshold panels float on the widget that
 * Ospite returns.
 */
#include "PaginaTaratura.h"

#include "BarraMin.h"
#include "CampoValore.h"
#include "ComboValore.h"
#include "GrigliaMappa.h"
#include "Legami.h"
#include "OrdineInvio.h"
#include "PannelloSoglie.h"
#include "Valori.h"

#include <ContestoProgramma.h>
#include <Grafica.h>
#include <Numeri.h>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// A fixed 96 dpi means 15 twips to a pixel, so a value box of 1095 by 285 twips comes to 73 by 19
// pixels.
int Px(double twips)
{
    return platform::TwipsPixel(twips, 96);
}

// Columns of a page's grid layout.
constexpr int ColDidascalia = 0;
constexpr int ColModifica = 1;
constexpr int ColIniziale = 2;
constexpr int ColUnita = 3;
constexpr int ColLibera = 4;  // the free room where the map grids float

// Map grids, in twips: the full-load grids (9 rows) and the pump grids (6
// rows), a little taller in the off-line window than on the on-line pages
// (those with an initial-value column).
constexpr int LarghezzaGriglia = 2040;
int AltezzaGriglia(bool pieno, bool inLinea)
{
    if (inLinea)
        return pieno ? 2200 : 1450;
    return pieno ? 2325 : 1605;
}

// Only the two map series use j, as the column within the map; for the others it stays 0.
RifParametro R(SerieParametro s, int i, int j = 0)
{
    return {s, i, j};
}

}  // namespace

// tab_ refers to *op_.tabelle, so op_ has to be initialised before it, and the tables must be
// given and must outlive the page. From here on the options are read from op_, because opzioni has
// been moved from.
PaginaTaratura::PaginaTaratura(const ContestoProgramma& app, OpzioniPagina opzioni, QWidget* genitore)
    : QWidget(genitore),
      app_(app),
      op_(std::move(opzioni)),
      tab_(*op_.tabelle),
      griglia_(new QGridLayout(this)),
      ordine_(new OrdineInvio(this))
{
    griglia_->setHorizontalSpacing(Px(120));
    griglia_->setVerticalSpacing(Px(60));
    if (op_.iniziale) {
        // Column headings: the edit column white, the initial column red
        // (the values running in the ECU).
        auto* labTxt0 = new QLabel(app_.Testo(370), this);
        auto* labTxt1 = new QLabel(app_.Testo(371), this);
        // Two headings to a page give each a number of its own across pages: page 3 has LabTxt6
        // and LabTxt7.
        labTxt0->setObjectName(QStringLiteral("LabTxt%1").arg(2 * op_.pagina));
        labTxt1->setObjectName(QStringLiteral("LabTxt%1").arg(2 * op_.pagina + 1));
        for (QLabel* l : {labTxt0, labTxt1}) {
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::Box);
            // Room between the longest heading and its border.
            l->setMargin(Px(60));
            l->setAutoFillBackground(true);
        }
        labTxt0->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
        labTxt1->setStyleSheet(QStringLiteral("background-color: #FF0000; color: black;"));
        labTxt_ = {labTxt0, labTxt1};
        griglia_->addWidget(labTxt0, 0, ColModifica);
        griglia_->addWidget(labTxt1, 0, ColIniziale);
    }

    // Odd places hold initial values and are filled only with op_.iniziale, which is why code that
    // may reach them tests for null. Places 0 and 2 are made on each page, though only pages 3 and
    // 4 have buttons that open a grid.
    for (int g = 0; g < 4; ++g) {
        const bool def = g % 2 != 0;
        if (def && !op_.iniziale)
            continue;
        griglie_[size_t(g)] = new GrigliaMappa(def ? GrigliaMappa::Tipo::Iniziale : GrigliaMappa::Tipo::Modifica, Ospite());
        griglie_[size_t(g)]->hide();
        griglie_[size_t(g)]->setEnabled(false);
        griglie_[size_t(g)]->installEventFilter(this);
    }
    static const char* nomi[] = {"Giri_TPS", "Giri_TPSDef", "Giri_STEP", "Giri_STEPDef"};
    for (int g = 0; g < 4; ++g)
        if (griglie_[size_t(g)])
            griglie_[size_t(g)]->setObjectName(QString::fromLatin1(nomi[g]));
    // The off-line editor holds every page at once: the pump map is a grid
    // of its own.
    if (op_.pagina == 4 && !op_.iniziale)
        griglie_[0]->setObjectName(QStringLiteral("Pomp"));

    switch (op_.pagina) {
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
    // riga_ now stands one past the last row built. Giving the spare height to that row and the
    // spare width to ColLibera keeps the fields together at the top left.
    griglia_->setRowStretch(riga_, 1);
    griglia_->setColumnStretch(ColLibera, 1);
    if (op_.iniziale && (op_.pagina == 3 || op_.pagina == 4)) {
        // Room for two map grids side by side beside the page's columns.
        const int altezza = AltezzaGriglia(op_.pagina == 3, op_.iniziale);
        // Two grids of 136 pixels and two gaps of 8 make 288 pixels: AproGriglia leaves one gap
        // before the first grid and one between the two. The spacer runs over the rows from 0 to
        // riga_, so its height is shared among them.
        griglia_->addItem(new QSpacerItem(2 * Px(LarghezzaGriglia) + 2 * Px(120), Px(altezza), QSizePolicy::Minimum,
                                          QSizePolicy::Minimum),
                          0, ColLibera, riga_ + 1, 1);
    }
    RegoleAspetto();
    OrdiniInvio();
    OrdineTab();
}

PaginaTaratura::~PaginaTaratura() = default;

QWidget* PaginaTaratura::Ospite() const
{
    // A const method has to hand out the page itself as a parent when there is no host, hence the
    // const_cast.
    return op_.ospite ? op_.ospite : const_cast<PaginaTaratura*>(this);
}

// ---- Records and controls ---------------------------------------------------

int PaginaTaratura::Chiave(RifParametro rif)
{
    // Packs the reference into one number: series 3 with i = 7 and j = 2 gives 3072. Two records
    // would share a key if j reached 10 or i reached 100, so a longer series needs wider factors
    // here.
    return int(rif.serie) * 1000 + rif.i * 10 + rif.j;
}

PaginaTaratura::Controlli* PaginaTaratura::Trovo(RifParametro rif)
{
    // The lookup uses find because indexing would add an empty entry for a record this page does
    // not have.
    const auto it = controlli_.find(Chiave(rif));
    return it == controlli_.end() ? nullptr : &it->second;
}

const PaginaTaratura::Controlli* PaginaTaratura::Trovo(RifParametro rif) const
{
    const auto it = controlli_.find(Chiave(rif));
    return it == controlli_.end() ? nullptr : &it->second;
}

CampoValore* PaginaTaratura::Campo(RifParametro rif) const
{
    // Null can mean two things: the page has no such record, or its entry holds no box, as for a
    // combo or a map cell.
    const Controlli* c = Trovo(rif);
    return c ? c->campo : nullptr;
}

ComboValore* PaginaTaratura::Combo(RifParametro rif) const
{
    const Controlli* c = Trovo(rif);
    return c ? c->combo : nullptr;
}

QLabel* PaginaTaratura::Iniziale(RifParametro rif) const
{
    const Controlli* c = Trovo(rif);
    return c ? c->iniziale : nullptr;
}

QLabel* PaginaTaratura::Vis(RifParametro rif) const
{
    const Controlli* c = Trovo(rif);
    return c ? c->vis : nullptr;
}

QPushButton* PaginaTaratura::TastoMappa(const QString& nome) const
{
    const auto it = tastiMappa_.find(nome);
    return it == tastiMappa_.end() ? nullptr : it->second;
}

QLabel* PaginaTaratura::Didascalia(int lab) const
{
    const auto it = didascalie_.find(lab);
    return it == didascalie_.end() ? nullptr : it->second;
}

// ---- Building ---------------------------------------------------------------

QLabel* PaginaTaratura::NuovaDidascalia(int lab, int stringa)
{
    auto* l = new QLabel(app_.Testo(stringa), this);
    l->setObjectName(QStringLiteral("LabMP%1").arg(lab));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is entered under its number here but not yet placed; the caller puts it in the
    // layout.
    didascalie_[lab] = l;
    return l;
}

QLabel* PaginaTaratura::NuovaIniziale()
{
    auto* l = new QLabel(this);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedSize(Px(1095), Px(285));
    l->setFrameShape(QFrame::Box);
    ColoroIniziale(l);
    return l;
}

CampoValore* PaginaTaratura::NuovoCampo(RifParametro rif, int forma)
{
    auto* c = new CampoValore(this);
    // Box and reference both work on the record itself. The lambda reads ValoreRAM when it is
    // called, so a value loaded later becomes the new reference without binding again.
    DescrParametro* p = &Parametro(tab_, rif);
    c->Lego(p, [p] { return p->ValoreRAM; });
    c->ImpostoFormaLimiti(forma);
    c->setFixedSize(Px(1095), Px(285));
    // Indexing creates the entry on first use. Riga later adds the initial label to the same
    // entry, so both must be given the same rif.
    controlli_[Chiave(rif)].campo = c;
    return c;
}

ComboValore* PaginaTaratura::NuovaCombo(RifParametro rif, std::initializer_list<int> stringhe)
{
    auto* c = new ComboValore(this);
    DescrParametro* p = &Parametro(tab_, rif);
    // Off line only the pump type among these combos is marked red.
    if (op_.iniziale || (rif.serie == SerieParametro::Pompata && rif.i == 3))
        c->Lego([p] { return p->ValoreRAM; });
    // The order of the strings carries meaning: an entry's index is the number ValoreCampo returns
    // for the record, so entries cannot be reordered for looks alone.
    QStringList voci;
    for (int s : stringhe)
        voci << app_.Testo(s);
    c->ImpostoVoci(voci);
    c->setMinimumWidth(Px(2200));
    controlli_[Chiave(rif)].combo = c;
    return c;
}

// Lays out one row and then advances riga_. A null modifica or unita leaves its cell empty. A
// caller that wants to lay another widget over the row just made must use riga_ - 1, as the labels
// standing in for boxes do.
void PaginaTaratura::Riga(int lab, int stringa, RifParametro rif, QWidget* modifica, QWidget* unita)
{
    griglia_->addWidget(NuovaDidascalia(lab, stringa), riga_, ColDidascalia);
    if (modifica)
        griglia_->addWidget(modifica, riga_, ColModifica, Qt::AlignRight);
    if (op_.iniziale) {
        QLabel* iniziale = NuovaIniziale();
        // The label of a combo record is widened to the 2200 twips that NuovaCombo gives the
        // combo, so both columns match.
        if (RecordCombo(rif))
            iniziale->setFixedWidth(Px(2200));
        controlli_[Chiave(rif)].iniziale = iniziale;
        griglia_->addWidget(iniziale, riga_, ColIniziale, Qt::AlignRight);
    }
    if (unita)
        griglia_->addWidget(unita, riga_, ColUnita);
    ++riga_;
}

QPushButton* PaginaTaratura::NuovoTastoMappa(const QString& nome, int stringa)
{
    auto* b = new QPushButton(app_.Testo(stringa), this);
    b->setObjectName(nome);
    // In a dialog an auto-default button can take the Enter key, which on these pages moves the
    // focus.
    b->setAutoDefault(false);
    tastiMappa_[nome] = b;
    return b;
}

void PaginaTaratura::Pagina0()
{
    // The combo is built for each kind of control unit and merely hidden when there is no map, so
    // the Enter order and MostroErrore can use scelgoMAP_ without a test. The initial label may be
    // missing, hence the null test in the loop.
    const bool mappa = op_.tipoCentralina != 0;
    // The control type and the threshold map belong to the other kinds.
    scelgoMAP_ = NuovaCombo(R(SerieParametro::Lambda, 5), {598, 599});
    scelgoMAP_->setObjectName(QStringLiteral("ScelgoMAP"));
    Riga(34, 602, R(SerieParametro::Lambda, 5), scelgoMAP_);
    lamDef_[6] = Iniziale(R(SerieParametro::Lambda, 5));
    if (!mappa) {
        for (QWidget* w : {static_cast<QWidget*>(scelgoMAP_), static_cast<QWidget*>(lamDef_[6]),
                           static_cast<QWidget*>(Didascalia(34))}) {
            if (w) {
                w->hide();
                w->setEnabled(false);
            }
        }
    }
    connect(scelgoMAP_, &ComboValore::Scelta, this, &PaginaTaratura::ScelgoMAP_Click);

    // The row of the first threshold is remembered because the map buttons are laid over its two
    // cells further down. ScelgoMAP_Click later decides whether box or button is seen there.
    const int primaRiga = riga_;
    for (int i = 0; i < 4; ++i) {
        CampoValore* c = NuovoCampo(R(SerieParametro::Lambda, i));
        c->setObjectName(QStringLiteral("ValLam%1").arg(i));
        Riga(i, 372 + i, R(SerieParametro::Lambda, i), c);
        lamDef_[size_t(i)] = Iniziale(R(SerieParametro::Lambda, i));
        if (lamDef_[size_t(i)])
            lamDef_[size_t(i)]->setObjectName(QStringLiteral("LamDef%1").arg(i));
    }
    QPushButton* soglieLam = NuovoTastoMappa(QStringLiteral("SoglieLam"), 596);
    griglia_->addWidget(soglieLam, primaRiga, ColModifica);
    soglieLam->hide();
    soglieLam->setEnabled(false);
    QPushButton* soglieLamDef = nullptr;
    if (op_.iniziale) {
        soglieLamDef = NuovoTastoMappa(QStringLiteral("SoglieLamDef"), 597);
        griglia_->addWidget(soglieLamDef, primaRiga, ColIniziale);
        soglieLamDef->hide();
        soglieLamDef->setEnabled(false);
    }

    // The stepper reset. On line: the running value in both columns, then
    // the new value to apply with ApplicaR; off line the value alone.
    boxR_ = new QGroupBox(app_.Testo(365), this);
    boxR_->setObjectName(QStringLiteral("BoxR"));
    auto* r = new QGridLayout(boxR_);
    auto* lab32 = new QLabel(app_.Testo(448), boxR_);
    lab32->setObjectName(QStringLiteral("LabMP32"));
    didascalie_[32] = lab32;
    CampoValore* reset = NuovoCampo(R(SerieParametro::Lambda, 4));
    // The reset box is made by NuovoCampo like its neighbours, so it is found under Lambda 4, and
    // only then moved into the group.
    reset->setParent(boxR_);
    reset->setObjectName(QStringLiteral("ValLam4"));
    r->addWidget(lab32, 0, 0, Qt::AlignRight);
    if (op_.iniziale) {
        auto* lab33 = new QLabel(app_.Testo(449), boxR_);
        lab33->setObjectName(QStringLiteral("LabMP33"));
        didascalie_[33] = lab33;
        lamDef_[5] = NuovaIniziale();
        lamDef_[4] = NuovaIniziale();
        lamDef_[5]->setParent(boxR_);
        lamDef_[4]->setParent(boxR_);
        lamDef_[5]->setObjectName(QStringLiteral("LamDef5"));
        lamDef_[4]->setObjectName(QStringLiteral("LamDef4"));
        // Riga is not used for the reset, so its initial label has to be entered by hand, under
        // the key the box already has.
        controlli_[Chiave(R(SerieParametro::Lambda, 4))].iniziale = lamDef_[4];
        r->addWidget(lamDef_[5], 0, 1);
        r->addWidget(lamDef_[4], 0, 2);
        r->addWidget(lab33, 1, 0, Qt::AlignRight);
        r->addWidget(reset, 1, 1);
        if (op_.applicaR) {
            // The button comes from the host through the options; reparenting makes the group its
            // owner, so it is destroyed with the page.
            op_.applicaR->setParent(boxR_);
            r->addWidget(op_.applicaR, 1, 2);
        }
    } else {
        r->addWidget(reset, 0, 1);
    }
    griglia_->addWidget(boxR_, riga_++, 0, 1, 3);

    bLam_ = new PannelloSoglie(PannelloSoglie::Tipo::Modifica, Ospite());
    bLam_->setObjectName(QStringLiteral("B_Lam"));
    bLam_->ImpostoTitoli(app_.Testo(241), app_.Testo(245));
    bLam_->hide();
    if (op_.iniziale) {
        bLamDef_ = new PannelloSoglie(PannelloSoglie::Tipo::Iniziale, Ospite());
        bLamDef_->setObjectName(QStringLiteral("B_LamDef"));
        bLamDef_->ImpostoTitoli(app_.Testo(241), app_.Testo(245));
        bLamDef_->hide();
    }
    // Takes a pointer to one of the panel's label getters, so one helper serves the TPS, rpm,
    // lower and upper labels. Without an initial panel it gives null, and the entries below simply
    // have no label.
    auto def = [this](QLabel* (PannelloSoglie::*l)(int) const, int k) -> QLabel* {
        return bLamDef_ ? (bLamDef_->*l)(k) : nullptr;
    };
    for (int k = 0; k < PannelloSoglie::Punti; ++k) {
        CampoValore* tps = bLam_->TPS(k);
        DescrParametro* pt = &tab_.AsseTPS[size_t(k)];
        tps->Lego(pt, [pt] { return pt->ValoreRAM; });
        controlli_[Chiave(R(SerieParametro::AsseTPS, k))] = {tps, nullptr, def(&PannelloSoglie::TPSDef, k), nullptr};
        // The rpm axis has no box at point 0, so box k belongs to record k - 1: RPM(1) edits
        // AsseGiri[0]. ValoreCampo applies the same shift the other way, and the two must change
        // together.
        if (k > 0) {
            DescrParametro* pg = &tab_.AsseGiri[size_t(k - 1)];
            bLam_->RPM(k)->Lego(pg, [pg] { return pg->ValoreRAM; });
            controlli_[Chiave(R(SerieParametro::AsseGiri, k - 1))] = {bLam_->RPM(k), nullptr,
                                                                      def(&PannelloSoglie::RPMDef, k), nullptr};
        }
    }
    // A cell has two records, its lower and upper bound, kept in separate series with the same
    // index. Entering both in controlli_ lets Campo find a panel box just as it finds a box of the
    // page.
    for (int i = 0; i < PannelloSoglie::Celle; ++i) {
        DescrParametro* pi = &tab_.MappaLamInf[size_t(i)];
        DescrParametro* ps = &tab_.MappaLamSup[size_t(i)];
        bLam_->Inf(i)->Lego(pi, [pi] { return pi->ValoreRAM; });
        bLam_->Sup(i)->Lego(ps, [ps] { return ps->ValoreRAM; });
        controlli_[Chiave(R(SerieParametro::MappaLamInf, i))] = {bLam_->Inf(i), nullptr, def(&PannelloSoglie::InfDef, i), nullptr};
        controlli_[Chiave(R(SerieParametro::MappaLamSup, i))] = {bLam_->Sup(i), nullptr, def(&PannelloSoglie::SupDef, i), nullptr};
    }
    connect(soglieLam, &QPushButton::clicked, this, [this] { AproPannello(false); });
    if (soglieLamDef)
        connect(soglieLamDef, &QPushButton::clicked, this, [this] { AproPannello(true); });
    // An unlocked lambda box closes the map panels when it gets the focus.
    for (int i = 0; i < 5; ++i) {
        CampoValore* c = Campo(R(SerieParametro::Lambda, i));
        connect(c, &CampoValore::Entrata, this, [this, c] {
            if (!c->Bloccato())
                ChiudoPannelli();
        });
    }
    // The two thresholds bound each other: leaving 0 raises or lowers the floor of 1, and leaving
    // 1 sets the ceiling of 0.
    LegoLimite(Campo(R(SerieParametro::Lambda, 0)), Campo(R(SerieParametro::Lambda, 1)), QualeLimite::Inf);
    LegoLimite(Campo(R(SerieParametro::Lambda, 1)), Campo(R(SerieParametro::Lambda, 0)), QualeLimite::Sup);
    if (mappa && op_.iniziale) {
        // The map panels open at their button's row and cover the page down
        // to its bottom edge at most, never the window's message and
        // buttons: from that row down the page is as tall as a panel (and
        // the button's own height more, for where it stands in its row).
        griglia_->addItem(new QSpacerItem(bLam_->width(), bLam_->height() + soglieLam->sizeHint().height(),
                                          QSizePolicy::Minimum, QSizePolicy::Minimum),
                          primaRiga, ColDidascalia, riga_ - primaRiga + 1, ColLibera + 1);
    }
}

void PaginaTaratura::Pagina1()
{
    ComboValore* stepCut = NuovaCombo(R(SerieParametro::CutOff, 0), {382, 383, 384, 385});
    stepCut->setObjectName(QStringLiteral("StepCut"));
    Riga(4, 376, R(SerieParametro::CutOff, 0), stepCut);
    for (int i = 1; i <= 5; ++i) {
        // The TPS exit threshold's tooltip is formatted, the others plain.
        CampoValore* c = NuovoCampo(R(SerieParametro::CutOff, i), i == 5 ? 0 : 1);
        c->setObjectName(QStringLiteral("ValCut%1").arg(i));
        Riga(4 + i, 376 + i, R(SerieParametro::CutOff, i), c);
        // Boxes 4 and 5 share their cell with a label that ImpostoAutoTPS shows in their place. It
        // starts hidden and disabled, so that only one of the two is seen at a time.
        if (i >= 4) {
            QLabel* vis = NuovaIniziale();
            vis->setObjectName(QStringLiteral("CutVis%1").arg(i));
            vis->hide();
            vis->setEnabled(false);
            griglia_->addWidget(vis, riga_ - 1, ColModifica, Qt::AlignRight);
            controlli_[Chiave(R(SerieParametro::CutOff, i))].vis = vis;
            // The label shows what the box holds whenever it stands in for it.
            connect(c, &CampoValore::Uscita, vis, [c, vis] { vis->setText(c->text()); });
        }
    }
    // Records 2 and 3 are kept at least one apart: leaving 2 at 1500 caps 3 at 1499, and leaving 3
    // at 1200 gives 2 a floor of 1201. Record 4 sets the floor of 5 in the same way, but 5 puts no
    // bound on 4.
    LegoLimite(Campo(R(SerieParametro::CutOff, 2)), Campo(R(SerieParametro::CutOff, 3)), QualeLimite::Sup, -1);
    LegoLimite(Campo(R(SerieParametro::CutOff, 3)), Campo(R(SerieParametro::CutOff, 2)), QualeLimite::Inf, +1);
    LegoLimite(Campo(R(SerieParametro::CutOff, 4)), Campo(R(SerieParametro::CutOff, 5)), QualeLimite::Inf, +1);
}

void PaginaTaratura::Pagina2()
{
    for (int i = 0; i < 5; ++i) {
        CampoValore* c = NuovoCampo(R(SerieParametro::Minimo, i));
        c->setObjectName(QStringLiteral("ValMin%1").arg(i));
        Riga(10 + i, 386 + i, R(SerieParametro::Minimo, i), c);
        // The bar gets a row of its own between boxes 2 and 3, so riga_ advances once more here
        // and the later rows move down by one.
        if (i == 2) {
            barraMin_ = new BarraMin(this);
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
        // A value beyond the bar's ends is brought back to the nearest end before box and bar take
        // it. The bar holds whole numbers only, hence the rounding for it alone.
        const double limitato = std::clamp(v, double(barraMin_->minimum()), double(barraMin_->maximum()));
        frequenza->setText(FormaStandard(limitato));
        barraMin_->setValue(int(platform::ArrotondoPari(limitato)));
    });
    LegoLimite(Campo(R(SerieParametro::Minimo, 1)), Campo(R(SerieParametro::Minimo, 2)), QualeLimite::Inf);
    LegoLimite(Campo(R(SerieParametro::Minimo, 2)), Campo(R(SerieParametro::Minimo, 1)), QualeLimite::Sup);
}

void PaginaTaratura::Pagina3()
{
    ComboValore* pcConf = NuovaCombo(R(SerieParametro::PienoCarico, 0), {403, 404});
    ComboValore* pcFunz = NuovaCombo(R(SerieParametro::PienoCarico, 1), {405, 406});
    pcConf->setObjectName(QStringLiteral("PCConf"));
    pcFunz->setObjectName(QStringLiteral("PCFunz"));
    Riga(15, 391, R(SerieParametro::PienoCarico, 0), pcConf);
    Riga(16, 392, R(SerieParametro::PienoCarico, 1), pcFunz);
    // Caption and string numbers run in step: label 20 takes string 391 + 20 - 15 = 396. Only
    // boxes 2 and 3 get a label standing in for them, since those are the two that PCConf_Click
    // swaps when autoTPS is set.
    auto valPC = [this](int i, int lab) {
        CampoValore* c = NuovoCampo(R(SerieParametro::PienoCarico, i));
        c->setObjectName(QStringLiteral("ValPC%1").arg(i));
        Riga(lab, 391 + lab - 15, R(SerieParametro::PienoCarico, i), c);
        connect(c, &CampoValore::Entrata, this, &PaginaTaratura::ChiudoGriglie);
        if (i <= 3) {
            QLabel* vis = NuovaIniziale();
            vis->setObjectName(QStringLiteral("PCVis%1").arg(i));
            vis->hide();
            vis->setEnabled(false);
            griglia_->addWidget(vis, riga_ - 1, ColModifica, Qt::AlignRight);
            controlli_[Chiave(R(SerieParametro::PienoCarico, i))].vis = vis;
            connect(c, &CampoValore::Uscita, vis, [c, vis] { vis->setText(c->text()); });
        }
    };
    valPC(2, 17);
    valPC(3, 18);
    griglia_->addWidget(NuovaDidascalia(19, 395), riga_, ColDidascalia);
    // Off line the edit buttons carry the captions the on-line initial
    // buttons have.
    QPushButton* giri = NuovoTastoMappa(QStringLiteral("Giri"), op_.iniziale ? 399 : 400);
    QPushButton* giriDef = op_.iniziale ? NuovoTastoMappa(QStringLiteral("GiriDef"), 400) : nullptr;
    griglia_->addWidget(giri, riga_, ColModifica);
    if (giriDef)
        griglia_->addWidget(giriDef, riga_, ColIniziale);
    ++riga_;
    valPC(4, 20);
    valPC(5, 21);
    griglia_->addWidget(NuovaDidascalia(22, 398), riga_, ColDidascalia);
    QPushButton* motor = NuovoTastoMappa(QStringLiteral("Motor"), op_.iniziale ? 401 : 402);
    QPushButton* motorDef = op_.iniziale ? NuovoTastoMappa(QStringLiteral("MotorDef"), 402) : nullptr;
    griglia_->addWidget(motor, riga_, ColModifica);
    if (motorDef)
        griglia_->addWidget(motorDef, riga_, ColIniziale);
    ++riga_;
    // The buttons start hidden because the choices in the two combos decide whether Giri and Motor
    // appear. Off line the two initial-value buttons do not exist and are passed over.
    for (QPushButton* b : {giri, giriDef, motor, motorDef}) {
        if (b) {
            b->hide();
            b->setEnabled(false);
            b->installEventFilter(this);
        }
    }
    for (ComboValore* c : {pcConf, pcFunz})
        connect(c, &ComboValore::Entrata, this, &PaginaTaratura::ChiudoGriglie);
    connect(pcConf, &ComboValore::Scelta, this, &PaginaTaratura::PCConf_Click);
    connect(pcFunz, &ComboValore::Scelta, this, &PaginaTaratura::PCFunz_Click);

    for (GrigliaMappa* g : griglie_)
        if (g)
            g->ImpostoPunti(8);
    // Indexing alone adds an empty entry. The 24 map cells thus count as known records, although
    // their text lives in the grids and Campo gives null for them.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            controlli_[Chiave(R(SerieParametro::MappaPC, r, c))];
    // The TPS map and the step map run over one rpm axis, column 0 of MappaPC, so each edit grid
    // mirrors that column of the other. Both directions are needed, as the user may type in
    // either.
    griglie_[0]->ImpostoSpecchio(griglie_[2]);
    griglie_[2]->ImpostoSpecchio(griglie_[0]);
    const QString g407 = app_.Testo(407);
    // The header rows stand from the start, so a grid never opened still
    // has them (the printed report shows them).
    griglie_[0]->ImpostoIntestazioni(g407, app_.Testo(408));
    griglie_[2]->ImpostoIntestazioni(g407, app_.Testo(409));
    connect(giri, &QPushButton::clicked, this,
            [=, this] { AproGriglia(giri, Griglie::GiriTPS, g407, app_.Testo(408)); });
    connect(motor, &QPushButton::clicked, this,
            [=, this] { AproGriglia(motor, Griglie::GiriSTEP, g407, app_.Testo(409)); });
    if (op_.iniziale) {
        connect(giriDef, &QPushButton::clicked, this,
                [=, this] { AproGriglia(giriDef, Griglie::GiriTPSDef, g407, app_.Testo(408)); });
        connect(motorDef, &QPushButton::clicked, this, [=, this] {
            AproGriglia(motorDef, Griglie::GiriSTEPDef, QStringLiteral("Giri"), QStringLiteral("Pos. STEP"));
        });
    }
    // Box 2 caps box 3, but 3 puts no bound on 2; boxes 4 and 5 bound each other.
    LegoLimite(Campo(R(SerieParametro::PienoCarico, 2)), Campo(R(SerieParametro::PienoCarico, 3)), QualeLimite::Sup);
    LegoLimite(Campo(R(SerieParametro::PienoCarico, 4)), Campo(R(SerieParametro::PienoCarico, 5)), QualeLimite::Inf);
    LegoLimite(Campo(R(SerieParametro::PienoCarico, 5)), Campo(R(SerieParametro::PienoCarico, 4)), QualeLimite::Sup);
}

void PaginaTaratura::Pagina4()
{
    for (int i = 0; i < 3; ++i) {
        CampoValore* c = NuovoCampo(R(SerieParametro::Pompata, i));
        c->setObjectName(QStringLiteral("ValPmp%1").arg(i));
        QLabel* unita = nullptr;
        // Boxes 1 and 2 have a text in the unit column, registered as captions 28 and 29, just
        // after the numbers 23 to 27 that the rows use.
        if (i > 0) {
            unita = new QLabel(app_.Testo(417), this);
            unita->setObjectName(QStringLiteral("LabMP%1").arg(27 + i));
            didascalie_[27 + i] = unita;
        }
        Riga(23 + i, 410 + i, R(SerieParametro::Pompata, i), c, unita);
        connect(c, &CampoValore::Entrata, this, &PaginaTaratura::ChiudoGrigliePompa);
        // Off line the pump boxes keep what the installer left in them.
        c->SenzaUscita(!op_.iniziale);
    }
    ComboValore* tipoPomp = NuovaCombo(R(SerieParametro::Pompata, 3), {418, 419});
    tipoPomp->setObjectName(QStringLiteral("TipoPomp"));
    Riga(26, 413, R(SerieParametro::Pompata, 3), tipoPomp);
    connect(tipoPomp, &ComboValore::Entrata, this, &PaginaTaratura::ChiudoGrigliePompa);
    griglia_->addWidget(NuovaDidascalia(27, 414), riga_, ColDidascalia);
    QPushButton* giriPa = NuovoTastoMappa(QStringLiteral("GiriPa"), op_.iniziale ? 415 : 416);
    QPushButton* giriPDef = op_.iniziale ? NuovoTastoMappa(QStringLiteral("GiriPDef"), 416) : nullptr;
    griglia_->addWidget(giriPa, riga_, ColModifica);
    if (giriPDef)
        griglia_->addWidget(giriPDef, riga_, ColIniziale);
    ++riga_;
    // The pump map uses grid places 0 and 1 with 5 points, where the full-load page has 8. Place 1
    // exists only with op_.iniziale.
    griglie_[0]->ImpostoPunti(5);
    if (griglie_[1])
        griglie_[1]->ImpostoPunti(5);
    griglie_[0]->ImpostoGiri256(true);
    griglie_[0]->ImpostoIntestazioni(app_.Testo(420), app_.Testo(421));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
            controlli_[Chiave(R(SerieParametro::MappaPompata, r, c))];
    // On this page GiriTPS is just the array place 0, which holds the pump map; AproGriglia gives
    // it the pump headings again at each opening.
    connect(giriPa, &QPushButton::clicked, this,
            [=, this] { AproGriglia(giriPa, Griglie::GiriTPS, app_.Testo(420), app_.Testo(421)); });
    if (giriPDef)
        connect(giriPDef, &QPushButton::clicked, this,
                [=, this] { AproGriglia(giriPDef, Griglie::GiriTPSDef, app_.Testo(420), app_.Testo(421)); });
}

// Serves the pages that are a plain column of boxes. Caption and string numbers count up together
// from the first ones: for FuoriGiri the two rows take captions 30 and 31 with strings 422 and
// 423. A series other than FuoriGiri and Frequenza gets the ValStechio names.
void PaginaTaratura::PaginaSemplice(SerieParametro serie, int voci, int primaLab, int primaStringa)
{
    static const char* nomi[] = {"ValFG", "ValFreq", "ValStechio"};
    const char* nome = serie == SerieParametro::FuoriGiri ? nomi[0] : serie == SerieParametro::Frequenza ? nomi[1] : nomi[2];
    // On line the control-frequency and stoichiometry tooltips join their
    // limits by a bare "-".
    const int forma = op_.iniziale && serie != SerieParametro::FuoriGiri ? int(FormaLimiti::Compatti) : 0;
    for (int i = 0; i < voci; ++i) {
        CampoValore* c = NuovoCampo(R(serie, i), forma);
        c->setObjectName(QString::fromLatin1(nome) + QString::number(i));
        Riga(primaLab + i, primaStringa + i, R(serie, i), c);
    }
    // The second box must stay 150 below the first: leaving the first at 7000 caps the second at
    // 6850. The second puts no bound on the first.
    if (serie == SerieParametro::FuoriGiri)
        LegoLimite(Campo(R(serie, 0)), Campo(R(serie, 1)), QualeLimite::Sup, -150);
}

void PaginaTaratura::Pagina8()
{
    ComboValore* tipoAA = NuovaCombo(R(SerieParametro::Autoadatt, 0), {630, 631, 632});
    tipoAA->setObjectName(QStringLiteral("TipoAA"));
    Riga(41, 633, R(SerieParametro::Autoadatt, 0), tipoAA);
    // The ten boxes take captions 42 to 51 and strings 634 to 643. They are built even without
    // op_.rzt, so the Enter links can be made; RegoleAspetto then hides them.
    for (int i = 1; i <= 10; ++i) {
        CampoValore* c = NuovoCampo(R(SerieParametro::Autoadatt, i), op_.iniziale ? int(FormaLimiti::Compatti) : 0);
        c->setObjectName(QStringLiteral("ValAuto%1").arg(i));
        Riga(41 + i, 633 + i, R(SerieParametro::Autoadatt, i), c);
    }
}

void PaginaTaratura::RegoleAspetto()
{
    const bool sola = op_.solaLettura;
    for (auto& [chiave, c] : controlli_) {
        // Boxes that sit in the panel are left out, as the panel is locked as a whole further
        // down. On pages without a panel the comparison is with null, so each box passes.
        if (c.campo && c.campo->parentWidget() != bLam_) {
            c.campo->ImpostoBloccato(sola);
        }
        if (c.combo)
            c.combo->ImpostoBloccato(sola);
    }
    if (barraMin_ && sola)
        barraMin_->setEnabled(false);
    // The locks are the host's state from here on: opening a grid or the
    // panel shows it as it stands, its marks and locks included.
    for (GrigliaMappa* g : {griglie_[0], griglie_[2]})
        if (g)
            g->ImpostoBloccata(op_.griglieBloccate);
    if (bLam_ && sola)
        bLam_->ImpostoBloccato(true);

    auto nascondo = [](QWidget* w) {
        if (w) {
            w->hide();
            w->setEnabled(false);
        }
    };
    // Without the identification the reset cannot be applied, so its box, button and caption 33
    // go. The Enter order copes because it tests the box at the key press and goes on to the
    // page's end.
    if (op_.pagina == 0 && !op_.identificativo) {
        nascondo(Campo(R(SerieParametro::Lambda, 4)));
        nascondo(op_.applicaR);
        if (QLabel* l = Didascalia(33))
            l->hide();
    }
    if (op_.pagina == 8 && !op_.rzt)
        for (int i = 1; i <= 10; ++i) {
            nascondo(Campo(R(SerieParametro::Autoadatt, i)));
            if (QLabel* l = Iniziale(R(SerieParametro::Autoadatt, i)))
                l->hide();
            Didascalia(41 + i)->hide();
        }
    // The builders leave the page as it is for false, so only true has to be applied here.
    if (op_.autoTPS)
        ImpostoAutoTPS(true);
}

void PaginaTaratura::ImpostoAutoTPS(bool autoTPS)
{
    // The flag is stored first because PCConf_Click reads it. On page 1 the swap of boxes and
    // labels depends on the flag alone; on page 3 it depends on the combo as well, so the present
    // choice is simply run again.
    op_.autoTPS = autoTPS;
    if (op_.pagina == 1)
        for (int i : {4, 5}) {
            CampoValore* c = Campo(R(SerieParametro::CutOff, i));
            QLabel* vis = Vis(R(SerieParametro::CutOff, i));
            c->setVisible(!autoTPS);
            c->setEnabled(!autoTPS);
            vis->setVisible(autoTPS);
            vis->setEnabled(autoTPS);
        }
    if (op_.pagina == 3)
        if (ComboValore* pcConf = Combo(R(SerieParametro::PienoCarico, 0)))
            PCConf_Click(pcConf->currentIndex());
}

void PaginaTaratura::OrdiniInvio()
{
    auto campo = [this](SerieParametro s, int i) -> QWidget* { return Campo(R(s, i)); };
    auto combo = [this](SerieParametro s, int i) -> QWidget* { return Combo(R(s, i)); };
    // Links the fields from da to a, stopping before a: catena(s, 0, 3) joins 0 to 1, 1 to 2 and 2
    // to 3. Enter on field 3 is left for the caller to link.
    auto catena = [&](SerieParametro s, int da, int a) {
        for (int i = da; i < a; ++i)
            ordine_->Aggiungo(Campo(R(s, i)), campo(s, i + 1));
    };
    // On line Enter goes from the last field to the page's write button;
    // off line it stays on the last field.
    QWidget* applica0 = op_.fine.data();
    switch (op_.pagina) {
    case 0: {
        catena(SerieParametro::Lambda, 0, 3);
        CampoValore* reset = Campo(R(SerieParametro::Lambda, 4));
        // Whether the reset can be reached is asked at the key press, as it may be hidden by then.
        ordine_->Aggiungo(Campo(R(SerieParametro::Lambda, 3)), [reset, applica0]() -> QWidget* {
            return reset->isEnabled() && reset->isVisible() ? static_cast<QWidget*>(reset) : applica0;
        });
        if (op_.applicaR)
            ordine_->Aggiungo(reset, op_.applicaR);
        ordine_->Aggiungo(scelgoMAP_, campo(SerieParametro::Lambda, 0));
        // After the panel's last box Enter goes on to field 2, since fields 0 and 1 are hidden
        // while the map is chosen.
        connect(bLam_, &PannelloSoglie::InvioFinale, this, [this] { OrdineInvio::Sposto(Campo(R(SerieParametro::Lambda, 2))); });
        break;
    }
    case 1: {
        ordine_->Aggiungo(Combo(R(SerieParametro::CutOff, 0)), campo(SerieParametro::CutOff, 1));
        catena(SerieParametro::CutOff, 1, 3);
        CampoValore* quattro = Campo(R(SerieParametro::CutOff, 4));
        // With autoTPS labels stand in for boxes 4 and 5, so Enter on box 3 passes both and goes
        // to the page's end.
        ordine_->Aggiungo(Campo(R(SerieParametro::CutOff, 3)), [quattro, applica0]() -> QWidget* {
            return quattro->isEnabled() && quattro->isVisible() ? static_cast<QWidget*>(quattro) : applica0;
        });
        ordine_->Aggiungo(quattro, campo(SerieParametro::CutOff, 5));
        ordine_->Aggiungo(Campo(R(SerieParametro::CutOff, 5)), applica0);
        break;
    }
    case 2:
        catena(SerieParametro::Minimo, 0, 2);
        // Enter follows the layout: box 2, the bar in the row beneath it, then box 3.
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
        // The way on depends on the first combo, read at the key press. An index other than 0
        // leads to the Giri button; with 0 it is box 2, or box 4 when autoTPS has put labels in
        // place of 2 and 3.
        ordine_->Aggiungo(pcFunz, [=]() -> QWidget* {
            if (pcConf->currentIndex() != 0)
                return giri;
            return due->isEnabled() && due->isVisible() ? static_cast<QWidget*>(due) : quattro;
        });
        ordine_->Aggiungo(due, campo(SerieParametro::PienoCarico, 3));
        // Here the second combo decides: box 4 for index 0, the Motor button otherwise, matching
        // what PCFunz_Click shows.
        ordine_->Aggiungo(Campo(R(SerieParametro::PienoCarico, 3)),
                          [=]() -> QWidget* { return pcFunz->currentIndex() != 0 ? motor : quattro; });
        ordine_->Aggiungo(Campo(R(SerieParametro::PienoCarico, 4)), campo(SerieParametro::PienoCarico, 5));
        ordine_->Aggiungo(Campo(R(SerieParametro::PienoCarico, 5)), applica0);
        break;
    }
    case 4:
        catena(SerieParametro::Pompata, 0, 2);
        ordine_->Aggiungo(Campo(R(SerieParametro::Pompata, 2)), combo(SerieParametro::Pompata, 3));
        // The chain ends on the map button and not on the page's end: the map is the last thing to
        // edit on the pump page.
        ordine_->Aggiungo(Combo(R(SerieParametro::Pompata, 3)), TastoMappa(QStringLiteral("GiriPa")));
        break;
    case 5:
        ordine_->Aggiungo(Campo(R(SerieParametro::FuoriGiri, 0)), campo(SerieParametro::FuoriGiri, 1));
        ordine_->Aggiungo(Campo(R(SerieParametro::FuoriGiri, 1)), applica0);
        break;
    case 6:
    case 7: {
        const SerieParametro s = op_.pagina == 6 ? SerieParametro::Frequenza : SerieParametro::Stechiometria;
        catena(s, 0, 2);
        ordine_->Aggiungo(Campo(R(s, 2)), applica0);
        break;
    }
    case 8:
        // Without op_.rzt the ten boxes are hidden, so Enter must pass them. The links among them
        // are made in either case and do nothing while no box can have the focus.
        ordine_->Aggiungo(Combo(R(SerieParametro::Autoadatt, 0)), op_.rzt ? campo(SerieParametro::Autoadatt, 1) : applica0);
        catena(SerieParametro::Autoadatt, 1, 10);
        ordine_->Aggiungo(Campo(R(SerieParametro::Autoadatt, 10)), applica0);
        break;
    default:
        break;
    }
}

void PaginaTaratura::OrdineTab()
{
    // A map opened by its button is the next Tab stop after it; hidden, it
    // is no stop at all. The grids and the panel float over the window and
    // are made before the page's fields, so their place in the chain is set
    // here.
    auto dopo = [](QWidget* tasto, QWidget* mappa) {
        if (tasto && mappa)
            QWidget::setTabOrder(tasto, mappa);
    };
    switch (op_.pagina) {
    case 0: {
        // The map button stands in the row of the lean threshold, in its
        // place when the map is chosen: after the two thresholds, the
        // panel's boxes, then the stored map's button.
        QWidget* prima = TastoMappa(QStringLiteral("SoglieLam"));
        dopo(Campo(R(SerieParametro::Lambda, 1)), prima);
        for (QWidget* w : bLam_->OrdineTab()) {
            // prima moves along with the loop, so each box follows the one before it and the
            // stored map's button comes after the last.
            dopo(prima, w);
            prima = w;
        }
        dopo(prima, TastoMappa(QStringLiteral("SoglieLamDef")));
        break;
    }
    case 3:
        // Only the edit grids are linked; an initial-value grid takes no key and has no use for a
        // Tab stop.
        dopo(TastoMappa(QStringLiteral("Giri")), griglie_[size_t(Griglie::GiriTPS)]);
        dopo(TastoMappa(QStringLiteral("Motor")), griglie_[size_t(Griglie::GiriSTEP)]);
        break;
    case 4:
        dopo(TastoMappa(QStringLiteral("GiriPa")), griglie_[size_t(Griglie::GiriTPS)]);
        break;
    default:
        break;
    }
}

void PaginaTaratura::AggiornoSuggerimenti()
{
    // Panel boxes are passed over here because the tooltips of the map cells are composed
    // differently below.
    for (auto& [chiave, c] : controlli_)
        if (c.campo && c.campo->parentWidget() != bLam_)
            c.campo->AggiornoSuggerimento();
    if (bLam_) {
        for (int k = 1; k <= 3; ++k) {
            bLam_->TPS(k)->AggiornoSuggerimento();
            bLam_->RPM(k)->AggiornoSuggerimento();
        }
        for (int i = 0; i < PannelloSoglie::Celle; ++i) {
            // A cell's tooltip has a string in front of its limits, 594 for the lower bound and
            // 593 for the upper, so it is put together here and not by the box.
            bLam_->Inf(i)->setToolTip(app_.Testo(594) + TestoLimiti(tab_.MappaLamInf[size_t(i)], FormaLimiti::Compatti));
            bLam_->Sup(i)->setToolTip(app_.Testo(593) + TestoLimiti(tab_.MappaLamSup[size_t(i)], FormaLimiti::Compatti));
        }
    }
}

// ---- Choices, panels and grids ------------------------------------------------

void PaginaTaratura::ScelgoMAP_Click(int indice)
{
    CampoValore* v0 = Campo(R(SerieParametro::Lambda, 0));
    CampoValore* v1 = Campo(R(SerieParametro::Lambda, 1));
    QPushButton* soglieLam = TastoMappa(QStringLiteral("SoglieLam"));
    // Index 0 shows the two threshold boxes, index 1 the map button in their place; another index,
    // such as -1 for no choice, changes nothing. Going back to 0 also closes the edit panel, while
    // going to 1 does not open it: that waits for the button.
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
        // Caption 0 serves both states, since the button stands in the first threshold's row; only
        // its text changes. Caption 1 has nothing beside it now and is hidden.
        Didascalia(0)->setText(app_.Testo(600));
        Didascalia(1)->setEnabled(false);
        Didascalia(1)->hide();
        soglieLam->setEnabled(true);
        soglieLam->show();
    }
}

void PaginaTaratura::PCConf_Click(int indice)
{
    // A negative index means that no entry is chosen; the fields then stay as the last choice left
    // them.
    if (indice < 0)
        return;
    QWidget* giri = TastoMappa(QStringLiteral("Giri"));
    for (int i : {2, 3}) {
        CampoValore* c = Campo(R(SerieParametro::PienoCarico, i));
        QLabel* vis = Vis(R(SerieParametro::PienoCarico, i));
        // Boxes 2 and 3 have three states: index 0 shows the boxes, index 0 with autoTPS shows
        // their labels, and index 1 shows neither, the Giri button taking over. Visibility and
        // enabling change together, because the Enter order tests both.
        const bool campo = indice == 0 && !op_.autoTPS;
        const bool etichetta = indice == 0 && op_.autoTPS;
        c->setVisible(campo);
        c->setEnabled(campo);
        vis->setVisible(etichetta);
        vis->setEnabled(etichetta);
    }
    giri->setVisible(indice == 1);
    giri->setEnabled(indice == 1);
}

void PaginaTaratura::PCFunz_Click(int indice)
{
    if (indice < 0)
        return;
    // Boxes 4 and 5 have no labels standing in for them, so autoTPS plays no part: index 0 shows
    // the boxes and index 1 the Motor button.
    for (int i : {4, 5}) {
        CampoValore* c = Campo(R(SerieParametro::PienoCarico, i));
        c->setVisible(indice == 0);
        c->setEnabled(indice == 0);
    }
    QWidget* motor = TastoMappa(QStringLiteral("Motor"));
    motor->setVisible(indice == 1);
    motor->setEnabled(indice == 1);
}

void PaginaTaratura::AproPannello(bool iniziale)
{
    PannelloSoglie* apro = iniziale ? bLamDef_ : bLam_;
    PannelloSoglie* chiudo = iniziale ? bLam_ : bLamDef_;
    QPushButton* tasto = TastoMappa(iniziale ? QStringLiteral("SoglieLamDef") : QStringLiteral("SoglieLam"));
    // Without op_.iniziale there is no initial panel and no button for it, and the call does
    // nothing.
    if (!apro || !tasto)
        return;
    // The two buttons stand in the same row, so both panels would open at one place; the other is
    // closed first.
    if (chiudo)
        chiudo->hide();
    QWidget* ospite = Ospite();
    // Positions are in the coordinates of the panel's parent. When that is the page, x is 0 and
    // the button's own y will do; otherwise both are mapped, which requires the host to be an
    // ancestor of the page.
    const int x = ospite == this ? 0 : mapTo(ospite, QPoint(0, 0)).x();
    apro->move(x, ospite == this ? tasto->y() : tasto->mapTo(ospite, QPoint(0, 0)).y());
    apro->show();
    apro->raise();
}

void PaginaTaratura::ChiudoPannelli()
{
    if (bLam_)
        bLam_->hide();
    if (bLamDef_)
        bLamDef_->hide();
}

void PaginaTaratura::AproGriglia(QPushButton* tasto, Griglie g, const QString& c0, const QString& c1)
{
    GrigliaMappa* griglia = griglie_[size_t(g)];
    if (!griglia)
        return;
    griglia->ImpostoIntestazioni(c0, c1);
    // The size comes first, as the placing below reads the grid's width and height.
    griglia->Dimensiono(Px(LarghezzaGriglia), Px(AltezzaGriglia(op_.pagina == 3, op_.iniziale)));
    // The grids float in the page's free room right of its last column, at
    // their button's height as far as the page allows: over nothing the
    // installer still needs (the initial-value buttons, the window's
    // message and buttons). Two grids open together stand side by side:
    // on the full-load page the rpm x TPS grids in the first place, the
    // rpm x step grids in the second; on the pump page the edit grid
    // first, the initial-value grid second.
    QWidget* ospite = Ospite();
    const int posto = g == Griglie::GiriSTEP || g == Griglie::GiriSTEPDef || (op_.pagina == 4 && g == Griglie::GiriTPSDef);
    const QRect pagina(mapTo(ospite, QPoint(0, 0)), size());
    // Finds the right edge of the fields. An item counts when it ends by ColUnita, so the reset
    // group over columns 0 to 2 is included, while spacers have no widget and are left out.
    int colonna = 0;
    for (int k = 0; k < griglia_->count(); ++k) {
        int r = 0, c = 0, righe = 0, colonne = 0;
        griglia_->getItemPosition(k, &r, &c, &righe, &colonne);
        if (c + colonne <= ColUnita + 1 && griglia_->itemAt(k)->widget())
            colonna = std::max(colonna, griglia_->itemAt(k)->geometry().right());
    }
    // Both places move together, so that the two grids never overlap.
    const int spazio = 2 * griglia->width() + Px(120);
    const int primo = std::max(pagina.left(), std::min(mapTo(ospite, QPoint(colonna, 0)).x() + Px(120),
                                                       pagina.right() + 1 - spazio));
    QPoint angolo(primo + posto * (griglia->width() + Px(120)), tasto->mapTo(ospite, QPoint(0, 0)).y());
    // The lower edge is respected first and the top last, so a grid taller than the page starts at
    // the page's top and keeps its heading in view.
    angolo.setY(std::max(pagina.top(), std::min(angolo.y(), pagina.bottom() + 1 - griglia->height())));
    griglia->move(angolo);
    // Closing a grid also disables it, so it has to be enabled again before it can take keys.
    griglia->setEnabled(true);
    griglia->show();
    griglia->raise();
}

void PaginaTaratura::ChiudoGriglie()
{
    for (GrigliaMappa* g : griglie_) {
        if (g) {
            g->hide();
            g->setEnabled(false);
        }
    }
}

void PaginaTaratura::ChiudoGrigliePompa()
{
    // Only places 0 and 1 are closed, the two that the pump page opens.
    for (GrigliaMappa* g : {griglie_[0], griglie_[1]}) {
        if (g) {
            g->hide();
            g->setEnabled(false);
        }
    }
}

bool PaginaTaratura::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The full-load map buttons close the open grids when they get the focus.
    if (evento->type() == QEvent::FocusIn && qobject_cast<QPushButton*>(oggetto))
        ChiudoGriglie();
    // The event is passed on, not consumed, so the button still gets its focus. Grids send their
    // events through here too, but only a button's focus closes anything.
    return QWidget::eventFilter(oggetto, evento);
}

// ---- Values -----------------------------------------------------------------

void PaginaTaratura::MostroValore(RifParametro rif)
{
    const DescrParametro& p = Parametro(tab_, rif);
    auto griglia = [this](int g, int r, int c, const QString& t) {
        if (griglie_[size_t(g)])
            griglie_[size_t(g)]->ImpostoTesto(r, c, t);
    };
    switch (rif.serie) {
    case SerieParametro::MappaPC:
        // Column 0 of the full-load map is the shared rpm axis and goes to both edit grids.
        // Columns 1 and 2 each fill the second column of one grid: j = 1 the TPS grid, j = 2 the
        // step grid.
        if (rif.j == 0) {
            griglia(0, rif.i, 0, p.ValoreRAM);
            griglia(2, rif.i, 0, p.ValoreRAM);
        } else {
            griglia(rif.j == 1 ? 0 : 2, rif.i, 1, p.ValoreRAM);
        }
        return;
    case SerieParametro::MappaPompata:
        griglia(0, rif.i, rif.j, p.ValoreRAM);
        return;
    default:
        break;
    }
    Controlli* c = Trovo(rif);
    if (!c)
        return;
    // A combo's record holds the index of its entry as text, so "1" asks for the second entry.
    if (c->combo) {
        c->combo->Scelgo(int(platform::Val(p.ValoreRAM)));
    } else if (c->campo) {
        c->campo->setText(p.ValoreRAM);
        // The label standing in for a box gets the same text, so it is right at whatever moment
        // autoTPS brings it up.
        if (c->vis)
            c->vis->setText(p.ValoreRAM);
    }
    if (rif.serie == SerieParametro::Minimo && rif.i == 3 && barraMin_) {
        // Box, bar and text take one rounding: the text's.
        barraMin_->setValue(int(platform::Val(p.ValoreRAM)));
        // Moving the bar raises valueChanged, whose handler rewrites the box with the bar's whole
        // number. The record's text is therefore written again afterwards: "7.5" would otherwise
        // be left as 7.
        c->campo->setText(p.ValoreRAM);
    }
}

void PaginaTaratura::MostroTutto()
{
    for (RifParametro rif : RecordPagina(op_.pagina))
        MostroValore(rif);
    if (op_.pagina == 0) {
        // The panel's axes and cells are filled here in addition to the page's own list. The rpm
        // axis has records 0 to 3 only, hence the extra test on k.
        for (int k = 0; k < PannelloSoglie::Punti; ++k) {
            MostroValore(R(SerieParametro::AsseTPS, k));
            if (k < 4)
                MostroValore(R(SerieParametro::AsseGiri, k));
        }
        for (int i = 0; i < PannelloSoglie::Celle; ++i) {
            MostroValore(R(SerieParametro::MappaLamInf, i));
            MostroValore(R(SerieParametro::MappaLamSup, i));
        }
    }
    AggiornoSuggerimenti();
}

double PaginaTaratura::ValoreCampo(RifParametro rif) const
{
    // Cells are read as numbers from their text; a grid that was not made reads as 0.
    auto cella = [this](int g, int r, int c) {
        const GrigliaMappa* griglia = griglie_[size_t(g)];
        return griglia ? platform::Val(griglia->Testo(r, c)) : 0.0;
    };
    switch (rif.serie) {
    case SerieParametro::MappaPC:
        // The rpm of the full-load map is read from grid 0 alone, which is enough because the two
        // edit grids mirror that column. Only j = 2 lives in the step grid, in its second column.
        return rif.j == 2 ? cella(2, rif.i, 1) : cella(0, rif.i, rif.j);
    case SerieParametro::MappaPompata:
        return cella(0, rif.i, rif.j);
    case SerieParametro::AsseGiri:
        // The inverse of the shift made in Pagina0: record 0 is the box at point 1.
        return bLam_ ? bLam_->RPM(rif.i + 1)->Valore() : 0;
    default:
        break;
    }
    // What the controls show counts before the record: a combo gives its index, -1 when nothing is
    // chosen, and a box its typed value. The stored ValoreRAM is used only when the page has
    // neither for this record.
    if (const ComboValore* combo = Combo(rif))
        return combo->currentIndex();
    if (const CampoValore* campo = Campo(rif))
        return campo->Valore();
    return platform::Val(Parametro(tab_, rif).ValoreRAM);
}

void PaginaTaratura::MostroErrore(RifParametro rif, bool primo)
{
    switch (rif.serie) {
    case SerieParametro::MappaLamInf:
    case SerieParametro::MappaLamSup:
    case SerieParametro::AsseTPS:
    case SerieParametro::AsseGiri:
        // The edit panel is opened for each record in error, but the focus moves only for the
        // first, so later ones do not pull it away.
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
        // A click made by code gives the button no focus, so eventFilter does not close a grid
        // that an earlier error opened, and both maps can stay in view.
        if (tasto)
            tasto->click();
        GrigliaMappa* g = griglie_[passi ? 2 : 0];
        // A grid has two columns, so j = 1 and j = 2 both select the second; which grid it is has
        // been settled by passi.
        g->setCurrentCell(rif.i, rif.j == 0 ? 0 : 1);
        if (primo)
            g->setFocus(Qt::OtherFocusReason);
        return;
    }
    default:
        break;
    }
    // A plain field has nothing to open, so only the first error has an effect from here on.
    if (!primo)
        return;
    if (ComboValore* combo = Combo(rif)) {
        OrdineInvio::Sposto(combo);
        return;
    }
    // Sposto refuses a missing, hidden or disabled box, and that refusal leads to the combo
    // governing it: PienoCarico 2 and 3 depend on the first combo, 4 and 5 on the second, and
    // Lambda 0 and 1 on scelgoMAP_.
    if (OrdineInvio::Sposto(Campo(rif)))
        return;
    // A field its page's choice hides: the focus goes to the choice.
    if (rif.serie == SerieParametro::PienoCarico && (rif.i == 2 || rif.i == 3))
        OrdineInvio::Sposto(Combo(R(SerieParametro::PienoCarico, 0)));
    else if (rif.serie == SerieParametro::PienoCarico && (rif.i == 4 || rif.i == 5))
        OrdineInvio::Sposto(Combo(R(SerieParametro::PienoCarico, 1)));
    else if (rif.serie == SerieParametro::Lambda && rif.i <= 1)
        OrdineInvio::Sposto(scelgoMAP_);
}

