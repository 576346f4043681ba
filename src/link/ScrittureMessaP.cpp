#include "ScrittureMessaP.h"

#include "PagineImposta.h"
#include "Trame.h"

#include <Numeri.h>

#include <algorithm>
#include <cmath>

namespace {

using S = SerieParametro;

RifParametro R(S s, int i, int j = 0)
{
    return {s, i, j};
}

// The largest value a record of `numByte` bytes holds.
std::int64_t Massimo(int numByte)
{
    return (std::int64_t(1) << (8 * std::clamp(numByte, 1, 4))) - 1;
}

// The number a value text shows, as the page would show it.
double NumeroMostrato(RifParametro rif, std::int32_t grezzo, const DescrParametro& p)
{
    return platform::Val(TestoValore(ValoreMostrato(rif, grezzo, p, true)));
}

// The records of the pages that write and compare every record alike, in
// order: pump (the map row by row), over-rev, control frequency,
// stoichiometry, self-adaptivity (its ten values in the RZT edition).
template <class F>
void RecordUniformi(int pagina, bool rzt, F&& f)
{
    auto serie = [&f](S s, int da, int a) {
        for (int i = da; i <= a; ++i)
            f(R(s, i));
    };
    switch (pagina) {
    case 4:
        serie(S::Pompata, 0, 3);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 2; ++k)
                f(R(S::MappaPompata, r, k));
        break;
    case 5: serie(S::FuoriGiri, 0, 1); break;
    case 6: serie(S::Frequenza, 0, 2); break;
    case 7: serie(S::Stechiometria, 0, 2); break;
    case 8:
        f(R(S::Autoadatt, 0));
        if (rzt)
            serie(S::Autoadatt, 1, 10);
        break;
    default:
        break;
    }
}

// One value about to be written: the raw value; `misura` false when it
// does not fit the record.
struct Valore {
    std::int32_t grezzo = 0;
    bool misura = true;
};

class Costruttore {
public:
    Costruttore(const ContestoScrittura& c, ModoScrittura modo) : c_(c), modo_(modo)
    {
        coda_.pagina = c.pagina;
        coda_.indirizzi = c.indirizzi;
    }

    const DescrParametro& P(RifParametro rif) const { return Parametro(*c_.tabelle, rif); }

    // The value of a record this queue writes; none when it is the stored
    // value and that was never read.
    std::optional<Valore> ValoreDi(RifParametro rif) const
    {
        const DescrParametro& p = P(rif);
        Valore v;
        if (modo_ == ModoScrittura::Iniziale) {
            if (!p.GrezzoEE)
                return std::nullopt;
            v.grezzo = *p.GrezzoEE;
            return v;
        }
        const double campo = c_.valore(rif);
        if (p.GrezzoRAM && NumeroMostrato(rif, *p.GrezzoRAM, p) == campo && !CodiceFuoriLista(rif, *p.GrezzoRAM)) {
            v.grezzo = *p.GrezzoRAM;
            return v;
        }
        const std::int64_t intero = platform::ArrotondoPari(GrezzoDaValore(rif, campo, p));
        v.misura = intero >= 0 && intero <= Massimo(p.NumByte);
        v.grezzo = GrezzoScritto(double(intero), p.NumByte);
        return v;
    }

    // A page record: "W", and for the store "I" with the same data.
    void Record(RifParametro rif, bool ram = true)
    {
        const std::optional<Valore> v = ValoreDi(rif);
        if (!v)
            return;
        if (!v->misura && !coda_.fuoriMisura)
            coda_.fuoriMisura = rif;
        const DescrParametro& p = P(rif);
        const QByteArray dati = HexScrittura(v->grezzo, p.NumByte);
        if (ram)
            Aggiungo('W', rif, trame::ScritturaHex('W', p.IndirizzoRAM, dati), *v);
        if (modo_ == ModoScrittura::Memoria)
            Aggiungo('I', rif, trame::ScritturaHex('I', p.IndirizzoEE, dati), *v);
    }

    void Serie(S s, int da, int a)
    {
        for (int i = da; i <= a; ++i)
            Record(R(s, i));
    }

    // A running value the ECU uses now, written with a record's width and value.
    void Soglia(int indirizzo, RifParametro daRecord)
    {
        const std::optional<Valore> v = ValoreDi(daRecord);
        if (!v)
            return;
        ScritturaMessaP s;
        s.trama = trame::ScritturaHex('W', indirizzo, HexScrittura(v->grezzo, P(daRecord).NumByte));
        s.grezzo = v->grezzo;
        coda_.scritture.push_back(s);
    }

    // The stepper reset read, queued only when what its reply needs is
    // known: the page's field, or the stored value behind the label.
    void LetturaReset(RifParametro origine)
    {
        const DescrParametro& p = P(origine);
        if (modo_ == ModoScrittura::Iniziale) {
            if (!p.GrezzoEE)
                return;
            coda_.derivata = platform::Val(p.ValoreEE);
        } else {
            coda_.derivata = c_.valore(origine);
        }
        ScritturaMessaP s;
        s.lettera = 'R';
        s.trama = trame::Lettura('R', c_.tabelle->Lambda[4].IndirizzoRAM, 1);
        coda_.scritture.push_back(s);
    }

    // The number a record stands at in this queue's source.
    std::optional<double> Numero(RifParametro rif) const
    {
        if (modo_ != ModoScrittura::Iniziale)
            return c_.valore(rif);
        const DescrParametro& p = P(rif);
        if (!p.GrezzoEE)
            return std::nullopt;
        return platform::Val(p.ValoreEE);
    }

    CodaMessaP Fine() { return std::move(coda_); }

private:
    void Aggiungo(char lettera, RifParametro rif, const QByteArray& trama, const Valore& v)
    {
        ScritturaMessaP s;
        s.lettera = lettera;
        s.rif = rif;
        s.trama = trama;
        s.grezzo = v.grezzo;
        coda_.scritture.push_back(s);
    }

    const ContestoScrittura& c_;
    ModoScrittura modo_;
    CodaMessaP coda_;
};

}  // namespace

QByteArray CodaMessaP::Trame() const
{
    QByteArray t;
    for (const ScritturaMessaP& s : scritture)
        t += s.trama;
    return t;
}

double GrezzoDaValore(RifParametro rif, double v, const DescrParametro& p)
{
    // On line the control type is a whole byte: "Standard" FF, the map 00.
    if (rif.serie == S::Lambda && rif.i == 5)
        return 255 - 255 * v;
    // A record without a scale stays at the slowest frequency.
    if (rif.serie == S::Minimo && rif.i == 3 && p.LimiteSup == p.LimiteInf)
        return 1000;
    return ValoreGrezzo(rif, v, p);
}

CodaMessaP PreparoScritture(const ContestoScrittura& c, ModoScrittura modo)
{
    Costruttore q(c, modo);
    const IndirizziVivi& ind = c.indirizzi;
    switch (c.pagina) {
    case 0:
        q.Serie(S::Lambda, 0, 3);
        if (c.tipoCentralina != 0) {
            // The control type has no running copy: the store alone writes it.
            if (modo == ModoScrittura::Memoria)
                q.Record(R(S::Lambda, 5), false);
            q.Serie(S::AsseTPS, 1, 3);
            q.Serie(S::AsseGiri, 0, 2);
            q.Serie(S::MappaLamInf, 0, 15);
            q.Serie(S::MappaLamSup, 0, 15);
        } else if (c.zona == '0') {
            q.Soglia(ind.SogliaLamInf, R(S::Lambda, 0));
            q.Soglia(ind.SogliaLamSup, R(S::Lambda, 1));
        }
        break;
    case 1:
        q.LetturaReset(R(S::CutOff, 1));
        q.Serie(S::CutOff, 0, 3);
        if (!c.autoTPS)
            q.Serie(S::CutOff, 4, 5);
        break;
    case 2:
        q.Serie(S::Minimo, 0, 4);
        if (c.zona == '4') {
            q.Soglia(ind.SogliaLamInf, R(S::Minimo, 1));
            q.Soglia(ind.SogliaLamSup, R(S::Minimo, 2));
            q.LetturaReset(R(S::Minimo, 4));
        }
        break;
    case 3: {
        q.Serie(S::PienoCarico, 0, 1);
        if (!c.autoTPS)
            q.Serie(S::PienoCarico, 2, 3);
        q.Serie(S::PienoCarico, 4, 5);
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 3; ++k)
                q.Record(R(S::MappaPC, r, k));
        // With the lambda sensor in control the full-load thresholds are
        // the ones the ECU uses at full load.
        const std::optional<double> controllo = q.Numero(R(S::PienoCarico, 1));
        if (c.zona == '2' && controllo && *controllo == 0) {
            q.Soglia(ind.SogliaLamInf, R(S::PienoCarico, 4));
            q.Soglia(ind.SogliaLamSup, R(S::PienoCarico, 5));
        }
        break;
    }
    default:
        RecordUniformi(c.pagina, c.rzt, [&q](RifParametro r) { q.Record(r); });
        break;
    }
    return q.Fine();
}

std::vector<ScritturaMessaP> ScrittureDerivate(const CodaMessaP& coda, int reset)
{
    auto scrittura = [](int indirizzo, double valore) {
        ScritturaMessaP s;
        s.grezzo = std::int32_t(std::clamp<std::int64_t>(platform::ArrotondoPari(valore), 0, 255));
        s.trama = trame::ScritturaHex('W', indirizzo, HexScrittura(s.grezzo, 1));
        return s;
    };
    std::vector<ScritturaMessaP> r;
    if (coda.pagina == 1) {
        r.push_back(scrittura(coda.indirizzi.CutOff, double(platform::ArrotondoPari(coda.derivata)) * reset / 100));
    } else if (coda.pagina == 2) {
        r.push_back(scrittura(coda.indirizzi.MinimoInf, reset - coda.derivata));
        r.push_back(scrittura(coda.indirizzi.MinimoSup, reset + coda.derivata));
    }
    return r;
}

// ---- Exit comparisons ----------------------------------------------------------

namespace {

class Confronto {
public:
    explicit Confronto(const ContestoScrittura& c) : c_(c) {}

    void Record(RifParametro rif, bool applicati = true, bool memorizzati = true)
    {
        const DescrParametro& p = Parametro(*c_.tabelle, rif);
        if (!p.GrezzoRAM)
            return;
        const double ram = platform::Val(p.ValoreRAM);
        if (applicati && !d_.nonApplicati && ram != c_.valore(rif))
            d_.nonApplicati = true;
        // The running idle frequency is shown within its scale, the stored
        // one as it comes: the same bytes in RAM and EEPROM can show two
        // numbers, and then nothing waits to be stored.
        if (memorizzati && p.GrezzoEE && !d_.nonMemorizzati && ram != platform::Val(p.ValoreEE)
            && *p.GrezzoEE != *p.GrezzoRAM)
            d_.nonMemorizzati = true;
    }
    void Serie(S s, int da, int a)
    {
        for (int i = da; i <= a; ++i)
            Record(R(s, i));
    }
    DifferenzeUscita Esito() const { return d_; }

private:
    const ContestoScrittura& c_;
    DifferenzeUscita d_;
};

}  // namespace

DifferenzeUscita ConfrontoUscita(const ContestoScrittura& c)
{
    Confronto q(c);
    const TabelleParametri& t = *c.tabelle;
    switch (c.pagina) {
    case 0: {
        const int tipoControllo = c.tipoCentralina == 0 ? 0 : int(c.valore(R(S::Lambda, 5)));
        if (c.tipoCentralina == 0 || (c.tipoCentralina == 1 && tipoControllo == 0)) {
            q.Serie(S::Lambda, 0, 1);
        } else {
            q.Serie(S::MappaLamInf, 0, 15);
            q.Serie(S::MappaLamSup, 0, 15);
        }
        q.Serie(S::Lambda, 2, 3);
        if (c.tipoCentralina == 1)
            q.Record(R(S::Lambda, 5));
        if (c.tipoCentralina != 0) {
            q.Serie(S::AsseTPS, 1, 3);
            q.Serie(S::AsseGiri, 0, 2);
        }
        break;
    }
    case 1:
        q.Serie(S::CutOff, 0, 3);
        if (!c.autoTPS)
            q.Serie(S::CutOff, 4, 5);
        break;
    case 2: q.Serie(S::Minimo, 0, 4); break;
    case 3: {
        q.Serie(S::PienoCarico, 0, 1);
        if (!c.autoTPS)
            q.Serie(S::PienoCarico, 2, 3);
        q.Serie(S::PienoCarico, 4, 5);
        // The maps take part only while the running modes use them.
        const bool mappaTPS = platform::Val(t.PienoCarico[0].ValoreRAM) == 1;
        const bool mappaStep = platform::Val(t.PienoCarico[1].ValoreRAM) == 1;
        if (mappaTPS || mappaStep)
            for (int r = 0; r < 8; ++r) {
                q.Record(R(S::MappaPC, r, 0));
                if (mappaTPS)
                    q.Record(R(S::MappaPC, r, 1));
                if (mappaStep)
                    q.Record(R(S::MappaPC, r, 2));
            }
        break;
    }
    default:
        RecordUniformi(c.pagina, c.rzt, [&q](RifParametro r) { q.Record(r); });
        break;
    }
    return q.Esito();
}
