#pragma once
// Where the four chart panels go. The layout table holds four entries of
// (left, top, width, height) in twips: the left and top of entry e place a
// panel, the width and height of entry n - 1 size every panel when n charts
// are shown. One chart fills the chart area, two are stacked full width in
// chart order, three or four keep their own quarters (chart 1 top left,
// chart 2 bottom left, chart 3 top right, chart 4 bottom right).
#include <QRect>

#include <array>

using TabellaPosizioni = std::array<int, 16>;

// The table for a window of `larghezza` x `altezza` twips.
TabellaPosizioni CalcoloPosizioni(double larghezza, double altezza);

// Place and size, in twips, of chart `grafico` (0 to 3), the `ordine`-th
// shown chart (from 0), when `mostrati` charts (1 to 4) are shown.
QRect PosizionePannello(const TabellaPosizioni& tabella, int mostrati, int ordine, int grafico);
