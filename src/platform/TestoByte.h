#pragma once
// Text on the wire, in image files, INI files and plates is single-byte:
// one character, one byte (Latin-1). Characters outside it become "?".
#include <QByteArray>
#include <QString>

namespace platform {

QByteArray aByte(const QString& testo);
QString daByte(const QByteArray& byte);

}  // namespace platform
