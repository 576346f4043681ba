#include "Grafica.h"

#include "Avvisi.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPaintDevice>
#include <cmath>
#include <cstdio>

namespace platform {

void InstalloEffettiGrafici()
{
    ImpostoBeep([] { QApplication::beep(); });
    ImpostoMessaggioSistema([](const QString& testo, const QString& titolo, int stile) {
        // Without a screen nobody can read or answer the box: the message
        // goes to standard error and counts as answered by its first button.
        const QString schermo = QGuiApplication::platformName();
        if (schermo == u"offscreen" || schermo == u"minimal") {
            std::fprintf(stderr, "%s: %s\n", qPrintable(titolo), qPrintable(testo));
            return PrimoPulsante(stile);
        }
        QMessageBox::Icon icona = QMessageBox::NoIcon;
        switch (stile & 0xF0) {
        case 16: icona = QMessageBox::Critical; break;
        case 32: icona = QMessageBox::Question; break;
        case 48: icona = QMessageBox::Warning; break;
        case 64: icona = QMessageBox::Information; break;
        }
        const bool siNo = (stile & 15) == 4;
        QMessageBox box(icona, titolo, testo, siNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        box.setDefaultButton(siNo ? QMessageBox::Yes : QMessageBox::Ok);
        const int scelta = box.exec();
        return siNo ? (scelta == QMessageBox::Yes ? 6 : 7) : 1;
    });
    ImpostoClessidra([](bool mostra) {
        if (mostra)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    });
}

int TwipsPixel(double twips, double dpi)
{
    return int(std::lround(twips * dpi / 1440.0));
}

double PixelTwips(double pixel, double dpi)
{
    return pixel * 1440.0 / dpi;
}

int TwipsX(double twips, const QPaintDevice& dispositivo)
{
    return TwipsPixel(twips, dispositivo.logicalDpiX());
}

int TwipsY(double twips, const QPaintDevice& dispositivo)
{
    return TwipsPixel(twips, dispositivo.logicalDpiY());
}

}  // namespace platform
