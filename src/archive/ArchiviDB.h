#pragma once
// The archive databases: a vehicle card is one row of table EEPROM (the
// image archive) or DATI (the recording archive), with the same ten columns
// and two indexes in both; the backup sets carry the same tables.
#include <Database.h>

#include <QString>

#include <memory>

namespace archivio {

// Widths of the card's columns, in the card's order; NOTE is a memo.
inline constexpr int LarghezzaMarca = 50;
inline constexpr int LarghezzaModello = 50;
inline constexpr int LarghezzaAnno = 4;
inline constexpr int LarghezzaSigla = 25;
inline constexpr int LarghezzaFile = 10;
inline constexpr int NumeroCampiScheda = 9;
// Column names of the nine card fields, in the order of the card.
extern const char* const CampiScheda[NumeroCampiScheda];
// Maximum length of each card field as typed (NOTE: 300).
extern const int LunghezzeScheda[NumeroCampiScheda];

// Table EEPROM or DATI with its ten columns (TIPOEE last) and indexes
// PER_MARCAMOD (MARCA, MODELLO) and PER_FILE (FILE), neither unique.
platform::DefTabella TabellaSchede(const QString& nome);

// Opens a vehicle archive, recording archive or backup set's database
// exclusively (as platform::Database::Apro), making every index of its card
// tables that the file lacks.
std::unique_ptr<platform::Database> AproArchivio(const QString& percorso, platform::ErroreDB* errore = nullptr,
                                                 bool verifica = false);

// Makes sure that base/ARCHIVI/nomeDB is a database with the table, TIPOEE
// included: creates the ARCHIVI folder (one level) and the database when
// missing, adds TIPOEE to an older table, and repairs a damaged file once.
// False when it gave up; nothing stays open.
bool CreoArchivioEEPROM(const QString& base, const QString& nomeDB);
bool CreoArchivioDati(const QString& base, const QString& nomeDB);

// Repairs and compacts the database `percorso`.MDB in place: the repaired
// copy is built as `percorso`.REP (a stale one removed first), checked, and
// renamed over the original. The original stays untouched on any failure,
// and a file that is not a database at all is never replaced.
bool CompattoArchivio(const QString& percorso);

}  // namespace archivio
