#pragma once
// Where a window goes so that it covers none of the windows standing open
// beside it and none of them covers it: a pure reckoning over rectangles.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner of a rectangle of `misura` inside `area` that keeps
// `distacco` pixels clear of each of `occupati`, the nearest such place to
// `preferito`. The places tried are `preferito` and those that line the
// rectangle up beside, above or below one of `occupati` or against an edge
// of `area`. Where none is clear, the place the others cover least (the
// nearest of equals); a rectangle larger than `area` starts at its corner.
QPoint PostoLibero(QSize misura, const QRect& area, const QList<QRect>& occupati, QPoint preferito, int distacco);
