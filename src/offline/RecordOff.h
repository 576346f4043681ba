#pragma once
// The records behind the off-line fields, and how a field's shown value and
// the stored value of its bytes turn into each other.
#include "PagineOff.h"

// A settings page's field and its record.
DescrImpostazione& Impostazione(TabelleParametri& tabelle, const CampoOff& campo);
const DescrImpostazione& Impostazione(const TabelleParametri& tabelle, const CampoOff& campo);
CampoImposta CampoImpostaOff(const CampoOff& campo);

// Bytes and width of a field's record.
const DescrIndirizzo& Indirizzo(const TabelleParametri& tabelle, const CampoOff& campo);

// The reference text of a field (what it showed after the load or the last
// save) and the raw value behind it.
QString Riferimento(const TabelleParametri& tabelle, const CampoOff& campo);
std::optional<std::int32_t> Grezzo(const TabelleParametri& tabelle, const CampoOff& campo);

// The number a field shows, as the checks read it: a box its leading number,
// a combo its item index (the self-adapting TPS choice as its code, 48 + the
// index, for the settings checks that read it so).
double NumeroMostrato(const ValoreCampo& valore, const CampoOff& campo);
// The value a field shows; a field missing from `valori` shows its reference.
ValoreCampo ValoreDi(const TabelleParametri& tabelle, const ValoriOff& valori, const CampoOff& campo);
