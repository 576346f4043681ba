#pragma once
// The link watchdog as a window sees it that holds it still for a work of
// its own (the charts replotted, a backup, a restore): the ECU's silence
// goes on counting from its last live frame through the work, so that an
// ECU switched off, or swapped for another, while the work ran is still
// found lost: when the work ends, or when the ECU first speaks again during
// it, once the silence has lasted the watchdog's interval.
#include <QtGlobal>

class PausaWatchdog {
public:
    // What a pause took from the watchdog, to be given back at its end.
    struct Pausa {
        bool attivo = false;         // it ran
        qint64 inizioSilenzio = -1;  // from when it counted the silence
        quint64 collegamento = 0;    // of which connection
    };

    virtual ~PausaWatchdog() = default;
    // Stops the watchdog and says what it was.
    virtual Pausa SospendoWatchdog() = 0;
    // Gives the watchdog back what SospendoWatchdog took: running, the
    // silence counted from where it counted it, or from a live frame
    // handled since when that came later, so that a silence already run out
    // is a lost link at the next tick; stopped when it did not run. After a
    // link reset during the pause a running one counts afresh.
    virtual void RiprendoWatchdog(const Pausa& pausa) = 0;
};
