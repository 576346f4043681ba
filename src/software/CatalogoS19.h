#pragma once
// The software catalogue: table S19 (NOMES19 Text 20, the key, unique
// without regard to case; VERSIONE Text 16; NOTE Memo) of SOFTWARE.MDB in
// the program folder's SOFTWARE folder, beside the S-record files of
// SOFTWARE/FILES19. The same table makes a software package's DBS19.MDB.
#include <Database.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace catalogo {

inline constexpr int LarghezzaNome = 20;
inline constexpr int LarghezzaVersione = 16;

platform::DefTabella TabellaS19();

// Makes sure that base/SOFTWARE/nome is a database with the table S19 and
// its index: creates the SOFTWARE folder (this level only; `base` must
// exist) and the database when missing, and repairs a damaged file once.
// False when it gave up; nothing stays open.
bool CreoArchivioS19(const QString& base, const QString& nome);

// The names of the table S19 of the database `percorso`, trimmed and upper
// case letter for letter (platform::MaiuscoloByte), in the order of the
// index; a row without a name is passed over.
// `errore`, when given, tells whether the database could not be read
// (the names read until then are returned).
QStringList ElencoS19(const QString& percorso, bool* errore = nullptr);

// One row of the table.
struct SchedaS19 {
    QVariant Nome;       // NOMES19 as stored
    QVariant Versione;   // null stays null
    QVariant Note;
};

// The row named `nome` (trimmed, without regard to case); nothing when the
// database cannot be opened or holds no such row.
std::optional<SchedaS19> LeggoSchedaS19(const QString& percorso, const QString& nome);

// Opens a catalogue or package database exclusively, repairing a damaged
// file once and making its table's index when the file lacks it; null when
// it cannot be opened.
std::unique_ptr<platform::Database> AproCatalogo(const QString& percorso, platform::ErroreDB* errore = nullptr);
// Its table S19 on the index PER_NOME; null when it has none.
std::unique_ptr<platform::Recordset> TabellaPerNome(platform::Database& db);
// Seeks the row named `nome` (trimmed, without regard to case), also one
// whose stored name has blanks around it.
bool CercoNome(platform::Recordset& rs, const QString& nome);

// The catalogue of the program folder, its S-record folder and the file of
// a software name (found without regard to case); the file is empty when
// the name cannot be a file name of the folder.
QString PercorsoCatalogo(const QString& dirProgramma);
QString CartellaFileS19(const QString& base);
QString FileS19(const QString& base, const QString& nome);

}  // namespace catalogo
