#pragma once
// A link watchdog for the windows that pause it, with no link behind: a
// timer whose running state the test reads, paused and given back as the
// link's own watchdog is.
#include <PausaWatchdog.h>

#include <QTimer>

class WatchdogFinto : public QTimer, public PausaWatchdog {
public:
    Pausa SospendoWatchdog() override
    {
        const Pausa pausa{isActive()};
        stop();
        return pausa;
    }
    void RiprendoWatchdog(const Pausa& pausa) override
    {
        if (pausa.attivo)
            start();
        else
            stop();
    }
};
