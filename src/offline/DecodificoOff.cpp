#include "PagineOff.h"

#include "RecordOff.h"

#include <Applicazione.h>
#include <DecodificoEEPROM.h>

#include <Numeri.h>

namespace {

using S = SerieOff;

// The idle entry, which bounds the cut-off exit, and the address of the
// stepper reset.
constexpr int ParolaMinimo = 60;
constexpr int ByteIndirizzoReset = 64;

QString testo(const ContestoOff& c, int numero)
{
    return c.app ? c.app->Testo(numero) : QString();
}

void limiti(DescrIndirizzo& r, double inf, double sup)
{
    r.LimiteInf = inf;
    r.LimiteSup = sup;
}

QString testoLimiti(const DescrIndirizzo& r)
{
    return platform::FormatoZero(r.LimiteInf) + QStringLiteral(" - ") + platform::FormatoZero(r.LimiteSup);
}

class Decodifica {
public:
    Decodifica(const ImmagineEE& imm, const ContestoOff& c, TabelleParametri& t) : imm_(imm), c_(c), t_(t) {}

    // A tuning record from its stored value `grezzo` (by default its bytes):
    // the shown value, the stored and running texts and the linked bounds.
    void Taratura(S serie, int i, int j = 0) { Taratura(serie, i, j, imm_.Valore(Parametro(t_, {SerieParametro(int(serie)), i, j}))); }
    void Taratura(S serie, int i, int j, int grezzo)
    {
        const RifParametro rif{SerieParametro(int(serie)), i, j};
        RegistroLettura(t_, rif, grezzo, true);
        DescrParametro& p = Parametro(t_, rif);
        p.ValoreEE = p.ValoreRAM;
        p.GrezzoEE = p.GrezzoRAM;
    }
    void Serie(S serie, int da, int a)
    {
        for (int i = da; i <= a; ++i)
            Taratura(serie, i);
    }
    // A settings record.
    void Impostazione(S serie, int i)
    {
        const CampoOff campo{serie, i, 0};
        DescrImpostazione& r = ::Impostazione(t_, campo);
        const int v = imm_.Valore(r);
        r.ValoreIniziale = TestoDaGrezzo(CampoImpostaOff(campo), v, lista_);
        r.ValoreAttuale = r.ValoreIniziale;
        r.GrezzoIniziale = v;
        r.GrezzoAttuale = v;
    }

    void Pagine();

    const ImmagineEE& imm_;
    const ContestoOff& c_;
    TabelleParametri& t_;
    ListaFattore lista_;
};

void Decodifica::Pagine()
{
    // The addresses, the bounds and the raw values, as the initial read of
    // an ECU decodes them (the lambda range of CODICI.INI plays no part).
    DecodificoEEPROM(imm_, t_, QString());
    lista_ = ListaFattoreOff(c_);
    // Bounds of the off-line pages alone: the idle frequency of its own
    // page, and the three self-adapting TPS codes.
    limiti(t_.Frequenza[2], 100, 1000);
    limiti(t_.ConfTPS[1], 48, 50);
    // An AFTM image has no threshold map: its byte 255 is neither read nor
    // shown, and the page keeps the standard layout.
    if (c_.tipoCentr == 0) {
        DescrParametro& mappa = t_.Lambda[5];
        mappa.ValoreEE = TestoValore(0);
        mappa.ValoreRAM = mappa.ValoreEE;
        mappa.GrezzoEE.reset();
        mappa.GrezzoRAM.reset();
    }

    // What the pages show, in the load's order, each value bringing the
    // bounds linked to it into line.
    for (int i = 0; i < 5; ++i)
        Impostazione(S::Commutazione, i);
    Serie(S::Lambda, 0, 3);
    Taratura(S::Lambda, 4, 0, imm_.Byte(imm_.Byte(ByteIndirizzoReset)));
    if (c_.tipoCentr != 0) {
        Taratura(S::Lambda, 5);
        Serie(S::AsseTPS, 0, 4);
        Serie(S::AsseGiri, 0, 3);
        Serie(S::MappaLamInf, 0, 15);
        Serie(S::MappaLamSup, 0, 15);
    }
    // The cut-off exit lies above the idle entry of this image.
    Serie(S::CutOff, 0, 5);
    t_.CutOff[3].LimiteInf = imm_.Parola(ParolaMinimo) + 1;
    Serie(S::Minimo, 0, 4);
    Serie(S::PienoCarico, 0, 5);
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 3; ++k)
            Taratura(S::MappaPC, r, k);
    Serie(S::Pompata, 0, 3);
    for (int r = 0; r < 5; ++r) {
        Taratura(S::MappaPompata, r, 0);
        Taratura(S::MappaPompata, r, 1);
    }
    Serie(S::FuoriGiri, 0, 1);
    Serie(S::Frequenza, 0, 2);
    Serie(S::Stechiometria, 0, 2);
    Serie(S::Autoadatt, 0, 10);
    for (int i = 0; i < 7; ++i)
        Impostazione(S::Serbatoio, i);
    Impostazione(S::FattoreGiri, 0);
    Impostazione(S::EmuLambda, 0);
    Impostazione(S::EmuLambda, 1);
    Impostazione(S::ConfTPS, 0);
    Impostazione(S::ConfTPS, 1);
    Impostazione(S::RientroCO, 0);
    Impostazione(S::Inibizione, 0);
    Impostazione(S::Inibizione, 1);
}

// The tank boxes' tooltips name the neighbouring levels.
QString suggerimentoSerbatoio(const ContestoOff& c, const TabelleParametri& t, int i)
{
    switch (i) {
    case 0: return platform::FormatoZero(t.Serbatoio[0].LimiteInf) + QStringLiteral(" - ") + testo(c, 465);
    case 1: return testo(c, 460);
    case 6: return testo(c, 466) + QStringLiteral(" - ") + platform::FormatoZero(t.Serbatoio[6].LimiteSup);
    default: return testo(c, 459 + i);
    }
}

QString suggerimento(const ContestoOff& c, const TabelleParametri& t, const CampoOff& campo)
{
    switch (campo.serie) {
    case S::MappaLamInf: return testo(c, 594) + u' ' + testoLimiti(t.MappaLamInf[campo.i]);
    case S::MappaLamSup: return testo(c, 593) + u' ' + testoLimiti(t.MappaLamSup[campo.i]);
    case S::Serbatoio: return suggerimentoSerbatoio(c, t, campo.i);
    default: break;
    }
    if (CampoCombo(campo))
        return {};
    return testoLimiti(Indirizzo(t, campo));
}

// The map ends that share their bytes with another page show that page's
// field and are not edited here.
bool estremoMappa(const CampoOff& campo)
{
    return (campo.serie == S::AsseTPS && (campo.i == 0 || campo.i == 4))
           || (campo.serie == S::AsseGiri && campo.i == 3);
}

}  // namespace

ValoriOff VistaOff::Valori() const
{
    ValoriOff v;
    for (auto c = campi.cbegin(); c != campi.cend(); ++c)
        v.insert(c.key(), c->valore);
    return v;
}

VistaOff DecodificoImmagineOff(const ImmagineEE& immagine, const ContestoOff& contesto, TabelleParametri& tabelle)
{
    Decodifica d(immagine, contesto, tabelle);
    d.Pagine();

    VistaOff v;
    v.contesto = contesto;
    v.listaFattore = d.lista_;
    v.sogliaGiriCommutazione = DecodificoTestata(immagine).SogliaGiriCommutazione;
    const bool modificabile = CtrlModificabile(contesto);
    ValoriOff valori;
    for (int p = 0; p < NumeroPagineModificabili; ++p)
        for (const CampoOff& campo : CampiPagina(p))
            valori.insert(campo, ValoreDi(tabelle, {}, campo));
    // A sibling-family image has no relay choice: its hidden list shows none,
    // so no choice of an image opened before it stays there to be printed.
    if (contesto.varianteGemella != 0)
        valori[{S::EmuLambda, 0, 0}].indice = -1;
    for (auto c = valori.cbegin(); c != valori.cend(); ++c) {
        CampoVista cv;
        cv.valore = c.value();
        cv.suggerimento = suggerimento(contesto, tabelle, c.key());
        cv.modificabile = modificabile && !estremoMappa(c.key());
        cv.visibile = CampoVisibile(c.key(), contesto, valori);
        v.campi.insert(c.key(), cv);
    }
    // The bar takes the level before its text is rounded: 4.5 puts it at 4.
    const RifParametro livello{SerieParametro::Minimo, 3, 0};
    v.barraMin = int(platform::ArrotondoPari(
        ValoreMostrato(livello, immagine.Valore(tabelle.Minimo[3]), tabelle.Minimo[3], true)));
    v.solaLettura = DecodificoSolaLettura(immagine, contesto);
    return v;
}
