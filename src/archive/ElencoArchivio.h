#pragma once
// The archive list of the off-line editor's choice and of the partial backup
// and restore windows: every card of a database that the kind and family
// choices admit, in make and model order.
#include "Schede.h"

#include <QList>
#include <QString>

class Applicazione;

namespace archivio {

// Fills `voci` with the "MAKE model" line of each card listed, its FILE and
// its row's key, from table EEPROM (tipoArchivio 1) or DATI (2) of
// `fileDB`. A choice counts as made when its value is 1. Returns the empty
// text when the whole table was read, else string 362; the lines read
// before a failure stay. The database is opened and closed within the call.
QString ElencoArchivio(QList<VoceElenco>& voci, int tipoArchivio, int aftm, int doem, int oem,
                       int modelloPrincipale, int modelloGemella, const QString& fileDB, const Applicazione& app);

// The listing rule alone: whether a card of kind `tipo` is listed.
bool AmmessaInElenco(int tipo, int tipoArchivio, int aftm, int doem, int oem, int modelloPrincipale,
                     int modelloGemella, bool versioneRZT);

}  // namespace archivio
