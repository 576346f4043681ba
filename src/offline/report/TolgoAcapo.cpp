/*
 * Copies the text without line breaks, putting no space in their place.
 */
#include "TolgoAcapo.h"

QString TolgoAcapo(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (const QChar c : testo)
        if (c != u'\r' && c != u'\n')
            r.append(c);
    return r;
}
