#pragma once
// Caption of a chart channel: its name, and its unit in brackets in the
// unit mode shown (0 physical, 1 ECU units) when it has one.
#include <QString>

struct DescrCanale;

QString NomeCanale(const DescrCanale& canale, int unita);
