#pragma once
// Things that may stand where a settings file is expected and are no
// settings file: a FIFO, a link to an endless device or to a FIFO, a file
// of megabytes, a folder. Made the same way for root and for any user.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include <sys/stat.h>

namespace nonfile {

inline QStringList Generi()
{
    return {QStringLiteral("FIFO"), QStringLiteral("link to /dev/zero"), QStringLiteral("link to a FIFO"),
            QStringLiteral("file over 1 MiB"), QStringLiteral("folder")};
}

// The rows of a test over both settings files and each kind: columns
// "nome" (VORK.INI or CONFIG.INI) and "genere".
inline void RigheFileImpostazioni()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("genere");
    for (const char* nome : {"VORK.INI", "CONFIG.INI"})
        for (const QString& genere : Generi())
            QTest::addRow("%s as %s", qPrintable(genere), nome) << QString(nome) << genere;
}

// Puts the thing of `genere` at `percorso`; false when it could not.
inline bool Creo(const QString& percorso, const QString& genere)
{
    const QByteArray nativo = QFile::encodeName(percorso);
    if (genere == u"FIFO")
        return ::mkfifo(nativo.constData(), 0644) == 0;
    if (genere == u"link to /dev/zero")
        return QFile::link(QStringLiteral("/dev/zero"), percorso);
    if (genere == u"link to a FIFO") {
        const QString fifo = percorso + QStringLiteral(".fifo");
        return ::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0 && QFile::link(fifo, percorso);
    }
    if (genere == u"file over 1 MiB") {
        // Keys a reader would take, were it to read the file at all.
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const QByteArray chiavi = "[IMPOSTAZIONI]\r\nLingua=1\r\nComputer=0\r\n[SERIALE]\r\nBAUD_RATE=9600\r\n";
        f.write(chiavi);
        const QByteArray riempitivo = ';' + QByteArray(1022, '-') + '\n';
        for (int i = 0; i < 1024; ++i)
            f.write(riempitivo);
        f.write(chiavi);
        return f.error() == QFileDevice::NoError;
    }
    if (genere == u"folder")
        return QDir().mkdir(percorso);
    return false;
}

// What stands at the path, for comparing before and after: its kind (the
// entry itself, not a link's target), a link's target and the size.
inline QString Descrivo(const QString& percorso)
{
    struct stat s;
    if (::lstat(QFile::encodeName(percorso).constData(), &s) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(s.st_mode))
        return QStringLiteral("link to ") + QFileInfo(percorso).symLinkTarget();
    if (S_ISFIFO(s.st_mode))
        return QStringLiteral("FIFO");
    if (S_ISDIR(s.st_mode))
        return QStringLiteral("folder");
    return QStringLiteral("file of %1 bytes").arg(qint64(s.st_size));
}

}  // namespace nonfile
