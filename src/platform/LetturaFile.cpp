/*
 * Reads a regular file into memory with plain system calls, so that the errno of the failing call
 * reaches the caller. The kind of file is checked by path before the open and again on the
 * descriptor after it.
 */
#include "LetturaFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<QByteArray> LeggoFile(const QString& percorso, qint64 massimo, ErroreSistema* errore)
{
    const auto fallisco = [&](int numero) -> std::optional<QByteArray> {
        AnnotoErrore(errore, numero, percorso);
        return std::nullopt;
    };
    const QByteArray nativo = QFile::encodeName(percorso);
    struct stat stato {};
    if (::stat(nativo.constData(), &stato) != 0)
        return fallisco(errno);
    if (S_ISDIR(stato.st_mode))
        return fallisco(EISDIR);
    if (!S_ISREG(stato.st_mode))
        return fallisco(ENXIO);
    // Not blocking, in case something else stands there by now.
    const int fd = ::open(nativo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fallisco(errno);
    QByteArray dati;
    int numero = 0;
    bool file = true;
    if (::fstat(fd, &stato) != 0) {
        numero = errno;
    } else if (!S_ISREG(stato.st_mode)) {
        numero = S_ISDIR(stato.st_mode) ? EISDIR : ENXIO;
        file = false;
    }
    while (file && numero == 0 && (massimo < 0 || dati.size() < massimo)) {
        char blocco[64 * 1024];
        // With a limit of 100000, a full first read of 65536 leaves 34464 to ask for.
        const qint64 chiesti = massimo < 0 ? qint64(sizeof blocco) : qMin<qint64>(sizeof blocco, massimo - dati.size());
        const ssize_t n = ::read(fd, blocco, size_t(chiesti));
        // An interrupted read brings no bytes and is simply tried again.
        if (n < 0 && errno != EINTR)
            numero = errno;
        if (n == 0)
            break;
        if (n > 0)
            dati.append(blocco, n);
    }
    ::close(fd);
    // The number was saved before the close, which may change errno. Bytes read before a failure
    // are dropped.
    if (numero != 0)
        return fallisco(numero);
    return dati;
}

}  // namespace platform
