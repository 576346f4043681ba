#pragma once
// A catalogue with rows for a test: SOFTWARE/SOFTWARE.MDB (or a package's
// DBS19.MDB) under a base folder, and S-record files beside it.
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

inline void FileProva(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(contenuto);
}
