#pragma once
// The live window's view of the link object.
#include "StatoLinkGrafici.h"

#include <Collegamento.h>

class LinkCollegamento : public StatoLinkGrafici {
public:
    explicit LinkCollegamento(Collegamento& collegamento) : c_(collegamento) {}
    int ModoDati() const override { return c_.ModoDati; }
    double SogliaGiriCommutazione() const override { return c_.SogliaGiriCommutazione; }
    std::optional<qint64> SospendoWatchdog() override { return c_.SospendoWatchdog(); }
    void RiprendoWatchdog(qint64 inizioSilenzio) override { c_.RiprendoWatchdog(inizioSilenzio); }

private:
    Collegamento& c_;
};
