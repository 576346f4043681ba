#pragma once
// What the link uses of the vehicle archive's windows.
#include "Proprietario.h"

// Saving the ECU's EEPROM into the archive, `Infile`.
class FinestraInfile : public FinestraScambio {};

// Programming the ECU's EEPROM from an archived image, `Programma`.
class FinestraProgramma : public FinestraScambio {};
