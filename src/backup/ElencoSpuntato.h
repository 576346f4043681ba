#pragma once
// The ticked lists of the backup and software windows: one check box per
// line.
#include <Schede.h>

#include <QList>
#include <QStringList>

class QListWidget;

void RiempioElenco(QListWidget* elenco, const QStringList& nomi);
// The ticked names, trimmed, in the order of the list.
QStringList NomiSpuntati(const QListWidget* elenco);
// Whether the current item is ticked (false without a current item).
bool CorrenteSpuntata(const QListWidget* elenco);
// The ticked lines of a card list with the FILE of each (`nomi`, at the
// same index), in the order of the list.
QList<archivio::VoceElenco> VociSpuntate(const QListWidget* elenco, const QStringList& nomi);
