#pragma once
// The beep and the hourglass pointer. Code without widgets (the ECU link)
// calls these; the graphical program installs the real effects at start,
// and tests install counters.
#include <QString>
#include <cstddef>
#include <functional>

namespace platform {

void Beep();
// Shows (true) or removes (false) the hourglass. Never nested: showing it
// twice and removing it once leaves the arrow.
void Clessidra(bool mostra);
bool ClessidraVisibile();

// The system's own message box, used where the program's message box cannot
// be: the second-instance notice, the serial error, and every message of the
// companion utility. `stile` as the system box takes it: the buttons in the
// low four bits (0 OK, 4 Yes and No), the icon in the next four (0 none,
// 16 critical, 32 question, 48 exclamation, 64 information). The answer is
// 1 OK, 6 Yes or 7 No.
int MessaggioSistema(const QString& testo, const QString& titolo, int stile = 0);

void ImpostoBeep(std::function<void()> effetto);
void ImpostoClessidra(std::function<void(bool)> effetto);
// An effect that only shows the box: the answer is its first button.
void ImpostoMessaggioSistema(std::function<void(const QString&, const QString&)> effetto);
void ImpostoMessaggioSistema(std::function<int(const QString&, const QString&, int)> effetto);
// Removes the effect: the box is not shown and answers its first button.
void ImpostoMessaggioSistema(std::nullptr_t);
// The first button of a style: OK, or Yes.
int PrimoPulsante(int stile);

}  // namespace platform
