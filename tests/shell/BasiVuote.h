#pragma once
// Bases a string table leaves empty on purpose: its "#vuote" comment rows,
// each a tab, a blank-separated list of numbers and ranges, a tab, a reason.
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

inline QSet<int> BasiVuote(const QString& percorso)
{
    QSet<int> vuote;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return vuote;
    for (const QString& riga : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (!riga.startsWith(QStringLiteral("#vuote\t")))
            continue;
        for (const QString& parte : riga.section(u'\t', 1, 1).split(u' ', Qt::SkipEmptyParts)) {
            const int da = parte.section(u'-', 0, 0).toInt();
            const int a = parte.contains(u'-') ? parte.section(u'-', 1, 1).toInt() : da;
            for (int n = da; n <= a; ++n)
                vuote.insert(n);
        }
    }
    return vuote;
}
