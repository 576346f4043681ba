#include "ErroriFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int StringaErrore(ErroreFile errore, int altro)
{
    const int posizione = platform::PosizioneErrore(errore);
    return posizione < 0 ? altro : 480 + posizione;
}

namespace {

// The condition of the last failed call, or `riserva` when it left none.
ErroreFile Errore(ErroreFile riserva)
{
    const ErroreFile e = ErroreDaErrno(errno);
    return e == ErroreFile::Nessuno ? riserva : e;
}

}  // namespace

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
        if (uscita.write(blocco, letti) != letti)
            return Errore(ErroreFile::Altro);
    }
    errno = 0;
    if (!uscita.commit())
        return Errore(ErroreFile::Altro);
    return ErroreFile::Nessuno;
}

namespace {

// Closes the descriptor on every way out.
struct Descrittore {
    int fd = -1;
    ~Descrittore()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The whole content of `da` into `a`, by the kernel's own copy where the
// file system offers it.
bool CopioContenuto(int da, int a)
{
    bool kernel = true;
    for (;;) {
        if (kernel) {
            const ssize_t n = ::copy_file_range(da, nullptr, a, nullptr, 1 << 20, 0);
            if (n > 0)
                continue;
            if (n == 0)
                return true;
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
        for (ssize_t scritti = 0; scritti < letti;) {
            const ssize_t n = ::write(a, blocco + scritti, size_t(letti - scritti));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            scritti += n;
        }
    }
}

}  // namespace

ErroreFile CopioFileVeloce(const QString& origine, const QString& destinazione)
{
    Descrittore ingresso;
    errno = 0;
    ingresso.fd = ::open(QFile::encodeName(origine).constData(), O_RDONLY | O_CLOEXEC);
    if (ingresso.fd < 0)
        return Errore(ErroreFile::AccessoPercorso);
    const QFileInfo info(destinazione);
    const QString temporaneo = info.path() + QStringLiteral("/.") + info.fileName() + u'.'
                               + QString::number(QRandomGenerator::global()->generate(), 36);
    const QByteArray nomeTemporaneo = QFile::encodeName(temporaneo);
    Descrittore uscita;
    errno = 0;
    uscita.fd = ::open(nomeTemporaneo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (uscita.fd < 0)
        return Errore(ErroreFile::AccessoPercorso);
    errno = 0;
    bool fatto = CopioContenuto(ingresso.fd, uscita.fd);
    ErroreFile errore = fatto ? ErroreFile::Nessuno : Errore(ErroreFile::Altro);
    const int fd = uscita.fd;
    uscita.fd = -1;
    errno = 0;
    if (::close(fd) != 0 && fatto) {
        fatto = false;
        errore = Errore(ErroreFile::Altro);
    }
    errno = 0;
    if (fatto && std::rename(nomeTemporaneo.constData(), QFile::encodeName(destinazione).constData()) != 0) {
        fatto = false;
        errore = Errore(ErroreFile::AccessoPercorso);
    }
    if (!fatto)
        ::unlink(nomeTemporaneo.constData());
    return errore;
}
