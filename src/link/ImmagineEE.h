#pragma once
// A 512-byte EEPROM image, as the initial read leaves it in FILEEE.APP and as
// the archive keeps it in <plate>.VRK. As text, two hexadecimal digits per
// byte (byte A at characters 2A+1 and 2A+2); as a file, 32 lines of 32 digits
// each ended by CR LF. Multi-byte values are big-endian.
//
// The strict factories give an image only when it is whole: a text that is
// not exactly 1,024 hexadecimal digits would shift or zero every value
// behind the fault. An archived image opened in the off-line editor is read
// whatever it holds (DaTestoLibero), as the installer must still see it.
#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

struct DescrIndirizzo;

// Bytes of an EEPROM image and digits of its text.
constexpr int DimensioneEEPROM = 512;
constexpr int CifreImmagine = 2 * DimensioneEEPROM;

// What keeps a text from being a whole image: another length than 1,024
// characters, or a character that is not a hexadecimal digit.
enum class DifettoImmagine { Nessuno, Lunghezza, Cifre };
DifettoImmagine DifettoTesto(const QString& testo);
// The message that names the fault of an image file: 314 for a file of
// another size, 713 for a damaged one.
int MessaggioDifetto(DifettoImmagine difetto);

class ImmagineEE {
public:
    // The image of a text of exactly 1,024 hexadecimal digits (either case).
    static std::optional<ImmagineEE> DaTesto(const QString& testo);
    // The image of any text, read two characters a byte: a pair that is not
    // hexadecimal reads 0, a final single digit is read alone, and the
    // image ends where the text ends (it may be shorter than 512 bytes).
    static ImmagineEE DaTestoLibero(const QString& testo);
    // The image of exactly 512 bytes.
    static std::optional<ImmagineEE> DaByte(const QByteArray& byte);
    // The image of a memory-image file: its lines joined without their line
    // ends must make 1,024 hexadecimal digits. No image when the file cannot
    // be read or does not hold exactly that.
    static std::optional<ImmagineEE> DaFile(const QString& percorso);

    // Unsigned value 0..255 of byte `indirizzo`; 0 outside the image.
    int Byte(int indirizzo) const;
    // Big-endian value of bytes `indirizzo` and `indirizzo` + 1.
    int Parola(int indirizzo) const;
    // Big-endian value of `numByte` bytes from `indirizzo`; a value cut by
    // the end of the image is the value of the bytes present.
    int Valore(int indirizzo, int numByte) const;
    // The stored value of a record: its NumByte bytes from its IndirizzoEE.
    int Valore(const DescrIndirizzo& record) const;
    // The single-byte character whose code is byte `indirizzo`.
    QChar Carattere(int indirizzo) const;
    // The characters of `numero` bytes from `indirizzo`.
    QString Caratteri(int indirizzo, int numero) const;

    const QByteArray& Dati() const { return m_dati; }
    // The image as text: two uppercase hexadecimal digits per byte.
    QString Testo() const;

private:
    explicit ImmagineEE(QByteArray dati) : m_dati(std::move(dati)) {}
    QByteArray m_dati;
};
