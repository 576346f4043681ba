/*
 * Walks the sample ring from the newest slot backwards and takes each channel's lowest and highest
 * value, separately for both unit modes. The new ranges are then compared with the axes of the
 * first channels, and an axis is recomputed only where its range leaves it.
 */
#include "RicalcoloScale.h"

#include "NumeroVivo.h"

#include <DatiVivi.h>

#include <array>

void RicalcoloScale(DatiVivi& dati, std::int32_t inizioFinestra)
{
    if (dati.IndiceAnello < 0)
        return;
    const DescrCanale& tempo = dati.Canali[16];
    // Added in 64 bits, so a large window start cannot overflow the sum.
    const qint64 limite = qint64(tempo.InizioScala[size_t(dati.UnitaCentralina)]) + inizioFinestra;

    // Per channel and unit mode: no value seen yet in the window.
    std::array<std::array<bool, 2>, NumValori> visto{};
    int slot = dati.IndiceAnello;
    for (int letti = 0; letti < DimAnello; ++letti) {
        const CampioneDati& c = dati.AnelloCampioni[size_t(slot)];
        // Samples get older along the walk, so the first one before the limit ends it; so does a
        // slot numbered 0.
        if (c.NumCampione == 0 || c.NumCampione < limite)
            break;
        for (int k = 0; k < NumValori; ++k) {
            DescrCanale& canale = dati.Canali[size_t(k)];
            for (int m = 0; m < 2; ++m) {
                double v = 0;
                const QString& testo = m == 0 ? c.ValoreFisico[size_t(k)] : c.ValoreUC[size_t(k)];
                if (!NumeroVivo(testo, &v))
                    continue;
                // The first readable value replaces the old range: 12, 9, 15 give 12 to 12, 9 to
                // 12, then 9 to 15. A channel without a readable value keeps its previous range.
                if (!visto[size_t(k)][size_t(m)]) {
                    canale.ValoreMin[size_t(m)] = v;
                    canale.ValoreMax[size_t(m)] = v;
                    visto[size_t(k)][size_t(m)] = true;
                } else if (v < canale.ValoreMin[size_t(m)]) {
                    canale.ValoreMin[size_t(m)] = v;
                } else if (v > canale.ValoreMax[size_t(m)]) {
                    canale.ValoreMax[size_t(m)] = v;
                }
            }
        }
        slot = slot == 0 ? DimAnello - 1 : slot - 1;
    }

    for (int k = 0; k <= 4; ++k) {
        DescrCanale& canale = dati.Canali[size_t(k)];
        for (int m : {1, 0}) {
            const size_t u = size_t(m);
            if (canale.ValoreMin[u] < canale.InizioScala[u] || canale.ValoreMax[u] > canale.FineScala[u])
                CalcoloScala(canale.ValoreMin[u], canale.ValoreMax[u], canale.Margine[u], canale.Divisioni[u],
                             canale.InizioScala[u], canale.FineScala[u]);
        }
    }
}
