/*
 * Pads value texts to one common width, numbers right-aligned and defaults left-aligned.
 */
#include "TabelleParametri.h"

#include <Numeri.h>

QString TestoValore(double valore)
{
    return platform::AllineoDestra(platform::FormatoZero(valore), LunghezzaValore);
}

QString TestoDefault(const QString& testo)
{
    return platform::AllineoSinistra(testo, LunghezzaValore);
}
