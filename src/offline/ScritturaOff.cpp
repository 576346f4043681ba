/*
 * Decides which fields a save writes, in which page order, with what raw number and at which
 * addresses. The caller walks OrdineScrittura, asks CampiScritti for each page, drops the fields
 * CampoCambiato reports as untouched, then converts with GrezzoCampo and checks the width with
 * EntraInByte. Nothing here modifies the image or the tables. The choice of fields depends on the
 * edition, the ECU kind and the lambda layout currently shown.
 */
#include "ScritturaOff.h"

#include "RecordOff.h"

#include <Numeri.h>

namespace {

using S = SerieOff;

constexpr int ByteIndirizzoReset = 64;
constexpr int ByteCopiaReset = 97;

int indice(const TabelleParametri& t, const ValoriOff& valori, CampoOff c)
{
    return ValoreDi(t, valori, c).indice;
}

}  // namespace

QList<int> OrdineScrittura(const ContestoOff& c)
{
    QList<int> ordine{9, 0, 1, 2, 3, 4, 5};
    if (c.rzt)
        ordine << 6 << 7;
    // The sequence matters where fields share bytes: the last changed field written wins. Page 11
    // therefore follows 13, and 10 follows both.
    ordine << 8 << 12 << 13 << 11 << 10;
    if (c.rzt || c.oem)
        ordine << 14 << 15;
    return ordine;
}

QList<CampoOff> CampiScritti(int pagina, const ContestoOff& c, const TabelleParametri& t, const ValoriOff& valori)
{
    // A locked image writes none of its fields: the installer could change
    // none of them, so not even a code its list cannot show is rewritten.
    if (!OrdineScrittura(c).contains(pagina) || !CtrlModificabile(c))
        return {};
    QList<CampoOff> campi;
    const bool mappa = c.tipoCentr != 0;
    // The layout comes from the combo as edited, not from the stored record, so an unsaved change
    // of layout already selects the fields to write. Kind 0 has no map, whatever the combo says.
    const bool layoutMappa = mappa && indice(t, valori, {S::Lambda, 5, 0}) == 1;
    for (const CampoOff& campo : CampiPagina(pagina)) {
        switch (campo.serie) {
        case S::Lambda:
            // Lambda fields 0 and 1 and row 0 of the two map series exclude each other: with the
            // map layout only the map cells are written, otherwise only these two fields. Writing
            // both would let one overwrite the other.
            if ((campo.i <= 1 && layoutMappa) || (campo.i == 5 && !mappa))
                continue;
            break;
        case S::AsseTPS:
            if (!mappa || campo.i == 0 || campo.i == 4)
                continue;
            break;
        case S::AsseGiri:
            if (!mappa || campo.i == 3)
                continue;
            break;
        case S::MappaLamInf:
        case S::MappaLamSup:
            if (!mappa || (campo.i == 0 && !layoutMappa))
                continue;
            break;
        case S::Autoadatt:
            if (campo.i > 0 && !c.rzt)
                continue;
            break;
        case S::EmuLambda:
            // The sibling family's relay byte is never written.
            if (campo.i == 0 && c.varianteGemella != 0)
                continue;
            break;
        default:
            break;
        }
        campi.append(campo);
    }
    return campi;
}

bool CampoCambiato(const TabelleParametri& t, const ValoriOff& valori, const ContestoOff& c, const CampoOff& campo)
{
    // With no raw value to compare against, the field counts as changed and gets written.
    const std::optional<std::int32_t> grezzo = Grezzo(t, campo);
    if (!grezzo)
        return true;
    // Tested before the lookup in `valori`, because such a combo must be written even when nobody
    // touched it.
    if (CampoCombo(campo)
        && (CampoTaratura(campo) ? CodiceFuoriLista(RifTaratura(campo), *grezzo)
                                 : CodiceFuoriLista(CampoImpostaOff(campo), *grezzo, ListaFattoreOff(c))))
        return true;
    const auto v = valori.constFind(campo);
    if (v == valori.cend())
        return false;
    // An empty set of values makes ValoreDi fall back to the reference, giving both sides of the
    // comparison the same form.
    const ValoreCampo riferimento = ValoreDi(t, {}, campo);
    if (CampoCombo(campo))
        return v->scelto || v->indice != riferimento.indice;
    // Compared as numbers, so 5 and 5.0 count as equal and do not trigger a write.
    return platform::Val(v->testo) != platform::Val(riferimento.testo);
}

double GrezzoCampo(const TabelleParametri& t, const ValoriOff& valori, const ContestoOff& c, const CampoOff& campo)
{
    const double mostrato = NumeroMostrato(ValoreDi(t, valori, campo), campo);
    if (CampoTaratura(campo)) {
        const RifParametro rif = RifTaratura(campo);
        return ValoreGrezzo(rif, mostrato, Parametro(t, rif));
    }
    return GrezzoDaMostrato(CampoImpostaOff(campo), mostrato, ListaFattoreOff(c));
}

QList<int> IndirizziCampo(const TabelleParametri& t, const ImmagineEE& immagine, const CampoOff& campo)
{
    // The pointer at byte 64 is read from the image passed in. The save writes into a copy, so the
    // target address does not move while fields are being written.
    if (campo.serie == S::Lambda && campo.i == 4)
        return {immagine.Byte(ByteIndirizzoReset), ByteCopiaReset};
    return {Indirizzo(t, campo).IndirizzoEE};
}

bool EntraInByte(double grezzo, int numByte)
{
    // Rounding comes before the range test, as in the write itself. For one byte the limit is 256:
    // 254.5 rounds to 254 and fits, 255.5 rounds to 256 and does not, and -0.4 rounds to 0 and
    // fits.
    const double v = double(platform::ArrotondoPari(grezzo));
    return v >= 0 && v < double(std::int64_t(1) << (8 * numByte));
}
