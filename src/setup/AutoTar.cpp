/*
 * Shows an automatic calibration as it runs: current values in rows, one of them as a trace on a
 * scrolling chart, with guide lines for limits. The constructor builds the widgets once, and
 * AproAutoTaratura resets the shared calibration data and sets the window up for one type.
 * Vis_Dati then takes each sample flagged in that data, draws it and clears the flag. Both read
 * their layout from one table indexed by type.
 */
#include "AutoTar.h"

#include "RiquadriTaratura.h"
#include "Taratura.h"
#include "TestiCodici.h"

#include <Applicazione.h>
#include <BoxScala.h>
#include <Collegamento.h>
#include <Finestre.h>
#include <Scorrimento.h>
#include <SuperficieGrafico.h>

#include <Grafica.h>
#include <Numeri.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Per type: caption, chart name, the rows shown (caption strings, 0 none),
// the charted record, the value range and its divisions, the records of the
// guide lines Minimo and Massimo (-1 none).
struct ConfigTipo {
    int titolo;
    int nome;
    // A row's place is also its index in TestiTaratura: row 2 shows record 2. The record numbers
    // below index the same list.
    int righe[6];
    int registro;
    int alto;
    int divisioni;
    int minimo;
    int massimo;
};
// Entry 0 is empty so that types 1 to 4 index the table directly. Type 3, for example, charts
// record 1 from 0 to 255 in 17 divisions of 15, with guides from records 2 and 3.
constexpr ConfigTipo Configurazione[5] = {
    {},
    {256, 257, {257, 258, 259, 260, 0, 0}, 0, 255, 17, 1, 2},
    {261, 262, {262, 0, 0, 0, 0, 0}, 0, 8000, 10, -1, -1},
    {263, 264, {265, 264, 266, 267, 268, 269}, 1, 255, 17, 2, 3},
    {270, 271, {272, 273, 271, 274, 0, 0}, 2, 255, 17, 3, -1},
};

// Chart geometry in twips inside the chart area.
constexpr int LatoY = 600;      // width of the Y axis box
constexpr int AltezzaX = 450;   // height of the X axis box
constexpr int LarghezzaG = 4800;
constexpr int AltezzaG = 3000;

// Blank text is ruled out first, so that a value not yet received is never drawn as a number.
bool Numerico(const QString& testo)
{
    return !testo.trimmed().isEmpty() && platform::IsNumeric(testo);
}

}  // namespace

AutoTar::AutoTar(Applicazione& app, Collegamento& link, Taratura& taratura, QWidget* principale)
    : VistaTaratura(link, principale, QStringLiteral("AutoTar"), app.Testo(255)), app_(app), link_(link),
      taratura_(taratura)
{
    auto* colonna = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LabAuto_%1").arg(i));
        l->setStyleSheet(QStringLiteral("color: blue;"));
        auto* d = new QLabel(this);
        d->setObjectName(QStringLiteral("DatiAuto_%1").arg(i));
        d->setAlignment(Qt::AlignCenter);
        d->setFrameShape(QFrame::Box);
        d->setMinimumWidth(90);
        // Values are shown literally, never read as markup.
        d->setTextFormat(Qt::PlainText);
        d->setStyleSheet(QStringLiteral("QLabel { color: #00ff00; background: black; font-weight: bold; font-size: 10pt; }"));
        LabAuto << l;
        DatiAuto << d;
        colonna->addWidget(l);
        colonna->addWidget(d);
    }
    colonna->addStretch();

    // The chart area: name, Y axis, chart, X axis.
    auto* area = new QWidget(this);
    const int ly = platform::TwipsX(LatoY, *this), hx = platform::TwipsY(AltezzaX, *this);
    const int wg = platform::TwipsX(LarghezzaG, *this), hg = platform::TwipsY(AltezzaG, *this);
    const int margine = 10;  // room for the end labels of the axes
    NomeA = new QLabel(area);
    NomeA->setObjectName(QStringLiteral("NomeA"));
    NomeA->setStyleSheet(QStringLiteral("color: #008000; font-weight: bold;"));
    NomeA->setGeometry(ly, 0, wg, 20);
    GraficoA = new SuperficieGrafico(area);
    GraficoA->setObjectName(QStringLiteral("GraficoA"));
    GraficoA->ColoreDisegno = QColor(0, 255, 0);
    GraficoA->setGeometry(ly, 24, wg, hg);
    BoxScalaY = new BoxScala(area);
    BoxScalaY->setObjectName(QStringLiteral("BoxScalaY"));
    BoxScalaY->setGeometry(0, 24 - margine, ly, hg + 2 * margine);
    BoxScalaY->ImpostoLinea(QLineF(ly - 1, margine, ly - 1, margine + hg - 1));
    BoxScalaY->ImpostoColoreLinea(QColor(0, 128, 0));
    BoxScalaX = new BoxScala(area);
    BoxScalaX->setObjectName(QStringLiteral("BoxScalaX"));
    BoxScalaX->setGeometry(ly - 3 * margine, 24 + hg, wg + 6 * margine, hx);
    BoxScalaX->ImpostoLinea(QLineF(3 * margine, 0, 3 * margine + wg - 1, 0));
    BoxScalaX->ImpostoColoreLinea(Qt::blue);
    area->setFixedSize(ly + wg + 3 * margine, 24 + hg + hx);
    // The guides are children of the chart, so Guida can place them in the chart's own pixel
    // coordinates.
    auto guida = [this](const char* nome, const QColor& colore) {
        auto* f = new QFrame(GraficoA);
        f->setObjectName(QString::fromLatin1(nome));
        f->setFixedHeight(1);
        f->setStyleSheet(QStringLiteral("border-top: 1px dotted %1;").arg(colore.name()));
        f->hide();
        return f;
    };
    Minimo = guida("Minimo", Qt::cyan);
    Massimo = guida("Massimo", Qt::red);

    Segnalazione = new QLabel(this);
    Segnalazione->setObjectName(QStringLiteral("Segnalazione"));
    Segnalazione->setAlignment(Qt::AlignCenter);
    Segnalazione->setWordWrap(true);
    Segnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* centro = new QVBoxLayout;
    centro->addWidget(area);
    centro->addWidget(Segnalazione);
    centro->addStretch();

    Risultati = new RisultatiAutomatici(app_, this);
    auto* riga = new QHBoxLayout(this);
    riga->addLayout(colonna);
    riga->addLayout(centro);
    riga->addWidget(Risultati, 0, Qt::AlignTop);

    // Above the main window's bottom strip.
    Colloco(principale, 10665, 5505, 500, 200);
}

// Starts a sequence for one type; a type outside 1 to 4 leaves the window and the data untouched.
void AutoTar::AproAutoTaratura(int tipo)
{
    if (tipo < 1 || tipo > 4)
        return;
    tipo_ = tipo;
    // Drops a sample still waiting from an earlier sequence, which would otherwise be the first
    // one drawn on the new chart.
    taratura_.NuoviDatiTar = false;
    taratura_.NumCampioneTar = 0;
    // No sample drawn yet: the first one is a point, not the end of a line.
    CampionePrecTar = -1;
    for (TestoTaratura& t : taratura_.TestiTaratura)
        t = {QStringLiteral("-1"), QStringLiteral("-1")};
    // Types use from one to six rows, so all are hidden before the ones needed are shown.
    for (int i = 0; i < 6; ++i) {
        DatiAuto[i]->clear();
        DatiAuto[i]->hide();
        LabAuto[i]->hide();
    }
    Minimo->hide();
    Massimo->hide();
    ScalaXInferiore = 0;
    ScalaXSuperiore = 600;
    Inizio = 0;

    const ConfigTipo& c = Configurazione[tipo];
    ScalaYInferiore = 0;
    ScalaYSuperiore = c.alto;
    setWindowTitle(app_.Testo(c.titolo));
    NomeA->setText(app_.Testo(c.nome));
    for (int i = 0; i < 6; ++i) {
        if (c.righe[i] == 0)
            continue;
        LabAuto[i]->setText(app_.Testo(c.righe[i]));
        LabAuto[i]->show();
        DatiAuto[i]->show();
    }
    if (c.minimo >= 0)
        Minimo->show();
    if (c.massimo >= 0)
        Massimo->show();
    // A new sequence of steps starts with the TPS.
    if (tipo == 1)
        Risultati->Svuoto();

    GraficoA->PreparoGrafico(ScalaYInferiore, ScalaYSuperiore, ScalaXInferiore, ScalaXSuperiore);
    BoxScalaY->DisegnoScalaY(ScalaYInferiore, ScalaYSuperiore, BoxScalaY->ColoreLinea(), c.divisioni, 1,
                             QStringLiteral("#0"));
    DisegnoScalaX();
}

// The chart's own limits stay fixed and only the labels move with Inizio: at Inizio 100 the axis
// reads 100 to 700, in six steps of 100.
void AutoTar::DisegnoScalaX()
{
    BoxScalaX->DisegnoScalaX(double(ScalaXInferiore) + Inizio, double(ScalaXSuperiore) + Inizio,
                             BoxScalaX->ColoreLinea(), 6, 10, QStringLiteral("#0"));
}

// Moves a guide line to the height of its value. Text that is no number hides the line until a
// later sample brings one.
void AutoTar::Guida(QFrame* linea, const QString& testo)
{
    if (!Numerico(testo)) {
        linea->hide();
        return;
    }
    // Only the height is used, so the X passed here does not matter.
    const double y = GraficoA->Pixel(0, platform::Val(testo)).y();
    linea->setGeometry(0, int(y), GraficoA->width(), 1);
    linea->show();
}

// Draws the waiting sample, if there is one. The order matters: scroll first, then draw against
// the new origin, and only at the end turn the current values into the previous ones.
void AutoTar::Vis_Dati()
{
    if (!taratura_.NuoviDatiTar || tipo_ == 0)
        return;
    const double n = taratura_.NumCampioneTar;

    // A full chart moves left by sixths of its width.
    if (n >= double(ScalaXSuperiore) + Inizio) {
        std::int32_t nuovo = 0;
        CalcoloScorrimento(n, ScalaXInferiore, ScalaXSuperiore, 6, nuovo);
        // The scroll takes both the new origin and the old one, so Inizio changes only after it;
        // the axis is redrawn last because it reads Inizio.
        GraficoA->ScorroGrafico(ScalaXInferiore, ScalaXSuperiore, 6, nuovo, Inizio);
        Inizio = nuovo;
        DisegnoScalaX();
    }

    const auto& t = taratura_.TestiTaratura;
    auto attuale = [&](int r) { return t[size_t(r)].Attuale; };
    // Rows, guides and charted record follow the mode of the link, while the scale was set from
    // the type opened. In a mode outside 1 to 4 nothing is drawn, but the sample still counts as
    // taken.
    const int modo = link_.ModoDati;
    if (modo >= 1 && modo <= 4) {
        const ConfigTipo& c = Configurazione[modo];
        for (int i = 0; i < 6; ++i) {
            if (c.righe[i] == 0)
                continue;
            // Some rows show a code as words. Only the shown text is replaced; the trace and the
            // guides read the records themselves.
            QString testo = attuale(i);
            if (modo == 1 && i == 3)
                testo = TestoDirezioneTPS(app_, testo);
            else if (modo == 3 && i == 4)
                testo = TestoAmplificazione(link_.CentralinaGemella == 1 ? QStringLiteral("99") : testo.trimmed());
            else if (modo == 3 && i == 5)
                testo = TestoTipoSonda(app_, testo.trimmed());
            DatiAuto[i]->setText(testo);
        }
        if (c.minimo >= 0)
            Guida(Minimo, attuale(c.minimo));
        if (c.massimo >= 0)
            Guida(Massimo, attuale(c.massimo));

        // Sample 0 fills the rows but leaves no mark on the chart.
        if (n > 0) {
            // Chart positions count from Inizio: sample 650 with Inizio 100 stands at 550. The
            // previous sample is shifted by the same origin, so a line drawn right after a scroll
            // still joins the moved trace.
            const double x = n - Inizio;
            const QString adesso = attuale(c.registro);
            const QString prima = t[size_t(c.registro)].Precedente;
            // The check on CampionePrecTar is needed because the starting text "-1" is itself a
            // number and would otherwise give a line from a false value. When the previous value
            // is no number, a single point restarts the trace.
            if (CampionePrecTar != -1 && Numerico(adesso) && Numerico(prima))
                GraficoA->Linea(CampionePrecTar - Inizio, platform::Val(prima), x, platform::Val(adesso));
            else if (Numerico(adesso))
                GraficoA->Punto(x, platform::Val(adesso));
        }
    }
    CampionePrecTar = n;
    // Every record is carried over, not just the charted one, and only after the line above has
    // used the old values.
    for (TestoTaratura& r : taratura_.TestiTaratura)
        r.Precedente = r.Attuale;
    taratura_.NuoviDatiTar = false;
}
