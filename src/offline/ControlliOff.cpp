#include "PagineOff.h"

#include "ControlliImpostaOff.h"
#include "RecordOff.h"
#include "ScritturaOff.h"

#include <ControlliMessaP.h>
#include <Numeri.h>

namespace {

using S = SerieOff;

// The lambda map's ends show the fields of the pages that save their bytes.
CampoOff campoMostrato(CampoOff c)
{
    if (c.serie == S::AsseTPS && c.i == 0)
        return {S::CutOff, 4, 0};
    if (c.serie == S::AsseTPS && c.i == 4)
        return {S::PienoCarico, 2, 0};
    if (c.serie == S::AsseGiri && c.i == 3)
        return {S::FuoriGiri, 0, 0};
    return c;
}

EsitoOff controlloTaratura(int pagina, const TabelleParametri& t, const ValoriOff& valori, const ContestoOff& c)
{
    auto numero = [&](CampoOff campo) {
        campo = campoMostrato(campo);
        return NumeroMostrato(ValoreDi(t, valori, campo), campo);
    };
    ContestoControllo cc;
    cc.tabelle = &t;
    cc.valore = [&](RifParametro rif) { return numero(CampoDaRif(rif)); };
    cc.tipoCentralina = c.tipoCentr;
    // The TPS thresholds are held to their bounds only under a stored "NO";
    // under any other choice they pass as they stand (the width guard still
    // refuses one its byte cannot hold). A choice changed on the TPS page
    // counts once a save has stored it, as the cut-off exit and the idle
    // entry are held to each other's stored value, not to the other page's
    // edit.
    cc.autoTPS = platform::Val(Riferimento(t, {S::ConfTPS, 1, 0})) != 48;
    cc.rzt = c.rzt;
    cc.tipoControllo = int(numero({S::Lambda, 5, 0}));
    cc.assiSempre = true;
    cc.controlloReset = true;
    const EsitoControllo e = ControlloPagina(pagina, cc);
    EsitoOff esito;
    if (e.errori.isEmpty())
        return esito;
    esito.messaggio = e.messaggio;
    for (const RifParametro& r : e.errori)
        esito.campi.append(CampoDaRif(r));
    return esito;
}

int messaggioPagina(int pagina)
{
    static constexpr int messaggi[] = {451, 452, 453, 454, 455, 456, 624, 628, 645,
                                       515, 517, 516, 518, 519, 647, 652};
    return pagina >= 0 && pagina < NumeroPagineModificabili ? messaggi[pagina] : 0;
}

// A changed value its bytes cannot hold.
EsitoOff controlloLarghezza(int pagina, const TabelleParametri& t, const ValoriOff& valori, const ContestoOff& c)
{
    for (const CampoOff& campo : CampiScritti(pagina, c, t, valori)) {
        if (!CampoCambiato(t, valori, c, campo))
            continue;
        if (!EntraInByte(GrezzoCampo(t, valori, c, campo), Indirizzo(t, campo).NumByte))
            return {messaggioPagina(pagina), {campo}};
    }
    return {};
}

// The pages the save checks, in its order.
QList<int> ordineControlli(const ContestoOff& c)
{
    QList<int> ordine{0, 1, 2, 3, 4, 5};
    if (c.rzt)
        ordine << 6 << 7;
    ordine << 8 << 9 << 10 << 11 << 12 << 13;
    if (c.rzt || c.oem)
        ordine << 14 << 15;
    return ordine;
}

}  // namespace

EsitoOff ControlloPaginaOff(int pagina, const TabelleParametri& t, const ValoriOff& valori, const ContestoOff& c)
{
    if (pagina < 0 || pagina >= NumeroPagineModificabili)
        return {};
    const EsitoOff esito = pagina <= 8 ? controlloTaratura(pagina, t, valori, c)
                                       : ControlloImpostaOff(pagina, t, valori, c);
    if (!esito.Valido())
        return esito;
    return controlloLarghezza(pagina, t, valori, c);
}

EsitoOff ControlloImmagineOff(const TabelleParametri& t, const ValoriOff& valori, const ContestoOff& c)
{
    if (!SalvataggioPermesso(c))
        return {};
    for (int pagina : ordineControlli(c)) {
        const EsitoOff esito = ControlloPaginaOff(pagina, t, valori, c);
        if (!esito.Valido())
            return esito;
    }
    return {};
}
