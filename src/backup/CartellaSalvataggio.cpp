/*
 * Maps each archive kind to the names its pass uses, locates the set's database and carries card
 * rows between recordsets as lists of ten values. DatabaseSet has CambioSet::Riprendo settle an
 * interrupted switch before it looks for the database, so a path comes back only once that has
 * succeeded. LeggoRiga, ScrivoRiga and RigaEntra share the order of Colonne: value i of a list
 * belongs to Colonne[i].
 */
#include "CartellaSalvataggio.h"

#include "CambioSet.h"

#include <Schede.h>

#include <Applicazione.h>
#include <Cartella.h>
#include <Database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace salvataggio {

const char* const Colonne[NumeroColonne] = {"MARCA",     "MODELLO",     "ANNO", "SIGLA_MOTORE", "TIPO_CENTR",
                                            "RIDUTTORE", "MISCELATORE", "NOTE", "FILE",         "TIPOEE"};

Passata PassataDi(Genere genere)
{
    if (genere == Genere::Immagine)
        return {genere, QStringLiteral("DBEEPROM.MDB"), QStringLiteral("ARCHIVIO.MDB"), QStringLiteral("EEPROM"),
                QStringLiteral("EEPROM"), 1};
    return {genere, QStringLiteral("DBDATI.MDB"), QStringLiteral("ARCHDATI.MDB"), QStringLiteral("DATI"),
            QStringLiteral("DIR_DATI"), 2};
}

QList<Genere> Passate(int tipoArchivio)
{
    switch (tipoArchivio) {
    case 1: return {Genere::Immagine};
    case 2: return {Genere::Registrazione};
    case 3: return {Genere::Immagine, Genere::Registrazione};
    default: return {};
    }
}

QString InArchivi(const QString& base, const QString& nome)
{
    return platform::TrovoVoce(platform::TrovoVoce(base, QStringLiteral("ARCHIVI")), nome);
}

QString DatabaseSet(const QString& cartella, Genere genere, bool* illeggibile)
{
    const Passata passata = PassataDi(genere);
    const QString archivi = platform::VoceEsistente(cartella, QStringLiteral("ARCHIVI"));
    // A missing ARCHIVI folder is no interrupted switch: the result is empty but `illeggibile`
    // stays false, which lets the caller tell an absent set from an unreadable one.
    const bool interrotto =
        !archivi.isEmpty() && CambioSet::Riprendo(archivi, passata.DatabaseSet, passata.Cartella) != ErroreFile::Nessuno;
    if (illeggibile)
        *illeggibile = interrotto;
    if (interrotto)
        return {};
    const QString percorso = InArchivi(cartella, passata.DatabaseSet);
    return FileRegolare(percorso) ? percorso : QString();
}

namespace {

// The canonical path of a missing folder is empty, so two missing folders would compare equal;
// hence the existence test first, and the cleaned absolute paths as the last resort.
bool StessaCartella(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) {
        if (fa.canonicalFilePath().compare(fb.canonicalFilePath(), Qt::CaseInsensitive) == 0)
            return true;
        if (StessoFile(a, b))
            return true;
    }
    return QDir::cleanPath(fa.absoluteFilePath()).compare(QDir::cleanPath(fb.absoluteFilePath()), Qt::CaseInsensitive)
           == 0;
}

}  // namespace

bool CartellaAmmessa(const QString& cartella, const QString& dirProgramma, const QString& sottocartella)
{
    const QString c = cartella.trimmed();
    if (c.isEmpty())
        return false;
    // The second test catches a different folder whose subfolder is a link to the program's own.
    return !StessaCartella(c, dirProgramma)
           && !StessaCartella(platform::TrovoVoce(c, sottocartella), platform::TrovoVoce(dirProgramma, sottocartella));
}

bool PresaDallEdizione(const QVariant& tipoee, const Applicazione& app)
{
    if (app.VersioneRZT || app.VersioneOEM)
        return true;
    const int tipo = archivio::TipoScheda(tipoee);
    return tipo == 0 || tipo == 2 || tipo == 5;
}

QVariantList LeggoRiga(const platform::Recordset& rs)
{
    QVariantList r;
    for (const char* c : Colonne)
        r << rs.Valore(QString::fromLatin1(c));
    return r;
}

bool ScrivoRiga(platform::Recordset& rs, const QVariantList& valori)
{
    // A failure leaves the earlier columns already set in the pending row. A list that is too
    // short gives invalid values, not a read past its end.
    for (int i = 0; i < NumeroColonne; ++i)
        if (!rs.Imposto(QString::fromLatin1(Colonne[i]), valori.value(i)))
            return false;
    return true;
}

bool RigaEntra(const platform::Recordset& rs, const QVariantList& valori)
{
    for (const platform::DefCampo& campo : rs.Campi()) {
        // A column without a positive size sets no limit. For one of size 20, a text of 21 UTF-16
        // units refuses the whole row.
        if (campo.Dimensione <= 0)
            continue;
        for (int i = 0; i < NumeroColonne; ++i)
            if (campo.Nome.compare(QLatin1String(Colonne[i]), Qt::CaseInsensitive) == 0
                && valori.value(i).toString().size() > campo.Dimensione)
                return false;
    }
    return true;
}

bool FileRegolare(const QString& percorso)
{
    const QFileInfo info(percorso);
    // isFile follows links, so a link to a file would pass without the second test.
    return info.isFile() && !info.isSymLink();
}

bool StessoFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    // Inode numbers are unique only within one device, so both must match. As stat follows links,
    // a link and its target count as one file.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace salvataggio
