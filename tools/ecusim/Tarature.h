#pragma once
// Calibration runs of the ECU. While one runs the ECU stops its live frames
// and sends, on its own, progress frames "T" (about five a second) and a
// result frame "V" at the end of each step, then "T0" when it is done; the
// results are stored in its EEPROM.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace ecusim {

enum class Taratura {
    PrimaAcquisizione,  // the four automatic steps in a row: TPS, rpm, lambda sensor, stepper
    Tps,
    Giri,
    Lambda,
    Motorino,
    Manuale,  // the manual calibration: steps 0 to 6
};

// "first", "tps", "rpm", "lambda", "stepper", "manual".
std::optional<Taratura> TaraturaDaNome(const QString& nome);

struct TramaProgrammata {
    qint64 dopoMs;  // from the start of the run
    QByteArray trama;
};

struct SequenzaTaratura {
    QList<TramaProgrammata> trame;
    // EEPROM bytes the ECU stores at the end of the run: address, bytes.
    QList<QPair<int, QByteArray>> risultati;
};

// The frames and results of a run, from the stored settings of `ee`.
SequenzaTaratura CreoSequenza(Taratura taratura, const QByteArray& ee);

}  // namespace ecusim
