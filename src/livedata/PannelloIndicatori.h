#pragma once
// The indicator box of the live window: a black panel with a fuel-pump
// symbol on the left and the program's emblem on the right, the changeover
// switch picture, the row of four round LEDs and the rectangular feed LED.
// Sizes are the window's design sizes in twips (1695 x 855 for the box).
#include "Indicatori.h"

#include <Lampeggio.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>

class PannelloIndicatori : public QWidget, public LedGrafici, public CommutatoreGrafici {
    Q_OBJECT
public:
    explicit PannelloIndicatori(QWidget* parent = nullptr);

    QColor ColoreLed(int i) const override;
    void ColoroLed(int i, const QColor& colore) override;
    QColor ColoreLedC() const override;
    void ColoroLedC(const QColor& colore) override;
    void MostroCommutatore(int cella) override;
    int CellaCommutatore() const { return cella_; }

    QSize sizeHint() const override;

    // The four pictures of the switch: positions 0, 1 and 2 in grey, and
    // the switch in red; 55 x 31 pixels each.
    static QImage CellaCommut(int cella);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    double Px(double twips) const;
    QRectF RettangoloLed(int i) const;
    QRectF RettangoloLedC() const;
    QRectF RettangoloCommu() const;
    const QImage& Sfondo();

    // The panel, the pump and the emblem, drawn once for the panel's size:
    // a blinking LED repaints its own few pixels over it.
    QImage sfondo_;
    std::array<QColor, 4> led_;
    QColor ledC_;
    int cella_ = 0;
};
