#pragma once
// Frames of the serial protocol: STX, one letter, ASCII fields, ETX. No
// length, checksum or sequence number. Requests carry a 3-digit decimal
// address and a 3-digit decimal byte count; writes add the data as uppercase
// hexadecimal, two digits per byte, most significant first. Replies use the
// lower-case letter. Both sides of the line (the program and the ECU
// simulator) build and cut frames only through these functions.
#include <QByteArray>
#include <optional>

namespace trame {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;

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

}  // namespace trame
