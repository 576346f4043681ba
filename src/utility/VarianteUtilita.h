#pragma once
// The utility's variant of the serial-port, language and about dialogs: its
// own string numbers, the system message box, four ports, no port opened,
// no close box.
#include <VarianteDialoghi.h>

VarianteDialoghi VarianteUtilita();
