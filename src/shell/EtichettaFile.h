#pragma once
// A message about a file shown in a label of fixed room: the reason always
// whole, the file's path shortened to the width the label has.
#include "TestoFile.h"

class QLabel;

// Shows `testo` in `etichetta`: the message, then under it the file and the
// reason, laid out for the label's own width in its own font, and laid out
// again whenever the label's width or font changes, until another text takes
// its place. The reason is always whole. A path too long for the room loses
// the middle of its folders ("…"), its own name kept; where the name and the
// reason do not fit one line together the reason takes the next line (in a
// label that wraps its text, and so grows to it, before the path gives way);
// only a name too long for a line of its own loses its middle.
void MostroTestoFile(QLabel* etichetta, const TestoFile& testo);
