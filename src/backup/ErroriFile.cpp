/*
 * Copies, compares and recognises files on disk, and turns a failed call into an error condition
 * with its message string. Both copies write under another name and put the result in place only
 * after the writes have succeeded: CopioFile leaves that to QSaveFile, while CopioFileVeloce does
 * it with system calls relative to open folders. Errors travel through errno, which is set to zero
 * before a call and read by Errore after the failure. CopioFileVeloce marks its temporary names so
 * that CopiaTemporanea can tell them later.
 */
#include "ErroriFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int StringaErrore(ErroreFile errore, int altro)
{
    // A position of 2 gives string 482; a negative one means the error has no string of its own.
    const int posizione = platform::PosizioneErrore(errore);
    return posizione < 0 ? altro : 480 + posizione;
}

ErroreFile Errore(ErroreFile riserva)
{
    // Nothing that may change errno can stand between the failed call and this one. Callers zero
    // it first, so that a failure which sets no errno yields `riserva` and not the condition of
    // some older error.
    const ErroreFile e = ErroreDaErrno(errno);
    return e == ErroreFile::Nessuno ? riserva : e;
}

ErroreFile CopioFile(const QString& origine, const QString& destinazione)
{
    QFile ingresso(origine);
    errno = 0;
    if (!ingresso.open(QIODevice::ReadOnly))
        return Errore(ErroreFile::AccessoPercorso);
    QSaveFile uscita(destinazione);
    errno = 0;
    // Unbuffered, so that a full disk fails the write itself: a failed flush
    // inside commit() would still put a cut copy in place.
    if (!uscita.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Errore(ErroreFile::AccessoPercorso);
    char blocco[64 * 1024];
    for (;;) {
        errno = 0;
        const qint64 letti = ingresso.read(blocco, sizeof blocco);
        if (letti < 0)
            return Errore(ErroreFile::Altro);
        if (letti == 0)
            break;
        errno = 0;
        // A short write counts as a failure. Returning before commit() makes QSaveFile drop its
        // temporary file, and the old destination stays.
        if (uscita.write(blocco, letti) != letti)
            return Errore(ErroreFile::Altro);
    }
    errno = 0;
    if (!uscita.commit())
        return Errore(ErroreFile::Altro);
    return ErroreFile::Nessuno;
}

namespace {

// Shared by the copy that writes the name and the test that recognises it: the two must keep the
// same marker, or leftovers are no longer found.
constexpr QLatin1String MarcaCopia(".~copia-");

// Closes the descriptor on every way out.
struct Descrittore {
    int fd = -1;
    ~Descrittore()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// `dimensione` bytes of `da` into `a`, by the kernel's own copy where the
// file system offers it. The archive's files are replaced by renames, never
// grown in place, so the size read at the open is the whole file.
bool CopioContenuto(int da, int a, off_t dimensione)
{
    bool kernel = true;
    off_t copiati = 0;
    while (copiati < dimensione) {
        if (kernel) {
            // With null offsets the call moves both descriptors' own positions, so the plain loop
            // below can take over exactly where the kernel's copy stopped.
            const ssize_t n = ::copy_file_range(da, nullptr, a, nullptr, size_t(dimensione - copiati), 0);
            if (n > 0) {
                copiati += n;
                continue;
            }
            if (n == 0)
                return true;
            if (errno == EINTR)
                continue;
            // These errors mean that the kernel or the file systems cannot copy this way, so
            // reading and writing is tried instead; another error, such as a full disk, ends the
            // copy.
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                return false;
            kernel = false;
        }
        char blocco[64 * 1024];
        const ssize_t letti = ::read(da, blocco, sizeof blocco);
        if (letti < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (letti == 0)
            return true;
        // write() may take only part of the block, so the rest is offered again from where it
        // stopped.
        for (ssize_t scritti = 0; scritti < letti;) {
            const ssize_t n = ::write(a, blocco + scritti, size_t(letti - scritti));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            scritti += n;
        }
        copiati += letti;
    }
    return true;
}

}  // namespace

bool ContenutoUguale(const QString& a, const QString& b)
{
    Descrittore primo, secondo;
    primo.fd = ::open(QFile::encodeName(a).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    secondo.fd = ::open(QFile::encodeName(b).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat sa {}, sb {};
    // Different sizes settle the answer before a byte is read. A file that cannot be opened or
    // examined counts as different.
    if (primo.fd < 0 || secondo.fd < 0 || ::fstat(primo.fd, &sa) != 0 || ::fstat(secondo.fd, &sb) != 0
        || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
        return false;
    char ba[64 * 1024], bb[64 * 1024];
    for (off_t letti = 0; letti < sa.st_size;) {
        const ssize_t n = ::read(primo.fd, ba, sizeof ba);
        if (n <= 0)
            return false;
        // The second file is read until it has as many bytes as the first read gave: if that was
        // 65536 and this one gives 40000, the next asks for 25536. Comparing after one read could
        // set fresh bytes against stale ones.
        for (ssize_t m = 0; m < n;) {
            const ssize_t k = ::read(secondo.fd, bb + m, size_t(n - m));
            if (k <= 0)
                return false;
            m += k;
        }
        if (std::memcmp(ba, bb, size_t(n)) != 0)
            return false;
        letti += n;
    }
    return true;
}

bool VoceSulDisco(const QString& percorso)
{
    struct stat s {};
    return ::lstat(QFile::encodeName(percorso).constData(), &s) == 0;
}

bool CopiaTemporanea(const QString& nome)
{
    if (!nome.startsWith(u'.'))
        return false;
    // At least one character must stand between the leading dot and the marker, and one after it:
    // ".a.~copia-1z" has the marker at 2 and passes, ".~copia-1z" has it at 0 and does not.
    const qsizetype marca = nome.lastIndexOf(MarcaCopia);
    if (marca < 2 || marca + MarcaCopia.size() >= nome.size())
        return false;
    // The suffix is a number in base 36, which QString::number writes with digits and lower-case
    // letters only.
    for (qsizetype i = marca + MarcaCopia.size(); i < nome.size(); ++i) {
        const char16_t c = nome[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

ErroreFile CopioFileVeloce(const QString& origine, const QString& destinazione)
{
    // AT_FDCWD makes a relative path start from the current folder, as with a plain open().
    return CopioFileVeloce(salvataggio::Luogo{AT_FDCWD, origine}, salvataggio::Luogo{AT_FDCWD, destinazione});
}

ErroreFile CopioFileVeloce(const salvataggio::Luogo& origine, const salvataggio::Luogo& luogo)
{
    const int cartella = luogo.Cartella;
    const QString& destinazione = luogo.Percorso;
    Descrittore ingresso;
    errno = 0;
    // A link in the source file's place is not followed.
    ingresso.fd = ::openat(origine.Cartella, QFile::encodeName(origine.Percorso).constData(),
                           O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (ingresso.fd < 0)
        return Errore(ErroreFile::AccessoPercorso);
    struct stat info {};
    // A fixed condition, since a successful fstat() on something that is not a regular file leaves
    // no errno to sort.
    if (::fstat(ingresso.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return ErroreFile::AccessoPercorso;
    const qsizetype barra = destinazione.lastIndexOf(u'/');
    // "foto/a.jpg" becomes "foto/.a.jpg.~copia-" plus the number. Without a slash `barra` is -1
    // and the whole path is the name. Staying in the destination's folder lets the rename replace
    // the file in one step.
    const QString temporaneo = destinazione.left(barra + 1) + u'.' + destinazione.mid(barra + 1) + MarcaCopia
                               + QString::number(QRandomGenerator::global()->generate(), 36);
    const QByteArray nomeTemporaneo = QFile::encodeName(temporaneo);
    Descrittore uscita;
    errno = 0;
    // O_EXCL makes the open fail if the name is already taken, so another copy's file is never
    // overwritten.
    uscita.fd = ::openat(cartella, nomeTemporaneo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (uscita.fd < 0)
        return Errore(ErroreFile::AccessoPercorso);
    errno = 0;
    bool fatto = CopioContenuto(ingresso.fd, uscita.fd, info.st_size);
    ErroreFile errore = fatto ? ErroreFile::Nessuno : Errore(ErroreFile::Altro);
    // Closed by hand because close() can still report a failed write, which must stop the rename.
    // The field goes back to -1 first, or the destructor would close the same number again.
    const int fd = uscita.fd;
    uscita.fd = -1;
    errno = 0;
    // `fatto` is tested so that a failed close does not replace the error of a copy that had
    // already failed.
    if (::close(fd) != 0 && fatto) {
        fatto = false;
        errore = Errore(ErroreFile::Altro);
    }
    errno = 0;
    if (fatto
        && ::renameat(cartella, nomeTemporaneo.constData(), cartella, QFile::encodeName(destinazione).constData())
               != 0) {
        fatto = false;
        errore = Errore(ErroreFile::AccessoPercorso);
    }
    // Runs only after the temporary file was created here, so it removes this call's own file.
    if (!fatto)
        ::unlinkat(cartella, nomeTemporaneo.constData(), 0);
    return errore;
}
