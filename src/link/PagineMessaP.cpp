/*
 * Turns a tuning page into a list of records, and that one list into both the request frames and
 * the record each reply belongs to. A page read goes from VociPagina to CodaLettura; every reply
 * is then placed by counting the replies of its own letter, converted to the shown scale and
 * stored by RegistroLettura, which also adjusts the limits of partner records. The live poll runs
 * the same way through VociPoll, CodaPoll, RecordPoll and RegistroPoll. Nothing is kept here
 * between calls: all state lives in the caller's tables, so the list must be built from the same
 * context when sending and when receiving.
 */
#include "PagineMessaP.h"

#include "Trame.h"

#include <Numeri.h>

#include <algorithm>

namespace {

// A template so that both Parametro overloads share one switch: Tab is deduced const or not, and
// the returned reference follows it. Indexes go to the arrays as they are, so the caller must give
// ones that exist; j counts only for the two maps with a column.
template <class Tab>
auto& Scelgo(Tab& t, RifParametro r)
{
    switch (r.serie) {
    case SerieParametro::Lambda: return t.Lambda[size_t(r.i)];
    case SerieParametro::AsseTPS: return t.AsseTPS[size_t(r.i)];
    case SerieParametro::AsseGiri: return t.AsseGiri[size_t(r.i)];
    case SerieParametro::MappaLamInf: return t.MappaLamInf[size_t(r.i)];
    case SerieParametro::MappaLamSup: return t.MappaLamSup[size_t(r.i)];
    case SerieParametro::CutOff: return t.CutOff[size_t(r.i)];
    case SerieParametro::Minimo: return t.Minimo[size_t(r.i)];
    case SerieParametro::PienoCarico: return t.PienoCarico[size_t(r.i)];
    case SerieParametro::MappaPC: return t.MappaPC[size_t(r.i)][size_t(r.j)];
    case SerieParametro::Pompata: return t.Pompata[size_t(r.i)];
    case SerieParametro::MappaPompata: return t.MappaPompata[size_t(r.i)][size_t(r.j)];
    case SerieParametro::FuoriGiri: return t.FuoriGiri[size_t(r.i)];
    case SerieParametro::Frequenza: return t.Frequenza[size_t(r.i)];
    case SerieParametro::Stechiometria: return t.Stechiometria[size_t(r.i)];
    // Leaves the switch for the return below it, so that every path of the function ends in a
    // return.
    case SerieParametro::Autoadatt: break;
    }
    return t.Autoadatt[size_t(r.i)];
}

// Both ends are included: 0 to 3 appends four records.
void Aggiungo(QList<VocePagina>& v, SerieParametro s, int da, int a, bool ee = true, bool ram = true)
{
    for (int i = da; i <= a; ++i)
        v.append({{s, i, 0}, ee, ram});
}

// Row by row with the column running fastest. On page 3 the map follows six PienoCarico records,
// so row 2, column 1 is entry 6 + 2 * 3 + 1 = 13, counted from 0, for either letter.
void AggiungoMappa(QList<VocePagina>& v, SerieParametro s, int righe, int colonne)
{
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < colonne; ++c)
            v.append({{s, r, c}, true, true});
}

}  // namespace

DescrParametro& Parametro(TabelleParametri& tabelle, RifParametro rif)
{
    return Scelgo(tabelle, rif);
}

const DescrParametro& Parametro(const TabelleParametri& tabelle, RifParametro rif)
{
    return Scelgo(tabelle, rif);
}

QList<VocePagina> VociPagina(const ContestoPagina& c)
{
    QList<VocePagina> v;
    switch (c.pagina) {
    case 0:
        // The two letters drift apart here and meet again. Lambda 4 has only an "R" frame and
        // Lambda 5 only an "L", so "r" reply 4 is Lambda 4 while "l" reply 4 is Lambda 5; from
        // AsseTPS 0 on, number 5 of both letters, they agree. With type 0 the page ends after
        // Lambda 4: four "l" replies and five "r".
        Aggiungo(v, SerieParametro::Lambda, 0, 3);
        Aggiungo(v, SerieParametro::Lambda, 4, 4, false, true);
        if (c.tipoCentralina != 0) {
            // The control type has no running copy.
            Aggiungo(v, SerieParametro::Lambda, 5, 5, true, false);
            Aggiungo(v, SerieParametro::AsseTPS, 0, 4);
            Aggiungo(v, SerieParametro::AsseGiri, 0, 3);
            Aggiungo(v, SerieParametro::MappaLamInf, 0, 15);
            Aggiungo(v, SerieParametro::MappaLamSup, 0, 15);
        }
        break;
    case 1: Aggiungo(v, SerieParametro::CutOff, 0, 5); break;
    case 2: Aggiungo(v, SerieParametro::Minimo, 0, 4); break;
    case 3:
        Aggiungo(v, SerieParametro::PienoCarico, 0, 5);
        AggiungoMappa(v, SerieParametro::MappaPC, 8, 3);
        break;
    case 4:
        Aggiungo(v, SerieParametro::Pompata, 0, 3);
        AggiungoMappa(v, SerieParametro::MappaPompata, 5, 2);
        break;
    case 5: Aggiungo(v, SerieParametro::FuoriGiri, 0, 1); break;
    case 6: Aggiungo(v, SerieParametro::Frequenza, 0, 2); break;
    case 7: Aggiungo(v, SerieParametro::Stechiometria, 0, 2); break;
    // Eleven records in the RZT edition, otherwise record 0 alone.
    case 8: Aggiungo(v, SerieParametro::Autoadatt, 0, c.rzt ? 10 : 0); break;
    default: break;
    }
    return v;
}

QList<RifParametro> RecordPagina(int pagina)
{
    ContestoPagina c;
    c.pagina = pagina;
    c.tipoCentralina = 1;  // every record of the page
    c.rzt = true;
    QList<RifParametro> r;
    for (const VocePagina& v : VociPagina(c))
        r << v.rif;
    return r;
}

// n counts from 0. Entries without a frame of the letter do not advance k, which is how the "l"
// and "r" counts stay separate over one list. On false, *rif is left untouched.
bool RecordRisposta(const QList<VocePagina>& voci, char lettera, int n, RifParametro* rif)
{
    int k = -1;
    for (const VocePagina& v : voci) {
        if (lettera == 'l' ? v.eeprom : v.ram)
            ++k;
        if (k == n) {
            *rif = v.rif;
            return true;
        }
    }
    return false;
}

QByteArray CodaLettura(const QList<VocePagina>& voci, const TabelleParametri& tabelle)
{
    QByteArray coda;
    // For a record with both frames the stored value is asked before the running one;
    // RecordRisposta relies on the order within each letter.
    for (const VocePagina& v : voci) {
        const DescrParametro& p = Parametro(tabelle, v.rif);
        if (v.eeprom)
            coda += trame::Lettura('L', p.IndirizzoEE, p.NumByte);
        if (v.ram)
            coda += trame::Lettura('R', p.IndirizzoRAM, p.NumByte);
    }
    return coda;
}

bool RecordCombo(RifParametro r)
{
    return (r.serie == SerieParametro::Lambda && r.i == 5) || (r.serie == SerieParametro::CutOff && r.i == 0)
           || (r.serie == SerieParametro::PienoCarico && r.i <= 1) || (r.serie == SerieParametro::Pompata && r.i == 3)
           || (r.serie == SerieParametro::Autoadatt && r.i == 0);
}

// For CutOff and Autoadatt only the series is looked at, so records that are not combos get a
// count too. Ask RecordCombo first, as ValoreMostrato does.
int VociCombo(RifParametro r)
{
    if (r.serie == SerieParametro::CutOff)
        return 4;
    if (r.serie == SerieParametro::Autoadatt)
        return 3;
    return RecordCombo(r) ? 2 : 0;
}

// The order within each letter must match RecordPoll, which places the replies without seeing
// these flags. That works because a flag adds or drops all the frames of one letter on a page,
// never part of them.
QList<VocePoll> VociPoll(int pagina, bool autoTPS, bool mappaStep, bool solaLettura)
{
    QList<VocePoll> v;
    switch (pagina) {
    case 0:
        v.append({{SerieParametro::Lambda, 4, 0}, 'R'});
        break;
    case 1:
        if (autoTPS)
            v << VocePoll{{SerieParametro::CutOff, 4, 0}, 'R'} << VocePoll{{SerieParametro::CutOff, 5, 0}, 'R'};
        break;
    case 3:
        if (autoTPS)
            v << VocePoll{{SerieParametro::PienoCarico, 2, 0}, 'R'} << VocePoll{{SerieParametro::PienoCarico, 3, 0}, 'R'};
        // Column 2 of the eight map rows, read as stored values.
        if (mappaStep && solaLettura)
            for (int r = 0; r < 8; ++r)
                v.append({{SerieParametro::MappaPC, r, 2}, 'L'});
        break;
    default:
        break;
    }
    return v;
}

QByteArray CodaPoll(const QList<VocePoll>& voci, const TabelleParametri& tabelle)
{
    QByteArray coda;
    for (const VocePoll& v : voci) {
        const DescrParametro& p = Parametro(tabelle, v.rif);
        coda += trame::Lettura(v.lettera, v.lettera == 'L' ? p.IndirizzoEE : p.IndirizzoRAM, p.NumByte);
    }
    return coda;
}

double ValoreMostrato(RifParametro rif, std::int32_t grezzo, const DescrParametro& record, bool ram)
{
    const double v = grezzo;
    switch (rif.serie) {
    case SerieParametro::Lambda:
        if (rif.i == 5)
            return grezzo == 0 ? 1 : 0;  // 00 is the map, anything else standard
        break;
    case SerieParametro::Minimo:
        if (rif.i == 3) {
            // A falling scale: with limits 1 and 10, raw 1000 gives 1, raw 550 gives 450 / 900 * 9
            // + 1 = 5.5 and raw 100 gives 10.
            double f = (1000.0 - v) / 900.0 * (record.LimiteSup - record.LimiteInf) + 1.0;
            // The inner max keeps the upper bound from falling below the lower one, a case in
            // which std::clamp is undefined. The stored value is left unbounded and can show
            // outside the limits.
            if (ram)
                f = std::clamp(f, record.LimiteInf, std::max(record.LimiteInf, record.LimiteSup));
            return f;
        }
        break;
    case SerieParametro::Pompata:
        // Raw 50 shows as 8.
        if (rif.i == 1)
            return v * 16.0 / 100.0;
        if (rif.i == 2)
            return v * 0.83 / 100.0;
        // An unknown code falls back to item 0 here and so never reaches the -1 check at the end.
        if (rif.i == 3)
            return grezzo == 0 || grezzo == 1 ? v : 0;
        break;
    case SerieParametro::MappaPompata:
        // Only column 0 is scaled: raw 3 shows as 768. Column 1 shows as it comes.
        if (rif.j == 0)
            return v * 256.0;
        break;
    case SerieParametro::Autoadatt:
        if (rif.i == 0)
            return grezzo == 170 ? 1 : grezzo == 255 ? 2 : 0;
        break;
    default:
        break;
    }
    // Reached by the combos without a conversion above: CutOff 0 and PienoCarico 0 and 1. CutOff 0
    // has four items, so raw 3 is kept and raw 4 gives -1.
    if (RecordCombo(rif) && (grezzo < 0 || grezzo >= VociCombo(rif)))
        return -1;
    return v;
}

double ValoreGrezzo(RifParametro rif, double v, const DescrParametro& record)
{
    switch (rif.serie) {
    case SerieParametro::Lambda:
        // Item 0 gives 1 and item 1 gives 0. Several codes share item 0, so a raw 7 that was read
        // comes back as 1.
        if (rif.i == 5)
            return 1 - v;
        break;
    case SerieParametro::Minimo:
        // Inverse of the formula in ValoreMostrato: with limits 1 and 10, a shown 5.5 gives 1000 -
        // 4.5 / 9 * 900 = 550. It needs the same limits as the reading did, and two that differ.
        if (rif.i == 3)
            return 1000.0 - (v - 1.0) / (record.LimiteSup - record.LimiteInf) * 900.0;
        break;
    case SerieParametro::Pompata:
        if (rif.i == 1)
            return v / 16.0 * 100.0;
        if (rif.i == 2)
            return v / 0.83 * 100.0;
        break;
    case SerieParametro::MappaPompata:
        if (rif.j == 0)
            return v / 256.0;
        break;
    case SerieParametro::Autoadatt:
        if (rif.i == 0)
            return v == 1 ? 170 : v == 2 ? 255 : 0;
        break;
    default:
        break;
    }
    return v;
}

// Works on the raw code because the shown item cannot tell: pump codes 0 and 7 both show as item
// 0, but only 7 returns true.
bool CodiceFuoriLista(RifParametro rif, std::int32_t grezzo)
{
    if (rif.serie == SerieParametro::Pompata && rif.i == 3)
        return grezzo != 0 && grezzo != 1;
    if (rif.serie == SerieParametro::Autoadatt && rif.i == 0)
        return grezzo != 0 && grezzo != 170 && grezzo != 255;
    return false;
}

namespace {

double Num(const QString& testo)
{
    return platform::Val(testo);
}

}  // namespace

QString TestoLetto(RifParametro rif, std::int32_t grezzo, const DescrParametro& p, bool ram)
{
    return TestoValore(ValoreMostrato(rif, grezzo, p, ram));
}

void RegistroLettura(TabelleParametri& t, RifParametro rif, std::int32_t grezzo, bool ram)
{
    DescrParametro& p = Parametro(t, rif);
    // Converted with the record's limits as they stand before this reply adjusts any.
    const QString testo = TestoLetto(rif, grezzo, p, ram);
    if (ram) {
        p.ValoreRAM = testo;
        p.GrezzoRAM = grezzo;
    } else {
        p.ValoreEE = testo;
        p.GrezzoEE = grezzo;
    }
    switch (rif.serie) {
    case SerieParametro::Lambda:
        if (rif.i == 5 && !ram) {
            // No running copy: the stored flag is the running one.
            p.ValoreRAM = p.ValoreEE;
            p.GrezzoRAM = p.GrezzoEE;
        } else if (rif.i == 4 && ram) {
            // The reset has no stored value of its own.
            p.ValoreEE = p.ValoreRAM;
            p.GrezzoEE = p.GrezzoRAM;
        } else if (rif.i == 1 && ram) {
            // Done at the second record of the pair: records are read in index order, so by now
            // both running texts are fresh. The other pairs below wait for their later partner for
            // the same reason.
            t.Lambda[0].LimiteSup = Num(t.Lambda[1].ValoreRAM);
            t.Lambda[1].LimiteInf = Num(t.Lambda[0].ValoreRAM);
        }
        break;
    case SerieParametro::CutOff:
        if (!ram)
            break;
        if (rif.i == 3) {
            // With running values 1800 in record 2 and 1500 in record 3, record 2 may go down to
            // 1501 and record 3 up to 1799.
            t.CutOff[2].LimiteInf = Num(t.CutOff[3].ValoreRAM) + 1;
            // Minimo 0 belongs to page 2, so this takes the text its record holds from before, not
            // one of this read.
            t.CutOff[3].LimiteInf = Num(t.Minimo[0].ValoreEE) + 1;
            t.CutOff[3].LimiteSup = Num(t.CutOff[2].ValoreRAM) - 1;
        } else if (rif.i == 5) {
            t.CutOff[5].LimiteInf = Num(t.CutOff[4].ValoreRAM) + 1;
        }
        break;
    case SerieParametro::Minimo:
        if (!ram)
            break;
        if (rif.i == 0) {
            // The counterpart of the CutOff 3 lower limit, here from the stored cut-off text of
            // page 1.
            t.Minimo[0].LimiteSup = Num(t.CutOff[3].ValoreEE) - 1;
        } else if (rif.i == 2) {
            t.Minimo[1].LimiteSup = Num(t.Minimo[2].ValoreRAM);
            t.Minimo[2].LimiteInf = Num(t.Minimo[1].ValoreRAM);
        }
        break;
    case SerieParametro::PienoCarico:
        if (!ram)
            break;
        if (rif.i == 3) {
            t.PienoCarico[3].LimiteSup = Num(t.PienoCarico[2].ValoreRAM);
        } else if (rif.i == 5) {
            t.PienoCarico[4].LimiteSup = Num(t.PienoCarico[5].ValoreRAM);
            t.PienoCarico[5].LimiteInf = Num(t.PienoCarico[4].ValoreRAM);
        }
        break;
    case SerieParametro::FuoriGiri:
        // A running 6000 in record 0 caps record 1 at 5850.
        if (ram && rif.i == 1)
            t.FuoriGiri[1].LimiteSup = Num(t.FuoriGiri[0].ValoreRAM) - 150;
        break;
    default:
        break;
    }
}

// Inverse of VociPoll by page, letter and reply number, counted from 0. Pages other than 1 and 3
// give Lambda 4 for any "r" reply, whatever its number.
bool RecordPoll(int pagina, char lettera, int n, RifParametro* rif)
{
    if (n < 0)
        return false;
    if (lettera == 'l') {
        if (pagina != 3 || n > 7)
            return false;
        *rif = {SerieParametro::MappaPC, n, 2};
        return true;
    }
    if (pagina == 1 || pagina == 3) {
        if (n > 1)
            return false;
        *rif = pagina == 1 ? RifParametro{SerieParametro::CutOff, 4 + n, 0} : RifParametro{SerieParametro::PienoCarico, 2 + n, 0};
        return true;
    }
    *rif = {SerieParametro::Lambda, 4, 0};
    return true;
}

void RegistroPoll(TabelleParametri& t, RifParametro rif, std::int32_t grezzo)
{
    DescrParametro& p = Parametro(t, rif);
    // The raw number becomes the text without ValoreMostrato: none of the records the poll asks
    // for has a scale or is a combo there. Limits are not recomputed either.
    p.ValoreRAM = TestoValore(grezzo);
    p.GrezzoRAM = grezzo;
    p.ValoreEE = p.ValoreRAM;
    p.GrezzoEE = p.GrezzoRAM;
}
