#pragma once
// The graphical side of the platform layer: real beep and hourglass, and
// twips (1440 per inch) to pixels or printer units.
class QPaintDevice;

namespace platform {

// Installs the beep and the hourglass of the running QApplication.
void InstalloEffettiGrafici();

// Twips to device units along x or y of `dispositivo` (a screen widget, a printer).
int TwipsX(double twips, const QPaintDevice& dispositivo);
int TwipsY(double twips, const QPaintDevice& dispositivo);
// Twips to pixels at the given dots per inch.
int TwipsPixel(double twips, double dpi);
// Device units (pixels, printer dots) at the given dots per inch to twips.
double PixelTwips(double pixel, double dpi);

}  // namespace platform
