#pragma once
// The working state of a backup or restore window, from the press of its
// button to its end: the link watchdog stopped and its state noted, the
// window disabled, the hourglass; at every way out the arrow, the window
// enabled and the watchdog given back its state (a running one counts its
// interval afresh).
#include <QPointer>

class QTimer;
class QWidget;

class StatoLavoro {
public:
    // Notes the watchdog's state and stops it (`watchdog` may be null).
    explicit StatoLavoro(QTimer* watchdog);
    ~StatoLavoro();
    StatoLavoro(const StatoLavoro&) = delete;
    StatoLavoro& operator=(const StatoLavoro&) = delete;

    // The window is disabled and the pointer becomes the hourglass.
    void Avvio(QWidget* finestra);
    // Arrow, window enabled, watchdog restored; the destructor does it too.
    void Fine();

private:
    QPointer<QTimer> watchdog_;
    bool attivo_ = false;
    QPointer<QWidget> finestra_;
    bool avviato_ = false;
    bool finito_ = false;
};
