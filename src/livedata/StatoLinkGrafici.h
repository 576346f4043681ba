#pragma once
// What the live window reads of the ECU link beyond the live data: whether
// the ECU streams live data, the changeover rpm threshold of the connected
// ECU, and the link watchdog, paused while the charts are replotted.
#include <PausaWatchdog.h>

class StatoLinkGrafici : public PausaWatchdog {
public:
    // -1 while the ECU streams live data, 1 to 5 during a calibration mode.
    virtual int ModoDati() const = 0;
    virtual double SogliaGiriCommutazione() const = 0;
};
