#pragma once
// The backup set of the vehicle archives: under a chosen folder D,
// D/ARCHIVI/DBEEPROM.MDB with the image files under D/ARCHIVI/EEPROM and
// D/ARCHIVI/DBDATI.MDB with the recording files under D/ARCHIVI/DIR_DATI,
// laid out as the archive itself. One pass per archive; what both the
// backups and the restores need of it.
#include <Cartelle.h>

#include <QList>
#include <QString>
#include <QVariant>

class Applicazione;

namespace platform {
class Recordset;
}

namespace salvataggio {

using archivio::Genere;

// The names of one pass.
struct Passata {
    Genere Archivio;
    QString DatabaseSet;     // DBEEPROM.MDB or DBDATI.MDB (also the staging copy's name)
    QString DatabaseLocale;  // ARCHIVIO.MDB or ARCHDATI.MDB
    QString Tabella;         // EEPROM or DATI
    QString Cartella;        // the files' folder: EEPROM or DIR_DATI
    int Domanda;             // the restore's question: 1 images, 2 recordings
};

Passata PassataDi(Genere genere);
// The passes of TipoArchivio: 1 images, 2 recordings, 3 both in this order.
QList<Genere> Passate(int tipoArchivio);

// The pass's database in the set under `cartella`, each level found without
// regard to case; empty when it is not a regular file, or when the set is
// halfway through a switch that cannot be finished (see CambioSet: every
// open finishes such a switch first), which `illeggibile` tells: the set
// cannot be read, as a damaged one.
QString DatabaseSet(const QString& cartella, Genere genere, bool* illeggibile = nullptr);
// `base`/ARCHIVI/`nome`, the levels found without regard to case.
QString InArchivi(const QString& base, const QString& nome);

// Whether `cartella` may be a destination or a source beside the program
// folder: not blank, and neither it nor its `sottocartella` (ARCHIVI for a
// backup set, SOFTWARE for a software package) is the program's own, as
// canonical paths without regard to case or as the same folder on disk.
bool CartellaAmmessa(const QString& cartella, const QString& dirProgramma,
                     const QString& sottocartella = QStringLiteral("ARCHIVI"));

// The rule of the editions for the total backup and restore: the RZT and OEM
// editions take every card, the others the kinds 0, 2 and 5, Null counting 0.
bool PresaDallEdizione(const QVariant& tipoee, const Applicazione& app);

// The card's ten columns, in the card's order, TIPOEE last.
inline constexpr int NumeroColonne = 10;
extern const char* const Colonne[NumeroColonne];
// The ten values of the current row (Null where the table lacks a column).
QVariantList LeggoRiga(const platform::Recordset& rs);
// Sets the ten values into the pending row of `rs`.
bool ScrivoRiga(platform::Recordset& rs, const QVariantList& valori);
// Whether every text fits its column of `rs` (a restore refuses a row that
// does not, rather than cut it).
bool RigaEntra(const platform::Recordset& rs, const QVariantList& valori);

// A regular file, not a link nor a folder in a file's place.
bool FileRegolare(const QString& percorso);
// Whether the two paths name one file on disk.
bool StessoFile(const QString& a, const QString& b);

}  // namespace salvataggio
