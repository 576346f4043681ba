#include "CambioSet.h"

#include <Cartella.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace salvataggio {

namespace {

QString Nuovo(const QString& cartella, const QString& database)
{
    return cartella + QStringLiteral("/.") + database + QStringLiteral(".~nuovo");
}

QString Pronto(const QString& cartella, const QString& database)
{
    return cartella + QStringLiteral("/.") + database + QStringLiteral(".~pronto");
}

// The name the new database is built under, beside the set: DBEEPROM.MDB
// is built as DBEEPROM.TMP.
QString NomeTemporaneo(const QString& database)
{
    return QFileInfo(database).completeBaseName() + QStringLiteral(".TMP");
}

// The database a build cut short left, and its journal: the database layer
// keeps a rollback journal, never a write-ahead log, so there is no other
// side file. Each is looked for by itself, as a kill between the two
// removals leaves the journal alone; one that cannot go stays for the next
// open (it is no part of the set, which reads whole all the same).
void TolgoTemporaneo(const QString& cartella, const QString& database)
{
    const QString nome = NomeTemporaneo(database);
    for (const QString& voce : {nome, nome + QStringLiteral("-journal")}) {
        const QString trovata = platform::VoceEsistente(cartella, voce);
        if (!trovata.isEmpty())
            QFile::remove(trovata);
    }
}

// The folder's entries reach the disk (the renames in it).
void SincronizzoCartella(const QString& cartella)
{
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

struct Descrittore {
    int fd = -1;
    ~Descrittore()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The names in the folder `fd` with whether each is a folder, read whole
// before any of them moves (a folder changed while it is read may list an
// entry twice or not at all).
bool Elenco(int fd, QList<QPair<QByteArray, bool>>& voci)
{
    const int copia = ::dup(fd);
    if (copia < 0)
        return false;
    DIR* d = ::fdopendir(copia);
    if (!d) {
        ::close(copia);
        return false;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        bool cartella = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat s {};
            cartella = ::fstatat(fd, e->d_name, &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(s.st_mode);
        }
        voci.append({QByteArray(e->d_name), cartella});
    }
    ::closedir(d);
    return true;
}

// What is done with each file of a staging tree; false (errno set) on a
// failure.
using AlFile = bool (*)(int da, int a, const char* nome);

// Walks the folder `da` against the folder `a` (-1: there is none), path for
// path: each file of `da` goes to `alFile`; each folder of `da` is walked
// against the folder of that name in `a` (made when `creo`, else none when
// missing), then removed, empty now (a folder that is not is an error,
// never removed).
ErroreFile Percorro(int da, int a, bool creo, AlFile alFile)
{
    QList<QPair<QByteArray, bool>> voci;
    errno = 0;
    if (!Elenco(da, voci))
        return Errore();
    for (const auto& [nome, cartella] : voci) {
        errno = 0;
        if (!cartella) {
            if (!alFile(da, a, nome.constData()))
                return Errore();
            continue;
        }
        if (creo && ::mkdirat(a, nome.constData(), 0777) != 0 && errno != EEXIST)
            return Errore();
        Descrittore sotto, sottoA;
        sotto.fd = ::openat(da, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sotto.fd < 0)
            return Errore();
        if (a >= 0) {
            // The set's own folder is taken as the lookup found it, a link
            // included (the staging holds the paths that lookup gave).
            sottoA.fd = ::openat(a, nome.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sottoA.fd < 0 && (creo || (errno != ENOENT && errno != ENOTDIR)))
                return Errore();
        }
        const ErroreFile e = Percorro(sotto.fd, sottoA.fd, creo, alFile);
        if (e != ErroreFile::Nessuno)
            return e;
        errno = 0;
        if (::unlinkat(da, nome.constData(), AT_REMOVEDIR) != 0)
            return Errore();
    }
    return ErroreFile::Nessuno;
}

// A staged file renamed over its place; a file in the way is replaced.
bool Sposto(int da, int a, const char* nome)
{
    return ::renameat(da, nome, a, nome) == 0;
}

// The file that a mark names removed, then the mark. One already gone (a
// kill after its removal) is no error, nor a folder in its place: neither
// is a file.
bool Tolgo(int segni, int a, const char* nome)
{
    if (a >= 0 && ::unlinkat(a, nome, 0) != 0 && errno != ENOENT && errno != EISDIR)
        return false;
    errno = 0;
    return ::unlinkat(segni, nome, 0) == 0;
}

// The staging tree `albero`, when there is one, walked against the set's
// files' folder `file` of `cartella` (made when `creo` and missing).
ErroreFile PercorroAlbero(const QString& albero, const QString& cartella, const QString& file, bool creo,
                          AlFile alFile)
{
    if (!VoceSulDisco(albero))
        return ErroreFile::Nessuno;
    const QString destinazione =
        creo ? platform::TrovoVoce(cartella, file) : platform::VoceEsistente(cartella, file);
    errno = 0;
    if (creo && !QFileInfo(destinazione).isDir() && ::mkdir(QFile::encodeName(destinazione).constData(), 0777) != 0)
        return Errore();
    Descrittore da, a;
    da.fd = ::open(QFile::encodeName(albero).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (da.fd < 0)
        return Errore();
    if (!destinazione.isEmpty()) {
        a.fd = ::open(QFile::encodeName(destinazione).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (a.fd < 0 && (creo || (errno != ENOENT && errno != ENOTDIR)))
            return Errore();
    }
    return Percorro(da.fd, a.fd, creo, alFile);
}

// The marks of the files that the new set removes, in the staging folder
// `staging`.
QString Tolti(const QString& staging, const QString& file)
{
    return staging + u'/' + file + QStringLiteral(".~tolti");
}

// Step 4 on the ".~pronto" folder `pronto`.
ErroreFile Finisco(const QString& cartella, const QString& database, const QString& file, const QString& pronto)
{
    // The removals first, so that a file staged in a removed one's place stays.
    const QString segni = Tolti(pronto, file);
    ErroreFile e = PercorroAlbero(segni, cartella, file, false, Tolgo);
    errno = 0;
    if (e == ErroreFile::Nessuno && VoceSulDisco(segni) && ::rmdir(QFile::encodeName(segni).constData()) != 0)
        e = Errore();
    if (e != ErroreFile::Nessuno)
        return e;
    const QString albero = pronto + u'/' + file;
    e = PercorroAlbero(albero, cartella, file, true, Sposto);
    if (e != ErroreFile::Nessuno)
        return e;
    const QString nuovo = pronto + u'/' + database;
    if (VoceSulDisco(nuovo)) {
        // The lock file of the old database goes with it.
        const QString blocco =
            platform::VoceEsistente(cartella, QFileInfo(database).completeBaseName() + QStringLiteral(".LDB"));
        if (!blocco.isEmpty())
            QFile::remove(blocco);
        errno = 0;
        if (::rename(QFile::encodeName(nuovo).constData(),
                     QFile::encodeName(platform::TrovoVoce(cartella, database)).constData())
            != 0)
            return Errore();
    }
    errno = 0;
    if ((VoceSulDisco(albero) && ::rmdir(QFile::encodeName(albero).constData()) != 0)
        || ::rmdir(QFile::encodeName(pronto).constData()) != 0)
        return Errore();
    SincronizzoCartella(cartella);
    return ErroreFile::Nessuno;
}

}  // namespace

CambioSet::CambioSet(const QString& cartella, const QString& database, const QString& file)
    : cartella_(cartella), database_(database), file_(file), nuovo_(Nuovo(cartella, database))
{
}

CambioSet::~CambioSet()
{
    if (!messo_ && VoceSulDisco(nuovo_))
        QDir(nuovo_).removeRecursively();
}

ErroreFile CambioSet::Riprendo(const QString& cartella, const QString& database, const QString& file)
{
    const QString pronto = Pronto(cartella, database);
    if (VoceSulDisco(pronto)) {
        const ErroreFile e = Finisco(cartella, database, file, pronto);
        if (e != ErroreFile::Nessuno)
            return e;
    }
    const QString nuovo = Nuovo(cartella, database);
    if (VoceSulDisco(nuovo))
        QDir(nuovo).removeRecursively();
    TolgoTemporaneo(cartella, database);
    return ErroreFile::Nessuno;
}

ErroreFile CambioSet::Inizio()
{
    const ErroreFile e = Riprendo(cartella_, database_, file_);
    if (e != ErroreFile::Nessuno)
        return e;
    errno = 0;
    if (::mkdir(QFile::encodeName(nuovo_).constData(), 0777) != 0
        || ::mkdir(QFile::encodeName(Appoggio()).constData(), 0777) != 0)
        return Errore();
    return ErroreFile::Nessuno;
}

QString CambioSet::Temporaneo() const
{
    return platform::TrovoVoce(cartella_, NomeTemporaneo(database_));
}

QString CambioSet::Appoggio() const
{
    return nuovo_ + u'/' + file_;
}

ErroreFile CambioSet::Tolgo(const QString& relativo)
{
    const QString segno = Tolti(nuovo_, file_) + u'/' + relativo;
    errno = 0;
    if (!QDir().mkpath(QFileInfo(segno).path()))
        return Errore();
    errno = 0;
    const int fd = ::open(QFile::encodeName(segno).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return Errore();
    ::close(fd);
    return ErroreFile::Nessuno;
}

ErroreFile CambioSet::Metto(const QString& database)
{
    errno = 0;
    if (::rename(QFile::encodeName(database).constData(), QFile::encodeName(nuovo_ + u'/' + database_).constData())
        != 0)
        return Errore();
    const QString pronto = Pronto(cartella_, database_);
    errno = 0;
    if (::rename(QFile::encodeName(nuovo_).constData(), QFile::encodeName(pronto).constData()) != 0)
        return Errore();
    messo_ = true;
    SincronizzoCartella(cartella_);
    return Finisco(cartella_, database_, file_, pronto);
}

}  // namespace salvataggio
