#pragma once
// The ticked card list of the partial backup and restore windows: the cards
// of an archive database that the kind and family filter admits, one line
// each, keeping its row's key, with the FILE of each line beside it, and the
// card of the line the user clicks, reaches by the keyboard or ticks.
#include <QString>
#include <QStringList>

#include <functional>

class Applicazione;
class FiltroTipi;
class QListWidget;
class QWidget;
class SchedaEtichette;

// The ticked list, in bold.
QListWidget* CreoElencoSchede(QWidget* finestra, const std::function<void()>& scelta);

// Fills the list and `nomi` (the FILE of each line) with the cards of
// database `db` (table EEPROM for kind 1, DATI for kind 2) that `filtro`
// admits, and returns the listing's message (empty when it went well). An
// empty `db` leaves the list empty.
QString ElencoSchede(QListWidget* elenco, QStringList& nomi, const FiltroTipi& filtro, int tipoArchivio,
                     const QString& db, const Applicazione& app);

// The card of the current line: cleared when the line is not ticked, read
// from table `tabella` of `db` when it is (left as it was when `db` is
// empty). Nothing without a current line.
void MostroSchedaCorrente(SchedaEtichette& scheda, const QListWidget* elenco, const QStringList& nomi,
                          const QString& db, const QString& tabella);
