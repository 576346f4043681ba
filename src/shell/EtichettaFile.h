#pragma once
// A message about a file shown in a label of fixed room: the reason always
// whole, the file's path shortened to the width the label has.
#include "TestoFile.h"

class QFontMetricsF;
class QLabel;

// The line "file: reason" in at most `larghezza` of `metrica`: the reason
// whole; a path too long for the room loses the middle of its folders ("…"),
// its own name kept. Where the name and the reason do not fit one line
// together, or at once where `aCapo` (the text may take more lines), the
// file (":" after it) fills its line and the reason takes the next; only a
// name too long for a line of its own loses its middle.
QString RigaFile(const TestoFile& testo, const QFontMetricsF& metrica, qreal larghezza, bool aCapo = false);

// Shows `testo` in `etichetta`: the message, then its file and reason under
// it, laid out by RigaFile for the label's own width in its own font (the
// reason on a line of its own first where the label wraps its text), and
// laid out again whenever the label's width or font changes, until another
// text takes its place.
void MostroTestoFile(QLabel* etichetta, const TestoFile& testo);
