#include "Cartella.h"

#include "Profilo.h"
#include "ScritturaFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringBuilder>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <unistd.h>

#include <sys/stat.h>

namespace platform {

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

// Creates the folder and the folders above it that are missing; the
// system's error number of the step that failed (the first folder that
// could not be made says why, as a missing home does), 0 when it stands.
// *livello takes the folder of the step that failed.
int CreoCartella(const QString& cartella, QString* livello = nullptr)
{
    const QString assoluta = QDir::cleanPath(QDir(cartella).absolutePath());
    const QByteArray nativo = QFile::encodeName(assoluta);
    const auto fallisco = [&](int numero) {
        if (livello)
            *livello = assoluta;
        return numero;
    };
    struct stat stato;
    if (::stat(nativo.constData(), &stato) == 0)
        return S_ISDIR(stato.st_mode) ? 0 : fallisco(ENOTDIR);
    // A file on the way: the level above finds it and names it.
    if (errno != ENOENT && errno != ENOTDIR)
        return fallisco(errno);
    const QString sopra = QFileInfo(assoluta).path();
    if (sopra != assoluta) {
        if (const int numero = CreoCartella(sopra, livello))
            return numero;
    }
    if (::mkdir(nativo.constData(), 0777) == 0 || errno == EEXIST)
        return 0;
    return fallisco(errno);
}

}  // namespace

bool CreoCartelle(const QString& cartella, ErroreSistema* errore)
{
    QString livello;
    if (const int numero = CreoCartella(cartella, &livello)) {
        AnnotoErrore(errore, numero, livello);
        return false;
    }
    // Something else made in its place meanwhile.
    if (!QFileInfo(cartella).isDir()) {
        AnnotoErrore(errore, ENOTDIR, QDir::cleanPath(QDir(cartella).absolutePath()));
        return false;
    }
    return true;
}

QString CartellaProgramma(const QString& cartellaEseguibile, const QString& cartellaDati,
                          const QStringList& fileSeme, ErroreSistema* errore)
{
    if (CartellaScrivibile(cartellaEseguibile))
        return QDir(cartellaEseguibile).absolutePath();
    return SemoCartellaDati(cartellaEseguibile, cartellaDati, fileSeme, errore);
}

int ErroreScrittura(const QString& cartella)
{
    // A file is made there, not the permissions read: they say nothing of a
    // read-only disk, nor of root.
    QByteArray modello = QFile::encodeName(PercorsoVoce(cartella, QStringLiteral("prova-XXXXXX")));
    const int fd = ::mkstemp(modello.data());
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(modello.constData());
    return 0;
}

bool CartellaScrivibile(const QString& cartella)
{
    return QFileInfo(cartella).isDir() && ErroreScrittura(cartella) == 0;
}

QString SemoCartellaDati(const QString& cartellaEseguibile, const QString& cartellaDati,
                         const QStringList& fileSeme, ErroreSistema* errore)
{
    int numero = CreoCartella(cartellaDati);
    if (numero == 0) {
        for (const QString& nome : fileSeme) {
            const QString origine = TrovoVoce(cartellaEseguibile, nome);
            const QString destinazione = TrovoVoce(cartellaDati, nome);
            if (QFileInfo::exists(destinazione))
                continue;
            // Read as the settings files are: what is no regular file of
            // sane size (a FIFO would hold the start for ever) is missing.
            if (const auto contenuto = LeggoFileImpostazioni(origine))
                ScrivoFileIntero(destinazione, *contenuto);
        }
        numero = ErroreScrittura(cartellaDati);
    }
    if (numero != 0)
        AnnotoErrore(errore, numero, QDir(cartellaDati).absolutePath());
    return QDir(cartellaDati).absolutePath();
}

QString CartellaProgramma(const QStringList& fileSeme, ErroreSistema* errore)
{
    return CartellaProgramma(QCoreApplication::applicationDirPath(),
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), fileSeme, errore);
}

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
