#pragma once
// The plot area of a chart: a picture that keeps what is drawn on it until
// it is cleared, with a user scale (horizontal from `left` over `width`,
// vertical from `top` over `height`, negative so that values grow upwards)
// and two sets of dotted grid lines laid over the picture. Drawing touches
// only the picture; the widget shows it as it stands, so nothing is redrawn
// when the window is covered and uncovered.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QVector>
#include <QWidget>

#include <cstdint>

class SuperficieGrafico : public QWidget {
    Q_OBJECT
public:
    explicit SuperficieGrafico(QWidget* parent = nullptr);

    // Colour of points and lines.
    QColor ColoreDisegno = Qt::white;
    // Colour of a cleared picture.
    QColor Sfondo = Qt::black;

    // Clears the picture and sets the user scale: `basso` at the bottom
    // edge, `alto` at the top edge, `sinistra` to `destra` across.
    void PreparoGrafico(double basso, double alto, double sinistra, double destra);

    // Shifts the picture left by the whole divisions between the old and the
    // new window start of a time axis [inizio, fine] cut into `divisioni`
    // steps; the freed strip on the right shows the background and the user
    // scale stays as it was. A shift that cannot be made (no divisions, a
    // step of 0, a shift backwards or beyond the width) leaves the picture
    // as it was.
    void ScorroGrafico(double inizio, double fine, int divisioni, std::int32_t nuovoInizio,
                       std::int32_t vecchioInizio);

    // Drawing in user coordinates, in ColoreDisegno.
    void Punto(double x, double y);
    void Linea(double x1, double y1, double x2, double y2);
    void Disegno(const QVector<QLineF>& linee, const QVector<QPointF>& punti);

    // Grid lines. Horizontal line i of n bands lies (i + 1)/n of the height
    // from the top; vertical line i at (i + 1) x (ultimo - primo)/n in the
    // horizontal user scale, counted from 0. Each places n - 1 lines and
    // shows them; lines placed earlier beyond those keep their place.
    void GrigliaOrizzontale(int bande, const QColor& colore);
    void GrigliaVerticale(int bande, double primo, double ultimo, const QColor& colore);
    // Keeps only the first line of each set (as it was).
    void TolgoGriglie();
    // Keeps only the first horizontal line.
    void TolgoGrigliaOrizzontale();
    // Loads the sets afresh: the first line of each shown, then lines up to
    // `verticali` - 1 and `orizzontali` - 1 in all.
    void CaricoGriglie(int verticali, int orizzontali);
    // Lines of a set that are shown.
    int LineeVisibili(Qt::Orientation verso) const;

    // The picture as drawn, at the plot's size.
    const QImage& Immagine()
    {
        AdattoImmagine();
        return immagine_;
    }

    // User scale.
    double ScaleLeft() const { return left_; }
    double ScaleTop() const { return top_; }
    double ScaleWidth() const { return width_; }
    double ScaleHeight() const { return height_; }

    // Pixel position of a point in user coordinates.
    QPointF Pixel(double x, double y) const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct LineaGriglia {
        double frazione = 0;  // of the width (vertical) or height (horizontal)
        QColor colore = Qt::white;
        bool visibile = false;
    };
    void Aggiorno(const QRectF& zona);
    void AdattoImmagine();
    void CambioGriglia();
    const QImage& Griglia();

    QImage immagine_;
    // The grid lines drawn once on a transparent layer, so that a repaint of
    // the few pixels of a new sample does not stroke every dotted line.
    QImage griglia_;
    bool grigliaValida_ = false;
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    QVector<LineaGriglia> grigliaV_{LineaGriglia{}};
    QVector<LineaGriglia> grigliaH_{LineaGriglia{}};
};
