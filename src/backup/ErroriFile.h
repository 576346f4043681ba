#pragma once
// File errors of the backup and restore windows, sorted into the six
// conditions they report (disk full, too many files, device unavailable,
// permission denied, disk not ready, path or file access), and the copy of
// one file through a temporary file in the destination folder, so that a
// failed copy never leaves a half-written file in place of the old one.
#include "CartellaAperta.h"

#include <ScritturaFile.h>

#include <QString>

using platform::ErroreDaErrno;
using platform::ErroreFile;

// The string of the condition: 480 to 485 for the six conditions, `altro`
// (the window's own "interrupted" text) for any other error.
int StringaErrore(ErroreFile errore, int altro);

// The condition of the last failed call (errno), or `riserva` when it left
// none.
ErroreFile Errore(ErroreFile riserva = ErroreFile::Altro);

// Copies `origine` over `destinazione` (replaced only by a complete copy).
ErroreFile CopioFile(const QString& origine, const QString& destinazione);

// The same without waiting for the disk after each file, for the archive's
// thousands of small files: the copy is written beside the destination under
// a hidden temporary name and renamed over it, so a reader (or a restart)
// finds the old file or the new one, whole. `origine` must be a regular
// file (a link is refused), and never `destinazione` itself (the caller
// tests that).
ErroreFile CopioFileVeloce(const QString& origine, const QString& destinazione);
// The same with each path taken from its open folder.
ErroreFile CopioFileVeloce(const salvataggio::Luogo& origine, const salvataggio::Luogo& destinazione);

// Whether `a` and `b` are regular files (not links) with the same bytes. A
// backup leaves such a copy as it is: replacing it would write the same
// bytes again and free the old ones.
bool ContenutoUguale(const QString& a, const QString& b);

// Whether an entry stands at `percorso`, a link taken as itself (a link
// that points nowhere counts).
bool VoceSulDisco(const QString& percorso);

// Whether a folder entry is such a hidden temporary copy, left behind when
// the program was killed during the copy.
bool CopiaTemporanea(const QString& nome);
