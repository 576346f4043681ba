#pragma once
// Conversion of an S-record file into the work file of a download: the data
// of the main area (from 0x8000, in rising addresses, gaps filled with 0xFF)
// cut into 64-byte records, the top block at 0xFDC0 as a record of its own
// (which the lines inside it fill, 0xFF where none gives a byte), a later
// run after it, and the input's end line. No record runs past 0xFFFF: one
// that would ends there and starts early instead, over the record before it
// or 0xFF where the input gives no byte. The input is checked
// whole: a line that is not a well-formed S0, S1 or S9 line (checksum,
// count, hexadecimal digits), data out of order or outside 0x8000 to
// 0xFFFF, or anything after the end line refuses the file.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

enum EsitoS19 {
    S19Rifiutato = 0,  // refused, or not read or written: nothing may be sent
    S19Assente = 1,    // missing or empty: the work file is not touched
    S19Convertito = 2, // the work file is complete
};

// Converts the S-record text `ingresso` into the work-file text `lavoro`.
// An empty input gives S19Assente; `lavoro` is complete only with S19Convertito.
int ConvertoTestoS19(QByteArrayView ingresso, QByteArray* lavoro);

// Converts the file `percorso` into the work file `fileLavoro`, which is
// replaced only by a complete conversion.
int ConvertoS19(const QString& percorso, const QString& fileLavoro);
