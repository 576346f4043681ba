#include "Cartella.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringBuilder>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QTemporaryFile>

#include <cerrno>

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
    // Every new connection looks up its image here, so the looks are the
    // system's own, one each, on the path's native form kept on the stack;
    // the path's text is made only for an entry that is there.
    QStringEncoder codifica(QStringConverter::Utf8);  // the file names of Linux, as QFile::encodeName
    const QStringView testa = cartella.isEmpty() ? QStringView(u".") : QStringView(cartella);
    QVarLengthArray<char, 512> nativo(codifica.requiredSpace(testa.size() + 1 + nome.size()) + 1);
    char* fineCartella = codifica.appendToBuffer(nativo.data(), testa);
    if (!testa.endsWith(u'/'))
        *fineCartella++ = '/';
    *codifica.appendToBuffer(fineCartella, nome) = '\0';
    // The entry itself is looked at, not what it points to: a link to a
    // device that is unplugged is still the entry the user made.
    struct stat stato;
    if (::lstat(nativo.constData(), &stato) == 0)
        return PercorsoVoce(cartella, nome);
    // Under something that is not a folder there is nothing to list.
    if (errno == ENOTDIR)
        return {};
    // A folder that is not there has nothing to match, and saying so costs
    // one look where a listing costs many. Its path keeps the separator,
    // so a file standing in its place is no folder either.
    *fineCartella = '\0';
    if (::stat(nativo.constData(), &stato) != 0 || !S_ISDIR(stato.st_mode))
        return {};
    const QDir dir(cartella);
    const QStringList voci = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& v : voci)
        if (v.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(v);
    return {};
}

QString TrovoVoce(const QString& cartella, const QString& nome)
{
    const QString voce = VoceEsistente(cartella, nome);
    return voce.isEmpty() ? PercorsoVoce(cartella, nome) : voce;
}

}  // namespace platform
