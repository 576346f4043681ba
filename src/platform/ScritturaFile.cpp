#include "ScritturaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

ErroreFile ErroreDaErrno(int numero)
{
    switch (numero) {
    case 0:
        return ErroreFile::Nessuno;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErroreFile::DiscoPieno;
    case EMFILE:
    case ENFILE:
        return ErroreFile::TroppiFile;
    case ENODEV:
    case ENXIO:
    case EIO:
        return ErroreFile::PerifericaNonDisponibile;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErroreFile::AutorizzazioneNegata;
    case ENOMEDIUM:
    case EBUSY:
        return ErroreFile::DiscoNonPronto;
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EEXIST:
        return ErroreFile::AccessoPercorso;
    default:
        return ErroreFile::Altro;
    }
}

int PosizioneErrore(ErroreFile errore)
{
    switch (errore) {
    case ErroreFile::DiscoPieno: return 0;
    case ErroreFile::TroppiFile: return 1;
    case ErroreFile::PerifericaNonDisponibile: return 2;
    case ErroreFile::AutorizzazioneNegata: return 3;
    case ErroreFile::DiscoNonPronto: return 4;
    case ErroreFile::AccessoPercorso: return 5;
    case ErroreFile::Nessuno:
    case ErroreFile::Altro: break;
    }
    return -1;
}

void AnnotoErrore(ErroreSistema* errore, int numero, const QFileDevice& file)
{
    if (!errore)
        return;
    errore->File = file.fileName();
    errore->Numero = numero;
    errore->Testo = numero != 0 ? QString::fromLocal8Bit(std::strerror(numero)) : file.errorString();
}

namespace {

constexpr QLatin1String MarcaTemporaneo(".~scrittura-");
constexpr int CifreTemporaneo = 6;

// Closes the descriptor on every way out.
struct Descrittore {
    int fd = -1;
    ~Descrittore() { Chiudo(); }
    void Chiudo()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// The name of a new temporary for the file `nome`.
QString NomeTemporaneo(const QString& nome)
{
    static constexpr char Cifre[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString r = u'.' + nome + MarcaTemporaneo;
    for (int i = 0; i < CifreTemporaneo; ++i)
        r += QLatin1Char(Cifre[QRandomGenerator::global()->bounded(int(sizeof Cifre - 1))]);
    return r;
}

// The file that a save of `percorso` replaces: a link is followed to its
// target (which need not exist yet), so the link stays and the file it
// names is the one written; a chain too long to follow is replaced itself.
QString Destinazione(const QString& percorso)
{
    QFileInfo voce(percorso);
    if (!voce.isSymLink())
        return percorso;
    int passi = 128;
    while (--passi > 0 && voce.isSymLink())
        voce.setFile(voce.symLinkTarget());
    return passi > 0 ? voce.filePath() : percorso;
}

// Takes the lock of a temporary just made. False when a clean-up of the
// folder took it first (it found the file not yet locked) and removed it:
// the save then needs another. A file system without locks offers none to
// the clean-up either, which then leaves every temporary alone.
bool BloccoTemporaneo(int fd)
{
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return true;
    }
    struct stat s {};
    return ::fstat(fd, &s) == 0 && s.st_nlink > 0;
}

// Removes the temporary `nome` of the folder `cartella` when no save holds
// it: its lock is free. The lock is held while the entry is checked to be
// still the file opened (a save may have just renamed it into place) and
// removed, so a save that made it an instant ago sees it gone and makes
// another.
bool TolgoAbbandonato(int cartella, const char* nome)
{
    Descrittore f;
    f.fd = ::openat(cartella, nome, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat aperto {};
    if (f.fd < 0 || ::fstat(f.fd, &aperto) != 0 || !S_ISREG(aperto.st_mode))
        return false;
    if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct stat voce {};
    if (::fstatat(cartella, nome, &voce, AT_SYMLINK_NOFOLLOW) != 0 || voce.st_dev != aperto.st_dev
        || voce.st_ino != aperto.st_ino)
        return false;
    return ::unlinkat(cartella, nome, 0) == 0;
}

// PuliscoTemporanei of the open folder `fd`, and of its folders down to
// `livelli` levels below.
int PuliscoCartella(int fd, int livelli)
{
    const int copia = ::dup(fd);
    DIR* d = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (!d) {
        if (copia >= 0)
            ::close(copia);
        return 0;
    }
    // The names are read whole before any entry goes: a folder changed while
    // it is read may list an entry twice or not at all.
    QList<QByteArray> temporanei, cartelle;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        if (FileTemporaneo(QFile::decodeName(e->d_name))) {
            temporanei << QByteArray(e->d_name);
            continue;
        }
        if (livelli <= 0)
            continue;
        bool cartella = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat s {};
            cartella = ::fstatat(fd, e->d_name, &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(s.st_mode);
        }
        if (cartella)
            cartelle << QByteArray(e->d_name);
    }
    ::closedir(d);
    int tolti = 0;
    for (const QByteArray& nome : temporanei)
        tolti += TolgoAbbandonato(fd, nome.constData()) ? 1 : 0;
    for (const QByteArray& nome : cartelle) {
        Descrittore sotto;
        sotto.fd = ::openat(fd, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sotto.fd >= 0)
            tolti += PuliscoCartella(sotto.fd, livelli - 1);
    }
    return tolti;
}

// Writes all of `dati` to `fd`; errno tells why not.
bool ScrivoTutto(int fd, const QByteArray& dati)
{
    for (qsizetype scritti = 0; scritti < dati.size();) {
        const ssize_t n = ::write(fd, dati.constData() + scritti, size_t(dati.size() - scritti));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        scritti += n;
    }
    return true;
}

}  // namespace

void AnnotoErrore(ErroreSistema* errore, int numero, const QString& file)
{
    if (!errore)
        return;
    errore->File = file;
    errore->Numero = numero;
    errore->Testo = numero != 0 ? QString::fromLocal8Bit(std::strerror(numero)) : QString();
}

bool FileTemporaneo(const QString& nome)
{
    if (!nome.startsWith(u'.'))
        return false;
    const qsizetype marca = nome.size() - CifreTemporaneo - MarcaTemporaneo.size();
    // A dot, the file's name (one character at least), the mark, the letters.
    if (marca < 2 || !QStringView(nome).mid(marca, MarcaTemporaneo.size()).startsWith(MarcaTemporaneo))
        return false;
    for (qsizetype i = marca + MarcaTemporaneo.size(); i < nome.size(); ++i) {
        const char16_t c = nome[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

int PuliscoTemporanei(const QString& cartella)
{
    return PuliscoTemporaneiSotto(cartella, 0);
}

int PuliscoTemporaneiSotto(const QString& cartella, int livelli)
{
    Descrittore d;
    d.fd = ::open(QFile::encodeName(cartella.isEmpty() ? QStringLiteral(".") : cartella).constData(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return d.fd < 0 ? 0 : PuliscoCartella(d.fd, livelli);
}

namespace {

// Writes `dati` to a new locked temporary in the folder of `finale` and
// puts it in place: renamed over `finale` when it replaces `vecchio` (the
// old file, whose permissions it takes) or whatever stands there; without
// `sostituisco`, linked under the name of `finale`, which fails on any
// entry of that name. Either way the file appears whole or not at all, and
// no temporary stays. 0, or the system's error number of the step that
// failed.
int PongoTemporaneo(const QFileInfo& finale, const QByteArray& dati, const struct stat* vecchio, bool sostituisco)
{
    const QString cartella = finale.path();
    PuliscoTemporanei(cartella);
    Descrittore f;
    QByteArray temporaneo;
    for (int prova = 0; f.fd < 0; ++prova) {
        temporaneo = QFile::encodeName(QDir(cartella).filePath(NomeTemporaneo(finale.fileName())));
        // Only the owner can read the new bytes until they take the old
        // file's permissions.
        f.fd = ::open(temporaneo.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, vecchio ? 0600 : 0666);
        if (f.fd < 0) {
            if (errno == EEXIST && prova < 100)
                continue;
            return errno;
        }
        if (!BloccoTemporaneo(f.fd))
            f.Chiudo();
    }
    if (vecchio)
        ::fchmod(f.fd, vecchio->st_mode & 07777);
    const QByteArray nativo = QFile::encodeName(finale.filePath());
    errno = 0;
    // Written straight to the system, so a failed write is seen here, and on
    // the disk before the rename: a crash leaves the old file or the new.
    bool fatto = ScrivoTutto(f.fd, dati);
    if (fatto && ::fdatasync(f.fd) != 0 && errno != EINVAL)
        fatto = false;
    if (fatto)
        fatto = (sostituisco ? ::rename(temporaneo.constData(), nativo.constData())
                             : ::link(temporaneo.constData(), nativo.constData()))
                == 0;
    const int numero = fatto ? 0 : errno;
    // A linked temporary goes while its lock is still held, so no clean-up
    // takes it for a killed save's meanwhile.
    if (!fatto || !sostituisco)
        ::unlink(temporaneo.constData());
    return numero;
}

}  // namespace

bool ScrivoFileIntero(const QString& percorso, const QByteArray& dati, ErroreSistema* errore)
{
    const auto fallisco = [&](int numero) {
        AnnotoErrore(errore, numero, percorso);
        return false;
    };
    const QFileInfo finale(Destinazione(percorso));
    const QByteArray nativo = QFile::encodeName(finale.filePath());
    struct stat esistente {};
    const bool esiste = ::stat(nativo.constData(), &esistente) == 0;
    if (esiste && S_ISDIR(esistente.st_mode))
        return fallisco(EISDIR);
    // A file that may not be written is not replaced either.
    if (esiste && ::access(nativo.constData(), W_OK) != 0)
        return fallisco(errno);
    if (const int numero = PongoTemporaneo(finale, dati, esiste ? &esistente : nullptr, true))
        return fallisco(numero);
    return true;
}

bool CreoFileIntero(const QString& percorso, const QByteArray& dati, ErroreSistema* errore)
{
    struct stat voce {};
    int numero = ::lstat(QFile::encodeName(percorso).constData(), &voce) == 0 ? EEXIST : 0;
    if (numero == 0)
        numero = PongoTemporaneo(QFileInfo(percorso), dati, nullptr, false);
    if (numero == 0)
        return true;
    AnnotoErrore(errore, numero, percorso);
    return false;
}

bool CancelloFile(const QString& percorso, ErroreSistema* errore)
{
    const QByteArray nativo = QFile::encodeName(percorso);
    struct stat voce {};
    if (::lstat(nativo.constData(), &voce) != 0) {
        // No such file, or no folder on its way.
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        AnnotoErrore(errore, errno, percorso);
        return false;
    }
    // A link counts as what it points to.
    struct stat stato {};
    int numero = 0;
    if (::stat(nativo.constData(), &stato) != 0)
        numero = errno;
    else if (S_ISDIR(stato.st_mode))
        numero = EISDIR;
    else if (!S_ISREG(stato.st_mode))
        numero = ENXIO;
    else if (::unlink(nativo.constData()) != 0 && errno != ENOENT)
        numero = errno;
    if (numero == 0)
        return true;
    AnnotoErrore(errore, numero, percorso);
    return false;
}

bool AccodoFile(const QString& percorso, const QByteArray& dati, ErroreSistema* errore)
{
    QFile f(percorso);
    const bool nuovo = !f.exists();
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        AnnotoErrore(errore, errno, f);
        return false;
    }
    const qint64 primaDi = f.isSequential() ? -1 : f.size();
    errno = 0;
    if (f.write(dati) == dati.size())
        return true;
    const int numero = errno;
    AnnotoErrore(errore, numero, f);
    // Nothing of this write stays, so a retry writes nothing twice.
    if (primaDi >= 0)
        f.resize(primaDi);
    f.close();
    if (nuovo && primaDi == 0)
        QFile::remove(percorso);
    return false;
}

}  // namespace platform
