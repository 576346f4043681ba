#pragma once
// The receive indicators: a steady stream of good live frames blinks RxOK
// (green for three frames, white for three); a bad frame turns RxKO red at
// once, except in the white half of the blink, where it is counted first.
#include "ServiziPrincipale.h"

#include <optional>
#include <utility>

// Modes of SegnaloRicezione.
constexpr int SpiaBuona = 0;
constexpr int SpiaCattiva = 1;
constexpr int SpiaAzzero = 2;

// Advances the indicator state; the new colours (RxOK, RxKO) when they change.
std::optional<std::pair<ColoreSpia, ColoreSpia>> CalcoloSpie(int modo, int& statoSpie, int& conteggioSpie);
