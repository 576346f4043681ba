/*
 * Prints the page for lambda control, cut-off and idle at fixed twip positions, taking captions by
 * number and values from the snapshot. The lambda part has three layouts, and y0 passes the height
 * each one takes on to the three rows they share. MappaSoglie draws on the same sheet object,
 * which the footer and Chiudo close last.
 */
#include "PagineReport.h"

namespace {

// The lambda threshold map: four engine-speed columns of 1000 twips from
// X 2000, four TPS rows of 660 twips from Y 1160, the highest TPS on top;
// each cell shows its lean threshold over its rich one.
void MappaSoglie(FoglioReport& f, const DatiReport& d)
{
    // LineaA gives just an end point, so each side starts where the one before stopped and the
    // order matters.
    f.Linea(2000, 1160, 6000, 1160);
    f.LineaA(6000, 3800);
    f.LineaA(2000, 3800);
    f.LineaA(2000, 1160);
    for (const double y : {1820, 2480, 3140})
        f.Linea(2000, y, 6000, y);
    for (const double x : {3000, 4000, 5000})
        f.Linea(x, 1160, x, 3800);

    const QString tps = f.Didascalia(241).trimmed();
    f.Stampo(2000 - f.Larghezza(tps, true) / 2.0, 830, tps, true);
    f.Stampo(6100, 3900, f.Didascalia(245).trimmed(), true);

    // Five labels mark the edges of four rows: k = 4 lands on the top edge at Y 1160, k = 0 on the
    // bottom one at 3800, where no row follows.
    for (int k = 4; k >= 0; --k) {
        const double yl = 1160 + 660 * (4 - k);
        const QString& etichetta = d.LabTPS[k];
        f.Stampo(1900 - f.Larghezza(etichetta, false), yl - f.Altezza(etichetta) / 2.0, etichetta);
        if (k == 0)
            break;
        // Values lie column by column: the top row has r = 3, so its second column reads index 4 *
        // 1 + 3 = 7.
        const int r = k - 1;
        f.Stampo(100, yl + 110, f.Didascalia(594));
        for (int i = 0; i < 4; ++i)
            f.Stampo(2050 + 1000 * i, yl + 110, d.TLamInf[4 * i + r]);
        f.Stampo(100, yl + 440, f.Didascalia(593));
        for (int i = 0; i < 4; ++i)
            f.Stampo(2050 + 1000 * i, yl + 440, d.TLamSup[4 * i + r]);
    }
    for (int i = 0; i <= 4; ++i) {
        const QString& etichetta = d.LabRPM[i];
        f.Stampo(2000 + 1000 * i - f.Larghezza(etichetta, false) / 2.0, 4130, etichetta);
    }
}

}  // namespace

EsitoPagina Pagina2(const DatiReport& d, platform::Stampante& s, int maxPag)
{
    FoglioReport f(s, d.Lingua);
    const auto titolo = [&](int numero, double y) { f.Titolo(FoglioReport::Maiuscolo(f.Didascalia(numero).trimmed()), y); };
    const auto riga = [&](int numero, const QString& valore, double y) { f.RigaValore(100, y, f.Didascalia(numero), valore); };

    titolo(580, 170);
    // Each layout leaves y0 below its own last line: two rows end at 830, three at 1160, and the
    // map's speed labels stand at 4130.
    double y0 = 1160;
    if (d.TipoCentr == 0) {
        riga(372, d.ValLam[0], 500);
        riga(373, d.ValLam[1], 830);
    } else if (d.ScelgoMAP.Indice != 1) {
        riga(602, d.ScelgoMAP.Testo, 500);
        riga(372, d.ValLam[0], 830);
        riga(373, d.ValLam[1], 1160);
        y0 = 1490;
    } else {
        riga(602, d.ScelgoMAP.Testo, 500);
        MappaSoglie(f, d);
        y0 = 4500;
    }
    riga(374, d.ValLam[2], y0);
    riga(375, d.ValLam[3], y0 + 330);
    riga(448, d.ValLam[4], y0 + 660);
    f.Separatore(5490);

    titolo(581, 5870);
    riga(376, d.StepCut.Testo, 6200);
    for (int i = 1; i <= 5; ++i)
        riga(376 + i, d.ValCut[i], 6200 + 330 * i);
    f.Separatore(8180);

    titolo(582, 8560);
    for (int i = 0; i < 5; ++i)
        riga(386 + i, d.ValMin[i], 8890 + 330 * i);
    f.Separatore(10540);

    f.Piede(maxPag);
    return f.Chiudo();
}
