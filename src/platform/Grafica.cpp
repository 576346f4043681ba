#include "Grafica.h"

#include "Avvisi.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPaintDevice>
#include <cmath>

namespace platform {

void InstalloEffettiGrafici()
{
    ImpostoBeep([] { QApplication::beep(); });
    ImpostoMessaggioSistema([](const QString& testo, const QString& titolo) {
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
