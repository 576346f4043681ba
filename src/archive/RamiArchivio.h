#pragma once
// The link's reply branches of the archive's exchanges: they reach the
// window that owns the exchange.
class Collegamento;

namespace archivio {

void RegistroRamiArchivio(Collegamento& link);

}  // namespace archivio
