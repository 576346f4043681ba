/*
 * Turns a settings page into the frames that read and write its EEPROM records, and converts
 * values between stored and shown form. One ordered record list per page drives the preset, the
 * reads and the writes, and a record's position in it decides its conversion. The addresses must
 * already be in the tables, since the frames are built from them. Nothing is sent or updated by a
 * write here: PreparoScrittura returns each frame with the values its record takes after the
 * acknowledgement.
 */
#include "PagineImposta.h"

#include "Trame.h"

#include <Numeri.h>

namespace {

// Fuel overlap: the ECU counts it in 1/1200 s, the page in tenths.
constexpr double PassiPerDecimo = 120;

// One template serves the const and the mutable overload, so the order cannot differ between
// reading and writing. The pointers refer into `t` and last no longer than it. An unknown page
// gives an empty list, and the loops over it do nothing.
template <class Tabelle, class Record>
std::vector<Record*> recordPagina(Tabelle& t, int pagina)
{
    switch (pagina) {
    case 0:
        return {&t.Commutazione[0], &t.Commutazione[1], &t.Commutazione[2], &t.Commutazione[3], &t.Commutazione[4]};
    case 1:
        return {&t.ConfTPS[0], &t.ConfTPS[1]};
    case 2:
        return {&t.EmuLambda[0], &t.EmuLambda[1]};
    case 3:
        return {&t.Serbatoio[0], &t.Serbatoio[1], &t.Serbatoio[2], &t.Serbatoio[3],
                &t.Serbatoio[4], &t.Serbatoio[5], &t.Serbatoio[6]};
    case 4:
        return {&t.RientroCO[0]};
    case 5:
        return {&t.Inibizione[0], &t.Inibizione[1]};
    case 6:
        return {&t.FattoreGiri};
    default:
        return {};
    }
}

// Rounds by writing the number as text and parsing it back, so the result equals what parsing the
// page's text gives. PreparoScrittura compares the two with ==.
double arrotondoMostrato(double valore)
{
    return platform::Val(platform::FormatoZero(valore));
}

}  // namespace

std::vector<DescrImpostazione*> RecordPagina(TabelleParametri& t, int pagina)
{
    return recordPagina<TabelleParametri, DescrImpostazione>(t, pagina);
}

std::vector<const DescrImpostazione*> RecordPagina(const TabelleParametri& t, int pagina)
{
    return recordPagina<const TabelleParametri, const DescrImpostazione>(t, pagina);
}

// `k` is the position in the RecordPagina list, so a record inserted there shifts the kinds chosen
// here.
CampoImposta CampoRecord(int pagina, int k)
{
    switch (pagina) {
    case 0:
        return k == 2 ? CampoImposta::Sovrapposizione : CampoImposta::Numero;
    case 1:
        return k == 0 ? CampoImposta::TipoTPS : CampoImposta::Adatta;
    case 2:
        return k == 0 ? CampoImposta::Rele : CampoImposta::Numero;
    case 6:
        return CampoImposta::Fattore;
    default:
        return CampoImposta::Numero;
    }
}

// Main family: version 3 gives the short list of 5, version 4 the long one of 13. Sibling family:
// version 1 already gives the long list, with 12 entries.
ListaFattore SceltaListaFattore(int versioneSW, bool gemella)
{
    ListaFattore l;
    l.Lunga = versioneSW >= (gemella ? 1 : 4);
    l.Voci = !l.Lunga ? 5 : gemella ? 12 : 13;
    return l;
}

QString TestoNeutro(CampoImposta campo)
{
    switch (campo) {
    case CampoImposta::TipoTPS:
    case CampoImposta::Rele:
    case CampoImposta::Fattore:
        return TestoValore(-1);
    case CampoImposta::Adatta:
        return TestoValore(47);
    default:
        return QString(LunghezzaValore, u' ');
    }
}

void PresetPagina(TabelleParametri& t, int pagina)
{
    const auto record = RecordPagina(t, pagina);
    for (size_t k = 0; k < record.size(); ++k) {
        record[k]->ValoreIniziale = TestoNeutro(CampoRecord(pagina, int(k)));
        record[k]->ValoreAttuale = record[k]->ValoreIniziale;
        // A raw value left from an earlier read could match the shown number and be written back
        // in its place by PreparoScrittura.
        record[k]->GrezzoIniziale.reset();
        record[k]->GrezzoAttuale.reset();
    }
}

QByteArray CodaLetturaImposta(const TabelleParametri& t, int pagina, bool tpsVivo)
{
    QByteArray coda;
    for (const DescrImpostazione* r : RecordPagina(t, pagina))
        coda += trame::Lettura('L', r->IndirizzoEE, r->NumByte);
    // This read belongs to no record of the page; placed last, it leaves each earlier request at
    // its record's index.
    if (pagina == 1 && tpsVivo)
        coda += trame::Lettura('L', IndirizzoSogliaGiriMinimo, ByteSogliaGiriMinimo);
    return coda;
}

double MostratoDaGrezzo(CampoImposta campo, std::int64_t grezzo, ListaFattore lista)
{
    switch (campo) {
    case CampoImposta::Numero:
        return double(grezzo);
    case CampoImposta::Sovrapposizione:
        return arrotondoMostrato(double(grezzo) / PassiPerDecimo);
    case CampoImposta::TipoTPS:
        return grezzo == 0 || grezzo == 1 ? double(grezzo) : 0;
    case CampoImposta::Adatta:
        return grezzo >= 48 && grezzo <= 50 ? double(grezzo) : 49;
    case CampoImposta::Rele:
        return grezzo == 1 ? 1 : 0;
    case CampoImposta::Fattore:
        // Long-list codes start at 1 and short-list codes at 0, so "x 1" is index 0 in one and
        // index 2 in the other. With 13 entries code 13 shows index 12 and code 14 falls back to
        // 0; in the short list code 5 falls back to 2.
        if (lista.Lunga)
            return grezzo >= 1 && grezzo <= lista.Voci ? double(grezzo - 1) : 0;
        return grezzo >= 0 && grezzo < lista.Voci ? double(grezzo) : 2;
    }
    return 0;
}

QString TestoDaGrezzo(CampoImposta campo, std::int64_t grezzo, ListaFattore lista)
{
    return TestoValore(MostratoDaGrezzo(campo, grezzo, lista));
}

// Inverse of MostratoDaGrezzo except where that one rounds or normalises: a stored overlap of 370
// shows as 3, and 3 converts back to 360.
double GrezzoDaMostrato(CampoImposta campo, double mostrato, ListaFattore lista)
{
    switch (campo) {
    case CampoImposta::Sovrapposizione:
        return mostrato * PassiPerDecimo;
    case CampoImposta::Fattore:
        return lista.Lunga ? mostrato + 1 : mostrato;
    default:
        return mostrato;
    }
}

bool CodiceFuoriLista(CampoImposta campo, std::int64_t grezzo, ListaFattore lista)
{
    switch (campo) {
    case CampoImposta::Numero:
    case CampoImposta::Sovrapposizione:
        // The overlap loses steps by rounding alone, which is no odd code, so it must not reach
        // the round-trip test below.
        return false;
    default:
        // A relay code of 5 shows entry 0, whose own code is 0, so the round trip differs and the
        // result is true.
        return GrezzoDaMostrato(campo, MostratoDaGrezzo(campo, grezzo, lista), lista) != double(grezzo);
    }
}

std::int32_t GrezzoScritto(double valore, int numByte)
{
    // In one byte -1 becomes 255 and 300 becomes 44. From four bytes up the mask stays at 32 bits,
    // the width of the result, and the shift is not used.
    const std::uint64_t maschera = numByte >= 4 ? 0xFFFFFFFFull : (std::uint64_t(1) << (8 * numByte)) - 1;
    return std::int32_t(std::uint64_t(platform::ArrotondoPari(valore)) & maschera);
}

QByteArray HexScrittura(double valore, int numByte)
{
    // Going through the unsigned 32-bit type keeps a negative four-byte value from being
    // sign-extended to 16 digits. The value 10 in two bytes gives "000A".
    return QByteArray::number(qulonglong(std::uint32_t(GrezzoScritto(valore, numByte))), 16)
        .toUpper()
        .rightJustified(2 * numByte, '0');
}

std::vector<ScritturaImposta> PreparoScrittura(const TabelleParametri& t, int pagina, OrigineScrittura origine,
                                               const QStringList& mostrati, bool gemella, ListaFattore lista)
{
    const auto record = RecordPagina(t, pagina);
    std::vector<ScritturaImposta> scritture;
    for (size_t i = 0; i < record.size(); ++i) {
        const int k = int(i);
        const DescrImpostazione& r = *record[i];
        const CampoImposta campo = CampoRecord(pagina, k);
        if (pagina == 2) {
            // The sibling family's relay is neither read nor shown; the duty
            // cycle counts only while the relay of the same source is "NP".
            if (k == 0 && gemella)
                continue;
            // The relay is taken from the same source as the duty cycle, so restoring or loading
            // defaults does not depend on what the page shows now.
            if (k == 1 && !gemella) {
                double rele = 0;
                switch (origine) {
                case OrigineScrittura::Pagina: rele = platform::Val(mostrati.value(0)); break;
                case OrigineScrittura::Iniziali: rele = platform::Val(record[0]->ValoreIniziale); break;
                case OrigineScrittura::Default: rele = platform::Val(record[0]->ValoreDefault); break;
                }
                if (rele != 0)
                    continue;
            }
        }

        double grezzo = 0;
        ScritturaImposta s;
        // Holds the index in the page, not in the result: for the sibling family the first write
        // of page 2 has Record 1.
        s.Record = k;
        switch (origine) {
        case OrigineScrittura::Pagina: {
            const double mostrato = platform::Val(mostrati.value(k));
            // With 370 stored and 3 still shown, 370 goes back; a changed 4 gives 480. The list
            // check makes an odd code go out as the entry shown, even though the shown number
            // matches.
            if (r.GrezzoAttuale && MostratoDaGrezzo(campo, *r.GrezzoAttuale, lista) == mostrato
                && !CodiceFuoriLista(campo, *r.GrezzoAttuale, lista))
                grezzo = *r.GrezzoAttuale;  // untouched: the stored value as it was
            else
                grezzo = GrezzoDaMostrato(campo, mostrato, lista);
            s.Attuale = TestoValore(mostrato);
            break;
        }
        case OrigineScrittura::Iniziali:
            // The raw value comes first because the shown text may be rounded. Unlike the page
            // source, an odd list code is restored exactly as read.
            grezzo = r.GrezzoIniziale ? double(*r.GrezzoIniziale)
                                      : GrezzoDaMostrato(campo, platform::Val(r.ValoreIniziale), lista);
            s.Attuale = r.ValoreIniziale;
            break;
        case OrigineScrittura::Default:
            // The defaults are stored forms, but for the overlap, kept in tenths.
            grezzo = platform::Val(r.ValoreDefault);
            if (campo == CampoImposta::Sovrapposizione)
                grezzo = GrezzoDaMostrato(campo, grezzo, lista);
            // The text is made from the value after rounding and masking, so it shows what the ECU
            // will hold.
            s.Attuale = TestoDaGrezzo(campo, GrezzoScritto(grezzo, r.NumByte), lista);
            break;
        }
        // The raw value and the frame digits come from the same GrezzoScritto conversion, so the
        // record agrees with the bytes sent.
        s.Grezzo = GrezzoScritto(grezzo, r.NumByte);
        s.Trama = trame::ScritturaHex('I', r.IndirizzoEE, HexScrittura(grezzo, r.NumByte));
        scritture.push_back(s);
    }
    return scritture;
}

// The order is part of the contract: CodaLetturaTPS requests the thresholds in this sequence after
// the minimum, so request n + 1 belongs to entry n. That makes 5 reads without the map and 8 with
// it.
std::vector<const DescrParametro*> SoglieDipendentiTPS(const TabelleParametri& t, bool mappa)
{
    std::vector<const DescrParametro*> s{&t.CutOff[4], &t.CutOff[5], &t.PienoCarico[2], &t.PienoCarico[3]};
    if (mappa)
        s.insert(s.end(), {&t.AsseTPS[1], &t.AsseTPS[2], &t.AsseTPS[3]});
    return s;
}

QByteArray CodaLetturaTPS(const TabelleParametri& t, bool mappa)
{
    QByteArray coda = trame::Lettura('L', IndirizzoMinimoTPS, 1);
    for (const DescrParametro* r : SoglieDipendentiTPS(t, mappa))
        coda += trame::Lettura('L', r->IndirizzoEE, 1);
    return coda;
}
