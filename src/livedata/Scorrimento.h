#pragma once
// The start of a scrolling time window. The window [s, e] is cut into n
// equal steps; when position p has reached its end, the window moves on by
// whole steps so that it ends at the first step boundary above p, and p then
// lies in its last division.
#include <cstdint>

// Writes the new window start into `nuovoInizio` and returns 0; returns -1
// and leaves `nuovoInizio` untouched when it cannot be computed (no
// divisions, a step of 0, a start outside 32 bits).
int CalcoloScorrimento(double posizione, double inizio, double fine, int divisioni, std::int32_t& nuovoInizio);
