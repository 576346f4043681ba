#include "Cartella.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace platform {

QString CartellaProgramma(const QString& cartellaEseguibile, const QString& cartellaDati,
                          const QStringList& fileSeme)
{
    if (CartellaScrivibile(cartellaEseguibile))
        return QDir(cartellaEseguibile).absolutePath();
    return SemoCartellaDati(cartellaEseguibile, cartellaDati, fileSeme);
}

bool CartellaScrivibile(const QString& cartella)
{
    if (!QFileInfo(cartella).isDir())
        return false;
    QTemporaryFile prova(QDir(cartella).filePath(QStringLiteral("prova-XXXXXX")));
    return prova.open();
}

QString SemoCartellaDati(const QString& cartellaEseguibile, const QString& cartellaDati,
                         const QStringList& fileSeme)
{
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
    // The link's own entry is looked at first: one look tells both whether
    // it is a link and, when it is not, whether it is there.
    const QFileInfo voce(esatto);
    if (voce.isSymLink() || voce.exists())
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
