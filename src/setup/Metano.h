#pragma once
// The methane presets without their window: the proposals, the read that
// the proposal is built from, the check of the values and the store of
// sixteen values, each into the EEPROM then the RAM.
#include <PagineMessaP.h>

#include <QByteArray>

#include <array>

// The five single values of the window (`ValMetano`), by their records:
// steps for doubling the control frequency, the idle control frequency
// (a position 1 to 10), steps per control at idle, the full-load lean and
// rich thresholds.
constexpr std::array<RifParametro, 5> RecordMetano = {{
    {SerieParametro::Lambda, 2, 0},
    {SerieParametro::Minimo, 3, 0},
    {SerieParametro::Minimo, 4, 0},
    {SerieParametro::PienoCarico, 4, 0},
    {SerieParametro::PienoCarico, 5, 0},
}};
constexpr int RighePompaMetano = 5;

// What the window proposes before the read: 3 steps, position 8, 10 steps,
// a positive pump, and pump steps 2, 1, 1, 1, 1.
constexpr std::array<int, 3> PropostaMetano = {3, 8, 10};
constexpr std::array<int, RighePompaMetano> PassiPompaMetano = {2, 1, 1, 1, 1};

struct ValoriMetano {
    std::array<double, 5> campi{};  // the five single values as shown
    int tipoPompa = 0;              // list index: 0 positive, 1 negative
    // The pump map as shown: rpm, steps.
    std::array<std::array<double, 2>, RighePompaMetano> mappa{};
};

// The read: the stored normal-load lean and rich thresholds, then the rpm
// of the five pump-map rows.
QByteArray CodaLetturaMetano(const TabelleParametri& t);

// The first value outside its record's limits: a field (0 to 4), or a map
// cell row by row, rpm before steps. The pump type is not checked.
struct ErroreMetano {
    int campo = -1;
    int riga = -1;
    int colonna = -1;
    bool Valido() const { return campo < 0 && riga < 0; }
};
ErroreMetano CtrlInizializzazione(const TabelleParametri& t, const ValoriMetano& v);

// The store: for each value an "I" to its EEPROM address, then a "W" with
// the same data to its RAM address; the idle frequency converted from its
// position, the map rpm divided by 256.
QByteArray CodaMemorMetano(const TabelleParametri& t, const ValoriMetano& v);
