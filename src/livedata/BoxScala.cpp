/*
 * Draws axis ticks and labels into a kept image and paints that image with the axis line on top.
 * Both scale methods first ask Cambiata whether the request differs from the last one; if so they
 * clear the image, draw the divisions and record the label texts. Painting just copies the image,
 * so an exposed box costs no new layout of the axis. The line must be set before a scale is drawn,
 * since the tick positions are taken from it.
 */
#include "BoxScala.h"

#include <Numeri.h>

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace {

constexpr double TaccaLunga = 100;   // twips
constexpr double TaccaCorta = 50;    // twips
constexpr double DistanzaTesto = 150;  // twips

}  // namespace

QString TestoScala(double valore, const QString& formato)
{
    // Every axis of the system is written "#0".
    Q_UNUSED(formato);
    return platform::FormatoZero(valore);
}

BoxScala::BoxScala(QWidget* parent) : QWidget(parent)
{
    QFont f = font();
    f.setPointSizeF(6.5);
    setFont(f);
    // One transparent pixel keeps the image paintable before the box has a size.
    immagine_ = QImage(QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    immagine_.fill(Qt::transparent);
}

double BoxScala::Pixel(double twips) const
{
    // There are 1440 twips to the inch: at 96 dpi a long tick of 100 twips is about 6.7 pixels.
    return twips * logicalDpiX() / 1440.0;
}

// Moves the line alone; ticks already in the image stay where they were until the next scale
// drawing, which sees the new line in its key and redraws.
void BoxScala::ImpostoLinea(const QLineF& linea)
{
    linea_ = linea;
    update();
}

void BoxScala::ImpostoColoreLinea(const QColor& colore)
{
    coloreLinea_ = colore;
    update();
}

void BoxScala::Pulisco()
{
    AdattoImmagine();
    immagine_.fill(Qt::transparent);
    etichette_.clear();
}

// The key holds size and font besides the scale itself, so a resized box or a new font forces a
// drawing even when the range is unchanged.
bool BoxScala::Cambiata(const Disegnata& nuova)
{
    AdattoImmagine();
    if (disegnata_ && *disegnata_ == nuova) {
        // The line colour can be changed separately from the image, so a repeated request still
        // has to put it back.
        if (coloreLinea_ != nuova.colore)
            ImpostoColoreLinea(nuova.colore);
        return false;
    }
    disegnata_ = nuova;
    return true;
}

void BoxScala::DisegnoScalaY(double basso, double alto, const QColor& colore, int divisioni, int passi,
                             const QString& formato)
{
    // The value axes are asked again at every move of the time axis, mostly
    // with the same range.
    if (!Cambiata({true, basso, alto, colore, divisioni, passi, formato, linea_, size(), font()}))
        return;
    Pulisco();
    coloreLinea_ = colore;
    // Without divisions the axis stays blank, and the divisions by this count below are never
    // reached.
    if (divisioni <= 0) {
        update();
        return;
    }
    // The line may be given in either direction; the top value belongs to the end with the smaller
    // y.
    const bool primaInAlto = linea_.y1() <= linea_.y2();
    const QPointF cima = primaInAlto ? linea_.p1() : linea_.p2();
    const QPointF fondo = primaInAlto ? linea_.p2() : linea_.p1();
    const double x = cima.x();
    const double lunga = Pixel(TaccaLunga);
    const double corta = Pixel(TaccaCorta);
    const double distanza = Pixel(DistanzaTesto);

    QPainter p(&immagine_);
    p.setPen(QPen(colore, 1));
    p.setFont(font());
    const QFontMetricsF misure(font(), &immagine_);
    double yPrecedente = cima.y();
    double vPrecedente = 0;
    for (int g = 0; g <= divisioni; ++g) {
        const double y = cima.y() + g * (fondo.y() - cima.y()) / divisioni;
        p.drawLine(QPointF(x, y), QPointF(x - lunga, y));
        // Values fall as y grows: from 0 to 100 in 4 divisions, g = 1 gives 75 and g = 4 gives 0.
        const double v = alto - g * (alto - basso) / divisioni;
        // With equal ends each tick has the same value, and just the top one is labelled.
        if (g == 0 || v != vPrecedente) {
            const QString testo = TestoScala(v, formato);
            const QRectF r = misure.boundingRect(testo);
            // drawText wants the baseline: half the text height above the tick gives the top of
            // the text, and the ascent leads down from there.
            p.drawText(QPointF(x - distanza - r.width(), y - (misure.ascent() + misure.descent()) / 2 + misure.ascent()),
                       testo);
            etichette_.append(testo);
        }
        // Minor ticks fill the division just closed; with 5 steps they lie at 1/5 to 4/5 of it. At
        // g = 0 that division has no height, so they fall on the first long tick.
        for (int j = 1; j < passi; ++j) {
            const double ym = yPrecedente + j * (y - yPrecedente) / passi;
            p.drawLine(QPointF(x, ym), QPointF(x - corta, ym));
        }
        yPrecedente = y;
        vPrecedente = v;
    }
    p.end();
    update();
}

void BoxScala::DisegnoScalaX(double primo, double ultimo, const QColor& colore, int divisioni, int passi,
                             const QString& formato)
{
    if (!Cambiata({false, primo, ultimo, colore, divisioni, passi, formato, linea_, size(), font()}))
        return;
    Pulisco();
    coloreLinea_ = colore;
    if (divisioni <= 0) {
        update();
        return;
    }
    const double sinistra = qMin(linea_.x1(), linea_.x2());
    const double destra = qMax(linea_.x1(), linea_.x2());
    const double y0 = linea_.y1();
    const double lunga = Pixel(TaccaLunga);
    const double corta = Pixel(TaccaCorta);
    const double distanza = Pixel(DistanzaTesto);

    QPainter p(&immagine_);
    p.setPen(QPen(colore, 1));
    p.setFont(font());
    const QFontMetricsF misure(font(), &immagine_);
    double xPrecedente = sinistra;
    for (int i = 0; i <= divisioni; ++i) {
        const double x = sinistra + i * (destra - sinistra) / divisioni;
        p.drawLine(QPointF(x, y0), QPointF(x, y0 + lunga));
        // Unlike the value axis, this one rises with i, and each tick gets its label, equal or
        // not.
        const double v = primo + i * (ultimo - primo) / divisioni;
        const QString testo = TestoScala(v, formato);
        const double larghezza = misure.horizontalAdvance(testo);
        p.drawText(QPointF(x - larghezza / 2, y0 + distanza + misure.ascent()), testo);
        etichette_.append(testo);
        for (int j = 1; j < passi; ++j) {
            const double xm = xPrecedente + j * (x - xPrecedente) / passi;
            p.drawLine(QPointF(xm, y0), QPointF(xm, y0 + corta));
        }
        xPrecedente = x;
    }
    p.end();
    update();
}

void BoxScala::paintEvent(QPaintEvent* evento)
{
    AdattoImmagine();
    QPainter p(this);
    // Image and box share the same pixel coordinates, so the exposed rectangle serves as both
    // source and target.
    p.drawImage(evento->rect(), immagine_, evento->rect());
    p.setPen(QPen(coloreLinea_, 1));
    p.drawLine(linea_);
}

void BoxScala::resizeEvent(QResizeEvent* evento)
{
    AdattoImmagine();
    QWidget::resizeEvent(evento);
}

// Called wherever the image is used, so it does not depend on a resize event having arrived. The
// old drawing is kept at the top left, unscaled, until a scale is drawn again.
void BoxScala::AdattoImmagine()
{
    // The picture follows the box's size, also while the box is hidden.
    const QSize misura = size().expandedTo(QSize(1, 1));
    if (immagine_.size() == misura)
        return;
    QImage nuova(misura, QImage::Format_ARGB32_Premultiplied);
    nuova.fill(Qt::transparent);
    {
        // The inner block ends the painter before the new image is assigned.
        QPainter p(&nuova);
        p.drawImage(QPoint(0, 0), immagine_);
    }
    immagine_ = nuova;
}
