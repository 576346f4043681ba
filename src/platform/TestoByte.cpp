#include "TestoByte.h"

namespace platform {

QByteArray aByte(const QString& testo)
{
    QByteArray r;
    r.reserve(testo.size());
    for (QChar c : testo)
        r.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return r;
}

QString daByte(const QByteArray& byte)
{
    return QString::fromLatin1(byte);
}

}  // namespace platform
