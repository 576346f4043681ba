#pragma once
// The checks of the tuning pages, run before a page is written to the ECU:
// one per page, each reading the page's values, comparing them with the
// limits of their records and with each other in a fixed order, and
// stopping at the first rule that fails. The result names the field at
// fault (on the full-load page, the first bad cell of each map chosen) and
// the page's message; the window focuses the field and shows the message.
#include "PagineMessaP.h"

#include <QList>
#include <functional>

struct ContestoControllo {
    const TabelleParametri* tabelle = nullptr;
    // The value a page field holds now: a box or cell its leading number, a
    // combo its item index (-1 none). A map record stands for its cell.
    std::function<double(RifParametro)> valore;
    int tipoCentralina = 0;   // 0 AFTM, 1 D_OEM, 2 OEM
    bool autoTPS = false;     // the ECU sets its TPS thresholds itself
    bool rzt = false;         // the RZT edition checks the ten self-adaptivity values
    int tipoControllo = 0;    // lambda page: the control type chosen (0 standard, 1 map)
    // The off-line editor's differences: the lambda map's axes are checked
    // in both layouts; the stepper reset is checked with the page.
    bool assiSempre = false;
    bool controlloReset = false;
};

struct EsitoControllo {
    int messaggio = 0;             // string of the page's message
    QList<RifParametro> errori;    // the fields at fault, empty when the page is valid
    bool Valido() const { return errori.isEmpty(); }
};

EsitoControllo CtrlLambda(const ContestoControllo& c);
EsitoControllo CtrlCutOff(const ContestoControllo& c);
EsitoControllo CtrlMinimo(const ContestoControllo& c);
EsitoControllo CtrlPienoCarico(const ContestoControllo& c);
EsitoControllo CtrlPompata(const ContestoControllo& c);
EsitoControllo CtrlFuoriGiri(const ContestoControllo& c);
EsitoControllo CtrlFreq(const ContestoControllo& c);
EsitoControllo CtrlStechio(const ContestoControllo& c);
EsitoControllo CtrlAutoA(const ContestoControllo& c);

// The string of a page's message.
int MessaggioPagina(int pagina);

// The check of a page.
EsitoControllo ControlloPagina(int pagina, const ContestoControllo& c);

// The lambda page's thresholds are checked as two standard values (AFTM, or
// a D_OEM with the standard type chosen), else as the map.
bool SoglieStandard(int tipoCentralina, int tipoControllo);
