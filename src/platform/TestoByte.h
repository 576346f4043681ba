#pragma once
// Text on the wire, in image files, INI files and plates is single-byte:
// one character, one byte (Latin-1). Characters outside it become "?".
#include <QByteArray>
#include <QString>

namespace platform {

QByteArray aByte(const QString& testo);
QString daByte(const QByteArray& byte);

// Upper case character by character within the single-byte set: a letter
// whose capital lies outside it (ß, µ, ÿ) stays as it is, so the text keeps
// its length.
QString MaiuscoloByte(const QString& testo);
// Both texts, trimmed and upper-cased as above, are equal.
bool UgualeByte(const QString& a, const QString& b);

}  // namespace platform
