/*
 * Connects the platform layer's beep, message box and hourglass hooks to Qt, and converts between
 * twips and device units. The installing call hands over lambdas that run later, when a hook is
 * used. The message hook builds its box with the function callers can also use directly, which
 * reads the captions from one shared record, so captions must be set before a box is built to
 * appear in it.
 */
#include "Grafica.h"

#include "Avvisi.h"
#include "InvioSuiPulsanti.h"
#include "TastiTenuti.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPaintDevice>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

PulsantiSistema& didascalieSistema()
{
    static PulsantiSistema didascalie;
    return didascalie;
}

// A caption with its first letter as the Alt key, as the toolkit's own Yes and No have.
QString conTasto(const QString& didascalia)
{
    QString t = didascalia;
    // An ampersand already in the caption is doubled so that it shows as itself: "A&B" becomes
    // "&A&&B".
    return u'&' + t.replace(u'&', QStringLiteral("&&"));
}

}  // namespace

void ImpostoPulsantiSistema(const PulsantiSistema& didascalie)
{
    didascalieSistema() = didascalie;
}

std::unique_ptr<QMessageBox> CreoMessaggioSistema(const QString& testo, const QString& titolo, int stile)
{
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    // Bits 4 to 7 of the style pick the icon, the low four the buttons: 36 is 32 + 4, a question
    // with Yes and No.
    switch (stile & 0xF0) {
    case 16: icona = QMessageBox::Critical; break;
    case 32: icona = QMessageBox::Question; break;
    case 48: icona = QMessageBox::Warning; break;
    case 64: icona = QMessageBox::Information; break;
    }
    const bool siNo = (stile & 15) == 4;
    auto box = std::make_unique<QMessageBox>(icona, titolo, testo,
                                             siNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box->setDefaultButton(siNo ? QMessageBox::Yes : QMessageBox::Ok);
    const PulsantiSistema& d = didascalieSistema();
    auto metto = [&](QMessageBox::StandardButton quale, const QString& didascalia) {
        // The box returns null for a button it was not given, so every caption can be offered to
        // either set.
        if (QAbstractButton* b = box->button(quale); b && !didascalia.isEmpty())
            b->setText(didascalia);
    };
    metto(QMessageBox::Ok, d.ok);
    // Tested before conTasto, which would turn an empty caption into a lone ampersand.
    if (!d.si.isEmpty())
        metto(QMessageBox::Yes, conTasto(d.si));
    if (!d.no.isEmpty())
        metto(QMessageBox::No, conTasto(d.no));
    return box;
}

void InstalloEffettiGrafici()
{
    InstalloInvioSuiPulsanti();
    // Installed after the Enter rule, so that it sees the keys first.
    InstalloTastiTenuti();
    ImpostoBeep([] { QApplication::beep(); });
    ImpostoMessaggioSistema([](const QString& testo, const QString& titolo, int stile) {
        // Without a screen nobody can read or answer the box: the message
        // goes to standard error and counts as answered by its first button.
        const QString schermo = QGuiApplication::platformName();
        if (schermo == u"offscreen" || schermo == u"minimal") {
            std::fprintf(stderr, "%s: %s\n", qPrintable(titolo), qPrintable(testo));
            return PrimoPulsante(stile);
        }
        const auto box = CreoMessaggioSistema(testo, titolo, stile);
        const int scelta = box->exec();
        const bool siNo = (stile & 15) == 4;
        // 6 is Yes, 7 any other end of a Yes/No box, 1 the OK box.
        return siNo ? (scelta == QMessageBox::Yes ? 6 : 7) : 1;
    });
    // Qt stacks override cursors, so each call with true needs its own with false.
    ImpostoClessidra([](bool mostra) {
        if (mostra)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    });
}

int TwipsPixel(double twips, double dpi)
{
    // At 96 dpi, 1440 twips give 96 pixels and 20 give 1.33, rounded to 1.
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
