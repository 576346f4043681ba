#pragma once
// The image files of the off-line editor: an archived <plate>.VRK read as
// the installer left it, and the save's two files (the work file
// NUOVAEE.EEP and the archived file) written whole or not at all.
#include <QString>

#include <optional>

namespace platform {
struct ErroreSistema;
}

// The file's lines joined without their line ends (CR LF or LF, any line
// length); absent when the file cannot be read, and *errore says why.
std::optional<QString> LeggoImmagineOff(const QString& percorso, platform::ErroreSistema* errore = nullptr);

// The memory-image text form of a file: each 32 characters as one line
// ended by CR LF, the last line shorter when the length asks.
QByteArray TestoFileImmagine(const QString& immagine);

// Writes the image through a temporary file renamed over `percorso`: the
// old file stays as it was on any failure. False on failure, and *errore
// says why.
bool ScrivoImmagineOff(const QString& percorso, const QString& immagine, platform::ErroreSistema* errore = nullptr);

// The save's files: the work file first, then the archived file; false
// when either could not be put in place (the archived file is then the one
// it was before), and *errore names that file and says why.
bool SalvoFileImmagine(const QString& dirProgramma, const QString& nomeFileEE, const QString& immagine,
                       platform::ErroreSistema* errore = nullptr);
