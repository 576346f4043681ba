#include "FinestreSalvataggio.h"

#include "Ripri.h"
#include "RipriP.h"
#include "Salvat.h"
#include "SalvatP.h"

#include <Collegamento.h>
#include <Comandi.h>

void CollegoSalvataggio(Comandi& comandi, Applicazione& app, Collegamento& collegamento)
{
    // The window reads what the menu item has set when its button is pressed.
    auto tipo = [&comandi] { return comandi.TipoArchivio; };
    comandi.Collego(Finestra::Salvat, [&app, &collegamento, tipo](QWidget* genitore) {
        return new Salvat(app, tipo, &collegamento, genitore);
    });
    comandi.Collego(Finestra::Ripri, [&app, &collegamento, tipo](QWidget* genitore) {
        return new Ripri(app, tipo, &collegamento, genitore);
    });
    // The partial windows list one archive from their load.
    comandi.Collego(Finestra::SalvatP, [&app, &collegamento, &comandi](QWidget* genitore) {
        return new SalvatP(app, comandi.TipoArchivio, &collegamento, genitore);
    });
    comandi.Collego(Finestra::RipriP, [&app, &collegamento, &comandi](QWidget* genitore) {
        return new RipriP(app, comandi.TipoArchivio, &collegamento, genitore);
    });
}
