#pragma once
// Only one copy of a program runs per program folder: the first holds a lock
// file there for as long as it runs; a stale lock of a crashed copy is taken over.
#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

class IstanzaUnica {
public:
    // `nomeLock`: the lock file's name in `cartella`.
    IstanzaUnica(const QString& cartella, const QString& nomeLock);
    // True when no other copy holds the lock (and this one now does).
    bool prima();

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace platform
