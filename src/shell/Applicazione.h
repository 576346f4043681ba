#pragma once
// The running program's application object: its settings and shared values,
// and the registry of the windows it opens. One object, owned by the
// program's start routine and passed by reference to the windows that need
// it; the link sees only its settings.
#include "FinestreAperte.h"

#include <ContestoProgramma.h>

class Applicazione : public ContestoProgramma {
public:
    // The windows a link loss closes.
    FinestreAperte Aperte;
};
