#pragma once
// The software lists of the archive windows: one check box per name.
#include <QStringList>

class QListWidget;

void RiempioElenco(QListWidget* elenco, const QStringList& nomi);
// The ticked names, trimmed, in the order of the list.
QStringList NomiSpuntati(const QListWidget* elenco);
// Whether the current item is ticked (false without a current item).
bool CorrenteSpuntata(const QListWidget* elenco);
