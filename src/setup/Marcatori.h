#pragma once
// The tank page's gauge: the vertical bar with its end circles, the five
// level markers the installer drags, and the fixed rows of green LEDs of the
// gauge's display. Positions are in twips of the page (15 to a pixel);
// the markers' bounds and the scale are Serbatoio's.
#include "Serbatoio.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;

class Marcatore : public QWidget {
    Q_OBJECT
public:
    Marcatore(int indice, QWidget* genitore);
    int Indice() const { return indice_; }

signals:
    // The pointer moved with only the left button down: its position in
    // twips from the marker's top left corner.
    void Trascinato(int indice, double x, double y);

protected:
    void mouseMoveEvent(QMouseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    int indice_;
};

class IndicatoreSerbatoio : public QObject {
    Q_OBJECT
public:
    // Lays the bar, the circles, the markers and the LEDs on `pagina`.
    explicit IndicatoreSerbatoio(QWidget* pagina);

    // Marker k (0 reserve ... 4 extra-full) at Top `top` twips.
    void Posiziono(int k, double top);
    double Top(int k) const { return tops_[size_t(k)]; }
    const std::array<double, 5>& Tops() const { return tops_; }
    Marcatore* Marcatore_(int k) const { return marcatori_[size_t(k)]; }
    void AbilitoMarcatori(bool abilitati);

signals:
    void Trascinato(int indice, double x, double y);

private:
    std::array<Marcatore*, 5> marcatori_{};
    std::array<double, 5> tops_{};
};

// Twips of the page to pixels and back (a fixed 15 twips to a pixel, so the
// gauge's arithmetic does not depend on the screen).
int PixelDaTwips(double twips);
double TwipsDaPixel(double pixel);
