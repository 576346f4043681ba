/*
 * Tests a page's values against the limits of its records and reports the first one that fails, as
 * a control index with a message number. CtrlPagina picks the test by page number and the others
 * do the comparing. A default EsitoImposta, whose Campo is -1, means that nothing failed.
 */
#include "ControlliImposta.h"

#include "Serbatoio.h"

namespace {

bool entro(const DescrImpostazione& r, double valore)
{
    return r.LimiteInf <= valore && valore <= r.LimiteSup;
}

// A value the page did not supply counts as 0, so it is still tested against its limits instead of
// being read past the end.
double valore(const ValoriPagina& v, size_t k)
{
    return k < v.size() ? v[k] : 0;
}

template <size_t N>
EsitoImposta entroTutti(const std::array<DescrImpostazione, N>& record, const ValoriPagina& v, int stringa)
{
    // Record k and value k belong to the same control, so the failing index can be returned as the
    // control to focus.
    for (size_t k = 0; k < N; ++k)
        if (!entro(record[k], valore(v, k)))
            return {int(k), stringa};
    return {};
}

}  // namespace

EsitoImposta CtrlCommutazione(const TabelleParametri& t, const ValoriPagina& v)
{
    return entroTutti(t.Commutazione, v, 515);
}

EsitoImposta CtrlTPS(const ValoriPagina& v, int voci)
{
    const double indice = valore(v, 0);
    // With two entries, positions 0 and 1 pass, while 2 and the -1 of an empty selection fail.
    if (indice < 0 || indice > voci - 1)
        return {0, 517};
    return {};
}

EsitoImposta CtrlEmuLambda(const TabelleParametri& t, const ValoriPagina& v, bool gemella, bool cicloSempreScritto)
{
    const double rele = valore(v, 0);
    if (!gemella && (rele < 0 || rele > 1))
        return {0, 516};
    // For the main family with the relay at 1 and the flag unset, value 1 is skipped: an
    // out-of-range duty cycle does not block the page.
    if ((gemella || rele == 0 || cicloSempreScritto) && !entro(t.EmuLambda[1], valore(v, 1)))
        return {1, 516};
    return {};
}

EsitoImposta CtrlSerbatoioPagina(const TabelleParametri& t, const ValoriPagina& v)
{
    ValoriSerbatoio valori{};
    for (size_t k = 0; k < valori.size(); ++k)
        valori[k] = valore(v, k);
    // The result is empty when the levels pass; otherwise it holds the index of the box at fault,
    // counted as the page counts its controls.
    if (const auto box = CtrlSerbatoio(valori, t.Serbatoio[0].LimiteInf, t.Serbatoio[6].LimiteSup))
        return {*box, 518};
    return {};
}

EsitoImposta CtrlRienCO(const TabelleParametri& t, const ValoriPagina& v)
{
    return entroTutti(t.RientroCO, v, 647);
}

EsitoImposta CtrlInibiz(const TabelleParametri& t, const ValoriPagina& v)
{
    return entroTutti(t.Inibizione, v, 652);
}

EsitoImposta CtrlGiri(const TabelleParametri& t, const ValoriPagina& v)
{
    if (!entro(t.FattoreGiri, valore(v, 0)))
        return {0, 519};
    return {};
}

EsitoImposta CtrlPagina(int pagina, const TabelleParametri& t, const ValoriPagina& v, bool gemella, int vociTipoTPS)
{
    switch (pagina) {
    case 0: return CtrlCommutazione(t, v);
    case 1: return CtrlTPS(v, vociTipoTPS);
    case 2: return CtrlEmuLambda(t, v, gemella);
    case 3: return CtrlSerbatoioPagina(t, v);
    case 4: return CtrlRienCO(t, v);
    case 5: return CtrlInibiz(t, v);
    case 6: return CtrlGiri(t, v);
    // A page number outside 0 to 6 has no test and passes.
    default: return {};
    }
}
