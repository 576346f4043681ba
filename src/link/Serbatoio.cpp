/*
 * Maps tank levels 0 to 255 onto marker positions and back, derives the intermediate levels from
 * an empty and a full value, and keeps levels and dragged markers in order. Positions run against
 * levels, so a higher level gives a smaller Top. Nothing is kept between calls: the caller passes
 * in the bar, the values and the marker positions.
 */
#include "Serbatoio.h"

#include <Numeri.h>
#include <TabelleParametri.h>

#include <cmath>

namespace {

float scala(BarraSerbatoio b)
{
    // The marker's height is taken off the travel: the default bar leaves 1740 twips, so level 0
    // sits at Top 3780 and level 255 at 2040.
    const auto s = platform::ArrotondoPari(double(b.Y2 - b.Y1 - AltezzaMarcatore));
    return float(double(s) / 255.0);
}

// A text's value, as a box shows it.
double valoreTesto(const QString& testo)
{
    return platform::Val(testo);
}

}  // namespace

double PosizioneLivello(float livello, BarraSerbatoio barra)
{
    const float passo = scala(barra);
    const float prodotto = passo * livello;
    return double(float(double(barra.Y2 - AltezzaMarcatore) - double(prodotto)));
}

double LivelloDaPosizione(int posizione, BarraSerbatoio barra)
{
    const auto s = platform::ArrotondoPari(double(barra.Y2 - barra.Y1 - AltezzaMarcatore));
    return double(barra.Y2 - AltezzaMarcatore - posizione) * 255.0 / double(s);
}

LivelliDerivati CalcoloLivelli(double vuoto, double pieno)
{
    LivelliDerivati r;
    const double d = pieno - vuoto;
    const float riserva = float(vuoto + 0.05 * d);
    float extra = float(pieno + 0.06 * d);
    if (extra > 255)
        extra = 255;
    r.Livelli[0] = riserva;
    r.Testi[0] = TestoValore(riserva);
    r.Livelli[4] = extra;
    r.Testi[4] = TestoValore(extra);
    // Each level builds on the rounded text of the one below.
    const double d2 = pieno - valoreTesto(r.Testi[0]);
    for (int i = 1; i <= 3; ++i) {
        // With 0 and 200, reserve is 10 and d2 190: level 1 is 57.5 with text 58, so level 2
        // starts from 58 and gives 105.5.
        const float livello = float(valoreTesto(r.Testi[size_t(i - 1)]) + 0.25 * d2);
        r.Livelli[size_t(i)] = livello;
        r.Testi[size_t(i)] = TestoValore(livello);
    }
    return r;
}

bool LivelloInOrdine(int box, double valore, const ValoriSerbatoio& v, double limiteSup)
{
    switch (box) {
    case 2: return valore >= v[0] && valore <= v[3];
    case 3: return valore >= v[2] && valore <= v[4];
    case 4: return valore >= v[3] && valore <= v[5];
    case 5: return valore >= v[4] && valore <= v[6];
    case 6: return valore >= v[1] && valore <= limiteSup;
    default: return true;
    }
}

std::optional<int> CtrlSerbatoio(const ValoriSerbatoio& v, double limiteInf, double limiteSup)
{
    if (v[0] < limiteInf)
        return 0;
    if (v[6] > limiteSup)
        return 6;
    // Entry i - 1 holds the lower and upper neighbour of box i; the lowest-numbered box out of
    // order is returned.
    const std::array<std::pair<int, int>, 5> vicini{{{5, 6}, {0, 3}, {2, 4}, {3, 5}, {4, 6}}};
    for (int i = 1; i <= 5; ++i) {
        const auto [sotto, sopra] = vicini[size_t(i - 1)];
        if (v[size_t(i)] < v[size_t(sotto)] || v[size_t(i)] > v[size_t(sopra)])
            return i;
    }
    return std::nullopt;
}

double TrascinoMarcatore(int k, double top, double y, const std::array<double, 5>& tops, double pe, double pf,
                         BarraSerbatoio barra)
{
    const double n = double(float(top + y));
    switch (k) {
    case 0:
        return n > pe ? pe : n < tops[1] ? tops[1] : n;
    case 1:
    case 2:
        return n > tops[size_t(k - 1)] ? tops[size_t(k - 1)] : n < tops[size_t(k + 1)] ? tops[size_t(k + 1)] : n;
    case 3:
        return n > tops[2] ? tops[2] : n < pf ? pf : n;
    case 4:
        // A smaller Top is a higher level, so pf bounds the extra-full marker from below.
        return n < barra.Y1 ? barra.Y1 : n > pf ? pf : n;
    default:
        return top;
    }
}
