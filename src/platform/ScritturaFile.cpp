#include "ScritturaFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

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

bool ScrivoFileIntero(const QString& percorso, const QByteArray& dati, ErroreSistema* errore)
{
    QSaveFile f(percorso);
    errno = 0;
    // Unbuffered: a failed write is seen at write() and keeps commit() from
    // putting the temporary file in place.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A folder in the file's place is refused before any system call.
        const int numero = errno == 0 && QFileInfo(percorso).isDir() ? EISDIR : errno;
        AnnotoErrore(errore, numero, f);
        return false;
    }
    errno = 0;
    if (f.write(dati) != dati.size()) {
        const int numero = errno;
        f.cancelWriting();
        f.commit();
        AnnotoErrore(errore, numero, f);
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        AnnotoErrore(errore, errno, f);
        return false;
    }
    return true;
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
