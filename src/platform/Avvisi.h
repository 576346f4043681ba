#pragma once
// The beep and the hourglass pointer. Code without widgets (the ECU link)
// calls these; the graphical program installs the real effects at start,
// and tests install counters.
#include <QString>
#include <functional>

namespace platform {

void Beep();
// Shows (true) or removes (false) the hourglass. Never nested: showing it
// twice and removing it once leaves the arrow.
void Clessidra(bool mostra);
bool ClessidraVisibile();

// The system's own message box (OK only, no icon), used where the program's
// message box cannot be: the second-instance notice and the serial error.
void MessaggioSistema(const QString& testo, const QString& titolo);

void ImpostoBeep(std::function<void()> effetto);
void ImpostoClessidra(std::function<void(bool)> effetto);
void ImpostoMessaggioSistema(std::function<void(const QString&, const QString&)> effetto);

}  // namespace platform
