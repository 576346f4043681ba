#pragma once
// The two steps that change a card and its file together: filing an image
// under a card, and deleting a card. Each keeps the row and the file in
// step through a transaction, so that a failure, or the program killed at
// any moment, leaves the old row with its old file, whole. The results are
// the strings of the failures: 0 done, 362 the database, 485 the file.
#include "Cartelle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {
class Database;
class Recordset;
struct ErroreSistema;
}  // namespace platform

namespace archivio {

// Files `immagine` as <FILE>.VRK under `scheda` (its first eight fields)
// below `base`: the card's row (a new one, or the card's own when
// `sovrascrivo` and the card exists) is written in a transaction, the image
// put in place whole, then the transaction committed. `nuova` tells whether
// a row was added; on 485 *errore names the file or folder and why.
int ArchivioImmagine(platform::Database& db, platform::Recordset& rs, const QString& base,
                     const QStringList& scheda, const QString& file, const QString& tipo,
                     const QByteArray& immagine, bool sovrascrivo, bool* nuova = nullptr,
                     platform::ErroreSistema* errore = nullptr);

// Deletes the card on which `rs` stands and its file: the row in a
// transaction committed only once the file is gone; then the card's model
// and make folders when they are left empty. -1 when no transaction could
// be started (nothing done); on 485 *errore names the file and why.
int CancelloScheda(platform::Database& db, platform::Recordset& rs, const QString& base, Genere genere,
                   const QString& marca, const QString& modello, const QString& file,
                   platform::ErroreSistema* errore = nullptr);

}  // namespace archivio
