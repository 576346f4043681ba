/*
 * Keeps a card's row and its file in step by doing the file work inside a database transaction.
 * Both functions change the row first, then the file, and confirm last, so a file that cannot be
 * written or deleted undoes the row change. Zero means success; 485 points to the folder or file,
 * 362 to the database.
 */
#include "Archiviazione.h"

#include "ArchiviDB.h"
#include "Schede.h"

#include <Database.h>
#include <ScritturaFile.h>

#include <QFileInfo>

namespace archivio {

int ArchivioImmagine(platform::Database& db, platform::Recordset& rs, const QString& base,
                     const QStringList& scheda, const QString& file, const QString& tipo,
                     const QByteArray& immagine, bool sovrascrivo, bool* nuova, platform::ErroreSistema* errore)
{
    // The folders and the file are named by the card as typed.
    const auto cartella = CartellaScheda(base, Genere::Immagine, scheda.value(0), scheda.value(1));
    const auto percorso = FileScheda(base, Genere::Immagine, scheda.value(0), scheda.value(1), file);
    if (!cartella || !percorso || !CreoPercorso(*cartella, errore))
        return 485;
    if (!db.Inizio())
        return 362;
    bool riga = false;
    // Without sovrascrivo no search is made and a row is added. riga becomes true only when a
    // matching row was found and opened for editing.
    if (sovrascrivo) {
        // A card that cannot be looked for is not added a second time.
        const Ricerca ricerca = CercoScheda(rs, file, scheda.value(0), scheda.value(1));
        if (ricerca == Ricerca::Fallita) {
            db.Annullo();
            return 362;
        }
        riga = ricerca == Ricerca::Trovata && rs.Modifico();
    }
    if (!riga)
        rs.Nuovo();
    // Stops at index 7, NOTE: the ninth field, FILE, comes from the file argument and not from
    // scheda.
    for (int i = 0; i < NumeroCampiScheda - 1; ++i)
        rs.Imposto(QString::fromLatin1(CampiScheda[i]), scheda.value(i));
    rs.Imposto(QStringLiteral("FILE"), file);
    rs.Imposto(QStringLiteral("TIPOEE"), tipo);
    if (rs.Aggiorno() != platform::ErroreDB::Nessuno) {
        rs.AnnulloModifica();
        db.Annullo();
        return 362;
    }
    if (!platform::ScrivoFileIntero(*percorso, immagine, errore)) {
        db.Annullo();
        return 485;
    }
    if (!db.Confermo()) {
        db.Annullo();
        return 362;
    }
    if (nuova)
        *nuova = !riga;
    return 0;
}

// rs must already stand on the row to delete; marca, modello and file only build the path and are
// not searched for.
int CancelloScheda(platform::Database& db, platform::Recordset& rs, const QString& base, Genere genere,
                   const QString& marca, const QString& modello, const QString& file, platform::ErroreSistema* errore)
{
    const auto percorso = FileScheda(base, genere, marca, modello, file);
    if (!db.Inizio())
        return -1;
    if (rs.Elimino() != platform::ErroreDB::Nessuno) {
        db.Annullo();
        return 362;
    }
    // When no path can be built, the row alone is deleted.
    if (percorso && !platform::CancelloFile(*percorso, errore)) {
        db.Annullo();
        return 485;
    }
    if (!db.Confermo()) {
        db.Annullo();
        return 362;
    }
    // Done after the confirmation, when nothing can be rolled back any more. The inner folder goes
    // first, since its parent cannot be empty while it stands.
    if (const auto cartella = CartellaScheda(base, genere, marca, modello)) {
        CancelloDirVuota(*cartella);
        CancelloDirVuota(QFileInfo(*cartella).path());
    }
    return 0;
}

}  // namespace archivio
