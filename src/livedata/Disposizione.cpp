/*
 * Scales a table of window fractions to whole twips, then picks a panel's place and its size from
 * separate entries of that table.
 */
#include "Disposizione.h"

#include <Numeri.h>

TabellaPosizioni CalcoloPosizioni(double larghezza, double altezza)
{
    // Fractions of the window: left, top, width, height of each entry.
    static constexpr double Frazioni[16] = {
        0.174, 0.016, 0.817, 0.932,   //
        0.174, 0.482, 0.817, 0.4656,  //
        0.58,  0.016, 0.408, 0.4656,  //
        0.58,  0.482, 0.408, 0.4656,
    };
    TabellaPosizioni t{};
    for (int i = 0; i < 16; ++i) {
        const double misura = (i % 2 == 0) ? larghezza : altezza;
        // Even positions are lefts and widths, odd ones tops and heights: in a window 10000 wide,
        // 0.174 becomes 1740.
        t[size_t(i)] = int(platform::ArrotondoPari(Frazioni[i] * misura));
    }
    return t;
}

QRect PosizionePannello(const TabellaPosizioni& tabella, int mostrati, int ordine, int grafico)
{
    if (mostrati < 1 || mostrati > 4)
        return {};
    const int posto = mostrati < 3 ? ordine : grafico;
    const int misura = mostrati - 1;
    if (posto < 0 || posto > 3)
        return {};
    // Two charts, second shown: place from t[4] and t[5], size from t[6] and t[7].
    return QRect(tabella[size_t(4 * posto)], tabella[size_t(4 * posto + 1)], tabella[size_t(4 * misura + 2)],
                 tabella[size_t(4 * misura + 3)]);
}
