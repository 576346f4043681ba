#include "ErroriFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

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

int StringaErrore(ErroreFile errore, int altro)
{
    switch (errore) {
    case ErroreFile::DiscoPieno: return 480;
    case ErroreFile::TroppiFile: return 481;
    case ErroreFile::PerifericaNonDisponibile: return 482;
    case ErroreFile::AutorizzazioneNegata: return 483;
    case ErroreFile::DiscoNonPronto: return 484;
    case ErroreFile::AccessoPercorso: return 485;
    case ErroreFile::Nessuno:
    case ErroreFile::Altro: break;
    }
    return altro;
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
    if (!uscita.open(QIODevice::WriteOnly))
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
