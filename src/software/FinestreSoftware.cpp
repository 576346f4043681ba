/*
 * Registers one factory per software window with the main window's commands.
 */
#include "FinestreSoftware.h"

#include "ProgFlash.h"
#include "RipriF.h"
#include "SalvatF.h"

#include <Collegamento.h>

#include <Comandi.h>

void CollegoSoftware(Comandi& comandi, Applicazione& app, Collegamento& collegamento, InoltroProgFlash& inoltro)
{
    // The factories run after this function has returned and hold references, so the application,
    // the link and the forwarder must outlive `comandi`.
    comandi.Collego(Finestra::ProgFlash, [&app, &collegamento, &inoltro](QWidget* genitore) {
        return new ProgFlash(app, collegamento, inoltro, genitore);
    });
    comandi.Collego(Finestra::RipriF, [&app, &collegamento](QWidget* genitore) {
        return new RipriF(app, &collegamento, genitore);
    });
    comandi.Collego(Finestra::SalvatF, [&app, &collegamento](QWidget* genitore) {
        return new SalvatF(app, &collegamento, genitore);
    });
}
