#pragma once
// The ECU's identification area as the identification window reads and
// writes it: the read requests by kind, the bytes as characters (one a
// byte), the information line, and the frames that write a new identifier
// code from its five parts.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// Lengths of the identifier code's parts: make, model, vehicle type,
// EEPROM version (digits), sensor type.
constexpr std::array<int, 5> LunghezzeCodice = {1, 1, 3, 2, 1};

// The read requests: the common area (5), the code parts for a kind other
// than AFTM (4 more), the identifier or plate of a D_OEM unit (1 more).
QByteArray CodaLetturaIdent(int tipoCentralina);

// One character a byte: a control code shows as its picture (never cutting
// the text), every other byte as the Latin-1 character of its code.
QString CaratteriIdent(const QByteArray& byte);

// The ECU information c1c2.c3c4.c5c6c7 of its seven bytes.
QString InformazioniIdent(const QByteArray& byte);

// The product code's suffix: "-" and its four characters, or nothing when
// they are all FF or blank.
QString SuffissoProdotto(const QByteArray& byte);

// The kind label after the information: "   (AFTM)", "   (Q_OEM)", ...
QString EtichettaTipo(int tipoCentralina, bool gemella);

// The write of a code of five parts (each as long as its box): the whole
// code as one block at 283, then each part at its own bytes; every
// character as two hexadecimal digits of its code.
QByteArray CodaScritturaIdent(const QStringList& parti);
