#pragma once
// What the link uses of the ECU memory subsystem.
#include "Proprietario.h"

// The initial-read window `LeggoIn`: disables the main window while it is
// open and enables it when it closes; its OK button `Esci` (hidden at first)
// closes it.
class FinestraLeggoIn : public Proprietario {
public:
    virtual void Segnalazione(const QString& testo) = 0;
    // Makes `Esci` visible and enabled.
    virtual void MostroEsci() = 0;
    virtual void Chiudo() = 0;
};

class ServiziMemoria {
public:
    virtual ~ServiziMemoria() = default;
    // Opens `LeggoIn` as a modeless window; null when it cannot be opened.
    virtual FinestraLeggoIn* AproLeggoIn() = 0;
};

// The raw memory views `LeggoEEPROM` and `LeggoRAM`.
class FinestraVistaMemoria : public FinestraScambio {
public:
    // Enables the view's "File" menu, its tabs and its display-mode combo.
    virtual void AbilitoComandi() = 0;
};

// The one-cell editor `ModDati`. Its `Segnalazione` is the label of the view
// it edits.
class FinestraModDati : public FinestraScambio {
public:
    virtual void Chiudo() = 0;
};

// The fault list `Anomalie`.
class FinestraAnomalie : public FinestraScambio {};

// The EEPROM initialisation window `InEEPROM`.
class FinestraInEEPROM : public FinestraScambio {
public:
    virtual void DisabilitoTastoSI() = 0;
};
