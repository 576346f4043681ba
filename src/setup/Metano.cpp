/*
 * Builds the frames that read and store the methane presets, and checks the values between the
 * two. Nothing is sent here: the functions hand back a byte queue or the place of a wrong value
 * and keep no state. The store converts whatever it is given without looking at the limits, so the
 * check has to come before it.
 */
#include "Metano.h"

#include <PagineImposta.h>
#include <ScrittureMessaP.h>
#include <Trame.h>

QByteArray CodaLetturaMetano(const TabelleParametri& t)
{
    QByteArray coda;
    for (const DescrParametro* p : {&t.Lambda[0], &t.Lambda[1]})
        coda += trame::Lettura('L', p->IndirizzoEE, p->NumByte);
    for (const auto& riga : t.MappaPompata)
        coda += trame::Lettura('L', riga[0].IndirizzoEE, riga[0].NumByte);
    return coda;
}

ErroreMetano CtrlInizializzazione(const TabelleParametri& t, const ValoriMetano& v)
{
    ErroreMetano e;
    // Both limits are inclusive, and a NaN fails the comparisons, so it is reported like a value
    // out of range.
    auto entro = [](const DescrParametro& p, double x) { return x >= p.LimiteInf && x <= p.LimiteSup; };
    for (int k = 0; k < 5; ++k)
        if (!entro(Parametro(t, RecordMetano[size_t(k)]), v.campi[size_t(k)])) {
            e.campo = k;
            return e;
        }
    for (int r = 0; r < RighePompaMetano; ++r)
        for (int c = 0; c < 2; ++c)
            if (!entro(t.MappaPompata[size_t(r)][size_t(c)], v.mappa[size_t(r)][size_t(c)])) {
                e.riga = r;
                e.colonna = c;
                return e;
            }
    return e;
}

QByteArray CodaMemorMetano(const TabelleParametri& t, const ValoriMetano& v)
{
    QByteArray coda;
    auto scrivo = [&](RifParametro rif, double valore) {
        const DescrParametro& p = Parametro(t, rif);
        const QByteArray dati = HexScrittura(GrezzoDaValore(rif, valore, p), p.NumByte);
        coda += trame::ScritturaHex('I', p.IndirizzoEE, dati);
        coda += trame::ScritturaHex('W', p.IndirizzoRAM, dati);
    };
    for (int k = 0; k < 5; ++k)
        scrivo(RecordMetano[size_t(k)], v.campi[size_t(k)]);
    // With the five single values before it and the ten map cells after it, the pump type makes 16
    // values, hence 32 frames.
    scrivo({SerieParametro::Pompata, 3, 0}, v.tipoPompa);
    for (int r = 0; r < RighePompaMetano; ++r)
        for (int c = 0; c < 2; ++c)
            scrivo({SerieParametro::MappaPompata, r, c}, v.mappa[size_t(r)][size_t(c)]);
    return coda;
}
