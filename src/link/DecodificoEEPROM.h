#pragma once
// Decoding of a 512-byte EEPROM image: who the ECU is (version, validity,
// family, kind, identifier code) and the parameter tables filled with
// addresses, accepted ranges, factory defaults and value texts.
//
// The on-line link calls DecodificoEEPROM at the end of the initial read with
// TabelleOn and copies the result into its state; the off-line editor reads
// the archived text with ImmagineEE::DaTestoLibero (a short or damaged image
// still opens), calls DecodificoEEPROM on it for TabelleOff and then turns
// each value into what its page shows (src/offline). Nothing here touches
// the link, a file other than CODICI.INI, or a window.
//
// Typical on-line use:
//     auto immagine = ImmagineEE::DaFile(app.Percorso("FILEEE.APP"));
//     if (!immagine) -> "Lettura EEPROM non corretta!" (nothing decoded)
//     DecodificaEE d = DecodificoEEPROM(*immagine, TabelleOn, app.Percorso("CODICI.INI"));
#include "ImmagineEE.h"
#include "TabelleParametri.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the head of an image says about its ECU.
struct TestataEE {
    // Software version: the characters of bytes 278 and 279 read as a
    // number when they form one (rounded, halves to even), else 0.
    std::int16_t VersioneSW = 0;
    // Bytes 0 and 1 both 00. An image that is not valid leaves only EEPROM
    // programming, EEPROM set-up, software download and exit available.
    bool EEPROMValida = false;
    // 1 when byte 319 is 11 (sibling family GEMELLA), else 0.
    std::uint8_t CentralinaGemella = 0;
    // 0 AFTM, 1 D_OEM, 2 OEM; AFTM when the identification area is erased
    // or the code is malformed or not recognised.
    std::int16_t TipoCentralina = 0;
    // Byte 256 is neither 00 nor FF: the identification area is programmed.
    bool IdentificativoPresente = false;
    // Only when the identification area is programmed; otherwise absent,
    // and the holder keeps the code and flag it had.
    std::optional<QString> CodiceIdentificativo;  // padded to 8 when well formed
    std::optional<bool> CodiceNonValido;          // the code is malformed
    // Word 58: the switch-over rpm threshold of the changeover indicator.
    double SogliaGiriCommutazione = 0;
};

// Everything the on-line link keeps about the ECU after an initial read.
struct DecodificaEE : TestataEE {
    // RAM addresses that depend on family and kind.
    std::int16_t IndRAMSogliaLamInf = 0;
    std::int16_t IndRAMSogliaLamSup = 0;
    std::int16_t IndRAMCutOff = 0;
    std::int16_t IndRAMMinimoInf = 0;
    std::int16_t IndRAMMinimoSup = 0;
    // Physical maximum of the lambda channel in mV (1000, 1600 or 5000);
    // its minimum is 0 and its raw range stays 0 to 255.
    int FondoScalaLambda = 5000;
};

// The head of an image, as both the on-line and the off-line decoding read it.
TestataEE DecodificoTestata(const ImmagineEE& immagine);

// The key under which CODICI.INI [CODICI_GEMELLA] may list a sibling-family
// ECU: the 8 characters of bytes 268 to 275. Absent when they are not 8
// printable characters (codes 32 to 126, not all blanks) or hold "=", ";",
// "[" or "]": such bytes cannot name an INI key, and are taken as missing.
std::optional<QString> ChiaveCodiciGemella(const ImmagineEE& immagine);

// Decodes the image into `tabelle` (every address, the bounds the image
// gives, the factory defaults and the value texts with their raw values)
// and returns what it says about the ECU. `percorsoCodici` is the path of
// CODICI.INI; a missing file or key gives the 0-5000 mV lambda range.
// Bounds the image does not set and, for an AFTM image, the texts of the
// lambda threshold map keep what they held.
DecodificaEE DecodificoEEPROM(const ImmagineEE& immagine, TabelleParametri& tabelle,
                              const QString& percorsoCodici);
