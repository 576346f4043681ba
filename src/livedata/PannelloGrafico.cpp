/*
 * Builds one chart panel and places its parts by hand, without a Qt layout. The constructor
 * creates the children and gives the title, the value axis and the plot the chart's colour.
 * Dispongo then does all the sizing: it must run once before the panel is shown, and again for
 * each new size. It derives both axis lines from the pixel rectangle of the plot, so rounding from
 * twips cannot shift them against it.
 */
#include "PannelloGrafico.h"

#include "BoxScala.h"
#include "SuperficieGrafico.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

// Design places in twips.
constexpr double ScalaYSinistra = 120, ScalaYAlto = 30, ScalaYLarghezza = 705;
constexpr double ScalaYLineaX = 675;
constexpr double GraficoSinistra = 840, GraficoAlto = 300;
constexpr double ScalaXSinistra = 360, ScalaXAltezza = 495, ScalaXLineaY = 30;
constexpr double NomeAlto = 30, NomeAltezza = 255;
// The plot's sunken edge, in pixels.
constexpr int Bordo = 2;

// Parent of the drawing surface, larger by Bordo pixels on each side. The edge is painted here, so
// drawing on the plot never covers it.
class Cornice : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(64, 64, 64));
        p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
        p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
        // The light lines come last and so own the two corners they share with the dark ones.
        p.setPen(QColor(224, 224, 224));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
};

}  // namespace

QColor PannelloGrafico::ColoreGrafico(int indice)
{
    switch (indice) {
    case 0:
        return QColor(255, 128, 0);
    case 1:
        return QColor(255, 0, 0);
    case 2:
        return QColor(0, 192, 0);
    default:
        return QColor(255, 0, 255);
    }
}

PannelloGrafico::PannelloGrafico(int indice, QWidget* parent)
    : QWidget(parent), indice_(indice), colore_(ColoreGrafico(indice))
{
    // Without this the white Window colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    NomeC = new QLabel(this);
    NomeC->setObjectName(QStringLiteral("NomeC"));
    QFont f = NomeC->font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    NomeC->setFont(f);
    QPalette pn = NomeC->palette();
    pn.setColor(QPalette::WindowText, colore_);
    NomeC->setPalette(pn);
    NomeC->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    BoxScalaY = new BoxScala(this);
    BoxScalaY->setObjectName(QStringLiteral("BoxScalaY"));
    BoxScalaY->ImpostoColoreLinea(colore_);
    BoxScalaX = new BoxScala(this);
    BoxScalaX->setObjectName(QStringLiteral("BoxScalaX"));
    BoxScalaX->ImpostoColoreLinea(QColor(0, 0, 255));

    auto* cornice = new Cornice(this);
    cornice->setObjectName(QStringLiteral("Cornice"));
    GraficoC = new SuperficieGrafico(cornice);
    GraficoC->setObjectName(QStringLiteral("GraficoC"));
    GraficoC->ColoreDisegno = colore_;
    GraficoC->move(Bordo, Bordo);
}

int PannelloGrafico::Px(double twips) const
{
    // There are 1440 twips to the inch: at 96 dpi 840 twips give 56 pixels. Heights use the
    // horizontal dpi too, so both directions keep one scale.
    return int(std::lround(twips * logicalDpiX() / 1440.0));
}

void PannelloGrafico::Dispongo(double larghezzaTwips, double altezzaTwips)
{
    resize(Px(larghezzaTwips), Px(altezzaTwips));

    // For a panel of 6000 x 3000 twips the time axis box starts at 2505, the plot is 4765 x 2205
    // and ends 395 short of the right side. The value axis box ends at 2605, 100 below the plot,
    // so its line stops short of the box's lower edge.
    const double xAlto = altezzaTwips - ScalaXAltezza;
    const double xLarghezza = larghezzaTwips - ScalaXSinistra;
    const double gLarghezza = xLarghezza - 875;
    const double gAltezza = xAlto - GraficoAlto;
    const double yAltezza = xAlto - ScalaYAlto + 100;

    // The plot with its edge; the drawing area is inside the edge.
    const QRect cornice(Px(GraficoSinistra), Px(GraficoAlto), qMax(2 * Bordo + 1, Px(gLarghezza)),
                        qMax(2 * Bordo + 1, Px(gAltezza)));
    QWidget* bordo = GraficoC->parentWidget();
    bordo->setGeometry(cornice);
    GraficoC->resize(cornice.width() - 2 * Bordo, cornice.height() - 2 * Bordo);
    const QRect area(cornice.topLeft() + QPoint(Bordo, Bordo), GraficoC->size());

    NomeC->setGeometry(Px(GraficoSinistra), Px(NomeAlto), cornice.width(), Px(NomeAltezza));

    // The axis lines run exactly along the drawing area, so the ticks stand
    // where the samples and the values fall.
    BoxScalaY->setGeometry(Px(ScalaYSinistra), Px(ScalaYAlto), Px(ScalaYLarghezza), qMax(1, Px(yAltezza)));
    const double xLineaY = Px(ScalaYLineaX);
    // The line is given in the box's own coordinates, hence the subtraction. The end is top plus
    // height because QRect::bottom() is one pixel less.
    BoxScalaY->ImpostoLinea(QLineF(xLineaY, area.top() - BoxScalaY->y(), xLineaY,
                                   area.top() + area.height() - BoxScalaY->y()));

    BoxScalaX->setGeometry(Px(ScalaXSinistra), Px(xAlto), qMax(1, Px(xLarghezza)), Px(ScalaXAltezza));
    const double yLineaX = Px(ScalaXLineaY);
    BoxScalaX->ImpostoLinea(QLineF(area.left() - BoxScalaX->x(), yLineaX,
                                   area.left() + area.width() - BoxScalaX->x(), yLineaX));
}
