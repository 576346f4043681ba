/*
 * Builds a floating map panel in one of two kinds, fixed at construction: boxes to edit, or labels
 * that show values. The constructor creates and places the controls of its kind and leaves the
 * arrays of the other kind null, so code that walks the boxes must check tipo_ first. Boxes and
 * grid lines are placed by separate formulas over the same twip coordinates, so a change in the
 * constructor's positions needs the matching change in paintEvent. The only value the panel writes
 * itself is the "0" of rpm breakpoint 0.
 */
#include "PannelloSoglie.h"

#include "CampoValore.h"
#include "OrdineInvio.h"

#include <Grafica.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// At 96 dots per inch a pixel is 15 twips, so the panel's 6615 by 4335 twips give 441 by 289
// pixels.
int Px(double twips)
{
    return platform::TwipsPixel(twips, 96);
}

constexpr int Larghezza = 6615;
constexpr int Altezza = 4335;
constexpr int LarghezzaBox = 975;

}  // namespace

PannelloSoglie::PannelloSoglie(Tipo tipo, QWidget* genitore)
    : QFrame(genitore), tipo_(tipo), titoloTPS_(new QLabel(this)), titoloGiri_(new QLabel(this))
{
    setFixedSize(Px(Larghezza), Px(Altezza));
    // A child widget fills no background by default; without this the host window would show
    // through between the boxes.
    setAutoFillBackground(true);
    QPalette grigio = palette();
    grigio.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grigio);
    setFrameShape(QFrame::Box);

    auto etichetta = [this](Qt::Alignment allineamento) {
        auto* l = new QLabel(this);
        l->setAlignment(allineamento | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Box);
        l->setStyleSheet(QStringLiteral("background-color: black; color: #00FF00;"));
        return l;
    };
    auto casella = [this](Qt::Alignment allineamento) {
        auto* c = new CampoValore(this);
        c->setAlignment(allineamento | Qt::AlignVCenter);
        c->ImpostoFormaLimiti(2);  // plain numbers joined by "-"
        return c;
    };

    // Cells run up each column from the bottom. Cell 6 is column 1, row 2: x is 2520, its inf box
    // starts at 1260 and its sup box below it at 1580, both between the grid lines at 1200 and
    // 1920.
    for (int i = 0; i < Celle; ++i) {
        const int colonna = i / 4;
        const int riga = i % 4;
        const int x = 1320 + 1200 * colonna;
        const int yInf = 540 + 720 * (3 - riga);
        const int ySup = 860 + 720 * (3 - riga);
        if (tipo_ == Tipo::Modifica) {
            inf_[size_t(i)] = casella(Qt::AlignRight);
            sup_[size_t(i)] = casella(Qt::AlignRight);
            sup_[size_t(i)]->RifinituraSoloClic(true);
            Posiziono(inf_[size_t(i)], x, yInf);
            Posiziono(sup_[size_t(i)], x, ySup);
        } else {
            infDef_[size_t(i)] = etichetta(Qt::AlignHCenter);
            supDef_[size_t(i)] = etichetta(Qt::AlignHCenter);
            Posiziono(infDef_[size_t(i)], x, yInf, 255);
            Posiziono(supDef_[size_t(i)], x, ySup, 255);
        }
    }
    // Each breakpoint box is roughly centred on its grid line: TPS point 0 starts at 3240 for the
    // lowest line at 3360, point 4 at 360 for the top line at 480, and rpm boxes start 480 left of
    // their line, about half their width.
    for (int k = 0; k < Punti; ++k) {
        const int xTps = 120, yTps = 3240 - 720 * k;
        const int xRpm = 720 + 1200 * k, yRpm = 3600;
        if (tipo_ == Tipo::Modifica) {
            tps_[size_t(k)] = casella(Qt::AlignHCenter);
            rpm_[size_t(k)] = casella(Qt::AlignHCenter);
            tps_[size_t(k)]->ImpostoColoreTesto("#0000C0");
            rpm_[size_t(k)]->ImpostoColoreTesto("#0000C0");
            Posiziono(tps_[size_t(k)], xTps, yTps);
            Posiziono(rpm_[size_t(k)], xRpm, yRpm);
            if (k == 0 || k == Punti - 1) {
                // The axis ends are fixed.
                for (CampoValore* fisso : {tps_[size_t(k)], rpm_[size_t(k)]}) {
                    fisso->setReadOnly(true);
                    fisso->setFocusPolicy(Qt::NoFocus);
                }
            }
        } else {
            tpsDef_[size_t(k)] = etichetta(Qt::AlignHCenter);
            rpmDef_[size_t(k)] = etichetta(Qt::AlignHCenter);
            Posiziono(tpsDef_[size_t(k)], xTps, yTps, 255);
            Posiziono(rpmDef_[size_t(k)], xRpm, yRpm, 255);
        }
    }
    if (tipo_ == Tipo::Modifica) {
        rpm_[0]->setText(QStringLiteral("0"));
        auto* ordine = new OrdineInvio(this);
        for (int k = 1; k < 3; ++k)
            ordine->Aggiungo(tps_[size_t(k)], tps_[size_t(k + 1)]);
        ordine->Aggiungo(tps_[3], rpm_[1]);
        for (int k = 1; k < 3; ++k)
            ordine->Aggiungo(rpm_[size_t(k)], rpm_[size_t(k + 1)]);
        ordine->Aggiungo(rpm_[3], inf_[0]);
        for (int i = 0; i < Celle; ++i) {
            ordine->Aggiungo(sup_[size_t(i)], inf_[size_t(i)]);
            if (i + 1 < Celle)
                ordine->Aggiungo(inf_[size_t(i)], sup_[size_t(i + 1)]);
        }
        // The last cell's inf box has no next box inside the panel, so its Enter is passed out as
        // a signal.
        connect(inf_[Celle - 1], &CampoValore::Invio, this, &PannelloSoglie::InvioFinale);
        const QList<QWidget*> tab = OrdineTab();
        for (int i = 0; i + 1 < tab.size(); ++i)
            setTabOrder(tab[i], tab[i + 1]);
    } else {
        rpmDef_[0]->setText(QStringLiteral("0"));
    }
    titoloTPS_->move(Px(120), Px(120));
    titoloGiri_->move(Px(tipo_ == Tipo::Modifica ? 5640 : 5760), Px(3960));
}

void PannelloSoglie::Posiziono(QWidget* w, int x, int y, int altezza)
{
    w->setGeometry(Px(x), Px(y), Px(LarghezzaBox), Px(altezza));
}

QList<QWidget*> PannelloSoglie::OrdineTab() const
{
    QList<QWidget*> r;
    if (tipo_ != Tipo::Modifica)
        return r;
    for (int k = 1; k <= 3; ++k)
        r << tps_[size_t(k)];
    for (int k = 1; k <= 3; ++k)
        r << rpm_[size_t(k)];
    for (int i = 0; i < Celle; ++i)
        r << sup_[size_t(i)] << inf_[size_t(i)];
    return r;
}

void PannelloSoglie::ImpostoTitoli(const QString& tps, const QString& giri)
{
    titoloTPS_->setText(tps);
    titoloGiri_->setText(giri);
    // The titles are placed by move() with no layout to size them, so a longer text would be cut
    // without this.
    titoloTPS_->adjustSize();
    titoloGiri_->adjustSize();
}

void PannelloSoglie::ImpostoBloccato(bool bloccato)
{
    // The box arrays hold only null pointers in the initial-value panel.
    if (tipo_ != Tipo::Modifica)
        return;
    for (auto* c : inf_)
        c->ImpostoBloccato(bloccato);
    for (auto* c : sup_)
        c->ImpostoBloccato(bloccato);
    for (auto* c : tps_)
        c->ImpostoBloccato(bloccato);
    for (auto* c : rpm_)
        c->ImpostoBloccato(bloccato);
    // The loops above unlock every box alike, so the two ends of each axis must be made read-only
    // again.
    if (!bloccato)
        for (int k : {0, Punti - 1}) {
            tps_[size_t(k)]->setReadOnly(true);
            rpm_[size_t(k)]->setReadOnly(true);
        }
}

void PannelloSoglie::paintEvent(QPaintEvent* evento)
{
    // The frame goes first and the lines over it; the child boxes are painted after their parent
    // and so cover the lines.
    QFrame::paintEvent(evento);
    QPainter p(this);
    p.setPen(QPen(QColor(0x00, 0x00, 0xC0), 2));
    for (int k = 0; k < Punti; ++k) {
        const int x = 1200 + 1200 * k;
        p.drawLine(Px(x), Px(480), Px(x), Px(3360));
        const int y = 480 + 720 * k;
        p.drawLine(Px(1200), Px(y), Px(6000), Px(y));
    }
}

void PannelloSoglie::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // Accepting the event keeps the double click from going on to the parent widget.
    evento->accept();
    hide();
}
