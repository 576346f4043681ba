/*
 * Prints five sections down the page and two more for the RZT or OEM edition, all through riga,
 * which pairs a numbered caption with a value. The positions are fixed, so adding a row means
 * moving everything below it.
 */
#include "PagineReport.h"

EsitoPagina Pagina5(const DatiReport& d, platform::Stampante& s, int maxPag)
{
    FoglioReport f(s, d.Lingua);
    const auto titolo = [&](int numero, double y) { f.Titolo(FoglioReport::Maiuscolo(f.Didascalia(numero).trimmed()), y); };
    const auto riga = [&](int numero, const QString& valore, double y) { f.RigaValore(100, y, f.Didascalia(numero), valore); };
    // The unit is itself a numbered caption, set three spaces after the value.
    const auto tempo = [&](int numero, const QString& valore, int unita, double y) {
        riga(numero, valore + QStringLiteral("   ") + f.Didascalia(unita), y);
    };

    titolo(655, 170);
    riga(424, d.ValCom[0], 500);
    riga(425, d.ValCom[1], 830);
    tempo(426, d.ValCom[2], 429, 1160);
    tempo(427, d.ValCom[3], 430, 1490);
    tempo(428, d.ValCom[4], 430, 1820);
    f.Separatore(2150);

    titolo(656, 2530);
    riga(431, d.TipoTPS.Testo, 2860);
    riga(432, d.Adatta.Testo, 3190);
    f.Separatore(3520);

    titolo(657, 3900);
    riga(437, d.ConfR.Testo, 4230);
    riga(438, d.ValEMU[1], 4560);
    f.Separatore(4890);

    // From empty to full, then from extra-full down to the reserve.
    titolo(658, 5270);
    // Captions run on from 439 while this table picks the value: the third row, i = 2, prints
    // caption 441 with ValSerb[6] at Y 6260.
    const int livelli[] = {0, 1, 6, 5, 4, 3, 2};
    for (int i = 0; i < 7; ++i)
        riga(439 + i, d.ValSerb[livelli[i]], 5600 + 330 * i);
    f.Separatore(7910);

    titolo(659, 8290);
    riga(680, d.FattGiri.Testo, 8620);
    f.Separatore(8950);

    if (d.VersioneRZT || d.VersioneOEM) {
        titolo(660, 9330);
        riga(646, d.ValRCO, 9660);
        f.Separatore(9990);
        titolo(589, 10370);
        riga(650, d.ValInibiz[0], 10700);
        riga(651, d.ValInibiz[1], 11030);
        f.Separatore(11360);
    }
    f.Piede(maxPag);
    return f.Chiudo();
}
