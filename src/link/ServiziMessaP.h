#pragma once
// What the link uses of the tuning window `MessaP`. The reply branches fill
// the records of TabelleOn (texts, raw values, linked limits) and then tell
// the window which record changed; the window knows which of its controls
// shows that record.
#include "PagineMessaP.h"
#include "Proprietario.h"

class FinestraMessaP : public FinestraScambio {
public:
    // Enables the button `Esci`.
    virtual void AbilitoEsci() = 0;
    // Enables the current page `MP1`(PaginaCorrente).
    virtual void AbilitoPagina() = 0;
    // Stops the re-read timer `LeggoTPS`.
    virtual void FermoLeggoTPS() = 0;
    // Starts it.
    virtual void AvvioLeggoTPS() = 0;

    // The page read took a record's stored value: its initial-value control
    // shows it (a combo record its item; the control type and the full-load
    // modes also arrange the initial-value column).
    virtual void MostroIniziale(RifParametro rif) = 0;
    // The page read took a record's running value: its edit control shows it
    // (a combo selects its item and runs its choice logic), and the tooltips
    // follow the records' limits.
    virtual void MostroModifica(RifParametro rif) = 0;
    // The live poll took a record's value as both running and stored value:
    // the labels and grid cells that show it, never an edit box.
    virtual void MostroVivo(RifParametro rif) = 0;
    // End of a complete read: the write buttons and `ApplicaR` by kind,
    // edition and identification area; the page's first field takes the
    // focus.
    virtual void AbilitoScritture(bool scritture, bool applicaR) = 0;
    // The new stepper reset was written and acknowledged: it is now the
    // running and the stored value.
    virtual void ApplicatoReset() = 0;

    // A write of a record into the RAM was acknowledged in state `stato`
    // (100, 101, 110, 120): its edit control turns white, keeping its
    // text (the full-load mode combos keep their colour when the stored
    // values go back), and the tooltips follow the records' limits. An
    // acknowledged write into the EEPROM shows through MostroIniziale.
    virtual void ScrittoRAM(RifParametro rif, int stato) = 0;
    // A write exchange ended with every frame acknowledged: the heading of
    // the column it wrote turns red, the other white.
    virtual void ScritturaCompleta(int stato) = 0;
    // The restore on leaving ended: the window closes without asking again.
    virtual void ChiudoDopoRipristino() = 0;
};
