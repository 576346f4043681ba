#pragma once
// Simulated time for a bench with the ECU simulator on a pseudo-terminal:
// the simulator's clock moves in steps of 10 ms, the line is served both
// ways after each step, and the bench's own tick runs every 100 ms, as the
// program's timer would.
#include <QCoreApplication>

#include <functional>

template <class Simulatore>
void AvanzoTempo(Simulatore& ecu, qint64& ora, int ms, const std::function<void()>& tick)
{
    for (int t = 0; t < ms; t += 10) {
        ora += 10;
        ecu.Passo();
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        ecu.Ricevo();
        QCoreApplication::processEvents();
        if (ora % 100 == 0)
            tick();
    }
}
