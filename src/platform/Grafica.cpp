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
    ImpostoMessaggioSistema([](const QString& testo, const QString& titolo) {
        // Without a screen nobody can read or answer the box: the message
        // goes to standard error and counts as answered.
        const QString schermo = QGuiApplication::platformName();
        if (schermo == u"offscreen" || schermo == u"minimal") {
            std::fprintf(stderr, "%s: %s\n", qPrintable(titolo), qPrintable(testo));
            return;
        }
        QMessageBox box(QMessageBox::NoIcon, titolo, testo, QMessageBox::Ok);
        box.exec();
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

int TwipsX(double twips, const QPaintDevice& dispositivo)
{
    return TwipsPixel(twips, dispositivo.logicalDpiX());
}

int TwipsY(double twips, const QPaintDevice& dispositivo)
{
    return TwipsPixel(twips, dispositivo.logicalDpiY());
}

}  // namespace platform
