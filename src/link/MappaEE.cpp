/*
 * Fills the address, format and width fields of the parameter records from constant rows, each
 * holding the addresses of both layouts. One flag, taken from the kind, picks the columns for the
 * whole call, so a table never mixes layouts. Irregular groups come from the tables below, while
 * the threshold, full-load and pump maps have a regular stride and are computed in loops. A row's
 * position is its record index, and the settings pages pick records by that index, so rows cannot
 * be reordered freely.
 */
#include "MappaEE.h"

namespace {

// One row of the map: EEPROM and RAM address in the AFTM layout and in the
// layout of the other kinds, and the width.
struct Voce {
    // Rows are filled by position: both EEPROM addresses, then both RAM addresses, AFTM first in
    // each pair. Swapped columns would still compile and would cross the two layouts.
    std::int16_t eeAftm;
    std::int16_t eeAltri;
    std::int16_t ramAftm;
    std::int16_t ramAltri;
    std::uint8_t byte;
};

void imposto(DescrIndirizzo& r, bool aftm, const Voce& v)
{
    r.IndirizzoEE = aftm ? v.eeAftm : v.eeAltri;
    r.IndirizzoRAM = aftm ? v.ramAftm : v.ramAltri;
    r.Formato = QStringLiteral("#0");
    r.NumByte = v.byte;
}

// N is deduced from the records and from the rows alike, so a table with a row too many or too few
// does not compile.
template <typename Record, std::size_t N>
void impostoArray(std::array<Record, N>& records, bool aftm, const Voce (&voci)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        imposto(records[i], aftm, voci[i]);
}

// In the other-kinds layout Lambda(0) and Lambda(1) are the first cell of the
// threshold maps; in the AFTM layout they are two plain thresholds.
constexpr Voce Lambda[] = {
    {80, 330, 384, 542, 1}, {81, 329, 383, 541, 1}, {224, 224, 423, 416, 1},
    {232, 232, 422, 415, 1}, {64, 64, 156, 146, 1}, {255, 255, 0, 0, 1},
};
// The outer breakpoints are EEPROM bytes 20 and 21, the same bytes as CutOff[4] and
// PienoCarico[2]: a write through one record changes what the other reads.
constexpr Voce AsseTPS[] = {
    {20, 20, 360, 360, 1}, {320, 320, 573, 573, 1}, {321, 321, 574, 574, 1},
    {322, 322, 575, 575, 1}, {21, 21, 361, 361, 1},
};
constexpr Voce AsseGiri[] = {
    {323, 323, 218, 218, 2}, {325, 325, 220, 220, 2}, {327, 327, 222, 222, 2}, {52, 52, 96, 96, 2},
};
// SoglieDipendentiTPS takes entries 4 and 5 by index, and entries 2 and 3 of PienoCarico, as
// one-byte TPS thresholds.
constexpr Voce CutOff[] = {
    {227, 227, 428, 421, 1}, {226, 226, 425, 418, 1}, {56, 56, 103, 100, 2},
    {62, 62, 105, 102, 2},   {20, 20, 366, 360, 1},   {22, 22, 369, 363, 1},
};
constexpr Voce Minimo[] = {
    {60, 60, 87, 86, 2}, {82, 82, 386, 376, 1}, {83, 83, 385, 375, 1},
    {40, 40, 185, 171, 2}, {233, 233, 427, 420, 1},
};
constexpr Voce PienoCarico[] = {
    {228, 228, 433, 426, 1}, {229, 229, 434, 427, 1}, {21, 21, 367, 361, 1},
    {23, 23, 368, 362, 1},   {84, 84, 388, 378, 1},   {85, 85, 387, 377, 1},
};
constexpr Voce Pompata[] = {
    {221, 221, 360, 354, 1}, {220, 220, 557, 522, 1}, {222, 222, 558, 523, 2}, {10, 10, 575, 539, 1},
};
constexpr Voce FuoriGiri[] = {{52, 52, 99, 96, 2}, {54, 54, 101, 98, 2}};
// The last row repeats Minimo[3], EEPROM 40 and the same RAM words, so both records describe one
// stored value.
constexpr Voce Frequenza[] = {{36, 36, 181, 167, 2}, {38, 38, 183, 169, 2}, {40, 40, 185, 171, 2}};
constexpr Voce Stechiometria[] = {{87, 87, 395, 385, 1}, {88, 88, 217, 227, 1}, {89, 89, 216, 226, 1}};
constexpr Voce Autoadatt[] = {
    {192, 192, 523, 491, 1}, {193, 193, 540, 508, 1}, {202, 202, 208, 193, 2}, {194, 194, 562, 526, 1},
    {204, 204, 210, 195, 2}, {195, 195, 563, 527, 1}, {206, 206, 212, 197, 2}, {239, 239, 561, 525, 1},
    {196, 196, 522, 490, 1}, {200, 200, 525, 493, 1}, {201, 201, 526, 494, 1},
};
// Entry 2 is the fuel overlap; CampoRecord recognises it by this position alone.
constexpr Voce Commutazione[] = {
    {24, 24, 552, 519, 1}, {58, 58, 89, 88, 2}, {6, 6, 177, 163, 2},
    {238, 238, 572, 536, 1}, {122, 122, 203, 188, 2},
};
// The tank page reads and writes in row order, not address order: 112, 118, then 113 to 117.
constexpr Voce Serbatoio[] = {
    {112, 112, 412, 406, 1}, {118, 118, 417, 411, 1}, {113, 113, 413, 407, 1}, {114, 114, 414, 408, 1},
    {115, 115, 415, 409, 1}, {116, 116, 416, 410, 1}, {117, 117, 418, 412, 1},
};
constexpr Voce EmuLambda[] = {{2, 2, 174, 160, 1}, {191, 191, 538, 506, 1}};
constexpr Voce ConfTPS[] = {{16, 16, 362, 356, 1}, {25, 25, 215, 224, 1}};
constexpr Voce RientroCO[] = {{237, 237, 573, 537, 1}};
constexpr Voce Inibizione[] = {{124, 124, 199, 184, 2}, {126, 126, 201, 186, 2}};
constexpr Voce FattoreGiri = {49, 49, 86, 86, 1};

}  // namespace

void CostruiscoMappaEE(TabelleParametri& t, int tipo, [[maybe_unused]] std::uint8_t famiglia)
{
    const bool aftm = tipo == 0;

    impostoArray(t.Lambda, aftm, Lambda);
    impostoArray(t.AsseTPS, aftm, AsseTPS);
    impostoArray(t.AsseGiri, aftm, AsseGiri);

    // The two threshold maps interleave: the rich threshold of a cell sits
    // at the odd address just before the lean one.
    for (std::int16_t k = 0; k < 16; ++k) {
        // Cell 0 is at EEPROM 330 and RAM 542, cell 15 at 360 and 572. The sums are int, and list
        // initialisation refuses to narrow them, hence the casts.
        imposto(t.MappaLamInf[k], aftm, {std::int16_t(330 + 2 * k), std::int16_t(330 + 2 * k),
                                         std::int16_t(542 + 2 * k), std::int16_t(542 + 2 * k), 1});
        imposto(t.MappaLamSup[k], aftm, {std::int16_t(329 + 2 * k), std::int16_t(329 + 2 * k),
                                         std::int16_t(541 + 2 * k), std::int16_t(541 + 2 * k), 1});
    }

    impostoArray(t.CutOff, aftm, CutOff);
    impostoArray(t.Minimo, aftm, Minimo);
    impostoArray(t.PienoCarico, aftm, PienoCarico);

    // Full-load map: 4 bytes a point, rpm (2 bytes), TPS, stepper position.
    for (std::int16_t i = 0; i < 8; ++i) {
        // Point 0 starts at EEPROM 128 and point 7 at 156, so the map ends at byte 159. In RAM it
        // ends at 501 or 469, just before the pump map.
        const std::int16_t ee = 128 + 4 * i;
        const std::int16_t ramAftm = 470 + 4 * i;
        const std::int16_t ramAltri = 438 + 4 * i;
        imposto(t.MappaPC[i][0], aftm, {ee, ee, ramAftm, ramAltri, 2});
        imposto(t.MappaPC[i][1], aftm,
                {std::int16_t(ee + 2), std::int16_t(ee + 2), std::int16_t(ramAftm + 2), std::int16_t(ramAltri + 2), 1});
        imposto(t.MappaPC[i][2], aftm,
                {std::int16_t(ee + 3), std::int16_t(ee + 3), std::int16_t(ramAftm + 3), std::int16_t(ramAltri + 3), 1});
    }

    impostoArray(t.Pompata, aftm, Pompata);

    // Pump map: 2 bytes a point, rpm / 256 then steps.
    for (std::int16_t i = 0; i < 5; ++i)
        for (std::int16_t j = 0; j < 2; ++j) {
            // Point 4, steps (i = 4, j = 1), gives EEPROM 217 and RAM 511 in the AFTM layout or
            // 479 in the other.
            const std::int16_t ee = 208 + 2 * i + j;
            imposto(t.MappaPompata[i][j], aftm,
                    {ee, ee, std::int16_t(502 + 2 * i + j), std::int16_t(470 + 2 * i + j), 1});
        }

    impostoArray(t.FuoriGiri, aftm, FuoriGiri);
    impostoArray(t.Frequenza, aftm, Frequenza);
    impostoArray(t.Stechiometria, aftm, Stechiometria);
    impostoArray(t.Autoadatt, aftm, Autoadatt);

    impostoArray(t.Commutazione, aftm, Commutazione);
    impostoArray(t.Serbatoio, aftm, Serbatoio);
    impostoArray(t.EmuLambda, aftm, EmuLambda);
    impostoArray(t.ConfTPS, aftm, ConfTPS);
    impostoArray(t.RientroCO, aftm, RientroCO);
    impostoArray(t.Inibizione, aftm, Inibizione);
    imposto(t.FattoreGiri, aftm, FattoreGiri);
}
