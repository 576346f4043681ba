#pragma once
// Saving catalogue entries into a software package (D/SOFTWARE/DBS19.MDB
// and D/SOFTWARE/FILES19) and bringing package entries into the catalogue,
// without the windows. A save stages its database and files beside the
// package and puts them in its place together (CambioSet), so a package is
// always the old one or the new one whole. A restore puts each entry's row
// and file into the catalogue together in the same way.
#include <ErroriFile.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace archiviosw {

struct Esito {
    bool Riuscito = true;
    int Stringa = 0;  // the message of a failure
    QString Voce;     // the entry that failed the save, when one did
};

// Saves the entries `nomi` of the catalogue of `dirProgramma` into the
// package under `destinazione` (created when missing). An entry that the
// catalogue no longer holds fails the save. An entry whose file the
// catalogue lacks is saved as a row alone, and no file of its name stays in
// the package. A failure leaves the previous package whole, its files as
// they were.
Esito SalvoPacchetto(const QString& dirProgramma, const QString& destinazione, const QStringList& nomi);

// The decision for an entry the catalogue has already: true to update it.
// Also told when the window went away meanwhile (then the restore stops
// after that entry).
using Domanda = std::function<bool(const QString& nome, bool* fermo)>;
// Shows an entry's card before it is handled.
using Scheda = std::function<void(const QVariant& versione, const QVariant& note)>;

// Brings the entries `nomi` of the package under `sorgente` into the
// catalogue of `dirProgramma`, through a staging copy of the package
// database in the program folder, removed at the end.
Esito RipristinoPacchetto(const QString& dirProgramma, const QString& sorgente, const QStringList& nomi,
                          const Domanda& domanda, const Scheda& scheda);

// Makes the catalogue of `dirProgramma` ready to be read: an update of an
// entry that a kill cut short is finished first, then the catalogue is made
// when missing. False when either failed: a catalogue whose update could
// not be finished may pair a row with another file, and is not read.
bool PreparoCatalogo(const QString& dirProgramma);

// The names of the catalogue's entries, the catalogue made ready first;
// nothing when it cannot be read (as opposed to a catalogue with no entry).
std::optional<QStringList> ElencoCatalogo(const QString& dirProgramma);

// The package database under a folder, found without regard to case; empty
// when there is none.
QString DatabasePacchetto(const QString& cartella);

}  // namespace archiviosw
