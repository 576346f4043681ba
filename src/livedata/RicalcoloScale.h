#pragma once
// The value ranges of the channels over the samples of the time window, from
// the ring of recent samples, after the window has moved on. The axes of
// channels 0 to 4 are widened when the values leave them, never narrowed.
#include <cstdint>

struct DatiVivi;

void RicalcoloScale(DatiVivi& dati, std::int32_t inizioFinestra);
