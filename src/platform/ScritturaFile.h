#pragma once
// Writing files so that a failure is seen and tells why. Qt's buffered
// writes report a full disk late or not at all: a small QSaveFile whose
// flush fails still renames its empty temporary file over the old one and
// reports success, and a large one loses the system's reason ("Unknown
// error"). Here every write goes straight to the system, the reason is the
// system's error number taken at the failing call, and a failed write leaves
// the file as it was.
#include <QByteArray>
#include <QString>

class QFileDevice;

namespace platform {

// The conditions the program's messages name (as the file errors of the
// original platform did), from the system's error numbers.
enum class ErroreFile {
    Nessuno,
    DiscoPieno,
    TroppiFile,
    PerifericaNonDisponibile,
    AutorizzazioneNegata,
    DiscoNonPronto,
    AccessoPercorso,
    Altro,
};

ErroreFile ErroreDaErrno(int numero);

// Place of a named condition in the program's list of six texts (disk full,
// too many files, device unavailable, permission denied, disk not ready,
// path or file access): 0 to 5; -1 for none or any other error.
int PosizioneErrore(ErroreFile errore);

// Why a write failed: the file, the system's error number (0 when the
// system gave none) and the system's own text.
struct ErroreSistema {
    QString File;
    int Numero = 0;
    QString Testo;
    ErroreFile Condizione() const { return ErroreDaErrno(Numero); }
};

// Records in *errore (when given) why the call on `file` that just failed
// did: `numero` is errno taken right after it, 0 when it set none.
void AnnotoErrore(ErroreSistema* errore, int numero, const QFileDevice& file);

// Replaces `percorso` whole with `dati` (a temporary file in the same
// folder, renamed over the old one). On failure the old file stays as it
// was and *errore says why.
bool ScrivoFileIntero(const QString& percorso, const QByteArray& dati, ErroreSistema* errore = nullptr);

// Appends `dati` to `percorso`, creating it when missing. On failure the
// file is cut back to what it held before (a file the call created is
// removed) and *errore says why.
bool AccodoFile(const QString& percorso, const QByteArray& dati, ErroreSistema* errore = nullptr);

}  // namespace platform
