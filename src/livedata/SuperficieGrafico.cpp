/*
 * Draws chart traces into a stored image and shows that image with a cached layer of dotted grid
 * lines on top. Points and lines come in user coordinates, are turned into pixels with the scale
 * set by PreparoGrafico, painted into immagine_, and then only the touched rectangle is scheduled
 * for repaint. The paint handler just copies the exposed part of the two images. Grid changes mark
 * the layer as stale and it is rebuilt at the next paint. The scale must be set before traces or
 * vertical grid lines are placed, because both are converted at the time of the call.
 */
#include "SuperficieGrafico.h"

#include <Numeri.h>

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace {

// Traces are smoothed one-pixel lines: the raster engine draws those on its
// fast path, so a whole chart replays in well under a millisecond.
constexpr double LarghezzaTraccia = 1.0;

}  // namespace

SuperficieGrafico::SuperficieGrafico(QWidget* parent) : QWidget(parent)
{
    // The picture covers the whole widget at each paint, so Qt need not erase the background
    // first, which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    immagine_ = QImage(QSize(1, 1), QImage::Format_RGB32);
    immagine_.fill(Sfondo);
}

// With left 0, width 60 and a plot 600 pixels wide, x = 15 lands at 150. With top 100, height -100
// and 400 pixels of height, y = 25 gives (25 - 100) / -100 = 0.75, so pixel 300 from the top.
QPointF SuperficieGrafico::Pixel(double x, double y) const
{
    const double w = qMax(1, width());
    const double h = qMax(1, height());
    return QPointF((x - left_) / width_ * w, (y - top_) / height_ * h);
}

void SuperficieGrafico::PreparoGrafico(double basso, double alto, double sinistra, double destra)
{
    AdattoImmagine();
    immagine_.fill(Sfondo);
    left_ = sinistra;
    width_ = destra - sinistra;
    top_ = alto;
    height_ = -(alto - basso);
    // A scale of no extent would put every point at infinity.
    if (width_ == 0)
        width_ = 1;
    // The substitute is -1, not 1, so that values still grow upwards.
    if (height_ == 0)
        height_ = -1;
    update();
}

void SuperficieGrafico::ScorroGrafico(double inizio, double fine, int divisioni, std::int32_t nuovoInizio,
                                      std::int32_t vecchioInizio)
{
    // Also keeps both divisions by `divisioni` below from dividing by zero.
    if (divisioni <= 0)
        return;
    const double q = (fine - inizio) / divisioni;
    if (!std::isfinite(q))
        return;
    // The step is rounded to a whole number before use, so an axis with less than half a unit per
    // division has step 0 and does not scroll.
    const auto passo = platform::ArrotondoPari(q);
    if (passo == 0)
        return;
    AdattoImmagine();
    const auto divisioniSpostate = platform::ArrotondoPari(double(nuovoInizio - vecchioInizio) / double(passo));
    const int w = immagine_.width();
    // Whole pixels per division: a plot 605 wide with 60 divisions moves 10 pixels for each, so 10
    // divisions shift it by 100. A plot narrower than its divisions gets 0 and stays still.
    const qint64 x = divisioniSpostate * (w / divisioni);
    if (x < 0 || x >= w)
        return;
    if (x == 0)
        return;
    // The shifted copy goes through a second image because source and target overlap. The
    // painter's block ends before the assignment, so the image is no longer being painted on.
    QImage nuova(immagine_.size(), immagine_.format());
    nuova.fill(Sfondo);
    {
        QPainter p(&nuova);
        p.drawImage(QPoint(0, 0), immagine_, QRect(int(x), 0, w - int(x), immagine_.height()));
    }
    immagine_ = nuova;
    update();
}

void SuperficieGrafico::Punto(double x, double y)
{
    Disegno({}, {QPointF(x, y)});
}

void SuperficieGrafico::Linea(double x1, double y1, double x2, double y2)
{
    Disegno({QLineF(x1, y1, x2, y2)}, {});
}

void SuperficieGrafico::Disegno(const QVector<QLineF>& linee, const QVector<QPointF>& punti)
{
    if (linee.isEmpty() && punti.isEmpty())
        return;
    // A hidden widget gets no resize event until it is shown, so the size is checked before
    // drawing too.
    AdattoImmagine();
    QPainter p(&immagine_);
    p.setRenderHint(QPainter::Antialiasing);
    QPen penna(ColoreDisegno, LarghezzaTraccia);
    penna.setCosmetic(true);
    p.setPen(penna);
    QRectF zona;
    auto includo = [&zona](const QPointF& a) {
        // The two-pixel margin takes in the pen width and the antialiased edge. It also makes the
        // first rectangle non-null, which is how the start of the union is recognised.
        const QRectF r(a.x() - 2, a.y() - 2, 4, 4);
        zona = zona.isNull() ? r : zona.united(r);
    };
    QVector<QLineF> pixel;
    pixel.reserve(linee.size());
    for (const QLineF& l : linee) {
        const QPointF a = Pixel(l.x1(), l.y1());
        const QPointF b = Pixel(l.x2(), l.y2());
        pixel.append(QLineF(a, b));
        includo(a);
        includo(b);
    }
    p.drawLines(pixel);
    for (const QPointF& q : punti) {
        const QPointF a = Pixel(q.x(), q.y());
        p.drawPoint(a);
        includo(a);
    }
    p.end();
    // One rectangle around all the points is repainted, so a batch of samples costs a single
    // update.
    Aggiorno(zona);
}

void SuperficieGrafico::Aggiorno(const QRectF& zona)
{
    const QRect r = zona.toAlignedRect().intersected(rect());
    if (!r.isEmpty())
        update(r);
}

void SuperficieGrafico::GrigliaOrizzontale(int bande, const QColor& colore)
{
    // Four bands give lines at 0.25, 0.5 and 0.75 of the height. With one band or none the loop
    // does not run and the earlier lines stay.
    for (int i = 0; i <= bande - 2; ++i) {
        if (i >= grigliaH_.size())
            grigliaH_.append(LineaGriglia{});
        grigliaH_[i] = LineaGriglia{double(i + 1) / bande, colore, true};
    }
    CambioGriglia();
}

void SuperficieGrafico::GrigliaVerticale(int bande, double primo, double ultimo, const QColor& colore)
{
    if (bande <= 0)
        return;
    const double passo = (ultimo - primo) / bande;
    for (int i = 0; i <= bande - 2; ++i) {
        if (i >= grigliaV_.size())
            grigliaV_.append(LineaGriglia{});
        // The position is stored as a fraction of the current scale, so a later change of scale
        // does not move the line.
        grigliaV_[i] = LineaGriglia{((i + 1) * passo - left_) / width_, colore, true};
    }
    CambioGriglia();
}

void SuperficieGrafico::TolgoGriglie()
{
    grigliaV_.resize(1);
    grigliaH_.resize(1);
    CambioGriglia();
}

void SuperficieGrafico::TolgoGrigliaOrizzontale()
{
    grigliaH_.resize(1);
    CambioGriglia();
}

void SuperficieGrafico::CaricoGriglie(int verticali, int orizzontali)
{
    // Cutting both sets to one line first makes the entries added below fresh ones, which start
    // hidden; index 0 always exists because no set shrinks below one line.
    TolgoGriglie();
    grigliaV_[0].visibile = true;
    grigliaH_[0].visibile = true;
    grigliaV_.resize(qMax(1, verticali - 1));
    grigliaH_.resize(qMax(1, orizzontali - 1));
    CambioGriglia();
}

int SuperficieGrafico::LineeVisibili(Qt::Orientation verso) const
{
    const auto& linee = verso == Qt::Vertical ? grigliaV_ : grigliaH_;
    int n = 0;
    for (const LineaGriglia& l : linee)
        n += l.visibile ? 1 : 0;
    return n;
}

void SuperficieGrafico::paintEvent(QPaintEvent* evento)
{
    AdattoImmagine();
    QPainter p(this);
    const QRect zona = evento->rect();
    p.drawImage(zona, immagine_, zona);
    p.drawImage(zona, Griglia(), zona);
}

void SuperficieGrafico::CambioGriglia()
{
    grigliaValida_ = false;
    update();
}

const QImage& SuperficieGrafico::Griglia()
{
    const QSize misura = size().expandedTo(QSize(1, 1));
    // The size is compared as well as the flag, since a resize does not clear the flag.
    if (grigliaValida_ && griglia_.size() == misura)
        return griglia_;
    griglia_ = QImage(misura, QImage::Format_ARGB32_Premultiplied);
    griglia_.fill(Qt::transparent);
    QPainter p(&griglia_);
    QPen penna(Qt::white, 1, Qt::DotLine);
    const int w = misura.width();
    const int h = misura.height();
    for (const LineaGriglia& l : grigliaH_) {
        if (!l.visibile)
            continue;
        penna.setColor(l.colore);
        p.setPen(penna);
        const int y = int(std::lround(l.frazione * h));
        p.drawLine(0, y, w - 1, y);
    }
    for (const LineaGriglia& l : grigliaV_) {
        if (!l.visibile)
            continue;
        penna.setColor(l.colore);
        p.setPen(penna);
        const int x = int(std::lround(l.frazione * w));
        p.drawLine(x, 0, x, h - 1);
    }
    grigliaValida_ = true;
    return griglia_;
}

void SuperficieGrafico::resizeEvent(QResizeEvent* evento)
{
    AdattoImmagine();
    QWidget::resizeEvent(evento);
}

void SuperficieGrafico::AdattoImmagine()
{
    // The picture follows the plot's size, also while the plot is hidden,
    // and keeps what was drawn on it.
    const QSize misura = size().expandedTo(QSize(1, 1));
    if (immagine_.size() == misura)
        return;
    QImage nuova(misura, QImage::Format_RGB32);
    nuova.fill(Sfondo);
    {
        QPainter p(&nuova);
        // The old picture is copied unscaled from the top left corner; any added area keeps the
        // background.
        p.drawImage(QPoint(0, 0), immagine_);
    }
    immagine_ = nuova;
}
