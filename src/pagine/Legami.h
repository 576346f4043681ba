#pragma once
// Linked bounds: when a box is left its value becomes a limit of a partner
// record (plus a fixed offset), and the partner box's tooltip shows the new
// range. This keeps, for instance, a lean threshold never above the rich one.
class CampoValore;

enum class QualeLimite { Inf, Sup };

void LegoLimite(CampoValore* da, CampoValore* partner, QualeLimite quale, double scarto = 0);
