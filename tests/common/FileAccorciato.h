#pragma once
// What a label of fixed room shows of a file named with its reason: the
// reason whole, on the file's line or the next, the file whole or shortened
// once in the middle of its folders ("…"), its own name kept, and every line
// within the label's width.
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QStringList>

// Whether `mostrato` is `file`, or `file` with a middle part of its folders
// given as "…" and its own name whole.
inline bool FileAccorciato(const QString& mostrato, const QString& file)
{
    if (mostrato == file)
        return true;
    const QStringList parti = mostrato.split(QChar(0x2026));
    if (parti.size() != 2)
        return false;
    const QString nome = file.mid(file.lastIndexOf(QDir::separator()));
    return file.startsWith(parti[0]) && file.endsWith(parti[1]) && parti[1].endsWith(nome)
           && parti[0].size() + parti[1].size() < file.size();
}

// The file a "file: reason" line shows.
inline QString FileDellaRiga(const QString& riga)
{
    return riga.section(QStringLiteral(": "), 0, -2);
}

// The file and the reason under a message's first line, as one "file:
// reason" line also where the reason took a line of its own.
inline QString RigaDelFile(const QString& testo)
{
    return testo.section(u'\n', 1).replace(QStringLiteral(":\n"), QStringLiteral(": "));
}

// Whether `mostrato` is the text `atteso` (which names `file` once, near
// its end) with `file` shown as FileAccorciato allows, and the reason after
// it on the same line or on the next.
inline bool ConFileAccorciato(QString mostrato, const QString& atteso, const QString& file)
{
    mostrato.replace(QStringLiteral(":\n"), QStringLiteral(": "));
    const qsizetype i = file.isEmpty() ? -1 : atteso.lastIndexOf(file);
    if (i < 0)
        return mostrato == atteso;
    const QString prima = atteso.left(i);
    const QString dopo = atteso.mid(i + file.size());
    return mostrato.size() >= prima.size() + dopo.size() && mostrato.startsWith(prima) && mostrato.endsWith(dopo)
           && FileAccorciato(mostrato.mid(prima.size(), mostrato.size() - prima.size() - dopo.size()), file);
}

// Whether every line of the label's text fits the label's width, measured
// in the label's own font.
inline bool RigheNellEtichetta(const QLabel& etichetta)
{
    const QFontMetricsF metrica(etichetta.font());
    const qreal larghezza = etichetta.contentsRect().width() - 2 * etichetta.margin();
    const QStringList righe = etichetta.text().split(u'\n');
    for (const QString& riga : righe)
        if (metrica.horizontalAdvance(riga) > larghezza)
            return false;
    return true;
}
