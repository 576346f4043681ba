#pragma once
// The three read-only tabs of the off-line editor, straight from the image:
// 16 the first acquisition, 17 the manual calibration, 18 the ECU's
// identification. Filled once per load; a save does not refresh them.
#include <ImmagineEE.h>

#include <QString>

#include <array>

struct ContestoOff;

struct VistaSolaLettura {
    // Tab 16: TPS minimum, maximum, direction; rpm minimum; lambda minimum,
    // maximum, amplification, sensor kind; stepper reset.
    std::array<QString, 3> TPSTar;
    QString GiriTar;
    std::array<QString, 4> LambdaTar;
    QString MotorinoTar;
    // Tab 17: reserve, full level, switch-over rpm, relay, overlap time,
    // TPS kind, TPS direction.
    std::array<QString, 7> DatiTar;
    // Tab 18: serial number, batch, product code, product information, test
    // station, plate (kind 1 only); the identifier code in five parts (RZT
    // edition, kinds 1 and 2).
    std::array<QString, 6> InfCentra;
    bool targaVisibile = false;
    std::array<QString, 5> DatiCentr;
    bool codiceVisibile = false;
};

// The three tabs of an image. Characters without a glyph (codes 0 to 31)
// show as blanks.
VistaSolaLettura DecodificoSolaLettura(const ImmagineEE& immagine, const ContestoOff& contesto);
