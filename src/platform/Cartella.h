#pragma once
// The program folder and file names. Every path of the system is built from
// the program folder; names are spelled as the system writes them (upper
// case) and an existing entry is found without regard to case, as the
// system's files were always looked up.
#include <QString>
#include <QStringList>

namespace platform {

struct ErroreSistema;

// The folder of the running executable when it is writable; otherwise the
// per-user data folder, created and seeded on first use with `fileSeme`
// (names of data files shipped beside the executable) that it lacks. When
// not even that folder can be made or written (no home folder, say),
// *errore says why; the folder is returned all the same.
QString CartellaProgramma(const QStringList& fileSeme, ErroreSistema* errore = nullptr);

// Same rule for a given executable folder and data folder.
QString CartellaProgramma(const QString& cartellaEseguibile, const QString& cartellaDati,
                          const QStringList& fileSeme, ErroreSistema* errore = nullptr);

// Creates the folder and the folders above it that are missing. False when
// it does not stand afterwards, and *errore names the folder that could not
// be made (or the file in its way) and why.
bool CreoCartelle(const QString& cartella, ErroreSistema* errore = nullptr);

// True when a file can be created in the folder: tried, not read from its
// permissions, which say nothing of a read-only disk.
bool CartellaScrivibile(const QString& cartella);

// Why no file can be created in the folder: the system's error number of
// the attempt; 0 when one can.
int ErroreScrittura(const QString& cartella);

// The per-user data folder, created when missing and given those of the
// files `fileSeme` of `cartellaEseguibile` that it lacks; a shipped file is
// taken only when it reads as a settings file (a regular file of sane
// size), else it counts as missing. Its absolute path.
// When it cannot be made or written, *errore says why.
QString SemoCartellaDati(const QString& cartellaEseguibile, const QString& cartellaDati,
                         const QStringList& fileSeme, ErroreSistema* errore = nullptr);

// Path of the entry `nome` in `cartella`: an existing entry whose name
// matches without regard to case, else `cartella`/`nome` as written.
QString TrovoVoce(const QString& cartella, const QString& nome);

// Path of the existing entry of `cartella` whose name matches `nome`
// without regard to case (a dangling link counts); empty when there is none.
QString VoceEsistente(const QString& cartella, const QString& nome);

}  // namespace platform
