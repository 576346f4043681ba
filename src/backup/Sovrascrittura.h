#pragma once
// A card of the local archive overwritten by a restore so that a failure,
// or a kill at any moment, leaves its row and its file from the same side:
//
// 1. A note beside the archive's database (".ARCHIVIO.MDB.~sovrascrivo")
//    names the row, with its values as they stand, and the card's file; it
//    is written whole before any file moves.
// 2. The local file is renamed aside under a hidden name beside it
//    (".AB12.VRK.~tenuto"), and the new file is copied into its place; a
//    card that comes without a file leaves the place empty, so that its
//    row finds no file of the card it replaces.
// 3. The row is stored and committed on its own.
// 4. The file kept aside goes, then the note.
//
// On a failure before 4 the kept file is put back (or the new file goes,
// when the card had none). A kill leaves the note: every open of the local
// archive (the program's start, a restore) first reads it. When the row no
// longer holds the noted values it was stored, and the kept file goes;
// otherwise the kept file is put back, or the new file goes. A note that a
// kill cut short was written before any file moved: it goes alone.
#include "ErroriFile.h"

#include <QString>
#include <QVariantList>

namespace salvataggio {

class Sovrascrittura {
public:
    // `database`: the local archive's database, beside which the note goes.
    explicit Sovrascrittura(const QString& database);
    // Not confirmed: the card's file as it was.
    ~Sovrascrittura();
    Sovrascrittura(const Sovrascrittura&) = delete;
    Sovrascrittura& operator=(const Sovrascrittura&) = delete;

    // Steps 1 and 2 up to the copy: the row `riga` of `tabella`, whose
    // values are `valori`, is about to change, and the file `file` (its
    // full path) to be replaced. The local file, when there is one, is kept
    // aside: `file` is free for the new copy.
    ErroreFile Inizio(const QString& tabella, qint64 riga, const QVariantList& valori, const QString& file);
    // Step 4, once the row is committed.
    void Confermo();

private:
    QString database_, nota_, file_, tenuto_;
    bool avviata_ = false;
    bool cera_ = false;  // the card had a file, kept aside
};

// What the program's start and every restore do first, for both archives
// of the program folder: an overwrite that a kill cut short is finished or
// undone (see above).
void RiprendoSovrascritture(const QString& dirProgramma);

}  // namespace salvataggio
