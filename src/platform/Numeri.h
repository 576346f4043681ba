#pragma once
// Number and text conversions shared by every subsystem. The settings files,
// the ECU frames and the images were designed around these exact rules, so
// they are written once here and tested by table.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform {

// Numeric value of the leading part of a text: blanks anywhere are skipped, a
// sign, digits, one decimal point and an exponent (E or D) are taken, and the
// reading stops at the first other character. "&H" and "&O" prefixes read
// hexadecimal and octal. A text with no number gives 0.
double Val(const QString& testo);

// True when the whole text, blanks around it aside, is one number: an
// optional sign, digits with at most one decimal point, an optional exponent;
// or "&H" followed by hexadecimal digits.
bool IsNumeric(const QString& testo);

// Whole number nearest to the value, halves to the even neighbour (2.5 -> 2).
std::int64_t ArrotondoPari(double valore);

// The value formatted as "#0": a whole number, halves away from zero (2.5 -> "3").
QString FormatoZero(double valore);

// The text right-aligned in a field of `larghezza` characters: padded on the
// left with blanks, or cut to its first `larghezza` characters when longer.
QString AllineoDestra(const QString& testo, int larghezza);
// The text left-aligned in a fixed field: padded on the right, or cut.
QString AllineoSinistra(const QString& testo, int larghezza);

// Big-endian value of a text of hexadecimal digits read in pairs; a pair that
// is not hexadecimal counts 0; a final single digit is read alone. The result
// keeps the low 32 bits, so eight digits from 8 upwards read as negative.
std::int32_t ValoreHex(const QString& testo);

// Value 0..15 of a hexadecimal digit (either case), -1 for any other character.
int ValoreCifraHex(QChar c);

// Two uppercase hexadecimal digits of the low byte of `valore`.
QString HexByte(int valore);
// Uppercase hexadecimal of each byte, two digits per byte.
QString HexDaByte(const QByteArray& byte);
// True when the text is not empty and holds only hexadecimal digits.
bool SoloHex(const QString& testo);
// Bytes of a text of hexadecimal digit pairs; empty when the text is not one.
QByteArray ByteDaHex(const QString& testo);

}  // namespace platform
