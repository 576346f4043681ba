#pragma once
// Frames on the serial line as the ECU speaks them: STX, one letter, ASCII
// fields, ETX; no length, checksum or sequence number. A reply carries the
// lower-case letter of the request it answers.
#include <QByteArray>
#include <optional>

namespace ecusim {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;

// STX + body + ETX.
QByteArray Incornicio(const QByteArray& corpo);

// Takes the next request off the head of `ingresso`, which begins with STX:
// the request ends at the first ETX and begins at the last STX before it, so
// that a broken request cut short by a new one is dropped. Nothing is taken
// while the ETX has not arrived.
std::optional<QByteArray> TaglioRichiesta(QByteArray& ingresso);

// The letter of a request (the character after STX), 0 when there is none.
char LetteraRichiesta(const QByteArray& trama);
// The fields of a request: what follows the letter, up to the ETX.
QByteArray CampiRichiesta(const QByteArray& trama);

}  // namespace ecusim
