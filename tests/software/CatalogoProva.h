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
