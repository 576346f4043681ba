/*
 * Computes the next window start, refusing results that do not fit before converting them.
 */
#include "Scorrimento.h"

#include <Numeri.h>

#include <cmath>
#include <limits>

int CalcoloScorrimento(double posizione, double inizio, double fine, int divisioni, std::int32_t& nuovoInizio)
{
    if (divisioni == 0)
        return -1;
    const double ampiezza = fine - inizio;
    const double q = ampiezza / divisioni;
    // Checked first, since rounding to an integer needs a finite value within its range.
    if (!std::isfinite(q) || std::fabs(q) > 1e15)
        return -1;
    const double passo = double(platform::ArrotondoPari(q));
    if (passo == 0)
        return -1;
    // For a window 0 to 60 in 6 steps and position 60: 10 * 7 - 60 = 10.
    const double grezzo = passo * (std::floor(posizione / passo) + 1) - ampiezza;
    if (!std::isfinite(grezzo) || std::fabs(grezzo) > 1e15)
        return -1;
    const double valore = double(platform::ArrotondoPari(grezzo));
    if (valore < std::numeric_limits<std::int32_t>::min() || valore > std::numeric_limits<std::int32_t>::max())
        return -1;
    nuovoInizio = std::int32_t(valore);
    return 0;
}
