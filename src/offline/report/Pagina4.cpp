/*
 * Prints the self-adaptivity choice and, for the RZT edition, three blocks of values under it,
 * each closed by a separator.
 */
#include "PagineReport.h"

EsitoPagina Pagina4(const DatiReport& d, platform::Stampante& s, int maxPag)
{
    FoglioReport f(s, d.Lingua);
    const auto titolo = [&](int numero, double y) { f.Titolo(FoglioReport::Maiuscolo(f.Didascalia(numero).trimmed()), y); };
    const auto riga = [&](int numero, const QString& valore, double y) { f.RigaValore(100, y, f.Didascalia(numero), valore); };

    titolo(588, 170);
    riga(633, d.TipoAA.Testo, 500);
    if (d.VersioneRZT) {
        // ValAuto is read from index 1, in step with the captions: i = 1 prints caption 634 at Y
        // 830, i = 10 caption 643 at 3800.
        for (int i = 1; i <= 10; ++i)
            riga(633 + i, d.ValAuto[i], 500 + 330 * i);
        f.Separatore(4130);
        titolo(586, 4510);
        for (int i = 0; i < 3; ++i)
            riga(621 + i, d.ValFreq[i], 4840 + 330 * i);
        f.Separatore(5830);
        titolo(587, 6210);
        for (int i = 0; i < 3; ++i)
            riga(625 + i, d.ValStechio[i], 6540 + 330 * i);
        f.Separatore(7530);
    }
    f.Piede(maxPag);
    return f.Chiudo();
}
