#pragma once
// Ways to make a file of a folder impossible to write, also for root: a file
// standing where the folder must be (the folder moved aside, with what it
// holds), the file a link to /dev/full (every write fails with "no space
// left"), or a folder in the file's place.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace Guasto {

enum Tipo { CartellaOccupata, DiscoPieno, NomeOccupato };

inline QString Accanto(const QString& cartella)
{
    return cartella + QStringLiteral(".via");
}

inline bool Preparo(Tipo tipo, const QString& cartella, const QString& nomeFile)
{
    const QString percorso = cartella + u'/' + nomeFile;
    switch (tipo) {
    case CartellaOccupata: {
        if (!QDir().rename(cartella, Accanto(cartella)))
            return false;
        QFile f(cartella);
        return f.open(QIODevice::WriteOnly);
    }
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

// The folder back in its place, as it was.
inline void Tolgo(const QString& cartella)
{
    if (QFileInfo(cartella).isFile() && QFileInfo(Accanto(cartella)).isDir()) {
        QFile::remove(cartella);
        QDir().rename(Accanto(cartella), cartella);
    }
}

}  // namespace Guasto
