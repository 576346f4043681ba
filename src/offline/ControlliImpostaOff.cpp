/*
 * Runs the settings window's checks on an off-line page by passing the numbers its fields show, in
 * CampiPagina order.
 */
#include "ControlliImpostaOff.h"

#include "RecordOff.h"

#include <ControlliImposta.h>

EsitoOff ControlloImpostaOff(int pagina, const TabelleParametri& t, const ValoriOff& valori, const ContestoOff& c)
{
    const QList<CampoOff> campi = CampiPagina(pagina);
    ValoriPagina v;
    for (const CampoOff& campo : campi)
        v.push_back(NumeroMostrato(ValoreDi(t, valori, campo), campo));
    const int p = PaginaImpostaOff(pagina);
    const bool gemella = c.varianteGemella != 0;
    // Off line the duty cycle is written with the relay on either entry.
    const EsitoImposta e = p == 2 ? CtrlEmuLambda(t, v, gemella, true) : CtrlPagina(p, t, v, gemella, 2);
    // A negative field number means the page passed.
    if (e.Campo < 0)
        return {};
    // The field number is a position in the values passed, so the same index in campi finds the
    // field to report.
    return {e.Stringa, {campi.value(e.Campo)}};
}
