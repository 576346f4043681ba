#pragma once
// The numbered string table of the running program. A number is
// base + 1000 x (language - 1); the Italian texts start at 101, the French at
// 1101, the Spanish at 2101, the English at 3101.
#include <QString>

// Text of the entry; empty when the table has none.
QString TestoLingua(int numero);

// Chooses the program's table (a resource path). The main program's table is
// the default; the utility sets its own at start.
void ImpostoTabellaTesti(const QString& percorso);

// Loads a table from its text form: one row per base, tab-separated columns
// base, Italian, French, Spanish, English; "\n" stands for a line break and
// "\\" for a backslash; rows starting with "#" are comments.
bool CaricoTabellaTesti(const QByteArray& contenuto);
