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

// The settings window `Imposta`. Its exchanges keep the values of its page
// in the settings records of TabelleOn; the link tells the window which
// record to show again.
class FinestraImposta : public FinestraScambio {
public:
    virtual void AbilitoEsci() = 0;
    // Record k of the page holds a new ValoreAttuale: its control shows it
    // (a text, a list position, the relay's duty-cycle box, a tank marker).
    virtual void MostroRecord(int k) = 0;
    // Record k was written and acknowledged: its control turns white.
    virtual void SegnoScritto(int k) = 0;
    // The page is read: the page and `Esci` are enabled, the write buttons
    // when `scrittura`, and the live TPS timer starts when `tpsVivo`; the
    // page's first field takes the focus.
    virtual void FineLettura(bool scrittura, bool tpsVivo) = 0;
    // Text of the TPS box's own label `Segnalazione1`.
    virtual void SegnalazioneTPS(const QString& testo) = 0;
};

// The methane-presets window `InMetano`.
class FinestraInMetano : public FinestraScambio {
public:
    virtual void AbilitoEsci() = 0;
    // The read's reply of step `passo` is in its record of TabelleOn: the
    // full-load thresholds (0, 1), a pump-map rpm (2 to 6).
    virtual void Letto(int passo) = 0;
    // The read ended: `Esci`, `InMemor` and the window enabled.
    virtual void FineLettura() = 0;
};

// The identification window `Ident`. Each read answered hands over its
// bytes, the step counted from 0; a complete write of the code is followed
// by the link reset, which closes the window.
class FinestraIdent : public FinestraScambio {
public:
    virtual void Letti(int passo, const QByteArray& byte) = 0;
};

// A window of stored calibration results: each read answered hands over
// its bytes, the step counted from 0.
class FinestraRisultatiTarati : public FinestraScambio {
public:
    virtual void Letti(int /*passo*/, const QByteArray& /*byte*/) {}
};

// The stored first-acquisition results `AutoTarOff`.
class FinestraAutoTarOff : public FinestraRisultatiTarati {};

// The stored manual-calibration results `ManTarOff`.
class FinestraManTarOff : public FinestraRisultatiTarati {};
