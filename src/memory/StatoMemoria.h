#pragma once
// What the raw memory views, the cell editor and the label editors share:
// the two label tables, their cell counts, the EEPROM view's image file and
// where its values came from. One object, owned by the program, passed to
// the windows; it outlives them, so a view opened again finds what the last
// one left (each view's load clears its own share).
#include "TabellaVariabili.h"

#include <QString>

struct StatoMemoria {
    TabellaVariabili TabEtichetteEE;
    TabellaVariabili TabEtichetteRAM;
    int NumCelleEE = 0;
    int NumCelleRAM = 0;
    // The EEPROM view's image file; empty until one is opened or read.
    QString FileEECorrente;
    // True when the values shown came from the ECU: a cell edit is then
    // written to the ECU first.
    bool DatiDaCentralina = false;
    // The RAM view's label file for the connected ECU, and the one its label
    // editor writes.
    QString FileLabelRAM;
    QString FileLabelRAMMod;
};
