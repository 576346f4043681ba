#pragma once
// The working state of a backup, restore or software archive window, from
// the press of its button to its end: the link watchdog paused, the window
// disabled, the hourglass; at every way out the arrow, the window enabled
// and the watchdog given back its state. A running watchdog goes on
// counting the ECU's silence from its last live frame: an ECU switched off
// or swapped while the work ran is found lost as soon as the work ends,
// once that silence has lasted the watchdog's interval.
#include <PausaWatchdog.h>

#include <QPointer>

class QWidget;

class StatoLavoro {
public:
    // Pauses the watchdog, noting its state (`watchdog` may be null).
    explicit StatoLavoro(PausaWatchdog* watchdog);
    ~StatoLavoro();
    StatoLavoro(const StatoLavoro&) = delete;
    StatoLavoro& operator=(const StatoLavoro&) = delete;

    // The window is disabled and the pointer becomes the hourglass.
    void Avvio(QWidget* finestra);
    // Arrow, window enabled, watchdog restored; the destructor does it too.
    void Fine();

private:
    PausaWatchdog* watchdog_;
    PausaWatchdog::Pausa sospeso_;
    QPointer<QWidget> finestra_;
    bool avviato_ = false;
    bool finito_ = false;
};
