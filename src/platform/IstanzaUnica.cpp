#include "IstanzaUnica.h"

#include <QDir>

namespace platform {

IstanzaUnica::IstanzaUnica(const QString& cartella, const QString& nomeLock)
    : lock_(std::make_unique<QLockFile>(QDir(cartella).filePath(nomeLock)))
{
    lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
}

bool IstanzaUnica::prima()
{
    if (lock_->tryLock(0))
        return true;
    // Another copy is running only when a lock file of a live process stands
    // there. Any other failure (a folder that cannot be written, something
    // that is no lock file in its place) says nothing of other copies: this
    // one runs, without the lock.
    qint64 pid = 0;
    QString macchina, programma;
    if (lock_->error() == QLockFile::LockFailedError && lock_->getLockInfo(&pid, &macchina, &programma))
        return false;
    const char* perche = lock_->error() == QLockFile::PermissionError ? "no permission to create it"
                         : lock_->error() == QLockFile::LockFailedError ? "something else stands in its place"
                                                                         : "it cannot be created";
    qWarning("Cannot take the lock file %s (%s): running without it, so a second copy is not detected.",
             qPrintable(QDir::toNativeSeparators(lock_->fileName())), perche);
    return true;
}

}  // namespace platform
