#pragma once
// The start routine of the main program.
#include <functional>
#include <memory>

class Applicazione;
class Vork;
namespace platform {
class PortaComm;
}

// Joins the other subsystems to the main window before its load sequence
// runs; what it returns lives until the program ends.
using Composizione = std::function<std::shared_ptr<void>(Applicazione&, platform::PortaComm&, Vork&)>;

int Main(int argc, char** argv, const Composizione& componi);
