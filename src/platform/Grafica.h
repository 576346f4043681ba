#pragma once
// The graphical side of the platform layer: real beep, hourglass, system
// message box and push buttons' Enter, and twips (1440 per inch) to pixels
// or printer units.
#include <QString>

#include <memory>

class QMessageBox;
class QPaintDevice;

namespace platform {

// Installs the beep, the hourglass, the system message box, Enter on a
// focused push button (InvioSuiPulsanti.h) and the rule for held keys
// (TastiTenuti.h) of the running QApplication. Both
// programs call it at start, before their first window.
void InstalloEffettiGrafici();

// Captions of the system message box's buttons. A system box speaks the
// language of the system it runs on; here that is the program's language,
// set at start. An empty caption keeps the toolkit's own.
struct PulsantiSistema {
    QString ok, si, no;
};
void ImpostoPulsantiSistema(const PulsantiSistema& didascalie);

// The system message box of a style (as MessaggioSistema takes it), ready
// to be shown.
std::unique_ptr<QMessageBox> CreoMessaggioSistema(const QString& testo, const QString& titolo, int stile);

// Twips to device units along x or y of `dispositivo` (a screen widget, a printer).
int TwipsX(double twips, const QPaintDevice& dispositivo);
int TwipsY(double twips, const QPaintDevice& dispositivo);
// Twips to pixels at the given dots per inch.
int TwipsPixel(double twips, double dpi);
// Device units (pixels, printer dots) at the given dots per inch to twips.
double PixelTwips(double pixel, double dpi);

}  // namespace platform
