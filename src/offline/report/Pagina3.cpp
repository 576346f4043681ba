/*
 * Prints full load, pump and over-rev in three sections, drawing a Griglia where the snapshot asks
 * for a map in place of two thresholds. Full load is chosen twice, by PCConf and then by PCFunz,
 * with y1 carrying the height used by the first choice to the second.
 */
#include "PagineReport.h"

namespace {

// A grid as a table of 330-twip rows and 1000-twip columns, header row
// included, texts 50 twips inside their cells.
void Griglia(FoglioReport& f, const GrigliaReport& g, double xl, double yt)
{
    const double basso = yt + 330.0 * g.Righe;
    f.Linea(xl, yt, xl + 2000, yt);
    f.Linea(xl + 2000, yt, xl + 2000, basso);
    f.Linea(xl + 2000, basso, xl, basso);
    f.Linea(xl, basso, xl, yt);
    for (int j = 1; j < g.Righe; ++j)
        f.Linea(xl, yt + 330.0 * j, xl + 2000, yt + 330.0 * j);
    // Frame and divider are drawn for two columns, so g.Colonne must be 2 for the texts to fit
    // them.
    f.Linea(xl + 1000, yt, xl + 1000, basso);
    for (int i = 0; i < g.Colonne; ++i)
        for (int j = 0; j < g.Righe; ++j)
            f.Stampo(xl + 1000.0 * i + 50, yt + 330.0 * j + 50, g.Cella(j, i));
}

}  // namespace

EsitoPagina Pagina3(const DatiReport& d, platform::Stampante& s, int maxPag)
{
    FoglioReport f(s, d.Lingua);
    const auto titolo = [&](int numero, double y) { f.Titolo(FoglioReport::Maiuscolo(f.Didascalia(numero).trimmed()), y); };
    const auto riga = [&](int numero, const QString& valore, double y) { f.RigaValore(100, y, f.Didascalia(numero), valore); };
    const QString secondi = QStringLiteral("   ") + f.Didascalia(417);

    titolo(583, 170);
    riga(391, d.PCConf.Testo, 500);
    riga(392, d.PCFunz.Testo, 830);
    // Two threshold rows end at 1490, so the second block starts at 1820; a grid from 1160 moves
    // it to 4460, which leaves room for (4460 - 1160) / 330 = 10 rows, header included.
    double y1 = 1820;
    if (d.PCConf.Indice == 0) {
        riga(393, d.ValPC[2], 1160);
        riga(394, d.ValPC[3], 1490);
    } else {
        Griglia(f, d.GiriTPS, 1000, 1160);
        y1 = 4460;
    }
    if (d.PCFunz.Indice == 0) {
        riga(396, d.ValPC[4], y1);
        riga(397, d.ValPC[5], y1 + 330);
    } else {
        Griglia(f, d.GiriSTEP, 1000, y1);
    }
    f.Separatore(7760);

    titolo(584, 8140);
    riga(410, d.ValPmp[0], 8470);
    riga(411, d.ValPmp[1] + secondi, 8800);
    riga(412, d.ValPmp[2] + secondi, 9130);
    riga(413, d.TipoPomp.Testo, 9460);
    // The pump grid starts where its caption ends.
    const QString passi = f.Didascalia(414);
    f.Stampo(100, 9790, passi);
    // From 9790 to the separator at 12100 there is room for seven rows of 330.
    Griglia(f, d.Pomp, 100 + f.Larghezza(passi, false), 9790);
    f.Separatore(12100);

    titolo(585, 12480);
    riga(422, d.ValFG[0], 12810);
    riga(423, d.ValFG[1], 13140);
    f.Separatore(13470);

    f.Piede(maxPag);
    return f.Chiudo();
}
