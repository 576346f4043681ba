/*
 * Defines the layout shared by the card tables, and creates, opens and repairs the databases that
 * hold them. The two public creators differ only in the table name they hand to Creo, which builds
 * what is missing, extends an older table and calls CompattoArchivio at most once on a damaged
 * file. Creo holds the database in a local unique_ptr, so it is closed on every return.
 */
#include "ArchiviDB.h"

#include <Cartella.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace archivio {

const char* const CampiScheda[NumeroCampiScheda] = {"MARCA",       "MODELLO",     "ANNO", "SIGLA_MOTORE", "TIPO_CENTR",
                                                    "RIDUTTORE",   "MISCELATORE", "NOTE", "FILE"};
// Runs index for index with CampiScheda; a field moved in one must move in the other.
const int LunghezzeScheda[NumeroCampiScheda] = {LarghezzaMarca, LarghezzaModello, LarghezzaAnno, LarghezzaSigla, 50, 50,
                                                50,             300,              LarghezzaFile};

// TIPOEE has to stay the last field: Creo adds schema.Campi.last() to a table that lacks it.
platform::DefTabella TabellaSchede(const QString& nome)
{
    return {nome,
            {{"MARCA", LarghezzaMarca},
             {"MODELLO", LarghezzaModello},
             {"ANNO", LarghezzaAnno},
             {"SIGLA_MOTORE", LarghezzaSigla},
             {"TIPO_CENTR", 50},
             {"RIDUTTORE", 50},
             {"MISCELATORE", 50},
             {"NOTE", 0},
             {"FILE", LarghezzaFile},
             {"TIPOEE", 1}},
            {{"PER_MARCAMOD", {"MARCA", "MODELLO"}}, {"PER_FILE", {"FILE"}}}};
}

using platform::Database;
using platform::ErroreDB;

std::unique_ptr<Database> AproArchivio(const QString& percorso, ErroreDB* errore, bool verifica)
{
    return Database::Apro(percorso, errore, verifica,
                          {TabellaSchede(QStringLiteral("EEPROM")), TabellaSchede(QStringLiteral("DATI"))});
}

namespace {

bool Creo(const QString& base, const QString& nomeDB, const QString& tabella)
{
    if (!QFileInfo(base).isDir())
        return false;
    const QString archivi = platform::TrovoVoce(base, QStringLiteral("ARCHIVI"));
    // A plain file of that name is not a folder either, and mkdir then fails on it.
    if (!QFileInfo(archivi).isDir() && !QDir(base).mkdir(QFileInfo(archivi).fileName()))
        return false;
    const QString percorso = platform::TrovoVoce(archivi, nomeDB);
    const platform::DefTabella schema = TabellaSchede(tabella);

    ErroreDB e = ErroreDB::Nessuno;
    if (!QFileInfo::exists(percorso)) {
        auto db = Database::Creo(percorso, &e);
        if (!db)
            return false;
        if (db->CreoTabella(schema) != ErroreDB::Nessuno) {
            // Closed first, then removed, so that no database without its table is left behind.
            db.reset();
            QFile::remove(percorso);
            return false;
        }
        return true;
    }
    auto db = AproArchivio(percorso, &e, true);
    // CompattoArchivio appends .MDB itself, so the last four characters are cut: ARCHIVIO.MDB goes
    // in as ARCHIVIO. The name must therefore end in that extension. Nothing is open during the
    // repair, because db is null here.
    if (!db && e == ErroreDB::Danneggiato) {
        // One repair, one more attempt.
        if (!CompattoArchivio(percorso.left(percorso.size() - 4)))
            return false;
        db = AproArchivio(percorso, &e, true);
    }
    if (!db)
        return false;
    if (!db->EsisteTabella(tabella)) {
        // A database without any table is one whose creation was cut short;
        // another database is not ours to change.
        if (!db->Tabelle().isEmpty())
            return false;
        return db->CreoTabella(schema) == ErroreDB::Nessuno;
    }
    // On an up-to-date table the field is already there, so CampoEsiste counts as success.
    const ErroreDB aggiunto = db->AggiungoCampo(tabella, schema.Campi.last());
    return aggiunto == ErroreDB::Nessuno || aggiunto == ErroreDB::CampoEsiste;
}

}  // namespace

bool CreoArchivioEEPROM(const QString& base, const QString& nomeDB)
{
    return Creo(base, nomeDB, QStringLiteral("EEPROM"));
}

bool CreoArchivioDati(const QString& base, const QString& nomeDB)
{
    return Creo(base, nomeDB, QStringLiteral("DATI"));
}

bool CompattoArchivio(const QString& percorso)
{
    const QString mdb = percorso + QStringLiteral(".MDB");
    const QString rep = percorso + QStringLiteral(".REP");
    // Tested before anything is touched: for a file that is not a database even an old .REP stays.
    if (!platform::SembraDatabase(mdb))
        return false;
    if (QFileInfo::exists(rep) && !QFile::remove(rep))
        return false;
    if (!platform::RiparoDatabase(mdb, rep))
        return false;
    // The repaired copy takes the original's place in one step.
    if (std::rename(QFile::encodeName(rep).constData(), QFile::encodeName(mdb).constData()) != 0) {
        QFile::remove(rep);
        return false;
    }
    return true;
}

}  // namespace archivio
