#pragma once
// The parameter tables: every value that the tuning and settings pages show
// and change, tied to its EEPROM address, its RAM address, its width, its
// accepted range and its texts. Two instances live for the whole run:
// TabelleOn for the connected ECU (built at the end of each initial read) and
// TabelleOff for the image open in the off-line editor (built at each load).
//
// Value texts are 8 characters. The decoders store numbers right-aligned
// ("       7"), the factory defaults are left-aligned ("2000    "); readers
// take the number out of the text (platform::Val), so both read the same.
// A record nobody has filled yet holds empty texts and zero bounds.
//
// Beside each value text read from the ECU or an image the record keeps the
// raw stored value it was made from (Grezzo...). A writer puts back the raw
// value unless the user changed the field, so an untouched value never drifts
// through a display conversion. Whoever sets a text from anything else than
// the stored value resets its raw value (std::nullopt).
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The fields shared by both record kinds, in their order.
struct DescrIndirizzo {
    std::int16_t IndirizzoEE = 0;   // first byte in the EEPROM; offset into an image
    std::int16_t IndirizzoRAM = 0;  // running value in the RAM; 0 when there is none
    QString Formato;                // number pattern of the texts, always "#0"
    std::uint8_t NumByte = 0;       // 1 or 2; two bytes are big-endian
    double LimiteInf = 0;           // lowest value the page accepts
    double LimiteSup = 0;           // highest value the page accepts
};

// One tunable value of a tuning page.
struct DescrParametro : DescrIndirizzo {
    QString ValoreEE;   // stored in the EEPROM
    QString ValoreRAM;  // running in the RAM
    std::optional<std::int32_t> GrezzoEE;   // raw stored value behind ValoreEE
    std::optional<std::int32_t> GrezzoRAM;  // raw running value behind ValoreRAM
};

// One value of a settings page.
struct DescrImpostazione : DescrIndirizzo {
    QString ValoreDefault;   // factory default ("Ripristina default")
    QString ValoreIniziale;  // read when the page opened ("Ripristina")
    QString ValoreAttuale;   // now stored in the ECU
    std::optional<std::int32_t> GrezzoIniziale;  // raw stored value behind ValoreIniziale
    std::optional<std::int32_t> GrezzoAttuale;   // raw stored value behind ValoreAttuale
};

// All parameter tables of one ECU or image: 15 arrays of DescrParametro
// (121 records) then 7 arrays of DescrImpostazione (20 records).
struct TabelleParametri {
    std::array<DescrParametro, 6> Lambda;          // lambda page; (5) lambda control type
    std::array<DescrParametro, 5> AsseTPS;         // TPS breakpoints of the threshold map
    std::array<DescrParametro, 4> AsseGiri;        // rpm breakpoints of the threshold map
    std::array<DescrParametro, 16> MappaLamInf;    // lean threshold per map cell
    std::array<DescrParametro, 16> MappaLamSup;    // rich threshold per map cell
    std::array<DescrParametro, 6> CutOff;          // cut-off page
    std::array<DescrParametro, 5> Minimo;          // idle page
    std::array<DescrParametro, 6> PienoCarico;     // full-load page
    // Full-load map: [point 0..7][0 rpm, 1 TPS, 2 stepper position].
    std::array<std::array<DescrParametro, 3>, 8> MappaPC;
    std::array<DescrParametro, 4> Pompata;         // pump page; (3) pump type
    // Pump map: [point 0..4][0 rpm (stored divided by 256), 1 steps].
    std::array<std::array<DescrParametro, 2>, 5> MappaPompata;
    std::array<DescrParametro, 2> FuoriGiri;       // over-rev page
    std::array<DescrParametro, 3> Frequenza;       // control-frequency page
    std::array<DescrParametro, 3> Stechiometria;   // stoichiometry page
    std::array<DescrParametro, 11> Autoadatt;      // self-adaptivity; (0) its type

    std::array<DescrImpostazione, 5> Commutazione; // switch-over
    std::array<DescrImpostazione, 7> Serbatoio;    // tank levels
    std::array<DescrImpostazione, 2> EmuLambda;    // lambda emulation: (0) relay, (1) value
    std::array<DescrImpostazione, 2> ConfTPS;      // TPS type, self-adapting TPS
    std::array<DescrImpostazione, 1> RientroCO;    // cut-off return strategy
    std::array<DescrImpostazione, 2> Inibizione;   // full-load inhibition
    DescrImpostazione FattoreGiri;                 // rpm correction factor
};

// Width of every value text.
constexpr int LunghezzaValore = 8;

// The value text of a number: formatted "#0" (halves away from zero) and
// right-aligned in 8 characters.
QString TestoValore(double valore);

// A constant default: the text left-aligned in 8 characters.
QString TestoDefault(const QString& testo);
