#pragma once
// The tank gauge of the settings pages, on line and off line: the scale of
// the bar that carries the level markers (positions in twips, a larger Top
// being a lower level), the five levels recomputed from the empty and the
// full tank, the order the levels must keep, and the bounds of a dragged
// marker.
#include <QString>

#include <array>
#include <optional>

// The bar `BarraS`: its top and bottom ends, in twips.
struct BarraSerbatoio {
    int Y1 = 2040;
    int Y2 = 4005;
};
// Height of a level marker, in twips.
constexpr int AltezzaMarcatore = 225;

// The Top of a marker showing `livello` (0 to 255), computed in single
// precision step by step as the gauge always did.
double PosizioneLivello(float livello, BarraSerbatoio barra = {});
// The level shown by a marker whose Top is `posizione`.
double LivelloDaPosizione(int posizione, BarraSerbatoio barra = {});

// Boxes of the tank page: 0 empty, 1 full, 2 reserve, 3 to 5 levels 1 to 3,
// 6 extra-full. Markers 0 to 4 belong to boxes 2 to 6.
constexpr int NumeroLivelli = 7;
using ValoriSerbatoio = std::array<double, NumeroLivelli>;

// The five levels that follow from the empty and the full tank: each box's
// text and the level its marker moves to.
struct LivelliDerivati {
    std::array<QString, 5> Testi;   // boxes 2 to 6
    std::array<float, 5> Livelli;   // markers 0 to 4
};
LivelliDerivati CalcoloLivelli(double vuoto, double pieno);

// Box i (2 to 6) may hold `valore` between its neighbours: reserve between
// empty and level 1, each level between the ones beside it, extra-full
// between full and `limiteSup` (the extra-full record's upper bound).
bool LivelloInOrdine(int box, double valore, const ValoriSerbatoio& valori, double limiteSup);

// The box that breaks the page's order, or none: the empty level not below
// `limiteInf`, the extra-full not above `limiteSup`, then each of boxes 1 to 5
// between its neighbours.
std::optional<int> CtrlSerbatoio(const ValoriSerbatoio& valori, double limiteInf, double limiteSup);

// The new Top of marker k dragged by `y` twips from `top`: it stops at the
// markers beside it, the reserve at the empty position `pe`, level 3 and the
// extra-full at the full position `pf`, the extra-full at the bar's top.
double TrascinoMarcatore(int k, double top, double y, const std::array<double, 5>& tops, double pe, double pf,
                         BarraSerbatoio barra = {});
