#include "CartellaAperta.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace salvataggio {

CartellaAperta::~CartellaAperta()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool CartellaAperta::Apro(const QString& percorso)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = ::open(QFile::encodeName(percorso).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    percorso_ = fd_ >= 0 ? percorso : QString();
    return fd_ >= 0;
}

Luogo CartellaAperta::Di(const QString& percorso) const
{
    // Only a path written under the folder is shortened: one that reaches
    // it another way is walked as it is.
    if (fd_ >= 0 && percorso.size() > percorso_.size() + 1 && percorso.startsWith(percorso_)
        && percorso[percorso_.size()] == u'/')
        return {fd_, percorso.mid(percorso_.size() + 1)};
    return {AT_FDCWD, percorso};
}

}  // namespace salvataggio
