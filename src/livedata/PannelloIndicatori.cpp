/*
 * Paints the indicator box in two layers: a background image kept for the current size, and over
 * it the switch picture and the LEDs, drawn from the stored state. The setters change that state
 * and ask for a repaint of the rectangle concerned only, and do nothing when the value is the
 * same. paintEvent restores the background there first, then draws the moving parts. The setters
 * and the painting take their places from the same Rettangolo methods, so the area repainted
 * always matches the part drawn.
 */
#include "PannelloIndicatori.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

using namespace colori_led;

// Design places in twips inside the box.
constexpr double LarghezzaBox = 1695, AltezzaBox = 855;
constexpr double CommuX = 390, CommuY = 60, CommuL = 855, CommuA = 495;
// The round LEDs start at 360, 540, 720 and 900 twips; the last ends at 1035, 45 before the
// rectangular one.
constexpr double LedX0 = 360, LedPasso = 180, LedY = 600, LedLato = 135;
constexpr double LedCX = 1080, LedCL = 255;

void disegnoPompa(QPainter& p, const QRectF& zona)
{
    // Fuel pump: body with a window, a hose and a nozzle.
    const double u = zona.width() / 10.0;
    const QRectF corpo(zona.left() + u, zona.top() + 2 * u, 5 * u, 10 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(corpo, u * 0.6, u * 0.6);
    p.setBrush(QColor(20, 20, 20));
    p.drawRect(QRectF(corpo.left() + u, corpo.top() + u, 3 * u, 2.5 * u));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(corpo.left() - 0.5 * u, corpo.bottom() - 0.6 * u, 6 * u, 1.2 * u));
    QPen tubo(QColor(200, 200, 200), qMax(1.0, 0.9 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tubo);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(corpo.right(), corpo.top() + 2 * u);
    path.lineTo(corpo.right() + 2 * u, corpo.top() + 3 * u);
    path.lineTo(corpo.right() + 2 * u, corpo.top() + 8 * u);
    path.lineTo(corpo.right() + 3 * u, corpo.top() + 8 * u);
    path.lineTo(corpo.right() + 3 * u, corpo.top() + 2.5 * u);
    p.drawPath(path);
}

void disegnoEmblema(QPainter& p, const QRectF& zona)
{
    // A gas flame in a ring.
    const double lato = qMin(zona.width(), zona.height());
    const QRectF anello(zona.center().x() - lato / 2, zona.center().y() - lato / 2, lato, lato);
    p.setPen(QPen(QColor(200, 200, 200), qMax(1.0, lato / 14)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(anello.adjusted(1, 1, -1, -1));
    const QPointF c = anello.center();
    const double r = lato * 0.32;
    QPainterPath fiamma;
    fiamma.moveTo(c.x(), c.y() - r);
    // Two mirrored curves, down the right side and back up the left, close the flame at its tip.
    fiamma.cubicTo(c.x() + r * 0.9, c.y() - r * 0.1, c.x() + r * 0.8, c.y() + r, c.x(), c.y() + r);
    fiamma.cubicTo(c.x() - r * 0.8, c.y() + r, c.x() - r * 0.9, c.y() - r * 0.1, c.x(), c.y() - r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 255));
    p.drawPath(fiamma);
    QPainterPath cuore;
    const double q = r * 0.5;
    const QPointF b(c.x(), c.y() + r * 0.35);
    cuore.moveTo(b.x(), b.y() - q);
    cuore.cubicTo(b.x() + q * 0.9, b.y(), b.x() + q * 0.6, b.y() + q * 1.2, b.x(), b.y() + q * 1.2);
    cuore.cubicTo(b.x() - q * 0.6, b.y() + q * 1.2, b.x() - q * 0.9, b.y(), b.x(), b.y() - q);
    p.setBrush(QColor(170, 220, 255));
    p.drawPath(cuore);
}

}  // namespace

PannelloIndicatori::PannelloIndicatori(QWidget* parent) : QWidget(parent)
{
    led_.fill(Bianco);
    ledC_ = Bianco;
    // Qt then does not clear the widget before a repaint, which avoids flicker; paintEvent must
    // therefore cover the whole area it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double PannelloIndicatori::Px(double twips) const
{
    // Left unrounded, since the shapes are drawn with antialiasing. At 96 dpi 135 twips are 9
    // pixels.
    return twips * logicalDpiX() / 1440.0;
}

QSize PannelloIndicatori::sizeHint() const
{
    return QSize(qRound(Px(LarghezzaBox)), qRound(Px(AltezzaBox)));
}

QColor PannelloIndicatori::ColoreLed(int i) const
{
    // An index outside 0 to 3 gives an invalid colour.
    return i >= 0 && i < 4 ? led_[size_t(i)] : QColor();
}

void PannelloIndicatori::ColoroLed(int i, const QColor& colore)
{
    if (i < 0 || i >= 4 || led_[size_t(i)] == colore)
        return;
    led_[size_t(i)] = colore;
    // The aligned rectangle is rounded outwards, and one more pixel on each side takes in the
    // LED's border, which is drawn half outside its shape.
    update(RettangoloLed(i).toAlignedRect().adjusted(-1, -1, 1, 1));
}

QColor PannelloIndicatori::ColoreLedC() const
{
    return ledC_;
}

void PannelloIndicatori::ColoroLedC(const QColor& colore)
{
    if (ledC_ == colore)
        return;
    ledC_ = colore;
    update(RettangoloLedC().toAlignedRect().adjusted(-1, -1, 1, 1));
}

void PannelloIndicatori::MostroCommutatore(int cella)
{
    // Other values are ignored, so cella_ stays within 0 to 3 and paintEvent always gets a
    // picture.
    if (cella < 0 || cella > 3 || cella == cella_)
        return;
    cella_ = cella;
    update(RettangoloCommu().toAlignedRect());
}

QImage PannelloIndicatori::CellaCommut(int cella)
{
    // Drawn at the first request and then shared by all panels. It is a plain static cache without
    // a lock, so keep the calls on one thread.
    static QImage celle[4];
    if (cella < 0 || cella > 3)
        return {};
    QImage& pm = celle[cella];
    if (!pm.isNull())
        return pm;
    pm = QImage(55, 31, QImage::Format_RGB32);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rosso = cella == 3;
    const QColor cornice = rosso ? QColor(150, 0, 0) : QColor(90, 90, 90);
    const QColor piastra = rosso ? QColor(220, 30, 30) : QColor(175, 175, 175);
    const QColor luce = rosso ? QColor(255, 120, 120) : QColor(235, 235, 235);
    const QColor ombra = rosso ? QColor(120, 0, 0) : QColor(110, 110, 110);
    // Housing.
    p.setPen(QPen(cornice, 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(3.5, 8.5, 48, 20), 4, 4);
    // Three position marks above the housing, the one in use lit.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(rosso ? luce : (i == cella ? QColor(255, 255, 255) : QColor(110, 110, 110)));
        p.drawEllipse(QPointF(12.5 + 15.0 * i, 4.0), 1.8, 1.8);
    }
    // The rocker: three segments, the pressed one sunken.
    const int premuto = rosso ? 1 : cella;
    for (int i = 0; i < 3; ++i) {
        const QRectF seg(6.0 + 15.0 * i, 11.0, 13.0, 15.0);
        QLinearGradient g(seg.topLeft(), seg.bottomLeft());
        // The pressed segment runs from dark to plate colour, the others from light to a darker
        // plate, which makes it look sunken.
        if (i == premuto) {
            g.setColorAt(0, ombra);
            g.setColorAt(1, piastra);
        } else {
            g.setColorAt(0, luce);
            g.setColorAt(1, piastra.darker(115));
        }
        p.setBrush(g);
        p.setPen(QPen(ombra, 0.8));
        p.drawRoundedRect(seg, 2, 2);
    }
    return pm;
}

QRectF PannelloIndicatori::RettangoloLed(int i) const
{
    return QRectF(Px(LedX0 + LedPasso * i), Px(LedY), Px(LedLato), Px(LedLato));
}

QRectF PannelloIndicatori::RettangoloLedC() const
{
    return QRectF(Px(LedCX), Px(LedY), Px(LedCL), Px(LedLato));
}

QRectF PannelloIndicatori::RettangoloCommu() const
{
    return QRectF(Px(CommuX), Px(CommuY), Px(CommuL), Px(CommuA));
}

const QImage& PannelloIndicatori::Sfondo()
{
    // At least one pixel each way, because QPainter cannot draw on an empty image.
    const QSize misura = size().expandedTo(QSize(1, 1));
    if (sfondo_.size() == misura)
        return sfondo_;
    sfondo_ = QImage(misura, QImage::Format_RGB32);
    QPainter p(&sfondo_);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, misura.width(), misura.height());
    // Black panel with a soft edge.
    p.fillRect(box, Qt::white);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(38, 38, 38));
    g.setColorAt(1, QColor(8, 8, 8));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(g);
    // The half-pixel inset centres the one-pixel border on whole pixels, so it stays sharp.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), Px(60), Px(60));

    disegnoPompa(p, QRectF(Px(40), Px(90), Px(320), Px(420)));
    disegnoEmblema(p, QRectF(Px(1275), Px(90), Px(390), Px(420)));
    return sfondo_;
}

void PannelloIndicatori::paintEvent(QPaintEvent* evento)
{
    QPainter p(this);
    const QRect zona = evento->rect();
    // Source and target are the same rectangle, so pixels are copied without scaling.
    p.drawImage(zona, Sfondo(), zona);
    p.setRenderHint(QPainter::Antialiasing);

    // Changeover picture, centred in its black box.
    const QRectF commu = RettangoloCommu();
    if (commu.intersects(zona)) {
        p.fillRect(commu, Qt::black);
        const QImage cella = CellaCommut(cella_);
        // At 96 dpi the black box is 57 x 33 pixels, which leaves one pixel around the 55 x 31
        // picture.
        p.drawImage(QPointF(commu.left() + (commu.width() - cella.width()) / 2,
                             commu.top() + (commu.height() - cella.height()) / 2),
                     cella);
    }

    // LEDs: solid fill, black border.
    p.setPen(QPen(Qt::black, 1));
    // All LEDs are drawn each time; Qt clips them to the area being repainted.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(led_[size_t(i)]);
        p.drawEllipse(RettangoloLed(i));
    }
    p.setBrush(ledC_);
    p.drawRect(RettangoloLedC());
}
