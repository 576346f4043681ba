#pragma once
// The label files: the names and widths of the cells of one memory, kept in
// an INI file of the program folder, section [CONFIG], keys Nome_<i> and
// NByte_<i> for every cell. Files edited by hand read by fixed rules, so any
// content gives a usable table.
#include "TabellaVariabili.h"

#include <QString>

// The label files.
inline const QString FileLabelEE = QStringLiteral("CONFEE.INI");
inline const QString FileLabelRAMAftm = QStringLiteral("CONFRAM.INI");
inline const QString FileLabelRAMOem = QStringLiteral("CONFRAM_O.INI");
inline const QString FileLabelRAMGemellaAftm = QStringLiteral("CONFRAMQ.INI");
inline const QString FileLabelRAMGemellaOem = QStringLiteral("CONFRAMQ_O.INI");

// The width code a file's text stands for: not a number 0; a number below
// -1 or above 3 -1 (no variable); otherwise the number rounded, halves to
// the even neighbour.
qint16 CodiceLarghezza(const QString& testo);

// Reads names and widths of cells 0 to `numCelle` - 1 from the file at
// `percorso` and blanks every value. A missing file or key gives an empty
// name and width 0.
void LeggoEtichette(const QString& percorso, TabellaVariabili& t, int numCelle);

// Writes the names (without their blanks) and widths of every cell, the
// name key before the width key, in one atomic replacement of the file:
// the same bytes as writing the keys one by one. False, the old file kept
// and *errore saying why, on failure.
bool ScrivoEtichette(const QString& percorso, const TabellaVariabili& t, int numCelle,
                     platform::ErroreSistema* errore = nullptr);

// The RAM view's label file for the connected ECU's family and kind.
QString FileEtichetteRAM(int centralinaGemella, int tipoCentralina);
