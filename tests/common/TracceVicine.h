#pragma once
// Two pictures of a chart compared as drawings: the drawn pixels (any colour
// but the background) of each that have no drawn pixel of the other within
// one pixel. The same samples drawn a tick at a time and replotted from the
// chart files lie a pixel apart at most (a replot ends at its newest sample
// with a point where the drawing goes on with a line, and draws its lines
// the other way round); a sample missing from one leaves a whole stroke
// without a match.
#include <QImage>
#include <QRect>

inline int TracceSenzaRiscontro(const QImage& a, const QImage& b, QRgb sfondo)
{
    if (a.size() != b.size())
        return -1;
    const auto vicino = [sfondo](const QImage& img, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.rect().contains(x + dx, y + dy) && img.pixel(x + dx, y + dy) != sfondo)
                    return true;
        return false;
    };
    int senza = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != sfondo && !vicino(b, x, y))
                ++senza;
            if (b.pixel(x, y) != sfondo && !vicino(a, x, y))
                ++senza;
        }
    return senza;
}
