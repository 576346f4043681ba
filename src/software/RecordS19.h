#pragma once
// The S-record lines of ECU software and the work file SWS19.ULP that a
// download reads: fixed 140-byte lines (138 characters and CR LF), each
// record line "S1", count 43, a 4-digit address, 64 data bytes in
// hexadecimal and the checksum; the last line is the input's end line
// padded with blanks.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace s19 {

constexpr int LunghezzaRiga = 138;         // characters of a work-file line
constexpr int DimensioneRiga = 140;        // bytes of a work-file line, CR LF included
constexpr int ByteDati = 64;               // data bytes of a record
constexpr int DimensioneRecord = 66;       // address (2 bytes) and data, as sent to the ECU
constexpr int InizioArea = 0x8000;         // first address of the main area
constexpr int BloccoAlto = 0xFDC0;         // the top block, one record of its own
constexpr int FineBloccoAlto = BloccoAlto + ByteDati;
constexpr int FineMemoria = 0x10000;       // first address past the ECU's memory
constexpr qsizetype LimiteIngresso = 1024 * 1024;  // larger S-record files are refused unread

// Value of one hexadecimal digit, -1 for any other character.
int Cifra(char c);
// Value of the two hexadecimal digits at `pos`, -1 when either is not one.
int Coppia(QByteArrayView testo, qsizetype pos);

}  // namespace s19

// 255 minus the low byte of the sum of the bytes that the digit pairs of
// `hex` denote: the S-record checksum of count, address and data.
std::uint8_t CalcoloChecksum(QByteArrayView hex);

// The raw record of a work-file line (without CR LF): address high byte,
// address low byte and the data bytes of an "S1" line (the checksum left
// out); empty for any other line (the end line).
QByteArray DecodificoRigaS19(QByteArrayView riga);
