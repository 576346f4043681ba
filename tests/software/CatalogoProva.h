#pragma once
// A catalogue with rows for a test: SOFTWARE/SOFTWARE.MDB (or a package's
// DBS19.MDB) under a base folder, and S-record files beside it.
#include <AltroStrumento.h>
#include <CatalogoS19.h>

#include <QDir>
#include <QFile>
#include <QVariant>

struct RigaS19 {
    QVariant nome, versione, note;
};

// Creates base/SOFTWARE/nomeDB when missing and adds the rows.
inline bool RigheCatalogo(const QString& base, const QList<RigaS19>& righe,
                          const QString& nomeDB = QStringLiteral("SOFTWARE.MDB"))
{
    if (!catalogo::CreoArchivioS19(base, nomeDB))
        return false;
    auto db = platform::Database::Apro(base + QStringLiteral("/SOFTWARE/") + nomeDB);
    if (!db)
        return false;
    auto rs = db->AproTabella(QStringLiteral("S19"));
    for (const RigaS19& r : righe) {
        rs->Nuovo();
        rs->Imposto(QStringLiteral("NOMES19"), r.nome);
        rs->Imposto(QStringLiteral("VERSIONE"), r.versione);
        rs->Imposto(QStringLiteral("NOTE"), r.note);
        if (rs->Aggiorno() != platform::ErroreDB::Nessuno)
            return false;
    }
    return true;
}

// A catalogue whose index cannot be made again: another tool dropped it
// and stored one name twice.
inline QString CatalogoConDoppione(const QString& base)
{
    if (!RigheCatalogo(base, {{"v105", "1.05", ""}}))
        return QStringLiteral("catalogue");
    return ConAltroStrumento(base + QStringLiteral("/SOFTWARE/SOFTWARE.MDB"),
                             {QStringLiteral("DROP INDEX PER_NOME"),
                              QStringLiteral("INSERT INTO S19 VALUES ('V105', '2.0', '')")});
}

inline void FileProva(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(contenuto);
}

// An update of the entry ONLY1 from "v-only1" to "v2-only1" that a kill cut
// short after its point of no return: the new catalogue and file wait in
// the switch's ready folder, the old ones are still in place. With
// `bloccato` a folder holds the file's place, so the switch cannot end.
inline bool AggiornamentoInterrotto(const QString& base, bool bloccato)
{
    const QString software = base + QStringLiteral("/SOFTWARE");
    const QString pronto = software + QStringLiteral("/.SOFTWARE.MDB.~pronto");
    if (!RigheCatalogo(base, {{"ONLY1", "v-only1", "single"}}) || !QDir().mkpath(pronto))
        return false;
    FileProva(software + QStringLiteral("/FILES19/ONLY1.S19"), "S1 v-only1");
    FileProva(pronto + QStringLiteral("/FILES19/ONLY1.S19"), "S1 v2-only1");
    if (bloccato) {
        QFile::remove(software + QStringLiteral("/FILES19/ONLY1.S19"));
        FileProva(software + QStringLiteral("/FILES19/ONLY1.S19/dentro"), "x");
    }
    const QString nuovo = base + QStringLiteral("/nuovo");
    return QDir().mkpath(nuovo) && RigheCatalogo(nuovo, {{"ONLY1", "v2-only1", "second"}})
           && QFile::rename(nuovo + QStringLiteral("/SOFTWARE/SOFTWARE.MDB"), pronto + QStringLiteral("/SOFTWARE.MDB"));
}
