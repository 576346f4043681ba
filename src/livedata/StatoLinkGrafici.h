#pragma once
// What the live window reads of the ECU link beyond the live data: whether
// the ECU streams live data, the changeover rpm threshold of the connected
// ECU, and the link watchdog, paused while the charts are replotted.
#include <QtGlobal>

#include <optional>

class StatoLinkGrafici {
public:
    virtual ~StatoLinkGrafici() = default;
    // -1 while the ECU streams live data, 1 to 5 during a calibration mode.
    virtual int ModoDati() const = 0;
    virtual double SogliaGiriCommutazione() const = 0;
    // The link watchdog paused while the charts are replotted: Sospendo
    // gives, when it ran, where it counted the silence from; Riprendo starts
    // it again counting from there.
    virtual std::optional<qint64> SospendoWatchdog() = 0;
    virtual void RiprendoWatchdog(qint64 inizioSilenzio) = 0;
};
