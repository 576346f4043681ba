#pragma once
// The EEPROM address map of the parameter tables. It has two layouts: one for
// after-market ECUs (kind 0, AFTM) and one for every other kind, which
// carries the lambda threshold map and moves most RAM variables.
#include "TabelleParametri.h"

#include <cstdint>

// Sets IndirizzoEE, IndirizzoRAM, Formato ("#0") and NumByte of all 141
// records: the AFTM layout when `tipo` is 0, the other layout for any other
// value (-1 included). Bounds and value texts are left as they are.
// `famiglia` (the sibling-family flag) is accepted and not read: both
// families share the addresses; the family's own RAM addresses come with the
// decoding of the image.
void CostruiscoMappaEE(TabelleParametri& tabelle, int tipo, std::uint8_t famiglia);
