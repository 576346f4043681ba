/*
 * Builds an EEPROM image from hex text, raw bytes or a file, then reads bytes, big-endian numbers
 * and characters from it by address. The strict routes give no image unless the size is exact, and
 * the file route ends in the same check as plain text. The lenient route takes text of any length,
 * so the readers check addresses against the actual size.
 */
#include "ImmagineEE.h"

#include "TabelleParametri.h"

#include <Numeri.h>

#include <QFile>

DifettoImmagine DifettoTesto(const QString& testo)
{
    // Length is tested first, so a text wrong in both ways reports Lunghezza.
    if (testo.size() != CifreImmagine)
        return DifettoImmagine::Lunghezza;
    return platform::SoloHex(testo) ? DifettoImmagine::Nessuno : DifettoImmagine::Cifre;
}

int MessaggioDifetto(DifettoImmagine difetto)
{
    return difetto == DifettoImmagine::Cifre ? 713 : 314;
}

std::optional<ImmagineEE> ImmagineEE::DaTesto(const QString& testo)
{
    if (DifettoTesto(testo) != DifettoImmagine::Nessuno)
        return std::nullopt;
    return ImmagineEE(platform::ByteDaHex(testo));
}

ImmagineEE ImmagineEE::DaTestoLibero(const QString& testo)
{
    // Rounds up so that an odd last digit gets its own byte: 5 digits make 3 bytes.
    QByteArray byte((testo.size() + 1) / 2, '\0');
    for (int i = 0; i < byte.size(); ++i)
        byte[i] = char(platform::ValoreHex(testo.mid(2 * i, 2)));
    return ImmagineEE(byte);
}

std::optional<ImmagineEE> ImmagineEE::DaByte(const QByteArray& byte)
{
    if (byte.size() != DimensioneEEPROM)
        return std::nullopt;
    return ImmagineEE(byte);
}

std::optional<ImmagineEE> ImmagineEE::DaFile(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray testo;
    // Line by line, so that a stray large file is given up as soon as it
    // holds more than an image.
    while (!f.atEnd()) {
        // The cap makes an overlong line arrive in pieces, so the size check below stops it early.
        QByteArray riga = f.readLine(CifreImmagine + 3);
        while (riga.endsWith('\n') || riga.endsWith('\r'))
            riga.chop(1);
        testo += riga;
        if (testo.size() > CifreImmagine)
            return std::nullopt;
    }
    // A read error can end the loop too; the partial text is dropped.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return DaTesto(QString::fromLatin1(testo));
}

int ImmagineEE::Byte(int indirizzo) const
{
    if (indirizzo < 0 || indirizzo >= m_dati.size())
        return 0;
    // Without the cast, FF would read as -1 where char is signed.
    return static_cast<unsigned char>(m_dati.at(indirizzo));
}

int ImmagineEE::Parola(int indirizzo) const
{
    return Valore(indirizzo, 2);
}

int ImmagineEE::Valore(int indirizzo, int numByte) const
{
    int v = 0;
    // High byte first: 0B B8 gives 11 * 256 + 184 = 3000. A word cut by the image's end keeps only
    // its first byte, unshifted: 11.
    for (int i = 0; i < numByte && indirizzo + i < m_dati.size(); ++i)
        v = v * 256 + Byte(indirizzo + i);
    return v;
}

int ImmagineEE::Valore(const DescrIndirizzo& record) const
{
    return Valore(record.IndirizzoEE, record.NumByte);
}

QChar ImmagineEE::Carattere(int indirizzo) const
{
    return QChar(Byte(indirizzo));
}

QString ImmagineEE::Caratteri(int indirizzo, int numero) const
{
    QString s;
    s.reserve(numero);
    // Addresses past the end add code 0 characters, so the length is still `numero`.
    for (int i = 0; i < numero; ++i)
        s.append(Carattere(indirizzo + i));
    return s;
}

QString ImmagineEE::Testo() const
{
    return platform::HexDaByte(m_dati);
}
