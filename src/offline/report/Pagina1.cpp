/*
 * Prints the report's first sheet: the vehicle card, then the first acquisition, manual
 * calibration and identification blocks, parted by separators. Everything comes from the snapshot
 * and is placed at fixed coordinates through a FoglioReport made for this page alone. Rows are
 * mostly 330 apart, and values depending on a caption's width get their X by measuring it. The
 * footer and the page break come last, and the break's outcome is returned.
 */
#include "PagineReport.h"

#include <Numeri.h>

EsitoPagina Pagina1(const DatiReport& d, platform::Stampante& s, int maxPag)
{
    FoglioReport f(s, d.Lingua);
    const double destra = f.W() / 2.0;

    // The card's title keeps its blanks and is centred with them.
    f.Titolo(f.Didascalia(322), 170);
    f.EtichettaValore(100, 500, f.Didascalia(302), d.InfScheda[0]);
    f.EtichettaValore(destra, 500, f.Didascalia(303), d.InfScheda[1]);
    f.RigaValore(100, 800, f.Didascalia(304), d.InfScheda[2]);
    f.RigaValore(destra, 800, f.Didascalia(305), d.InfScheda[3]);
    f.RigaValore(100, 1130, f.Didascalia(306), d.InfScheda[4]);
    f.RigaValore(destra, 1130, f.Didascalia(307), d.InfScheda[5]);
    f.RigaValore(100, 1460, f.Didascalia(308), d.InfScheda[6]);
    // The plate is entry 8 but sits beside the mixer; the notes, entry 7, take the full row below.
    // The order on paper is not the order of the array.
    f.EtichettaValore(destra, 1460, f.Didascalia(329), d.InfScheda[8]);
    f.RigaValore(100, 1790, f.Didascalia(309), d.InfScheda[7]);
    f.Separatore(2120);

    // Group value lines: trimmed caption, " : " and the label.
    const auto voce = [&](double x, double y, int numero, const QString& valore) {
        // Trimming gives each caption the same " : " ending, whatever blanks the table holds.
        f.RigaValore(x, y, f.Didascalia(numero).trimmed() + QStringLiteral(" : "), valore);
    };
    f.Titolo(FoglioReport::Maiuscolo(f.Didascalia(590)), 2500);
    // X where the group caption ends; the group's value lines all start there, the first on the
    // caption's own row. It is measured again for each group.
    double x1 = f.Gruppo(100, 2830, f.Didascalia(241));
    voce(x1, 2830, 242, d.SolaLettura.TPSTar[0]);
    voce(x1, 3160, 243, d.SolaLettura.TPSTar[1]);
    voce(x1, 3490, 244, d.SolaLettura.TPSTar[2]);
    x1 = f.Gruppo(destra, 2830, f.Didascalia(245));
    voce(x1, 2830, 246, d.SolaLettura.GiriTar);
    x1 = f.Gruppo(100, 4150, FoglioReport::Maiuscolo(f.Didascalia(247)));
    voce(x1, 4150, 248, d.SolaLettura.LambdaTar[0]);
    voce(x1, 4480, 249, d.SolaLettura.LambdaTar[1]);
    voce(x1, 4810, 250, d.SolaLettura.LambdaTar[2]);
    voce(x1, 5140, 251, d.SolaLettura.LambdaTar[3]);
    x1 = f.Gruppo(destra, 4150, FoglioReport::Maiuscolo(f.Didascalia(252)));
    voce(x1, 4150, 253, d.SolaLettura.MotorinoTar);
    f.Separatore(5470);

    f.Titolo(FoglioReport::Maiuscolo(f.Didascalia(591).trimmed()), 5850);
    double y = 6180;
    // Rows run from 6180 to 7500 with captions 288 to 292. The next step, 7830, is the fixed row
    // of caption 293, which joins TPS kind and direction.
    for (int i = 0; i < 5; ++i, y += 330)
        voce(100, y, 288 + i, d.SolaLettura.DatiTar[i]);
    voce(100, 7830, 293, d.SolaLettura.DatiTar[5] + QStringLiteral(" ") + d.SolaLettura.DatiTar[6]);
    f.Separatore(8160);

    f.Titolo(FoglioReport::Maiuscolo(f.Didascalia(592).trimmed()), 8540);
    // These captions print as the table holds them.
    const int identificazione[] = {617, 618, 619, 610, 616};
    // Five rows from 8870 end at 10190, leaving 10520 free for the identifier code below.
    y = 8870;
    for (int i = 0; i < 5; ++i, y += 330)
        f.RigaValore(100, y, f.Grezzo(identificazione[i]), d.SolaLettura.InfCentra[i]);
    const QString codice = f.Grezzo(611).trimmed();
    f.Stampo(100, 10520, codice);
    // Kind 0 prints a fixed word; the others print the five parts joined by dots, as in
    // A.B.CDE.FG.H.
    const QString parti = d.TipoCentr == 0 ? QStringLiteral("AFTM") : QStringList(d.SolaLettura.DatiCentr.begin(), d.SolaLettura.DatiCentr.end()).join(u'.');
    f.Stampo(double(platform::ArrotondoPari(100 + f.Larghezza(codice, false))), 10520, parti);
    f.Separatore(10850);

    // The footer reads the printer's page count, so it must be printed before the break that
    // starts a new page.
    f.Piede(maxPag);
    return f.Chiudo();
}
