/*
 * Couples two boxes in one direction: the value left in the first overwrites one limit in the
 * second's record, so mutual bounds need two calls.
 */
#include "Legami.h"

#include "CampoValore.h"

#include <TabelleParametri.h>

#include <QPointer>

void LegoLimite(CampoValore* da, CampoValore* partner, QualeLimite quale, double scarto)
{
    QPointer<CampoValore> p(partner);
    QObject::connect(da, &CampoValore::Uscita, partner, [p, quale, scarto](double v) {
        if (!p || !p->Record())
            return;
        (quale == QualeLimite::Inf ? p->Record()->LimiteInf : p->Record()->LimiteSup) = v + scarto;
        p->AggiornoSuggerimento();
    });
}
