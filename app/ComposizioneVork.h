#pragma once
// Joins the subsystems of the main program: the ECU link on the serial
// port, the live window, the initial-read window and the main window's
// commands and blink timers.
#include <Main.h>

class Collegamento;

std::shared_ptr<void> ComponoVork(Applicazione& app, platform::PortaComm& telefono, Vork& vork);

// The ECU link of a composition: a whole-program test on simulated time
// drives its timers itself.
Collegamento& CollegamentoDi(const std::shared_ptr<void>& parti);
