#pragma once
// EEPROM images of the simulated ECU: the built-in sample of each kind and
// family, the kind an image describes, and the .VRK image files (32 lines of
// 32 hexadecimal digits, each ended by CR LF; line k holds bytes 16k to 16k+15).
#include <QByteArray>
#include <QString>

#include <optional>

namespace ecusim {

constexpr int DimensioneEE = 512;

// Kind codes as the PC knows them: 0 AFTM, 1 D_OEM, 2 OEM; `gemella` is the
// sibling family (EEPROM byte 319 = 11).
struct Genere {
    int tipo = 0;
    bool gemella = false;
    bool operator==(const Genere&) const = default;
};

// "AFTM", "D_OEM", "OEM", and with the sibling family "Q_AFTM", "Q_D_OEM",
// "Q_OEM" (upper or lower case).
std::optional<Genere> GenereDaNome(const QString& nome);
QString NomeGenere(Genere genere);

// A plausible, valid 512-byte image of that kind: first two bytes 00, the
// settings and calibration results of a tuned car, the identification area
// programmed (serial number, product code, software version 05, identifier
// code VKSIM01A / SSSSSSSS / VKSIM01R), unused bytes FF.
QByteArray ImmagineCampione(Genere genere);

// The kind and family an image says the ECU is: the family from byte 319,
// the kind from the identifier code when the identification area (byte 256)
// is programmed.
Genere GenereDaImmagine(const QByteArray& ee);

// The text of an image file: 32 lines of 32 uppercase digits and CR LF.
QByteArray TestoVRK(const QByteArray& ee);
// The image of a file's text: exactly 32 lines of 32 hexadecimal digits
// (CR LF or LF line ends, blank lines at the end ignored); nothing otherwise.
std::optional<QByteArray> ImmagineDaTestoVRK(const QByteArray& testo, QString* errore);
std::optional<QByteArray> LeggoVRK(const QString& percorso, QString* errore);
bool ScrivoVRK(const QString& percorso, const QByteArray& ee, QString* errore);

}  // namespace ecusim
