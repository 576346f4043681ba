#pragma once
// What a save writes: which fields each page writes in an edition and
// layout, and the stored value of each. Shared by the write-back and the
// width guard of the checks.
#include "PagineOff.h"

#include <optional>

// The pages a save writes, in its order.
QList<int> OrdineScrittura(const ContestoOff& contesto);

// The fields a page writes (none for a page the edition does not save, nor
// for an image the lock rule makes read-only).
// The lambda map's ends belong to the cut-off, full-load and over-rev
// pages; map cell 0 and the standard thresholds are the same bytes, written
// from the fields of the layout shown.
QList<CampoOff> CampiScritti(int pagina, const ContestoOff& contesto, const TabelleParametri& tabelle,
                             const ValoriOff& valori);

// Whether a field's bytes are to be written: it shows something else than
// after the load or the last save (a box another number, a combo another
// entry or an entry picked), or a combo shows a stored code outside its list
// as its fallback entry, whose code a save stores.
bool CampoCambiato(const TabelleParametri& tabelle, const ValoriOff& valori, const ContestoOff& contesto,
                   const CampoOff& campo);

// The stored value of what a field shows, before the write's rounding.
double GrezzoCampo(const TabelleParametri& tabelle, const ValoriOff& valori, const ContestoOff& contesto,
                   const CampoOff& campo);

// The bytes of a field: the stepper reset lies at the address byte 64
// holds, and again at byte 97.
QList<int> IndirizziCampo(const TabelleParametri& tabelle, const ImmagineEE& immagine, const CampoOff& campo);

// Whether `grezzo`, rounded as written, fits in `numByte` bytes.
bool EntraInByte(double grezzo, int numByte);
