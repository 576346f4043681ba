#pragma once
// The scripted engine behind the live frames: a 40-second drive cycle that
// repeats (idle, acceleration, cruise, full load with pumping, release with
// cut-off, cut-off return, idle) with the lambda sensor swinging rich and
// lean under closed-loop control, the stepper following the load, the gas
// level falling slowly (and refilled), and the feed on petrol until the
// engine first passes the switch-over rpm. Every value is a function of the
// time since the engine started, so a test with a manual clock sees the same
// frames every run.
#include <QByteArray>

namespace ecusim {

struct Campione {
    int giri = 0;       // rpm
    int lambda = 0;     // ECU units 0..255
    int tps = 0;        // ECU units 0..255
    int livello = 0;    // gas level, ECU units 0..255
    int passi = 0;      // stepper position 0..255
    char zona = '0';    // 0 normal, 1 cut-off, 2 full load, 3 over-rev, 4 idle, 5 cut-off return
    char pompa = '0';   // '1' while pumping
    char riccoMagro = '0';  // '1' rich, '0' lean
    char alimentazione = '0';  // '0' petrol, '2' gas
    char commutatore = '1';    // switch position: 0 petrol, 1 automatic, 2 gas
    char led = '1';            // tank-level LEDs: '0' reserve (blinking), '1' to '5'
};

constexpr int DurataCiclo = 40000;  // ms

// The sample at `ms` since the engine started. The TPS and lambda ranges,
// the switch-over rpm and the tank-level thresholds come from the EEPROM.
Campione CampioneMotore(qint64 ms, const QByteArray& ee);

// The live frame "D" of a sample: STX, "D", rpm (4 digits), lambda, an unread
// field, TPS, gas level, stepper (3 digits each), zone, pump, an unread
// character, rich/lean, an unread character, feed state, switch, LED state,
// ETX: 30 characters.
QByteArray TramaDati(const Campione& c);

}  // namespace ecusim
