#pragma once
// The ECU identifier code and the ECU kind. The EEPROM stores no kind number:
// the kind follows from an 8-character identifier code kept in eight
// scattered bytes (46, 47, 182, 183, 184, 250, 251, 368).
#include <QString>
#include <QVariant>

#include <cstdint>

class ImmagineEE;

// ECU kinds (TipoCentralina). Blank or unrecognised codes count as AFTM.
enum : std::int16_t {
    TipoNessuno = -1,  // no ECU known
    TipoAFTM = 0,      // after-market ECU
    TipoD_OEM = 1,     // code made only of "S"
    TipoOEM = 2,       // well-formed code ending in "R" or "H"
};
// What ClassificoCodice gives for a malformed code when asked to report it;
// never stored as a kind.
constexpr std::uint8_t CodiceMalformato = 9;

// The identifier code of an image: the characters of its eight code bytes
// joined in order, blanks removed at both ends.
QString EstraggoCodiceEE(const ImmagineEE& immagine);

// The ECU kind of an identifier code:
// - 0 for a code made only of characters of code 255 (an erased area; the
//   empty code too);
// - 1 for a code made only of capital "S";
// - otherwise every character must be a letter A-Z or a-z, except the 6th
//   and 7th, which must be digits. A code that is not so is malformed: 9 when
//   `segnalo` is not 0, else 0.
// - A well-formed code is padded with blanks or cut to exactly 8 characters
//   (`codice` is rewritten) and gives 2 when its 6th and 7th characters read
//   as a number and its 8th is a capital "R" or "H", else 0.
std::uint8_t ClassificoCodice(QString& codice, int segnalo);

// Label of an archive kind (the TIPOEE column: 5 x sibling flag + kind).
// Null counts as 0; a numeric text compares as its number. 1 "D_OEM",
// 2 "OEM", 5 "Q_AFTM", 6 "Q_D_OEM", 7 "Q_OEM", anything else "AFTM".
QString DescrTipoEE(const QVariant& tipo);

// The character whose code is the hexadecimal value of `esa`, read up to its
// first non-hexadecimal character (none gives 0). One to four digits read as
// a signed 16-bit number, more as a signed 32-bit one; a value that is not a
// character code (below 0, above 255, or too long to read) gives one blank.
QString ConvHexCar(const QString& esa);
