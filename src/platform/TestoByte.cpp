/*
 * Converts and compares text under the single-byte rule, working on one UTF-16 unit at a time.
 */
#include "TestoByte.h"

namespace platform {

QByteArray aByte(const QString& testo)
{
    // One byte per unit: a character stored as a surrogate pair becomes two question marks.
    QByteArray r(testo.size(), Qt::Uninitialized);
    char* d = r.data();
    for (QChar c : testo)
        *d++ = c.unicode() <= 0xFF ? char(c.unicode()) : '?';
    return r;
}

QString daByte(const QByteArray& byte)
{
    return QString::fromLatin1(byte);
}

QString MaiuscoloByte(const QString& testo)
{
    QString r = testo;
    for (QChar& c : r) {
        const QChar m = c.toUpper();
        // The capital of ÿ is U+0178, above 0xFF, so ÿ is kept.
        if (m.unicode() <= 0xFF)
            c = m;
    }
    return r;
}

bool UgualeByte(const QString& a, const QString& b)
{
    return MaiuscoloByte(a.trimmed()) == MaiuscoloByte(b.trimmed());
}

}  // namespace platform
