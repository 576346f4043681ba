#pragma once
// Ways to make a file of a folder impossible to write, also for root: a
// read-only folder (not for root), the file a link to /dev/full (every write
// fails with "no space left"), or a folder in the file's place.
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

namespace Guasto {

enum Tipo { SolaLettura, DiscoPieno, NomeOccupato };

// False when the fault cannot be made here.
inline bool Preparo(Tipo tipo, const QString& cartella, const QString& nomeFile)
{
    const QString percorso = cartella + u'/' + nomeFile;
    switch (tipo) {
    case SolaLettura:
        if (::geteuid() == 0)
            return false;
        return QFile::setPermissions(cartella, QFile::ReadOwner | QFile::ExeOwner);
    case DiscoPieno:
        QFile::remove(percorso);
        return QFile::link(QStringLiteral("/dev/full"), percorso);
    case NomeOccupato:
        QFile::remove(percorso);
        // Not empty, so that it cannot be deleted as a file either.
        return QDir(cartella).mkpath(nomeFile + QStringLiteral("/x"));
    }
    return false;
}

// Writable again, so that the temporary folder can go.
inline void Tolgo(const QString& cartella)
{
    QFile::setPermissions(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace Guasto
