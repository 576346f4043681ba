#pragma once
// Putting a new backup set (or software package) in the place of the old
// one so that a failure, or a kill at any moment, leaves one of the two
// whole: every row of the database in place has beside it the file that
// was saved with that row.
//
// A set is a database and a folder of files beside it, in one folder:
// ARCHIVI/DBEEPROM.MDB with ARCHIVI/EEPROM, ARCHIVI/DBDATI.MDB with
// ARCHIVI/DIR_DATI, SOFTWARE/DBS19.MDB with SOFTWARE/FILES19. The new set is
// staged in a hidden folder beside them and put in place by renames:
//
// 1. Start. A switch that a kill cut short is finished first (4 below), and
//    a staging folder never put in place (".DBEEPROM.MDB.~nuovo") is
//    removed: it was cut short before the new set was whole, so the old
//    set stands. An empty staging folder is made.
// 2. Staging. A file that the new set needs where a row of the old set
//    finds a file (or would, were it there) and that differs from it is
//    written into the staging folder, at the path it will have under the
//    files' folder (".~nuovo/EEPROM/<make>/<model>/<file>"). A file that
//    no row of the old set finds may go straight into its place: the old
//    set does not see it, and a backup into a new folder copies no more
//    than once. A file the old set holds unchanged is not touched: the new
//    row finds it where it is. A file of the old set that the new set must
//    not hold (a row saved without its file would find it as its own) is
//    marked by an empty file at its path in ".~nuovo/EEPROM.~tolti". So
//    nothing the old set reads is written or removed meanwhile (only
//    missing folders are made), and a failure or a kill here leaves the
//    old set whole; the staging goes.
// 3. The point of no return. The new database, built beside the set under
//    a temporary name (DBEEPROM.TMP), complete and closed, is moved into
//    the staging folder, and the staging folder is renamed
//    ".DBEEPROM.MDB.~pronto" in one step: from here on the new set is the
//    one that counts, and every open finishes putting it in place.
// 4. Finishing. Each marked file is removed from the files' folder, then
//    its mark; each staged file is renamed over its place in the files'
//    folder (the missing folders made), so a file staged where one was
//    removed stays; then the database goes over the old one, and the
//    emptied ".~pronto" folder is removed. Each step is a rename or a
//    removal of one entry, so a kill leaves each file old or new, whole
//    (or gone, when the new set has none); what is done is no longer in
//    ".~pronto", so the next open takes up the rest where it stopped.
//    Every open of a set (the backup over it, the restore windows' listing
//    and restore) finishes the switch before it reads anything of the set.
//
// What the next open finds and does:
//  - neither folder nor temporary database: nothing to do, the set is
//    whole (old or new);
//  - ".~nuovo" (a kill in 1-3, or a failure that could not remove it): the
//    old set is whole; the staging is removed;
//  - ".~pronto", whole or partly emptied (a kill in 4): the switch is
//    finished as in 4;
//  - a "DBEEPROM.TMP", maybe with its "DBEEPROM.TMP-journal" or the
//    journal alone (a kill while the database was built, or while an open
//    removed them): both removed. A backup opens the set before it makes
//    its own, so it never removes the database it builds.
// The set keeps the names the system gives its files and folders; the two
// staging folders are hidden and, like the temporary database, live only
// while a switch runs: after any kill the next open leaves the set's own
// entries alone in its folder. Renames need no hard links, so a FAT medium
// takes the same steps.
#include "ErroriFile.h"

#include <QString>

namespace salvataggio {

class CambioSet {
public:
    // `cartella`: the folder holding the set's database and files' folder,
    // as found on disk; `database` and `file`: their names as the system
    // writes them (an existing entry is found without regard to case).
    CambioSet(const QString& cartella, const QString& database, const QString& file);
    // A staging not put in place goes.
    ~CambioSet();
    CambioSet(const CambioSet&) = delete;
    CambioSet& operator=(const CambioSet&) = delete;

    // Step 1: an earlier switch finished or undone, an empty staging made.
    ErroreFile Inizio();
    // Where the new database is built (after Inizio, which removes one a
    // kill left there): beside the set, named after its database with
    // ".TMP", found without regard to case.
    QString Temporaneo() const;
    // Where the new files go (step 2): a file goes at the path, under this
    // folder, that it will have under the set's files' folder.
    QString Appoggio() const;
    // Also step 2: the file at `relativo` (its path under the set's files'
    // folder, spelled as it stands there) is not in the new set; it goes at
    // the switch, before the staged files take their places.
    ErroreFile Tolgo(const QString& relativo);
    // Steps 3 and 4: `database` (the new database, closed) moved into the
    // staging, the staging put in place and the switch finished. On a
    // failure before the point of no return the old set stands; after it
    // the next open finishes the switch.
    ErroreFile Metto(const QString& database);

    // What every open of a set does first (step 1 without the new staging):
    // a switch cut short finished, a staging never put in place and the
    // database a cut-short build left removed.
    // Nessuno when the set is whole (also when there is no set).
    static ErroreFile Riprendo(const QString& cartella, const QString& database, const QString& file);

private:
    QString cartella_, database_, file_;
    QString nuovo_;
    bool messo_ = false;
};

}  // namespace salvataggio
