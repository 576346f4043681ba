#pragma once
// Backing up the vehicle archives into a backup set, without the windows.
// Each pass builds its backup database under a temporary name in
// D/ARCHIVI, in one transaction, copies the files that the set lacks or
// holds with other bytes (beside the set, those that its rows find), and
// puts database and files in the set's place together (CambioSet): a
// failure or a kill leaves the previous set whole, or the new one once its
// switch is finished.
#include "CartellaSalvataggio.h"
#include "ErroriFile.h"

#include <Schede.h>

#include <QList>
#include <QString>

class Applicazione;

namespace salvataggio {

struct Esito {
    bool Riuscito = true;
    int Stringa = 0;  // the message of a failure
};

// The total backup of the passes of `tipoArchivio` into `destinazione`
// (created when missing), the editions' rule applied.
Esito SalvoArchivi(const Applicazione& app, const QString& destinazione, int tipoArchivio);

// The partial backup of one archive: for each line, the first card of its
// FILE whose make and model give the line.
Esito SalvoVoci(const Applicazione& app, const QString& destinazione, Genere genere,
                const QList<archivio::VoceElenco>& voci);

}  // namespace salvataggio
