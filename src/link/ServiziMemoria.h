#pragma once
// What the link uses of the ECU memory subsystem.
#include "Proprietario.h"

#include <QByteArray>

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
    // The whole memory has been read: one line of hexadecimal digits and
    // CR LF per block, in address order. The view stores and shows it.
    virtual void FineLettura(const QByteArray& righe) = 0;
};

// The one-cell editor `ModDati`. Its `Segnalazione` is the label of the view
// it edits.
class FinestraModDati : public FinestraScambio {
public:
    virtual void Chiudo() = 0;
    // The ECU took the value: it goes into the view's file, table and box,
    // and the editor closes.
    virtual void ScritturaConfermata() = 0;
};

// The fault list `Anomalie`.
class FinestraAnomalie : public FinestraScambio {
public:
    // The next free row of the list gets fault `guasto` (0 to 4).
    virtual void AggiungoAnomalia(int guasto) = 0;
    // Every row of the list but the heading is emptied.
    virtual void SvuotoElenco() = 0;
};

// The EEPROM initialisation window `InEEPROM`.
class FinestraInEEPROM : public FinestraScambio {
public:
    virtual void DisabilitoTastoSI() = 0;
};
