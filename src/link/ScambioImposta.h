#pragma once
// The state of the settings window's exchanges that outlives one reply: the
// page being read or written, the writes queued (the acknowledgements follow
// them), and the TPS minimum capture.
#include "PagineImposta.h"

#include <QList>

#include <vector>

struct SogliaSpostata {
    int Indirizzo = 0;  // EEPROM byte
    int Valore = 0;     // the new value, possibly outside a byte
};

struct ScambioImposta {
    int Pagina = 0;
    // The writes of the running write exchange, in the order queued.
    std::vector<ScritturaImposta> Scritture;

    // The idle rpm threshold (EEPROM 60 and 61), read with the TPS page when
    // the live TPS is shown; 0 until then.
    double SogliaGiriMinimo = 0;
    // The captured TPS reading; after the minimum's reply, the old minimum
    // minus the reading: what each dependent threshold loses.
    double ScartoTPS = 0;
    int LetturaTPS = 0;
    // The minimum and the dependent thresholds, new values, in read order.
    std::vector<SogliaSpostata> Soglie;
    // EEPROM bytes whose write the ECU acknowledged.
    QList<int> IndirizziScritti;
};
