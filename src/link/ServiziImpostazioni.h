#pragma once
// What the link uses of the ECU set-up subsystem: the calibration frames'
// handlers and the windows whose exchanges it ends.
#include "Proprietario.h"

#include <QByteArray>

class ServiziTaratura {
public:
    virtual ~ServiziTaratura() = default;
    // A calibration-progress frame "T", whole (STX to ETX).
    virtual void ElaboroTaratura(const QByteArray& trama) = 0;
    // A calibration-result frame "V", whole.
    virtual void ElaboroValori(const QByteArray& trama) = 0;
};

// The settings window `Imposta`.
class FinestraImposta : public FinestraScambio {
public:
    virtual void AbilitoEsci() = 0;
};

// The methane-presets window `InMetano`.
class FinestraInMetano : public FinestraScambio {
public:
    virtual void AbilitoEsci() = 0;
};

// The identification window `Ident`.
class FinestraIdent : public FinestraScambio {};

// The stored first-acquisition results `AutoTarOff`.
class FinestraAutoTarOff : public FinestraScambio {};

// The stored manual-calibration results `ManTarOff`.
class FinestraManTarOff : public FinestraScambio {};
