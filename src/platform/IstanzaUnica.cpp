#include "IstanzaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

// True when the lock that could not be taken is held by a running copy.
bool TenutoDaAltri(const QLockFile& lock)
{
    qint64 pid = 0;
    QString macchina, programma;
    return lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &macchina, &programma);
}

const char* Perche(const QLockFile& lock)
{
    switch (lock.error()) {
    case QLockFile::PermissionError: return "no permission to create it";
    case QLockFile::LockFailedError: return "something else stands in its place";
    default: return "it cannot be created";
    }
}

}  // namespace

IstanzaUnica::IstanzaUnica(const QString& cartella, const QString& nomeLock)
    : cartella_(QDir(cartella).absolutePath()), nomeLock_(nomeLock),
      lock_(std::make_unique<QLockFile>(QDir(cartella).filePath(nomeLock)))
{
    lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
}

IstanzaUnica::~IstanzaUnica() = default;

QString IstanzaUnica::LockDiRiserva(const QString& cartella, const QString& nomeLock)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    // One lock per program folder, as the folder's own would be.
    const QByteArray impronta = QCryptographicHash::hash(QDir(cartella).absolutePath().toUtf8(),
                                                         QCryptographicHash::Sha256).toHex().left(16);
    const QFileInfo nome(nomeLock);
    return QDir(runtime).filePath(nome.completeBaseName() + u'-' + QString::fromLatin1(impronta) + u'.'
                                  + nome.suffix());
}

bool IstanzaUnica::prima()
{
    if (lock_->tryLock(0))
        return true;
    // Another copy is running only when a lock file of a live process stands
    // there. Any other failure (a folder that cannot be written, something
    // that is no lock file in its place) says nothing of other copies: the
    // lock is kept in the user's runtime folder instead, under a name made
    // from the program folder's, so the one-copy rule still holds.
    if (TenutoDaAltri(*lock_))
        return false;
    const QString proprio = lock_->fileName();
    const char* perche = Perche(*lock_);
    const QString riserva = LockDiRiserva(cartella_, nomeLock_);
    if (!riserva.isEmpty()) {
        auto lock = std::make_unique<QLockFile>(riserva);
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            return true;
        }
        if (TenutoDaAltri(*lock))
            return false;
    }
    qWarning("Cannot take the lock file %s (%s), nor one in the runtime folder: running without it, "
             "so a second copy is not detected.",
             qPrintable(QDir::toNativeSeparators(proprio)), perche);
    return true;
}

}  // namespace platform
