#pragma once
// Reading the vehicle cards of a table: the finder of one card by its FILE,
// make and model, and the list of cards by make and model prefix.
#include <QModelIndex>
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

// A line of a card list. Lines of two cards may read alike (the same make
// and model, or makes and models split differently); the key tells them
// apart.
struct VoceElenco {
    QString Riga;       // make trimmed and upper-cased, a blank, model trimmed
    QString File;       // FILE trimmed
    qint64 Chiave = -1; // identity of the row the line was built from
};

// The role under which a line of a list model keeps its row's key.
inline constexpr int RuoloChiave = Qt::UserRole;

// The line at `riga` of such a model, with its FILE.
VoceElenco VoceDi(const QModelIndex& riga, const QString& file);

// The cards whose trimmed make and model begin with `marca` and `modello`
// (without regard to case or accents), in the order of PER_MARCAMOD, that `ammessa`
// lets through by their kind (TipoScheda). Rows with a Null make, model or
// FILE, or a kind that is not a whole number, are left out. Nothing when
// the table cannot be read in that order.
std::optional<QList<VoceElenco>> ElencoSchede(platform::Recordset& rs, const QString& marca, const QString& modello,
                               const std::function<bool(int tipo)>& ammessa);

// The line of a card in a list.
QString RigaElenco(const QString& marca, const QString& modello);

// Sets the index PER_FILE and puts the recordset on the row that `voce` was
// built from, when that row still gives the line and the FILE (letter case
// and blanks aside): the table may have changed since it was listed. Fails,
// as the searches above do, when the index cannot be set.
Ricerca CercoVoce(platform::Recordset& rs, const VoceElenco& voce);

}  // namespace archivio
