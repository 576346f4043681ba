#pragma once
// The tuning window's reply branches: the page read, the live poll, and
// the writes (apply, store, restore on leaving, the stepper reset).
class ContestoProgramma;
class Collegamento;
class FinestraMessaP;
struct CodaMessaP;

void RegistroRamiMessaP(Collegamento& c, const ContestoProgramma& app);
void RegistroRamiScrittureMessaP(Collegamento& c, const ContestoProgramma& app);

// Starts a write exchange of the tuning window (state 100, 101, 110 or
// 120) with the frames of `coda`; false when it holds none.
bool AvvioScritturaMessaP(Collegamento& c, FinestraMessaP* finestra, int stato, CodaMessaP coda);
