#pragma once
// Why a file could not be written, said in the program's language.
#include "TestoFile.h"

#include <QString>

class ContestoProgramma;

namespace platform {
struct ErroreSistema;
}

// The reason of a failed write: the program's own text of the condition
// (disk full, too many files, device unavailable, permission denied, disk
// not ready, path or file access: six strings from `primaStringa`) when the
// system's error is one of them, else the system's own text.
QString MotivoErrore(const ContestoProgramma& app, const platform::ErroreSistema& errore, int primaStringa = 480);

// A write message followed, on a line of its own, by its reason; the reason
// is left out when it would only repeat the message.
QString TestoConMotivo(const QString& testo, const QString& motivo);

// A message of a file the system refused, with the file and its reason: the
// program's own text of the condition (six strings from `primaStringa`, as
// MotivoErrore), or the system's own text where the program's would only
// repeat the message or name no more than a path or file access error (a
// folder where a file goes, a folder missing on the way). `lingua` is the
// language of the program's texts (1 Italian to 4 English).
TestoFile TestoFileConMotivo(int lingua, const QString& testo, const platform::ErroreSistema& errore,
                             int primaStringa = 480);
// The same in the running program's language.
TestoFile TestoFileConMotivo(const ContestoProgramma& app, const QString& testo,
                             const platform::ErroreSistema& errore, int primaStringa = 480);

// The same with the path/file access message (485).
TestoFile TestoAccessoFile(const ContestoProgramma& app, const platform::ErroreSistema& errore);
