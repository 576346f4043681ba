#pragma once
// The order of the archives' texts (makes, models, plates, names): blanks
// around a text do not count, a letter sorts with its plain form whatever
// its accent or case (É with E, ß with SS, Æ with AE), and of two texts
// that differ only in accents the plain one comes first. Case alone never
// tells two texts apart. The database orders, seeks and compares its text
// fields by this rule, and the lists filter by its key, so a list, its seek
// and its filter agree.
#include <QString>
#include <QStringView>

namespace platform {

// The text's key: trimmed, accents and case folded. Texts compare first by
// this key; a list filter tests whether one key begins with another.
QString ChiaveTesto(QStringView testo);

// Negative, zero or positive as `a` sorts before, with or after `b`. Zero
// exactly when the trimmed texts are equal but for case (UgualeByte).
int ConfrontoTesti(QStringView a, QStringView b);
// The same on UTF-8 texts, as the database hands them over.
int ConfrontoTestiUtf8(const char* a, int lunghezzaA, const char* b, int lunghezzaB);

// Whether the key of `testo` begins with the key of `inizio`.
bool IniziaCome(QStringView testo, QStringView inizio);

}  // namespace platform
