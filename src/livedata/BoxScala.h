#pragma once
// An axis box beside a chart: a picture that keeps the ticks and labels
// drawn on it, and the axis line laid over it. The picture is transparent
// where nothing is drawn, so the boxes of a panel may overlap on the panel's
// white without hiding each other's labels. Positions and lengths
// are given in twips, as the window is laid out; the box turns them into
// pixels at its own resolution.
//
// DisegnoScalaY draws a value axis: ticks 100 twips long to the left of the
// line, the top value at the line's upper end and the bottom value at its
// lower end, each label right-aligned 150 twips left of the line and centred
// on its tick; a label is left out when its value equals the one above it.
// DisegnoScalaX draws a time axis: ticks 100 twips long downwards, labels
// centred on their ticks with their tops 150 twips below the line. Minor
// ticks (50 twips) cut each division into `passi` steps.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QString>
#include <QWidget>

#include <optional>

class BoxScala : public QWidget {
    Q_OBJECT
public:
    explicit BoxScala(QWidget* parent = nullptr);

    // The axis line, in pixels inside the box.
    void ImpostoLinea(const QLineF& linea);
    QLineF Linea() const { return linea_; }
    QColor ColoreLinea() const { return coloreLinea_; }
    void ImpostoColoreLinea(const QColor& colore);

    void DisegnoScalaY(double basso, double alto, const QColor& colore, int divisioni, int passi,
                       const QString& formato);
    void DisegnoScalaX(double primo, double ultimo, const QColor& colore, int divisioni, int passi,
                       const QString& formato);

    // Labels printed by the last drawing, top to bottom or left to right.
    const QStringList& Etichette() const { return etichette_; }
    const QImage& Immagine()
    {
        AdattoImmagine();
        return immagine_;
    }

    // Twips in pixels at the box's resolution.
    double Pixel(double twips) const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // What a drawing of the axis depends on: a drawing asked again with the
    // same is already on the picture.
    struct Disegnata {
        bool verticale = false;
        double da = 0, a = 0;
        QColor colore;
        int divisioni = 0, passi = 0;
        QString formato;
        QLineF linea;
        QSize misura;
        QFont carattere;
        bool operator==(const Disegnata&) const = default;
    };
    // False when the same drawing is on the picture; otherwise notes it.
    bool Cambiata(const Disegnata& nuova);
    void Pulisco();
    void AdattoImmagine();

    QImage immagine_;
    QLineF linea_;
    QColor coloreLinea_ = Qt::blue;
    QStringList etichette_;
    std::optional<Disegnata> disegnata_;
};

// A value as an axis label in the channel's number format. Every channel
// and the calibration view use "#0": a whole number, halves away from zero.
QString TestoScala(double valore, const QString& formato);
