#pragma once
// Enter on a focused push button presses it, in every window of the running
// QApplication, as Space does.

namespace platform {

// Installs the behaviour on the running QApplication; a second call does
// nothing.
void InstalloInvioSuiPulsanti();

}  // namespace platform
