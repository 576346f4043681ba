#include "Cartella.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString CartellaProgramma(const QString& cartellaEseguibile, const QString& cartellaDati,
                          const QStringList& fileSeme)
{
    const QFileInfo info(cartellaEseguibile);
    if (info.isDir() && info.isWritable())
        return QDir(cartellaEseguibile).absolutePath();

    QDir().mkpath(cartellaDati);
    for (const QString& nome : fileSeme) {
        const QString origine = TrovoVoce(cartellaEseguibile, nome);
        const QString destinazione = TrovoVoce(cartellaDati, nome);
        if (QFileInfo::exists(origine) && !QFileInfo::exists(destinazione))
            QFile::copy(origine, destinazione);
    }
    return QDir(cartellaDati).absolutePath();
}

QString CartellaProgramma(const QStringList& fileSeme)
{
    return CartellaProgramma(QCoreApplication::applicationDirPath(),
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), fileSeme);
}

QString TrovoVoce(const QString& cartella, const QString& nome)
{
    const QDir dir(cartella);
    const QString esatto = dir.filePath(nome);
    if (QFileInfo::exists(esatto) || QFileInfo(esatto).isSymLink())
        return esatto;
    // A folder that is not there has nothing to match.
    if (!dir.exists())
        return esatto;
    const QStringList voci = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& voce : voci)
        if (voce.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(voce);
    return esatto;
}

}  // namespace platform
