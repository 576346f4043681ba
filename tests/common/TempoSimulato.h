#pragma once
// Simulated time for a bench with the ECU simulator on a pseudo-terminal:
// the simulator's clock moves in steps of 10 ms, the line is served both
// ways after each step, and the bench's own tick runs every 100 ms, as the
// program's timer would.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

// Simulated steps run far faster than real time, and the kernel hands bytes
// across a pseudo-terminal when it gets round to it: on a loaded machine a
// request could reach the simulator several simulated ticks late, and a
// reply the simulator sends on a schedule (a late reply) would then overtake
// it. With `scritti` (the bytes the program has written so far), each step
// waits until the simulator has read them all, so what the program sends
// within a step reaches the simulator within that step, whatever the load.
// Bytes that never arrive (the line closed under them) are given up after
// two seconds and not waited for again.
//
// The other way too: with `visti` (every byte the program has read,
// discarded or has waiting on its line) and `persi` (those given up), the
// tick waits until the program has all the simulator wrote before it, so
// that a late reply and the reply that follows it reach the program's tick
// together, as they do at any load.
template <class Simulatore>
void AvanzoTempo(Simulatore& ecu, qint64& ora, int ms, const std::function<void()>& tick,
                 qint64* scritti = nullptr, const std::function<qint64()>& visti = {}, qint64* persi = nullptr)
{
    for (int t = 0; t < ms; t += 10) {
        ora += 10;
        ecu.Passo();
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        ecu.Ricevo();
        if (scritti) {
            const QDeadlineTimer limite(2000);
            while (ecu.ByteRicevuti() < *scritti) {
                if (limite.hasExpired()) {
                    *scritti = ecu.ByteRicevuti();
                    break;
                }
                QThread::usleep(200);
                QCoreApplication::processEvents();
                ecu.Ricevo();
            }
        }
        QCoreApplication::processEvents();
        if (ora % 100 == 0 && visti && persi) {
            const QDeadlineTimer limite(2000);
            while (visti() + *persi < ecu.ByteInviati()) {
                if (limite.hasExpired()) {
                    *persi = ecu.ByteInviati() - visti();
                    break;
                }
                QThread::usleep(200);
            }
        }
        if (ora % 100 == 0)
            tick();
    }
}
