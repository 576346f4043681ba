#pragma once
// The records behind the off-line fields, and how a field's shown value and
// the stored value of its bytes turn into each other.
#include "PagineOff.h"

#include <PagineMessaP.h>

// A tuning page's field (pages 0 to 8) and its record.
bool CampoTaratura(const CampoOff& campo);
RifParametro RifTaratura(const CampoOff& campo);
CampoOff CampoDaRif(RifParametro rif);

// A settings page's field (pages 9 to 15): the settings page that the
// on-line window numbers 0 to 6, the record's place in it, the record.
int PaginaImpostaOff(int pagina);
int PaginaOffDaImposta(int paginaImposta);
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
