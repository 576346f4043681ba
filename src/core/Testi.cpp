/*
 * Serves numbered texts from a tab-separated table that is read at the first request. The path,
 * the entries and the loaded flag are function-local statics shared by the functions below, so
 * choosing another path only clears the flag and the next lookup does the reading.
 */
#include "Testi.h"

#include <QFile>
#include <QHash>

namespace {

QString& percorsoTabella()
{
    static QString p = QStringLiteral(":/testi/TESTI_VORK.TSV");
    return p;
}

QHash<int, QString>& tabella()
{
    static QHash<int, QString> t;
    return t;
}

bool& caricata()
{
    static bool c = false;
    return c;
}

QString tolgoEscape(const QString& campo)
{
    QString r;
    r.reserve(campo.size());
    for (int i = 0; i < campo.size(); ++i) {
        if (campo[i] == u'\\' && i + 1 < campo.size()) {
            // Taking both characters at once keeps an escaped backslash followed by "n" from
            // becoming a line break. A lone backslash at the end is copied as it is.
            const QChar c = campo[++i];
            if (c == u'n')
                r.append(u'\n');
            else if (c == u't')
                r.append(u'\t');
            else
                r.append(c);
        } else {
            r.append(campo[i]);
        }
    }
    return r;
}

}  // namespace

bool CaricoTabellaTesti(const QByteArray& contenuto)
{
    tabella().clear();
    // Set here too, so that a table loaded directly is not replaced from the file at the next
    // lookup.
    caricata() = true;
    const QString testo = QString::fromUtf8(contenuto);
    for (QString riga : testo.split(u'\n')) {
        if (riga.endsWith(u'\r'))
            riga.chop(1);
        if (riga.isEmpty() || riga.startsWith(u'#'))
            continue;
        const QStringList campi = riga.split(u'\t');
        bool ok = false;
        const int base = campi.value(0).toInt(&ok);
        if (!ok)
            continue;
        // A row with base 101 and four texts fills 101, 1101, 2101 and 3101; an empty column adds
        // no entry.
        for (int lingua = 1; lingua <= 4 && lingua < campi.size(); ++lingua)
            if (!campi[lingua].isEmpty())
                tabella().insert(base + 1000 * (lingua - 1), tolgoEscape(campi[lingua]));
    }
    return true;
}

void ImpostoTabellaTesti(const QString& percorso)
{
    percorsoTabella() = percorso;
    caricata() = false;
}

QString TestoLingua(int numero)
{
    if (!caricata()) {
        QFile f(percorsoTabella());
        if (f.open(QIODevice::ReadOnly))
            CaricoTabellaTesti(f.readAll());
        else
            caricata() = true;
    }
    return tabella().value(numero);
}
