/*
 * Judges the values typed into one tuning page and reports the field at fault, writing nothing
 * itself. ControlloPagina picks the check from the page number, and the check builds its own
 * Verifica, which reads fields through the context's `valore` callback and limits from `tabelle`,
 * so both must be set. Rules are chained with || and early returns, so their order decides which
 * field is blamed when several are wrong. The cut-off and minimum pages also compare with a stored
 * value of each other's page, since that page's fields are not the ones being checked.
 */
#include "ControlliMessaP.h"

#include <Numeri.h>

#include <iterator>

namespace {

using S = SerieParametro;

RifParametro R(S s, int i, int j = 0)
{
    return {s, i, j};
}

class Verifica {
public:
    Verifica(const ContestoControllo& c, int messaggio) : c_(c) { esito_.messaggio = messaggio; }

    double V(RifParametro r) const { return c_.valore(r); }
    const DescrParametro& P(RifParametro r) const { return Parametro(*c_.tabelle, r); }
    bool Entro(RifParametro r) const { return V(r) >= P(r).LimiteInf && V(r) <= P(r).LimiteSup; }
    bool Entro(RifParametro r, double v) const { return v >= P(r).LimiteInf && v <= P(r).LimiteSup; }

    // A rule: when it fails, `r` is at fault and the check ends.
    bool Regola(bool vale, RifParametro r)
    {
        // Returning `vale` unchanged lets callers chain rules with ||, so a failure skips the
        // rules after it and leaves one entry in the list.
        if (!vale)
            esito_.errori << r;
        return vale;
    }
    EsitoControllo Esito() const { return esito_; }

    // Held by reference, so the context must outlive the Verifica; each check keeps its Verifica
    // as a local.
    const ContestoControllo& c_;
    EsitoControllo esito_;
};

// A stored value of another page: blank when its last read was interrupted,
// and then no number to compare with.
bool Numero(const QString& testo, double* v)
{
    // On a blank text `*v` keeps its old value, so callers must test the result before they trust
    // the number.
    if (testo.trimmed().isEmpty())
        return false;
    *v = platform::Val(testo);
    return true;
}

// Both ends are included. The result matters only when more rules follow; a caller that ends here
// can ignore it, as the fault is already recorded in `v`.
bool Elenco(Verifica& v, S s, int da, int a)
{
    for (int i = da; i <= a; ++i)
        if (!v.Regola(v.Entro(R(s, i)), R(s, i)))
            return false;
    return true;
}

}  // namespace

bool SoglieStandard(int tipoCentralina, int tipoControllo)
{
    return tipoCentralina == 0 || (tipoControllo == 0 && tipoCentralina == 1);
}

EsitoControllo CtrlLambda(const ContestoControllo& c)
{
    Verifica v(c, MessaggioPagina(0));
    const RifParametro l0 = R(S::Lambda, 0), l1 = R(S::Lambda, 1);
    if (SoglieStandard(c.tipoCentralina, c.tipoControllo)) {
        // A crossed pair is blamed on the lower threshold: with 300 and 200 the first rule fails
        // on l0. Once it has passed, the second can fail only on l1's upper limit.
        if (!v.Regola(v.V(l0) >= v.P(l0).LimiteInf && v.V(l1) >= v.V(l0), l0)
            || !v.Regola(v.V(l0) <= v.V(l1) && v.V(l1) <= v.P(l1).LimiteSup, l1))
            return v.Esito();
    } else {
        for (int i = 0; i < 16; ++i) {
            const RifParametro inf = R(S::MappaLamInf, i), sup = R(S::MappaLamSup, i);
            if (!v.Regola(v.Entro(inf), inf) || !v.Regola(v.Entro(sup), sup) || !v.Regola(v.V(inf) <= v.V(sup), inf))
                return v.Esito();
        }
    }
    if (!Elenco(v, S::Lambda, 2, 3))
        return v.Esito();
    if (c.controlloReset && !v.Regola(v.Entro(R(S::Lambda, 4)), R(S::Lambda, 4)))
        return v.Esito();
    if ((c.tipoControllo == 1 || c.assiSempre) && c.tipoCentralina != 0) {
        // Only the inner breakpoints 1 to 3 are judged; 0 and 4 serve as neighbours. Equal
        // neighbours pass. With 0, 50, 40 the fault falls on breakpoint 1, because 50 exceeds the
        // next one.
        for (int j = 1; j <= 3; ++j) {
            const RifParametro t = R(S::AsseTPS, j);
            if (!v.Regola(v.Entro(t) && v.V(R(S::AsseTPS, j - 1)) <= v.V(t) && v.V(t) <= v.V(R(S::AsseTPS, j + 1)), t))
                return v.Esito();
        }
        // The rpm axis: breakpoint 0 is the fixed 0, breakpoint 4 the last record.
        auto giri = [&](int k) { return k == 0 ? 0.0 : v.V(R(S::AsseGiri, k - 1)); };
        for (int k = 1; k <= 3; ++k) {
            const RifParametro g = R(S::AsseGiri, k - 1);
            if (!v.Regola(v.Entro(g) && giri(k - 1) <= giri(k) && giri(k) <= giri(k + 1), g))
                return v.Esito();
        }
    }
    return v.Esito();
}

EsitoControllo CtrlCutOff(const ContestoControllo& c)
{
    Verifica v(c, MessaggioPagina(1));
    const auto co = [](int i) { return R(S::CutOff, i); };
    double minimoEE = 0;
    const bool letto = Numero(c.tabelle->Minimo[0].ValoreEE, &minimoEE);
    // Field 3 must lie at least 1 above the stored minimum and field 2 at least 1 above field 3:
    // with 1000 stored, 1001 and 1002 are the lowest that pass. An unreadable stored minimum puts
    // field 3 at fault.
    if (!v.Regola(v.V(co(0)) >= 0 && v.V(co(0)) < VociCombo(co(0)), co(0)) || !v.Regola(v.Entro(co(1)), co(1))
        || !v.Regola(v.V(co(2)) >= v.V(co(3)) + 1 && v.V(co(2)) <= v.P(co(2)).LimiteSup, co(2))
        || !v.Regola(letto && v.V(co(3)) <= v.V(co(2)) - 1 && v.V(co(3)) >= minimoEE + 1, co(3)))
        return v.Esito();
    if (!c.autoTPS) {
        if (!v.Regola(v.Entro(co(4)), co(4)))
            return v.Esito();
        v.Regola(v.V(co(5)) >= v.V(co(4)) + 1 && v.V(co(5)) <= v.P(co(5)).LimiteSup, co(5));
    }
    return v.Esito();
}

EsitoControllo CtrlMinimo(const ContestoControllo& c)
{
    Verifica v(c, MessaggioPagina(2));
    const auto mi = [](int i) { return R(S::Minimo, i); };
    double cutOffEE = 0;
    const bool letto = Numero(c.tabelle->CutOff[3].ValoreEE, &cutOffEE);
    // The other side of the cut-off page's rule, again against the stored value: with a stored
    // cut-off of 1500 the highest minimum accepted is 1499, and 1600 fails until at least 1601 is
    // stored there.
    if (!v.Regola(letto && v.V(mi(0)) >= v.P(mi(0)).LimiteInf && v.V(mi(0)) <= cutOffEE - 1, mi(0))
        || !v.Regola(v.V(mi(1)) >= v.P(mi(1)).LimiteInf && v.V(mi(2)) >= v.V(mi(1)), mi(1))
        || !v.Regola(v.V(mi(1)) <= v.V(mi(2)) && v.V(mi(2)) <= v.P(mi(2)).LimiteSup, mi(2)))
        return v.Esito();
    Elenco(v, S::Minimo, 3, 4);
    return v.Esito();
}

EsitoControllo CtrlPienoCarico(const ContestoControllo& c)
{
    Verifica v(c, MessaggioPagina(3));
    const auto pc = [](int i) { return R(S::PienoCarico, i); };
    const auto combo = [&](int i) { return v.V(pc(i)) >= 0 && v.V(pc(i)) < VociCombo(pc(i)); };
    if (!v.Regola(combo(0), pc(0)) || !v.Regola(combo(1), pc(1)))
        return v.Esito();
    if (!c.autoTPS
        && (!v.Regola(v.Entro(pc(2)), pc(2))
            || !v.Regola(v.V(pc(3)) >= v.P(pc(3)).LimiteInf && v.V(pc(3)) <= v.V(pc(2)), pc(3))))
        return v.Esito();
    if (!v.Regola(v.V(pc(4)) >= v.P(pc(4)).LimiteInf && v.V(pc(5)) >= v.V(pc(4)), pc(4))
        || !v.Regola(v.V(pc(4)) <= v.V(pc(5)) && v.V(pc(5)) <= v.P(pc(5)).LimiteSup, pc(5)))
        return v.Esito();
    // Each map chosen shows its first bad cell; rows at rpm 65535 are not in use.
    auto mappa = [&](int colonna) {
        // The return leaves only this lambda, so a fault in one map does not stop the other from
        // being checked. Column 0 is shared: a bad cell there is listed twice when both maps are
        // chosen.
        for (int r = 0; r < 8; ++r) {
            if (v.V(R(S::MappaPC, r, 0)) == 65535)
                continue;
            for (int k : {0, colonna})
                if (!v.Regola(v.Entro(R(S::MappaPC, r, k)), R(S::MappaPC, r, k)))
                    return;
        }
    };
    if (v.V(pc(0)) == 1)
        mappa(1);
    if (v.V(pc(1)) == 1)
        mappa(2);
    return v.Esito();
}

EsitoControllo CtrlPompata(const ContestoControllo& c)
{
    Verifica v(c, MessaggioPagina(4));
    const RifParametro tipo = R(S::Pompata, 3);
    // The type is compared with exactly 0 and 1, so a combo with no item chosen (-1) fails here.
    if (!Elenco(v, S::Pompata, 0, 2) || !v.Regola(v.V(tipo) == 0 || v.V(tipo) == 1, tipo))
        return v.Esito();
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 2; ++k)
            if (!v.Regola(v.Entro(R(S::MappaPompata, r, k)), R(S::MappaPompata, r, k)))
                return v.Esito();
    return v.Esito();
}

EsitoControllo CtrlFuoriGiri(const ContestoControllo& c)
{
    Verifica v(c, MessaggioPagina(5));
    Elenco(v, S::FuoriGiri, 0, 1);
    return v.Esito();
}

EsitoControllo CtrlFreq(const ContestoControllo& c)
{
    Verifica v(c, MessaggioPagina(6));
    Elenco(v, S::Frequenza, 0, 2);
    return v.Esito();
}

EsitoControllo CtrlStechio(const ContestoControllo& c)
{
    Verifica v(c, MessaggioPagina(7));
    Elenco(v, S::Stechiometria, 0, 2);
    return v.Esito();
}

EsitoControllo CtrlAutoA(const ContestoControllo& c)
{
    Verifica v(c, MessaggioPagina(8));
    const RifParametro tipo = R(S::Autoadatt, 0);
    // No item chosen (-1) is below the type's lower limit, 0.
    if (!v.Regola(v.Entro(tipo), tipo))
        return v.Esito();
    if (c.rzt)
        Elenco(v, S::Autoadatt, 1, 10);
    return v.Esito();
}

int MessaggioPagina(int pagina)
{
    // Indexed by page number, so the order must match the cases of ControlloPagina.
    static constexpr int messaggi[] = {451, 452, 453, 454, 455, 456, 624, 628, 645};
    return pagina >= 0 && pagina < int(std::size(messaggi)) ? messaggi[pagina] : 0;
}

EsitoControllo ControlloPagina(int pagina, const ContestoControllo& c)
{
    switch (pagina) {
    case 0: return CtrlLambda(c);
    case 1: return CtrlCutOff(c);
    case 2: return CtrlMinimo(c);
    case 3: return CtrlPienoCarico(c);
    case 4: return CtrlPompata(c);
    case 5: return CtrlFuoriGiri(c);
    case 6: return CtrlFreq(c);
    case 7: return CtrlStechio(c);
    case 8: return CtrlAutoA(c);
    // An unknown page gives an empty fault list, which Valido() reports as valid, with message 0.
    default: return {};
    }
}
