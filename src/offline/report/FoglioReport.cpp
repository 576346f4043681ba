/*
 * Places report items on a printer page in absolute coordinates, measuring texts to centre them or
 * to join a caption to its value. The item methods end in Stampo, Linea or LineaA, which share one
 * flag: the first failed call clears it and later items are skipped. Chiudo then ends the page and
 * reports how it went. The flag is never set again, so each page needs its own object.
 */
#include "FoglioReport.h"

#include "TolgoAcapo.h"

#include <Numeri.h>
#include <Testi.h>
#include <TestoByte.h>

namespace {

// Measuring and printing both pass through here, so a computed width matches the text that is
// printed.
QString stampabile(const QString& testo)
{
    QString r = testo;
    for (QChar& c : r)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return r;
}

}  // namespace

FoglioReport::FoglioReport(platform::Stampante& stampante, int lingua) : stampante_(stampante), lingua_(lingua)
{
}

QString FoglioReport::Grezzo(int numero) const
{
    // Each language has a block of 1000 strings: number 322 in language 3 is 2322.
    return TestoLingua(numero + 1000 * (lingua_ - 1));
}

QString FoglioReport::Didascalia(int numero) const
{
    return TolgoAcapo(Grezzo(numero));
}

QString FoglioReport::Maiuscolo(const QString& testo)
{
    return platform::MaiuscoloByte(testo);
}

double FoglioReport::Larghezza(const QString& testo, bool grassetto) const
{
    // The weight affects the width, so it is switched for the measurement and then put back,
    // leaving the printer as the caller had it.
    const bool prima = stampante_.FontBold;
    stampante_.FontBold = grassetto;
    const double l = stampante_.TextWidth(stampabile(testo));
    stampante_.FontBold = prima;
    return l;
}

double FoglioReport::Altezza(const QString& testo) const
{
    return stampante_.TextHeight(stampabile(testo));
}

void FoglioReport::Stampo(double x, double y, const QString& testo, bool grassetto)
{
    if (!integro_)
        return;
    stampante_.FontBold = grassetto;
    stampante_.CurrentX = x;
    stampante_.CurrentY = y;
    integro_ = stampante_.Print(stampabile(testo));
    // Bold is switched off even after a failed print, so it does not leak into the next item.
    stampante_.FontBold = false;
}

void FoglioReport::Titolo(const QString& testo, double y)
{
    // With a page 12000 wide and a bold width of 2000, X is 6000 - 1000 - 200 = 4800.
    Stampo(W() / 2.0 - Larghezza(testo, true) / 2.0 - 200, y, testo, true);
}

void FoglioReport::RigaValore(double x, double y, const QString& didascalia, const QString& valore)
{
    Stampo(x, y, didascalia + valore);
}

void FoglioReport::EtichettaValore(double x, double y, const QString& didascalia, const QString& valore)
{
    Stampo(x, y, didascalia);
    Stampo(x + Larghezza(didascalia, false), y, valore, true);
}

double FoglioReport::Gruppo(double x, double y, const QString& didascalia)
{
    const QString testo = QStringLiteral("  ") + didascalia.trimmed();
    Stampo(x, y, testo, true);
    return double(platform::ArrotondoPari(x + Larghezza(testo, true)));
}

void FoglioReport::Separatore(double y)
{
    Linea(100, y, 11800, y);
}

void FoglioReport::Linea(double x1, double y1, double x2, double y2)
{
    if (integro_)
        integro_ = stampante_.Line(x1, y1, x2, y2);
}

void FoglioReport::LineaA(double x2, double y2)
{
    if (integro_)
        integro_ = stampante_.Line(x2, y2);
}

void FoglioReport::Piede(int maxPag)
{
    const QString testo = QStringLiteral("Pag. %1 di %2").arg(stampante_.Page()).arg(maxPag);
    Stampo(W() / 2.0 - Larghezza(testo, false) / 2.0 - 200, 15500, testo);
}

EsitoPagina FoglioReport::Chiudo()
{
    stampante_.FontBold = false;
    // The break is tried even after an earlier error, and its own failure takes precedence:
    // Fermata is returned whether or not the items were printed.
    if (!stampante_.NewPage())
        return EsitoPagina::Fermata;
    return integro_ ? EsitoPagina::Completa : EsitoPagina::Interrotta;
}
