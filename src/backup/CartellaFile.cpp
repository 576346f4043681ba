/*
 * Reads a folder's listing once into two hashes, one keyed by exact name and one by case-folded
 * name, and answers later lookups from them without going back to the disk. The exact name is
 * tried first, the folded one only when it fails. After construction the hashes change only
 * through Aggiungo and Tolgo, so a pass that writes or removes a file has to report it there, or
 * later answers are stale.
 */
#include "CartellaFile.h"

#include "ErroriFile.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace salvataggio {

CartellaFile::CartellaFile(const QString& percorso, bool pulisco) : percorso_(percorso)
{
    const QByteArray cartella = QFile::encodeName(percorso);
    DIR* d = ::opendir(cartella.constData());
    if (!d)
        return;
    letta_ = true;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray nome(e->d_name);
        if (nome == "." || nome == "..")
            continue;
        bool regolare = e->d_type == DT_REG;
        // Some file systems list no type. The entry is then examined without following a link, and
        // one that cannot be examined counts as not regular.
        if (e->d_type == DT_UNKNOWN) {
            struct stat s {};
            regolare = ::fstatat(::dirfd(d), e->d_name, &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(s.st_mode);
        }
        const QString testo = QFile::decodeName(nome);
        if (pulisco && regolare && CopiaTemporanea(testo)) {
            ::unlinkat(::dirfd(d), e->d_name, 0);
            continue;
        }
        esatte_.insert(testo, regolare);
        // Of two names that differ only in case the first listed stands for
        // both, as the lookup of a single name takes it.
        const QString piegato = testo.toCaseFolded();
        if (!piegate_.contains(piegato))
            piegate_.insert(piegato, testo);
    }
    ::closedir(d);
}

QString CartellaFile::Nome(const QString& nome) const
{
    if (esatte_.contains(nome))
        return nome;
    return piegate_.value(nome.toCaseFolded(), nome);
}

bool CartellaFile::Regolare(const QString& nome) const
{
    return esatte_.value(Nome(nome), false);
}

QString CartellaFile::NomeCopia(const QString& nome, const CartellaFile& origine) const
{
    if (esatte_.contains(nome))
        return nome;
    const QString altro = piegate_.value(nome.toCaseFolded());
    // With "A.BIN" here and "a.bin" asked for: the copy goes over "A.BIN", unless `origine` has
    // its own "A.BIN", when "a.bin" is kept.
    return altro.isEmpty() || origine.Esatta(altro) ? nome : altro;
}

void CartellaFile::Aggiungo(const QString& nome)
{
    esatte_.insert(nome, true);
    const QString piegato = nome.toCaseFolded();
    if (!piegate_.contains(piegato))
        piegate_.insert(piegato, nome);
}

QStringList CartellaFile::FileDelNome(const QString& nome) const
{
    const QString piegato = nome.toCaseFolded();
    QStringList r;
    // The folded hash holds one spelling per name, so finding them all takes a full scan.
    for (auto it = esatte_.cbegin(); it != esatte_.cend(); ++it)
        if (it.value() && it.key().toCaseFolded() == piegato)
            r << it.key();
    return r;
}

void CartellaFile::Tolgo(const QString& nome)
{
    esatte_.remove(nome);
    const QString piegato = nome.toCaseFolded();
    if (piegate_.value(piegato) != nome)
        return;
    // Another spelling, if one is left, stands for the name now.
    piegate_.remove(piegato);
    for (auto it = esatte_.cbegin(); it != esatte_.cend(); ++it)
        if (it.key().toCaseFolded() == piegato) {
            piegate_.insert(piegato, it.key());
            break;
        }
}

}  // namespace salvataggio
