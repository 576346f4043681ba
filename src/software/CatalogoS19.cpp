/*
 * Keeps the software table S19 and its files reachable for the windows and for package handling.
 * Each reader goes the same way: AproCatalogo opens the database, TabellaPerNome puts the table on
 * its name index, and CercoNome or a walk over the rows finds the data. No state is shared between
 * calls, so the path is resolved and the database opened anew each time. CreoArchivioS19 must have
 * succeeded before a database that may be missing is read.
 */
#include "CatalogoS19.h"

#include <ArchiviDB.h>
#include <Cartella.h>
#include <PercorsoArchivio.h>
#include <TestoByte.h>

#include <QDir>
#include <QFileInfo>

namespace catalogo {

using platform::Database;
using platform::ErroreDB;

platform::DefTabella TabellaS19()
{
    // PER_NOME has to stay the first index: CreoArchivioS19 creates Indici.first(), and
    // TabellaPerNome asks for it by this name.
    return {QStringLiteral("S19"),
            {{QStringLiteral("NOMES19"), LarghezzaNome},
             {QStringLiteral("VERSIONE"), LarghezzaVersione},
             {QStringLiteral("NOTE"), 0}},
            {{QStringLiteral("PER_NOME"), {QStringLiteral("NOMES19")}, true}}};
}

std::unique_ptr<Database> AproCatalogo(const QString& percorso, ErroreDB* errore)
{
    ErroreDB e = ErroreDB::Nessuno;
    auto db = Database::Apro(percorso, &e, true, {TabellaS19()});
    // Only damage leads to a repair, and only once; other errors go straight to the caller.
    // CompattoArchivio gets the path without its last four characters, so SOFTWARE.MDB becomes
    // SOFTWARE: `percorso` must end in a dot and three letters.
    if (!db && e == ErroreDB::Danneggiato && archivio::CompattoArchivio(percorso.left(percorso.size() - 4)))
        db = Database::Apro(percorso, &e, true, {TabellaS19()});
    if (errore)
        *errore = e;
    return db;
}

// On true the recordset stands on the row found, and callers read its fields from there. The index
// seek is tried first and a full walk follows: " ABC" is missed when seeking "ABC", but matches
// once trimmed.
bool CercoNome(platform::Recordset& rs, const QString& nome)
{
    const QString cercato = nome.trimmed();
    const auto trovato = [&rs, &cercato] {
        // A null name matches nothing, not even an empty `nome`, which it would equal as text.
        const QVariant v = rs.Valore(QStringLiteral("NOMES19"));
        return !v.isNull() && v.toString().trimmed().compare(cercato, Qt::CaseInsensitive) == 0;
    };
    if (rs.Cerco({cercato}) && !rs.Fine() && trovato())
        return true;
    // A name stored with blanks around it (a package keeps its names as they
    // were stored) sorts away from the name that the lists show.
    for (bool ok = rs.PrimoRecord(); ok && !rs.Fine(); ok = rs.Successivo())
        if (trovato())
            return true;
    return false;
}

std::unique_ptr<platform::Recordset> TabellaPerNome(Database& db)
{
    auto rs = db.AproTabella(QStringLiteral("S19"));
    if (rs && !rs->ImpostoIndice(QStringLiteral("PER_NOME")))
        rs.reset();
    return rs;
}

bool CreoArchivioS19(const QString& base, const QString& nome)
{
    if (!QFileInfo(base).isDir())
        return false;
    const QString cartella = platform::TrovoVoce(base, QStringLiteral("SOFTWARE"));
    if (!QFileInfo(cartella).isDir() && !QDir(base).mkdir(QFileInfo(cartella).fileName()))
        return false;
    // The name is looked up only once the folder exists, and an existing file may be spelled in
    // another case.
    const QString percorso = platform::TrovoVoce(cartella, nome);
    const platform::DefTabella schema = TabellaS19();
    ErroreDB e = ErroreDB::Nessuno;
    std::unique_ptr<Database> db;
    if (!QFileInfo::exists(percorso)) {
        db = Database::Creo(percorso, &e);
        if (!db)
            return false;
    } else {
        db = AproCatalogo(percorso, &e);
        if (!db)
            return false;
    }
    // An existing table or index counts as success, so the call can be repeated, and a database
    // left with a table but no index gets its index here.
    const ErroreDB tabella = db->CreoTabella(schema);
    if (tabella != ErroreDB::Nessuno && tabella != ErroreDB::TabellaEsiste)
        return false;
    const ErroreDB indice = db->CreoIndice(schema.Nome, schema.Indici.first());
    return indice == ErroreDB::Nessuno || indice == ErroreDB::IndiceEsiste;
}

QStringList ElencoS19(const QString& percorso, bool* errore)
{
    QStringList nomi;
    // Set to failure first, so that both early returns report it; only a finished walk clears it.
    if (errore)
        *errore = true;
    ErroreDB e = ErroreDB::Nessuno;
    auto db = AproCatalogo(percorso, &e);
    if (!db)
        return nomi;
    auto rs = TabellaPerNome(*db);
    if (!rs)
        return nomi;
    for (bool ok = rs->PrimoRecord(); ok && !rs->Fine(); ok = rs->Successivo()) {
        const QVariant nome = rs->Valore(QStringLiteral("NOMES19"));
        // One capital for one letter (ß stays ß): the text listed must find
        // its row and its file again.
        if (!nome.isNull())
            nomi << platform::MaiuscoloByte(nome.toString().trimmed());
    }
    if (errore)
        *errore = false;
    return nomi;
}

std::optional<SchedaS19> LeggoSchedaS19(const QString& percorso, const QString& nome)
{
    ErroreDB e = ErroreDB::Nessuno;
    auto db = AproCatalogo(percorso, &e);
    if (!db)
        return std::nullopt;
    auto rs = TabellaPerNome(*db);
    if (!rs || !CercoNome(*rs, nome))
        return std::nullopt;
    // The values are copied out while the recordset still stands on the row that CercoNome found;
    // both objects close on return.
    return SchedaS19{rs->Valore(QStringLiteral("NOMES19")), rs->Valore(QStringLiteral("VERSIONE")),
                     rs->Valore(QStringLiteral("NOTE"))};
}

QString PercorsoCatalogo(const QString& dirProgramma)
{
    return platform::TrovoVoce(platform::TrovoVoce(dirProgramma, QStringLiteral("SOFTWARE")),
                               QStringLiteral("SOFTWARE.MDB"));
}

QString CartellaFileS19(const QString& base)
{
    return platform::TrovoVoce(platform::TrovoVoce(base, QStringLiteral("SOFTWARE")), QStringLiteral("FILES19"));
}

QString FileS19(const QString& base, const QString& nome)
{
    // For the name ABC this gives ABC.S19 in FILES19. A name that PercorsoSotto refuses becomes an
    // empty path, which callers must expect.
    const auto percorso =
        platform::PercorsoSotto(CartellaFileS19(base), {{nome, LarghezzaNome}}, QStringLiteral(".S19"));
    return percorso.value_or(QString());
}

}  // namespace catalogo
