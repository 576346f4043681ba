#pragma once
// What the link uses of the tuning window `MessaP`.
#include "Proprietario.h"

class FinestraMessaP : public FinestraScambio {
public:
    // Enables the button `Esci`.
    virtual void AbilitoEsci() = 0;
    // Enables the current page `MP1`(PaginaCorrente).
    virtual void AbilitoPagina() = 0;
    // Stops the re-read timer `LeggoTPS`.
    virtual void FermoLeggoTPS() = 0;
};
