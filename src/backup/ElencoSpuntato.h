#pragma once
// The ticked lists of the backup and software windows: one check box per
// line.
#include <Schede.h>

#include <QList>
#include <QStringList>

#include <functional>

class QListWidget;
class QWidget;

// The list: a click on a line, a move to another line by the keyboard, or
// a tick of a line's box, makes that line current and calls `scelta`.
QListWidget* CreoElencoSpuntato(QWidget* finestra, const std::function<void()>& scelta);
// Fills the list, nothing ticked and no line current.
void RiempioElenco(QListWidget* elenco, const QStringList& nomi);
// The same with the lines of a card list, each keeping its row's key.
void RiempioElenco(QListWidget* elenco, const QList<archivio::VoceElenco>& voci);
// The ticked names, trimmed, in the order of the list.
QStringList NomiSpuntati(const QListWidget* elenco);
// Whether the current item is ticked (false without a current item).
bool CorrenteSpuntata(const QListWidget* elenco);
// The ticked lines of a card list with the FILE of each (`nomi`, at the
// same index) and the key of each, in the order of the list.
QList<archivio::VoceElenco> VociSpuntate(const QListWidget* elenco, const QStringList& nomi);
