/*
 * Builds a path under a base folder from separate name parts, one level per part. PercorsoSotto
 * checks a part, matches it within the path built so far, then moves to the next. SottoCartella
 * runs only when a level is a link or the base is not a folder, and compares both paths as
 * Canonico resolves them.
 */
#include "PercorsoArchivio.h"

#include "Cartella.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

RifiutoParte MotivoRifiuto(const QString& testo, int larghezza)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return RifiutoParte::Vuota;
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u > 0xFF || u < 0x20 || (u >= 0x7F && u < 0xA0))
            return RifiutoParte::Carattere;
        if (u == u'/' || u == u'\\' || u == u':')
            return RifiutoParte::Separatore;
    }
    if (t == u"." || t == u"..")
        return RifiutoParte::Separatore;
    // Length is tested last, so an overlong text holding a slash reports Separatore, not
    // TroppoLunga.
    if (t.size() > larghezza)
        return RifiutoParte::TroppoLunga;
    return RifiutoParte::Nessuno;
}

bool ParteAmmessa(const QString& testo, int larghezza)
{
    return MotivoRifiuto(testo, larghezza) == RifiutoParte::Nessuno;
}

namespace {

// The canonical form of the path: links followed for the part that exists,
// the rest appended as written.
QString Canonico(const QString& percorso)
{
    QString esistente = QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
    QStringList resto;
    // Climbs to the nearest existing ancestor: with only /a on disk, /a/X/Y leaves esistente at /a
    // and resto as X, Y.
    while (!QFileInfo::exists(esistente)) {
        const QFileInfo info(esistente);
        if (info.isSymLink())
            return QString();  // a dangling link leads nowhere we can check
        const QString genitore = info.path();
        if (genitore == esistente)
            break;
        resto.prepend(info.fileName());
        esistente = genitore;
    }
    QString c = QFileInfo(esistente).canonicalFilePath();
    if (c.isEmpty())
        return QString();
    for (const QString& p : resto)
        c += u'/' + p;
    return c;
}

}  // namespace

bool SottoCartella(const QString& base, const QString& percorso)
{
    const QString b = Canonico(base);
    const QString p = Canonico(percorso);
    // The added slash keeps /dati2 from passing as under /dati, and makes the base itself fail. A
    // path that cannot be resolved counts as outside.
    return !b.isEmpty() && !p.isEmpty() && p.startsWith(b + u'/');
}

std::optional<QString> PercorsoSotto(const QString& base, const QList<ParteNome>& parti, const QString& estensione)
{
    if (parti.isEmpty())
        return std::nullopt;
    QString percorso = base;
    bool link = false;
    for (qsizetype i = 0; i < parti.size(); ++i) {
        if (!ParteAmmessa(parti[i].Testo, parti[i].Larghezza))
            return std::nullopt;
        QString nome = parti[i].Testo.trimmed();
        // The extension joins after the check, so it does not count against Larghezza.
        if (i == parti.size() - 1)
            nome += estensione;
        percorso = TrovoVoce(percorso, nome);
        // Tested at every level, since a linked middle folder redirects all that follows it.
        link = link || QFileInfo(percorso).isSymLink();
    }
    // Parts that are plain names and no links cannot leave `base`; only a
    // link among them needs the whole path resolved.
    if (link && !SottoCartella(base, percorso))
        return std::nullopt;
    if (!QFileInfo(base).isDir() && !SottoCartella(base, percorso))
        return std::nullopt;
    return percorso;
}

}  // namespace platform
