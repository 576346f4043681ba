#pragma once
// The ECU's RAM: 1000 cells (the three-digit addresses 000 to 999). The ECU
// runs on copies of its stored settings: at power-up each setting's RAM
// variable takes its EEPROM value. Where the variables sit depends on the
// layout: one for AFTM ECUs, one for every other kind.
#include <QByteArray>

namespace ecusim {

constexpr int DimensioneRam = 1000;

// The RAM at power-up for that EEPROM image and kind (0 AFTM, 1 D_OEM, 2 OEM):
// every setting copied to its RAM variable, every other cell 0.
QByteArray RamDaEEPROM(const QByteArray& ee, int tipo);

}  // namespace ecusim
