#include "CelleRam.h"

namespace ecusim {
namespace {

struct Copia {
    int ee;
    int ramAftm;   // -1: the AFTM layout has no such variable
    int ramAltri;
    int byte;
};

// Settings and their running variables, both layouts (addresses decimal).
constexpr Copia Copie[] = {
    // The rpm correction factor shares cell 86 with the high byte of the idle
    // rpm in the other layout; the idle rpm, which the tuning page reads back,
    // is copied after it and wins.
    {49, 86, 86, 1},
    {80, 384, -1, 1},   {81, 383, -1, 1},   {224, 423, 416, 1}, {232, 422, 415, 1},
    {64, 156, 146, 1},
    {227, 428, 421, 1}, {226, 425, 418, 1}, {56, 103, 100, 2},  {62, 105, 102, 2},
    {20, 366, 360, 1},  {22, 369, 363, 1},
    {60, 87, 86, 2},    {82, 386, 376, 1},  {83, 385, 375, 1},  {40, 185, 171, 2},
    {233, 427, 420, 1},
    {228, 433, 426, 1}, {229, 434, 427, 1}, {21, 367, 361, 1},  {23, 368, 362, 1},
    {84, 388, 378, 1},  {85, 387, 377, 1},
    {221, 360, 354, 1}, {220, 557, 522, 1}, {222, 558, 523, 2}, {10, 575, 539, 1},
    {52, 99, 96, 2},    {54, 101, 98, 2},
    {36, 181, 167, 2},  {38, 183, 169, 2},
    {87, 395, 385, 1},  {88, 217, 227, 1},  {89, 216, 226, 1},
    {192, 523, 491, 1}, {193, 540, 508, 1}, {202, 208, 193, 2}, {194, 562, 526, 1},
    {204, 210, 195, 2}, {195, 563, 527, 1}, {206, 212, 197, 2}, {239, 561, 525, 1},
    {196, 522, 490, 1}, {200, 525, 493, 1}, {201, 526, 494, 1},
    {24, 552, 519, 1},  {58, 89, 88, 2},    {6, 177, 163, 2},   {238, 572, 536, 1},
    {122, 203, 188, 2},
    {112, 412, 406, 1}, {118, 417, 411, 1}, {113, 413, 407, 1}, {114, 414, 408, 1},
    {115, 415, 409, 1}, {116, 416, 410, 1}, {117, 418, 412, 1},
    {2, 174, 160, 1},   {191, 538, 506, 1},
    {16, 362, 356, 1},  {25, 215, 224, 1},
    {237, 573, 537, 1},
    {124, 199, 184, 2}, {126, 201, 186, 2},
    // The lambda threshold map and its axes exist only in the other layout.
    {320, -1, 573, 1},  {321, -1, 574, 1},  {322, -1, 575, 1},
    {323, -1, 218, 2},  {325, -1, 220, 2},  {327, -1, 222, 2},
};

void copio(QByteArray& ram, const QByteArray& ee, int daEE, int aRam, int byte)
{
    for (int i = 0; i < byte; ++i)
        if (daEE + i < ee.size() && aRam + i < ram.size())
            ram[aRam + i] = ee[daEE + i];
}

}  // namespace

QByteArray RamDaEEPROM(const QByteArray& ee, int tipo)
{
    QByteArray ram(DimensioneRam, char(0));
    const bool aftm = tipo == 0;
    for (const Copia& c : Copie) {
        const int ind = aftm ? c.ramAftm : c.ramAltri;
        if (ind >= 0)
            copio(ram, ee, c.ee, ind, c.byte);
    }
    for (int i = 0; i < 8; ++i) {  // full-load map: rpm word, TPS, stepper
        const int base = aftm ? 470 : 438;
        copio(ram, ee, 128 + 4 * i, base + 4 * i, 2);
        copio(ram, ee, 130 + 4 * i, base + 2 + 4 * i, 1);
        copio(ram, ee, 131 + 4 * i, base + 3 + 4 * i, 1);
    }
    for (int i = 0; i < 10; ++i)  // pump map
        copio(ram, ee, 208 + i, (aftm ? 502 : 470) + i, 1);
    if (!aftm)
        for (int k = 0; k < 32; ++k)  // lambda threshold map, rich and lean interleaved
            copio(ram, ee, 329 + k, 541 + k, 1);
    return ram;
}

}  // namespace ecusim
