/*
 * Each call is forwarded to one Collegamento held by reference, so reads give its current values
 * and nothing is kept here; that object must outlive this one.
 */
#pragma once
// The live window's view of the link object.
#include "StatoLinkGrafici.h"

#include <Collegamento.h>

class LinkCollegamento : public StatoLinkGrafici {
public:
    explicit LinkCollegamento(Collegamento& collegamento) : c_(collegamento) {}
    int ModoDati() const override { return c_.ModoDati; }
    double SogliaGiriCommutazione() const override { return c_.SogliaGiriCommutazione; }
    Pausa SospendoWatchdog() override { return c_.SospendoWatchdog(); }
    void RiprendoWatchdog(const Pausa& pausa) override { c_.RiprendoWatchdog(pausa); }

private:
    Collegamento& c_;
};
