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

#include <cerrno>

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
    // Whether nothing stands at the path: no such file, or no folder on its way.
    bool Assente() const { return Numero == ENOENT || Numero == ENOTDIR; }
};

// Records in *errore (when given) why the call on `file` that just failed
// did: `numero` is errno taken right after it, 0 when it set none.
void AnnotoErrore(ErroreSistema* errore, int numero, const QFileDevice& file);
// The same for a call on the path `file` (no text when `numero` is 0).
void AnnotoErrore(ErroreSistema* errore, int numero, const QString& file);

// Replaces `percorso` whole with `dati` (a temporary file in the same
// folder, renamed over the old one; a link in its place is followed, and
// the file its target). On failure the old file stays as it was and
// *errore says why.
// The temporary is hidden and named after the file (".NAME.~scrittura-"
// and six letters or digits) and held locked while it is written; the
// temporaries of saves that were killed before their rename are removed at
// each save into their folder (PuliscoTemporanei).
bool ScrivoFileIntero(const QString& percorso, const QByteArray& dati, ErroreSistema* errore = nullptr);

// Makes the new file `percorso` with `dati` through such a temporary,
// never over anything: an entry of that name (a link too, even one that
// points nowhere) fails the call with EEXIST and stays as it is. The file
// appears whole or not at all, with the mode the process gives new files.
// On failure nothing is left of the call and *errore says why.
bool CreoFileIntero(const QString& percorso, const QByteArray& dati, ErroreSistema* errore = nullptr);

// Whether a folder entry's name is that of such a temporary.
bool FileTemporaneo(const QString& nome);

// Removes from `cartella` the temporaries that no save is writing (none
// holds their lock): those left by a save that was killed, by this program
// or by any other that writes through ScrivoFileIntero. The number removed.
int PuliscoTemporanei(const QString& cartella);

// The same in `cartella` and in its folders down to `livelli` levels below
// it (links to folders are not followed).
int PuliscoTemporaneiSotto(const QString& cartella, int livelli);

// Removes the file at `percorso` (a link to a file: the link, not its
// target). True when nothing stands there afterwards, also when nothing
// stood there. What is no file is left in place: a folder (EISDIR), a link
// that points nowhere (ENOENT), anything else that is no file, as a pipe or
// a device (ENXIO); then, or when the removal fails, *errore says why.
bool CancelloFile(const QString& percorso, ErroreSistema* errore = nullptr);

// Appends `dati` to `percorso`, creating it when missing. On failure the
// file is cut back to what it held before (a file the call created is
// removed) and *errore says why.
bool AccodoFile(const QString& percorso, const QByteArray& dati, ErroreSistema* errore = nullptr);

}  // namespace platform
