#pragma once
// The access codes of the raw memory views. Each is a setting, VORK.INI
// [ACCESSO] ChiaveEEPROM or ChiaveRAM, holding a salted hash of the code:
//     pbkdf2-sha256$<rounds>$<salt, hexadecimal>$<hash, 64 hexadecimal digits>
// (PBKDF2-HMAC-SHA256 of the code in upper case). Without the key the
// program uses its own default hash. The program never writes the keys and
// never holds a code in clear.
#include <QByteArray>
#include <QString>

enum class VistaProtetta { EEPROM, RAM };

// The hash setting of the view: the key of the settings file when present,
// else the default.
QString ChiaveAccesso(const QString& fileImpostazioni, VistaProtetta vista);

// Whether `parola` (trimmed and upper-cased first) is the code of the hash
// setting `chiave`. The hashes are compared in constant time; a malformed
// setting matches nothing. The caller clears the code afterwards.
bool CodiceValido(const QString& parola, const QString& chiave);

// A hash setting for `parola` with the salt given (for tests and for the
// README's recipe).
QString CreoChiave(const QString& parola, const QByteArray& sale, int giri);
