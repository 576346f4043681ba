/*
 * Passes each output to the device's own drawing call, then moves the print position whether or
 * not the output succeeded.
 */
#include "Stampante.h"

namespace platform {

bool Stampante::Print(const QString& testo)
{
    const bool ok = Testo(CurrentX, CurrentY, FontBold, testo);
    CurrentY += TextHeight(testo);
    CurrentX = 0;
    return ok;
}

bool Stampante::Line(double x1, double y1, double x2, double y2)
{
    const bool ok = Linea(x1, y1, x2, y2);
    CurrentX = x2;
    CurrentY = y2;
    return ok;
}

}  // namespace platform
