#pragma once
// Only one copy of a program runs per program folder: the first holds a lock
// file there for as long as it runs; a stale lock of a crashed copy is taken
// over. Where the program folder holds no lock (it cannot be written), the
// lock is kept in the user's runtime folder, named after the program folder.
#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

class IstanzaUnica {
public:
    // `nomeLock`: the lock file's name in `cartella`.
    IstanzaUnica(const QString& cartella, const QString& nomeLock);
    ~IstanzaUnica();
    // True when no other copy holds the lock (and this one now does).
    bool prima();

    // The lock kept for `cartella` in the runtime folder; empty when there is none.
    static QString LockDiRiserva(const QString& cartella, const QString& nomeLock);

private:
    QString cartella_;
    QString nomeLock_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace platform
