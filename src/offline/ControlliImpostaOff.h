#pragma once
// The checks of the off-line settings pages (9 to 15): the settings
// window's checks over the values the pages show.
#include "PagineOff.h"

EsitoOff ControlloImpostaOff(int pagina, const TabelleParametri& tabelle, const ValoriOff& valori,
                             const ContestoOff& contesto);
