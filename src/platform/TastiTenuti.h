#pragma once
// A key held down: one press, one action. The keyboard repeats a held key
// as a release and a press; this tells such a repeat from a new press, and
// keeps the repeats of the keys that act (Enter, Space, Esc, the function
// keys, Alt with a key) from acting again.

class QKeyEvent;

namespace platform {

// Installs the rule on the running QApplication; a second call does nothing.
// Until it is installed, only the repeats the platform marks are known.
void InstalloTastiTenuti();

// Whether the key press (or its shortcut check) `tasto` repeats a key held
// down, rather than being a new press.
bool TastoRipetuto(const QKeyEvent* tasto);

}  // namespace platform
