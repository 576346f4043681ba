#pragma once
// Joins the subsystems of the main program: the ECU link on the serial
// port, the live window, the initial-read window and the main window's
// commands and blink timers.
#include <Main.h>

std::shared_ptr<void> ComponoVork(Applicazione& app, platform::PortaComm& telefono, Vork& vork);
