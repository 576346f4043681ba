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
    return lock_->tryLock(0);
}

}  // namespace platform
