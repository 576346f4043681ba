#pragma once
// Names typed by the user or read from a table (make, model, plate,
// software name) become folder and file names. Every such path is built
// here: each part is checked, each level is matched to an existing entry
// without regard to case, and the result must lie under the archive folder
// it was built for.
#include <QList>
#include <QString>

#include <optional>

namespace platform {

struct ParteNome {
    QString Testo;
    // The width of the part's column: a longer (trimmed) text is refused.
    int Larghezza = 0;
};

// A name part, once trimmed: not empty, at most `larghezza` characters,
// single-byte, and neither "/", "\", ":" nor a control character in it,
// nor "." or "..".
bool ParteAmmessa(const QString& testo, int larghezza);

// Why ParteAmmessa refuses a part: a character the archive cannot store
// (outside the single-byte set, or a control character) is told apart from
// a separator or a name of the folder tree; the first such character
// decides.
enum class RifiutoParte { Nessuno, Vuota, TroppoLunga, Carattere, Separatore };
RifiutoParte MotivoRifiuto(const QString& testo, int larghezza);

// `base`/part1/.../partN followed by `estensione` on the last part. Each part
// is trimmed and checked; each level that exists under another case is
// taken as it stands on disk. Empty when a part is refused, or when the
// result (links followed) would not lie under `base`.
std::optional<QString> PercorsoSotto(const QString& base, const QList<ParteNome>& parti,
                                     const QString& estensione = QString());

// Whether `percorso`, links followed as far as it exists, lies strictly
// under the folder `base`.
bool SottoCartella(const QString& base, const QString& percorso);

}  // namespace platform
