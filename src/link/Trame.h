#pragma once
// Frames of the serial protocol: STX, one letter, ASCII fields, ETX. No
// length, checksum or sequence number. Requests carry a 3-digit decimal
// address and a 3-digit decimal byte count; writes add the data as uppercase
// hexadecimal, two digits per byte, most significant first. Replies use the
// lower-case letter. The program builds and cuts its frames only through
// these functions.
#include <QByteArray>
#include <optional>

namespace trame {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
// The bytes a block of a memory read or write carries.
constexpr int ByteBlocco = 16;

// STX + body + ETX.
QByteArray Incornicio(const QByteArray& corpo);

// "L"/"R" read request: letter, address (000-999), count (000-999).
QByteArray Lettura(char lettera, int indirizzo, int numeroByte);
// "I"/"W" write request: letter, address, count, the bytes in hexadecimal.
QByteArray Scrittura(char lettera, int indirizzo, const QByteArray& dati);
// Write request whose data are already hexadecimal text (count = digits / 2).
QByteArray ScritturaHex(char lettera, int indirizzo, const QByteArray& hex);

// Three decimal digits of a value 0..999.
QByteArray TreCifre(int valore);

// Cuts the next frame from the head of the buffer: characters before the
// first STX are dropped; without an ETX after it nothing is cut and the
// partial frame stays; otherwise the frame runs to the first ETX and, when it
// holds a later STX, begins at the last one (the earlier, broken frame is
// lost). The buffer keeps what follows the ETX.
std::optional<QByteArray> TaglioTrama(QByteArray& buffer);

// The letter of a frame (its second character), or 0.
char Lettera(const QByteArray& trama);
// The characters between the letter and the ETX.
QByteArray Dati(const QByteArray& trama);

// Position of the first frame end in `testo`, -1 when none.
int FineTrama(const QByteArray& testo);

// The same cut without moving the buffer, for a caller that cuts many frames
// in one pass and drops the consumed head once. From position `da`: `stx` is
// the first STX (-1 when none); without an ETX after it the result is false;
// otherwise the frame is [inizio, fine) (beginning at the last STX before the
// ETX) and the result is true.
bool CercoTrama(const QByteArray& buffer, qsizetype da, qsizetype* stx, qsizetype* inizio, qsizetype* fine);

// The head frame of a queue of framed requests, up to and including its first
// ETX; empty when the queue holds no ETX.
QByteArray PrimaTrama(const QByteArray& coda);

// Byte count of a read request "L"/"R" (3 decimal digits after the address),
// -1 when the frame is not a well-formed read request.
int ByteRichiesti(const QByteArray& richiesta);

}  // namespace trame
