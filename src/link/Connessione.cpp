// The connection state at start, the way back to the main view, and the
// clearing of the charts.
#include "Collegamento.h"

#include "ServiziGrafici.h"
#include "ServiziPrincipale.h"

#include <ContestoProgramma.h>
#include <Numeri.h>

namespace {

// Chart channels: row in the live panel, then per unit mode (physical, ECU
// units) the configured limits, major divisions, minor ticks and margin.
struct Canale {
    int riga;
    int minF, maxF, minU, maxU;
    int divF, divU, tacF, tacU, marF, marU;
};
constexpr Canale TabellaCanali[NumCanali] = {
    {0, 0, 8000, 0, 8000, 10, 10, 10, 10, 2, 2},  // rpm
    {1, 0, 1000, 0, 255, 10, 17, 10, 3, 2, 2},    // lambda sensor
    {2, 0, 5000, 0, 255, 10, 17, 10, 3, 2, 2},    // TPS
    {3, 0, 5000, 0, 255, 10, 17, 10, 3, 2, 2},    // gas level
    {4, 0, 255, 0, 255, 17, 17, 3, 3, 2, 2},      // stepper position
    {5, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},      // working zone
    {6, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},      // pump
    {-1, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},     // rich/lean
    {-1, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},     // feed state
    {-1, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},     // switch
    {-1, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},     // LED state
    {-1, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},     // free
    {-1, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},
    {-1, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},
    {-1, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},
    {-1, 0, 100, 0, 255, 10, 17, 0, 3, 2, 2},
    {-1, 0, 300, 0, 300, 6, 6, 10, 10, 1, 1},     // sample counter
};

constexpr int PosizioniIniziali[16] = {2100, 120, 9855, 6975, 2100, 3610, 9855, 3485,
                                       7000, 120, 4925, 3485, 7000, 3610, 4925, 3485};

}  // namespace

void Collegamento::InizializzoDati()
{
    SogliaGiriCommutazione = 0;
    LetturaIniziale = true;
    IdentificativoPresente = true;
    UnitaCentralina = 1;
    for (auto& g : CanaliGrafico)
        g = {-1, -1};
    for (int i = 0; i < 16; ++i)
        PosizioniGrafici[size_t(i)] = PosizioniIniziali[i];
    // The names and units come from the string table once for a language:
    // the language changes only with a new start.
    const bool nomi = linguaCanali_ != app_.LinguaCorrente;
    linguaCanali_ = app_.LinguaCorrente;
    for (int c = 0; c < NumCanali; ++c) {
        const Canale& t = TabellaCanali[c];
        DescrCanale& k = Canali[size_t(c)];
        if (nomi) {
            k.Nome = platform::AllineoSinistra(app_.Testo(175 + 3 * c), 20);
            k.UnitaFisica = platform::AllineoSinistra(app_.Testo(176 + 3 * c), 6);
            k.UnitaUC = platform::AllineoSinistra(app_.Testo(177 + 3 * c), 6);
        }
        k.Riga = t.riga;
        k.Minimo = {t.minF, t.minU};
        k.Massimo = {t.maxF, t.maxU};
        k.Divisioni = {std::int16_t(t.divF), std::int16_t(t.divU)};
        k.Tacche = {std::int16_t(t.tacF), std::int16_t(t.tacU)};
        k.Margine = {std::int16_t(t.marF), std::int16_t(t.marU)};
        k.FormatoValore = {QStringLiteral("#0"), QStringLiteral("#0")};
    }
    BufferRicezione.clear();
    lettura_ = letturaPrecedente_ = inizioSilenzio_ = -1;
    inPausa_ = false;
    StatoSpie = -1;
    ConteggioSpie = 0;
    NuoviDati = false;
    GraficiAperti = false;
    IndiceBufferDati = -1;
    AzzeroGrafici();
    StatoComandi = StatoLibero;
    // No exchange and no initial read: no window of theirs either.
    proprietaria_ = {};
    leggoIn_ = {};
    ModoDati = -1;
    NomeFileDati.clear();
    app_.ChiusuraInCorso = false;
    TipoCentralina = -1;
    CodiceNonValido = false;
    VersioneSW = 0;
    CodiceIdentificativo.clear();
    FlussoDatiAttivo = false;
    CentralinaGemella = 0;
    EEPROMValida = false;
}

void Collegamento::TornoPrincipale()
{
    AzzeroGrafici();
    if (Servizio.Registro)
        Servizio.Registro->ChiudoSecondarie();
}

void Collegamento::AzzeroGrafici()
{
    AzzeroCampioni(*this);
    // The window writes out a running recording before it is forgotten.
    if (Servizio.Grafici)
        Servizio.Grafici->AzzeroGrafici();
    IndiceBufferDati = -1;
    NomeFileDati.clear();
}
