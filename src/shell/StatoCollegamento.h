#pragma once
// What the main window's commands read of their neighbours: the connected
// ECU (fed by the ECU link) and the user's recording of live data (owned by
// the live-data window). The shell holds pointers to these; until they are
// set, no ECU is known and no recording runs.
#include <QString>

class StatoCollegamento {
public:
    virtual ~StatoCollegamento() = default;
    // -1 no ECU known, 0 AFTM, 1 D_OEM, 2 OEM.
    virtual int TipoCentralina() const = 0;
    // 1 when the ECU belongs to the sibling family, else 0.
    virtual int CentralinaGemella() const = 0;
    // -1 in live-data mode, 1 to 5 while a calibration view is active.
    virtual int ModoDati() const = 0;
    // Physical value text of a channel of the current live sample.
    virtual QString ValoreFisico(int canale) const = 0;
};

class Registrazione {
public:
    virtual ~Registrazione() = default;
    // Path of the running recording; empty when none runs.
    virtual QString NomeFileDati() const = 0;
    // Ends the recording: what it still holds is written to its file, or the
    // user is told that it could not be; then nothing is queued and no file
    // is named. Harmless when no recording runs.
    virtual void AzzeroRegistrazione() = 0;
};
