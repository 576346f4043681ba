#pragma once
// The five pages of the tuning report. Each prints on a fresh page, ends
// with its footer and a page break, and reads only the snapshot.
#include "DatiReport.h"
#include "FoglioReport.h"

// The vehicle card, the first acquisition, the manual calibration, the
// identification.
EsitoPagina Pagina1(const DatiReport& d, platform::Stampante& s, int maxPag);
// Lambda control (thresholds or threshold map), cut-off, idle.
EsitoPagina Pagina2(const DatiReport& d, platform::Stampante& s, int maxPag);
// Full load (thresholds or maps), pump with its map, over-rev.
EsitoPagina Pagina3(const DatiReport& d, platform::Stampante& s, int maxPag);
// Self-adaptivity; in the RZT edition also its values, the control
// frequencies and the stoichiometry.
EsitoPagina Pagina4(const DatiReport& d, platform::Stampante& s, int maxPag);
// Switch-over, TPS, lambda emulation, tank, rpm factor; in the RZT and OEM
// editions also cut-off return and full-load inhibition.
EsitoPagina Pagina5(const DatiReport& d, platform::Stampante& s, int maxPag);
