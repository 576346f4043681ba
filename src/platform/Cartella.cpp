#include "Cartella.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringBuilder>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>

#include <sys/stat.h>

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

namespace {

// `cartella`/`nome` as QDir::filePath writes it, without building a QDir.
QString PercorsoVoce(const QString& cartella, const QString& nome)
{
    if (cartella.isEmpty())
        return QStringLiteral("./") % nome;
    if (cartella.endsWith(u'/'))
        return cartella % nome;
    return cartella % u'/' % nome;
}

}  // namespace

QString VoceEsistente(const QString& cartella, const QString& nome)
{
    // The entry itself is looked at, not what it points to: a link to a
    // device that is unplugged is still the entry the user made.
    const QString esatto = PercorsoVoce(cartella, nome);
    const QByteArray nativo = QFile::encodeName(esatto);
    struct stat stato;
    if (::lstat(nativo.constData(), &stato) == 0)
        return esatto;
    // Under something that is not a folder there is nothing to list.
    if (errno == ENOTDIR)
        return {};
    // The folder's entries as the system lists them, unsorted and without a
    // look at each: of two names that differ only in case the first listed
    // is taken, as a sorted listing keeps them. A folder that is not there
    // (or not a folder) has nothing to match.
    DIR* d = ::opendir(QFile::encodeName(cartella.isEmpty() ? QStringLiteral(".") : cartella).constData());
    if (!d)
        return {};
    QString trovata;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        const QString v = QFile::decodeName(e->d_name);
        if (v.compare(nome, Qt::CaseInsensitive) == 0) {
            trovata = v;
            break;
        }
    }
    ::closedir(d);
    return trovata.isEmpty() ? QString() : QDir(cartella).filePath(trovata);
}

QString TrovoVoce(const QString& cartella, const QString& nome)
{
    const QString voce = VoceEsistente(cartella, nome);
    return voce.isEmpty() ? PercorsoVoce(cartella, nome) : voce;
}

}  // namespace platform
