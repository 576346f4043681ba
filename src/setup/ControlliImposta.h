#pragma once
// The checks each settings page passes before its values are written. Each
// takes the page's values as the controls hold them (a box's number, a
// list's position, -1 when nothing is selected; `Adatta` as its position +
// 48) in record order, and gives the failing control and its message.
#include <TabelleParametri.h>

#include <vector>

struct EsitoImposta {
    int Campo = -1;    // record of the page whose control takes the focus; -1 valid
    int Stringa = 0;   // message, Italian string number
    bool Valido() const { return Campo < 0; }
};

using ValoriPagina = std::vector<double>;

EsitoImposta CtrlCommutazione(const TabelleParametri& t, const ValoriPagina& v);
// `voci`: the entries of the TPS type list.
EsitoImposta CtrlTPS(const ValoriPagina& v, int voci);
// The relay is checked for the main family; the duty cycle only when it is
// written (the sibling family, or the relay on "NP"; always when
// `cicloSempreScritto`, as the off-line editor writes it).
EsitoImposta CtrlEmuLambda(const TabelleParametri& t, const ValoriPagina& v, bool gemella,
                             bool cicloSempreScritto = false);
EsitoImposta CtrlSerbatoioPagina(const TabelleParametri& t, const ValoriPagina& v);
EsitoImposta CtrlRienCO(const TabelleParametri& t, const ValoriPagina& v);
EsitoImposta CtrlInibiz(const TabelleParametri& t, const ValoriPagina& v);
EsitoImposta CtrlGiri(const TabelleParametri& t, const ValoriPagina& v);

// The check of page 0 to 6.
EsitoImposta CtrlPagina(int pagina, const TabelleParametri& t, const ValoriPagina& v, bool gemella,
                          int vociTipoTPS = 2);
