/*
 * Turns a run of good and bad frames into indicator colours, using a state and a counter that the
 * caller keeps between calls; an empty result means the colours stay.
 */
#include "Spie.h"

std::optional<std::pair<ColoreSpia, ColoreSpia>> CalcoloSpie(int modo, int& statoSpie, int& conteggioSpie)
{
    using C = std::pair<ColoreSpia, ColoreSpia>;
    const C bianche{ColoreSpia::Bianco, ColoreSpia::Bianco};
    const C verde{ColoreSpia::Verde, ColoreSpia::Bianco};
    const C rossa{ColoreSpia::Bianco, ColoreSpia::Rosso};
    auto cambio = [&](const C& colori, int stato) {
        statoSpie = stato;
        conteggioSpie = 0;
        return std::optional<C>(colori);
    };
    switch (modo) {
    case SpiaAzzero:
        return cambio(bianche, -1);
    case SpiaBuona:
        if (statoSpie == -1)
            return cambio(verde, 0);
        if (conteggioSpie < 2) {
            ++conteggioSpie;
            return std::nullopt;
        }
        return statoSpie == 2 ? cambio(verde, 0) : cambio(bianche, 2);
    case SpiaCattiva:
        if (statoSpie == 2 && conteggioSpie < 2) {
            ++conteggioSpie;
            return std::nullopt;
        }
        // Red shares state 0 with green, so two good frames are then only counted and the third
        // turns both indicators white.
        return cambio(rossa, 0);
    default:
        return std::nullopt;
    }
}
