/*
 * Draws the tank gauge on a page: a bar with a circle at each end, fixed rows of LEDs and five
 * draggable markers. Positions are kept in twips and turned into pixels only for placing widgets.
 * A drag does not move a marker by itself: the pointer position goes out through Trascinato, and
 * the marker moves when Posiziono is called.
 */
#include "Marcatori.h"

#include <Grafica.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int XBarra = 3720;
constexpr int DiametroLed = 135;
constexpr int SinistraPari = 3735;
constexpr int SinistraDispari = 3480;

// The LED rows from the bottom of the bar up: reserve, levels 1 to 3, full,
// top; 1, 1, 2, 3, 4 and 4 LEDs.
constexpr std::array<int, 6> LedPerRiga{1, 1, 2, 3, 4, 4};

QPixmap Led(int lato)
{
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::darkGreen, 1));
    g.setBrush(QColor(0, 200, 0));
    g.drawEllipse(QRectF(0.5, 0.5, lato - 1, lato - 1));
    return p;
}

// The x given is the circle's centre, while y is its top edge.
QLabel* Cerchio(QWidget* pagina, int xCentro, int y)
{
    auto* c = new QLabel(pagina);
    const int lato = PixelDaTwips(DiametroLed);
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(0.5, 0.5, lato - 1, lato - 1));
    // The painter must be finished before the pixmap it draws on is handed to the label.
    g.end();
    c->setPixmap(p);
    c->setGeometry(PixelDaTwips(xCentro) - lato / 2, PixelDaTwips(y), lato, lato);
    return c;
}

}  // namespace

int PixelDaTwips(double twips)
{
    return platform::TwipsPixel(twips, 96);
}

// At 96 dpi one pixel is 1440 / 96 = 15 twips, so 9 pixels give 135.
double TwipsDaPixel(double pixel)
{
    return pixel * 15.0;
}

Marcatore::Marcatore(int indice, QWidget* genitore) : QWidget(genitore), indice_(indice)
{
    setObjectName(QStringLiteral("Livello%1").arg(indice));
    setFixedSize(PixelDaTwips(AltezzaMarcatore), PixelDaTwips(AltezzaMarcatore));
    setCursor(Qt::SizeVerCursor);
}

// Moves with a second button held are ignored. Coordinates are relative to the marker's own
// corner, so they can be negative or exceed its size during a drag.
void Marcatore::mouseMoveEvent(QMouseEvent* evento)
{
    if (evento->buttons() == Qt::LeftButton)
        emit Trascinato(indice_, TwipsDaPixel(evento->position().x()), TwipsDaPixel(evento->position().y()));
}

void Marcatore::paintEvent(QPaintEvent*)
{
    // A triangle pointing at the bar: the even markers stand right of it,
    // the odd ones left.
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(isEnabled() ? Qt::darkBlue : Qt::gray, 1));
    g.setBrush(isEnabled() ? QColor(40, 90, 220) : QColor(180, 180, 180));
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPolygonF punta;
    // Both shapes keep a flat top edge, the edge Posiziono places at the level; the repeated first
    // point closes the outline.
    if (indice_ % 2 == 0)
        punta << QPointF(r.left(), r.top()) << QPointF(r.right(), r.top()) << QPointF(r.right(), r.bottom())
              << QPointF(r.left(), r.top());
    else
        punta << QPointF(r.left(), r.top()) << QPointF(r.right(), r.top()) << QPointF(r.left(), r.bottom())
              << QPointF(r.left(), r.top());
    g.drawPolygon(punta);
}

IndicatoreSerbatoio::IndicatoreSerbatoio(QWidget* pagina) : QObject(pagina)
{
    const BarraSerbatoio b;
    auto* barra = new QLabel(pagina);
    barra->setObjectName(QStringLiteral("BarraS"));
    barra->setStyleSheet(QStringLiteral("background: black;"));
    barra->setGeometry(PixelDaTwips(XBarra) - 1, PixelDaTwips(b.Y1), 2, PixelDaTwips(b.Y2 - b.Y1));
    Cerchio(pagina, XBarra, b.Y2)->setObjectName(QStringLiteral("CirS0"));
    // Raised by its own diameter so that it sits on the bar's upper end, while the other circle
    // hangs below the lower end.
    Cerchio(pagina, XBarra, b.Y1 - DiametroLed)->setObjectName(QStringLiteral("CirS1"));

    // The LEDs: a fixed picture of the gauge's display, right of the bar,
    // one row per level from the reserve at the bottom to the top.
    const QPixmap led = Led(PixelDaTwips(DiametroLed));
    // Six rows leave five gaps. Row 0 is centred half a marker above Y2 and row 5 half a marker
    // below Y1.
    const double passo = double(b.Y2 - AltezzaMarcatore - b.Y1) / (LedPerRiga.size() - 1);
    for (size_t riga = 0; riga < LedPerRiga.size(); ++riga) {
        const double y = b.Y2 - AltezzaMarcatore / 2.0 - DiametroLed / 2.0 - passo * double(riga);
        for (int i = 0; i < LedPerRiga[riga]; ++i) {
            auto* l = new QLabel(pagina);
            l->setPixmap(led);
            l->setGeometry(PixelDaTwips(4080 + i * 180), PixelDaTwips(y), led.width(), led.height());
        }
    }

    for (int k = 0; k < 5; ++k) {
        auto* m = new Marcatore(k, pagina);
        // Stored before Posiziono runs, because that method moves the marker through this array.
        marcatori_[size_t(k)] = m;
        connect(m, &Marcatore::Trascinato, this, &IndicatoreSerbatoio::Trascinato);
        Posiziono(k, PosizioneLivello(0));
    }
}

void IndicatoreSerbatoio::Posiziono(int k, double top)
{
    tops_[size_t(k)] = top;
    marcatori_[size_t(k)]->move(PixelDaTwips(k % 2 == 0 ? SinistraPari : SinistraDispari), PixelDaTwips(top));
}

// A disabled widget gets no mouse events, so this stops dragging as well as turning the markers
// grey.
void IndicatoreSerbatoio::AbilitoMarcatori(bool abilitati)
{
    for (Marcatore* m : marcatori_)
        m->setEnabled(abilitati);
}
