/*
 * Finds a window position by trying a small grid of candidates instead of every pixel. Inizi gives
 * the sorted candidate starts of one axis, and each x is then paired with each y. Coperto measures
 * the overlap that ranks a pair, and the squared distance from the preferred point breaks ties.
 */
#include "PostoLibero.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The starts along one axis that line the rectangle up with the others and
// with the area's edges, each brought inside the area.
std::vector<int> Inizi(int preferito, int lunghezza, int minimo, int massimo, int distacco,
                       const QList<std::pair<int, int>>& altri)
{
    std::vector<int> r{preferito, minimo, massimo + 1 - lunghezza};
    for (const auto& [da, a] : altri) {
        // Ends are inclusive. With a window on 100 to 199, a gap of 8 and a length of 50, the
        // starts are 42 (covering 42 to 91) and 208, each leaving 8 free pixels.
        r.push_back(da - distacco - lunghezza);
        r.push_back(a + 1 + distacco);
    }
    // A length of 120 in an area of 0 to 99 would give a last start of -20; the maximum keeps it
    // at 0, so clamp gets a valid range.
    const int ultimo = std::max(minimo, massimo + 1 - lunghezza);
    for (int& v : r)
        v = std::clamp(v, minimo, ultimo);
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// Ground shared by two windows counts twice.
qint64 Coperto(const QRect& posto, const QList<QRect>& occupati)
{
    qint64 totale = 0;
    for (const QRect& o : occupati) {
        const QRect comune = posto.intersected(o);
        if (!comune.isEmpty())
            totale += qint64(comune.width()) * comune.height();
    }
    return totale;
}

}  // namespace

QPoint PostoLibero(QSize misura, const QRect& area, const QList<QRect>& occupati, QPoint preferito, int distacco)
{
    QList<std::pair<int, int>> orizzontali, verticali;
    QList<QRect> larghi;  // each rectangle with the room it keeps around it
    for (const QRect& o : occupati) {
        if (o.isEmpty())
            continue;
        orizzontali.append({o.left(), o.right()});
        verticali.append({o.top(), o.bottom()});
        larghi.append(o.adjusted(-distacco, -distacco, distacco, distacco));
    }
    const std::vector<int> xs =
        Inizi(preferito.x(), misura.width(), area.left(), area.right(), distacco, orizzontali);
    const std::vector<int> ys =
        Inizi(preferito.y(), misura.height(), area.top(), area.bottom(), distacco, verticali);

    QPoint scelto = preferito;
    qint64 coperto = std::numeric_limits<qint64>::max();
    qint64 distanza = std::numeric_limits<qint64>::max();
    for (const int x : xs)
        for (const int y : ys) {
            const QRect posto(QPoint(x, y), misura);
            // A place clear of the others' room counts as not covered at all.
            const qint64 c = Coperto(posto, larghi) == 0 ? 0 : 1 + Coperto(posto, occupati);
            const qint64 dx = x - preferito.x(), dy = y - preferito.y();
            const qint64 d = dx * dx + dy * dy;
            // A place that only enters the margin scores 1, so it still loses to a clear one at 0.
            if (c < coperto || (c == coperto && d < distanza)) {
                scelto = {x, y};
                coperto = c;
                distanza = d;
            }
        }
    return scelto;
}
