/*
 * Resolves an off-line field, identified by series and indices, to its backing record. Series up
 * to Autoadatt live in the parameter tables and are reached through a RifParametro; the later ones
 * live in settings pages, reached through a page number translation. The lookups that serve both
 * kinds test CampoTaratura first and then take one of the two paths. ValoreDi builds on
 * Riferimento, so an edited value wins over the record's text.
 */
#include "RecordOff.h"

#include <Numeri.h>

namespace {
using S = SerieOff;
}

// Relies on enumerator order: series placed after Autoadatt count as settings fields. RifTaratura
// and CampoDaRif cast the number across, so both enums must agree on these values.
bool CampoTaratura(const CampoOff& c)
{
    return int(c.serie) <= int(S::Autoadatt);
}

RifParametro RifTaratura(const CampoOff& c)
{
    return {SerieParametro(int(c.serie)), c.i, c.j};
}

CampoOff CampoDaRif(RifParametro rif)
{
    return {SerieOff(int(rif.serie)), rif.i, rif.j};
}

int PaginaImpostaOff(int pagina)
{
    switch (pagina) {
    case 9: return 0;
    case 10: return 1;
    case 11: return 2;
    case 12: return 3;
    case 14: return 4;
    case 15: return 5;
    case 13: return 6;
    default: return -1;
    }
}

// Inverse of PaginaImpostaOff, so the two must change together. Page 13 comes last: 6 gives 13,
// and 13 gives 6.
int PaginaOffDaImposta(int p)
{
    static constexpr int pagine[] = {9, 10, 11, 12, 14, 15, 13};
    return p >= 0 && p < 7 ? pagine[p] : -1;
}

const DescrImpostazione& Impostazione(const TabelleParametri& t, const CampoOff& c)
{
    return *RecordPagina(t, PaginaImpostaOff(PaginaCampo(c)))[size_t(c.i)];
}

DescrImpostazione& Impostazione(TabelleParametri& t, const CampoOff& c)
{
    return *RecordPagina(t, PaginaImpostaOff(PaginaCampo(c)))[size_t(c.i)];
}

CampoImposta CampoImpostaOff(const CampoOff& c)
{
    return CampoRecord(PaginaImpostaOff(PaginaCampo(c)), c.i);
}

const DescrIndirizzo& Indirizzo(const TabelleParametri& t, const CampoOff& c)
{
    if (CampoTaratura(c))
        return Parametro(t, RifTaratura(c));
    return Impostazione(t, c);
}

QString Riferimento(const TabelleParametri& t, const CampoOff& c)
{
    return CampoTaratura(c) ? Parametro(t, RifTaratura(c)).ValoreRAM : Impostazione(t, c).ValoreAttuale;
}

std::optional<std::int32_t> Grezzo(const TabelleParametri& t, const CampoOff& c)
{
    return CampoTaratura(c) ? Parametro(t, RifTaratura(c)).GrezzoEE : Impostazione(t, c).GrezzoAttuale;
}

double NumeroMostrato(const ValoreCampo& v, const CampoOff& c)
{
    if (!CampoCombo(c))
        return platform::Val(v.testo);
    // Index 1 reads as 49, while -1 (nothing chosen) stays -1 instead of becoming 47.
    if (c.serie == S::ConfTPS && c.i == 1)
        return v.indice < 0 ? v.indice : v.indice + 48;
    return v.indice;
}

ValoreCampo ValoreDi(const TabelleParametri& t, const ValoriOff& valori, const CampoOff& c)
{
    const auto v = valori.constFind(c);
    if (v != valori.cend())
        return *v;
    ValoreCampo r;
    r.testo = Riferimento(t, c);
    if (CampoCombo(c)) {
        const double n = platform::Val(r.testo);
        // The reverse of NumeroMostrato's shift: a stored text of 49 selects item 1.
        r.indice = int(c.serie == S::ConfTPS && c.i == 1 ? n - 48 : n);
    }
    return r;
}
