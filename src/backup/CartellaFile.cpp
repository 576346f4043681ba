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
        if (e->d_type == DT_UNKNOWN) {
            struct stat s {};
            regolare = ::fstatat(::dirfd(d), e->d_name, &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(s.st_mode);
        }
        const QString testo = QFile::decodeName(nome);
        if (pulisco && regolare && CopiaTemporanea(testo)) {
            ::unlinkat(::dirfd(d), e->d_name, 0);
            continue;
        }
        voci_.insert(testo.toCaseFolded(), {testo, regolare});
    }
    ::closedir(d);
}

QString CartellaFile::Voce(const QString& nome) const
{
    const auto it = voci_.constFind(nome.toCaseFolded());
    return percorso_ + u'/' + (it == voci_.constEnd() ? nome : it->Nome);
}

bool CartellaFile::Regolare(const QString& nome) const
{
    const auto it = voci_.constFind(nome.toCaseFolded());
    return it != voci_.constEnd() && it->Regolare;
}

void CartellaFile::Aggiungo(const QString& nome)
{
    const QString chiave = nome.toCaseFolded();
    auto it = voci_.find(chiave);
    if (it == voci_.end())
        voci_.insert(chiave, {nome, true});
    else
        it->Regolare = true;
}

}  // namespace salvataggio
