#pragma once
// Reading the vehicle cards of a table: the finder of one card by its FILE,
// make and model, and the list of cards by make and model prefix.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform {
class Recordset;
}

namespace archivio {

// The archive kind of a TIPOEE value: Null counts 0; -1 for a value that is
// not a whole number.
int TipoScheda(const QVariant& tipoee);

// A field's text: trimmed, Null as empty.
QString Testo(const platform::Recordset& rs, const char* campo);

// The key under which a FILE is looked up: trimmed, in single-byte
// capitals. Two cards share a FILE exactly when their keys are equal, so a
// FILE whose key no row has is not found by the searches below.
QString ChiaveFile(const QString& file);

// What a search for a card came to: the card found, no such card, or no
// answer because the table could not be searched in its index's order.
enum class Ricerca { Trovata, Assente, Fallita };

// Sets the index PER_FILE and puts the recordset on the row whose FILE, make
// and model equal the given ones, trimmed and without regard to case.
// `targaNota` tells whether any row carries the FILE at all.
Ricerca CercoScheda(platform::Recordset& rs, const QString& file, const QString& marca, const QString& modello,
                 bool* targaNota = nullptr);

struct VoceElenco {
    QString Riga;  // make trimmed and upper-cased, a blank, model trimmed
    QString File;  // FILE trimmed
};

// The cards whose trimmed make and model begin with `marca` and `modello`
// (without regard to case or accents), in the order of PER_MARCAMOD, that `ammessa`
// lets through by their kind (TipoScheda). Rows with a Null make, model or
// FILE, or a kind that is not a whole number, are left out. Nothing when
// the table cannot be read in that order.
std::optional<QList<VoceElenco>> ElencoSchede(platform::Recordset& rs, const QString& marca, const QString& modello,
                               const std::function<bool(int tipo)>& ammessa);

// The line of a card in a list.
QString RigaElenco(const QString& marca, const QString& modello);

// Sets the index PER_FILE and puts the recordset on the first row of that
// FILE (trimmed, without regard to case) whose make and model are not Null
// and give the list line `riga` (compared without regard to case): how a
// line of a card list is found back in its table.
Ricerca CercoVoce(platform::Recordset& rs, const QString& riga, const QString& file);

}  // namespace archivio
