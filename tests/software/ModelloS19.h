#pragma once
// What a conversion must preserve, worked out independently of it: the
// bytes that the S1 lines of an input place at each address. A work file is
// faithful when every record byte is the input's byte at that address, or
// 0xFF where the input has none, every input byte lies in some record, and
// no record runs past 0xFFFF.
#include <QByteArray>
#include <QList>
#include <QString>
#include <map>

namespace modello {

inline int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

inline std::map<long, unsigned char> ByteIngresso(const QByteArray& ingresso)
{
    std::map<long, unsigned char> mappa;
    for (QByteArray riga : ingresso.split('\n')) {
        riga = riga.trimmed();
        if (!riga.startsWith("S1") || riga.size() < 10)
            continue;
        const long indirizzo = (Hex(riga[4]) << 12) | (Hex(riga[5]) << 8) | (Hex(riga[6]) << 4) | Hex(riga[7]);
        for (qsizetype i = 8; i + 3 < riga.size(); i += 2)
            mappa[indirizzo + (i - 8) / 2] = static_cast<unsigned char>(Hex(riga[i]) * 16 + Hex(riga[i + 1]));
    }
    return mappa;
}

// Empty when faithful, else what is wrong.
inline QString Infedele(const QByteArray& ingresso, const QList<QByteArray>& record)
{
    auto mappa = ByteIngresso(ingresso);
    std::map<long, bool> coperti;
    for (const QByteArray& r : record) {
        if (r.size() != 66)
            return QStringLiteral("record of %1 bytes").arg(r.size());
        const long base = (long(static_cast<unsigned char>(r[0])) << 8) | static_cast<unsigned char>(r[1]);
        if (base + 64 > 0x10000)
            return QStringLiteral("record at %1 runs past ffff").arg(base, 0, 16);
        for (int i = 0; i < 64; ++i) {
            const long a = base + i;
            const auto b = static_cast<unsigned char>(r[2 + i]);
            const auto it = mappa.find(a);
            const unsigned char atteso = it == mappa.end() ? 0xFF : it->second;
            if (b != atteso)
                return QStringLiteral("byte at %1 is %2, not %3").arg(a, 0, 16).arg(b, 0, 16).arg(atteso, 0, 16);
            coperti[a] = true;
        }
    }
    for (const auto& [a, b] : mappa)
        if (!coperti.count(a))
            return QStringLiteral("byte at %1 not sent").arg(a, 0, 16);
    return QString();
}

// An S1 line at `indirizzo` with those bytes, count and checksum right.
inline QByteArray RigaS1(int indirizzo, const QByteArray& dati)
{
    QByteArray corpo;
    corpo.append(char(dati.size() + 3));
    corpo.append(char(indirizzo >> 8));
    corpo.append(char(indirizzo & 0xFF));
    corpo.append(dati);
    unsigned somma = 0;
    for (char c : corpo)
        somma += static_cast<unsigned char>(c);
    corpo.append(char(~somma & 0xFF));
    return "S1" + corpo.toHex().toUpper();
}

// Software from 0x8000 up to the top block's end, each byte a function of
// its address, in S1 lines of `lunghezza` bytes and closed by an end line;
// with `poiAltraSerie`, 16 more bytes at 0xFF00.
inline QByteArray SoftwareInRighe(int lunghezza, bool poiAltraSerie = false)
{
    const auto dati = [](int da, int n) {
        QByteArray b;
        for (int a = da; a < da + n; ++a)
            b.append(char((a * 31 + (a >> 8)) & 0xFF));
        return b;
    };
    QByteArray t = "S00600004844521B\r\n";
    for (int a = 0x8000; a < 0xFE00; a += lunghezza)
        t += RigaS1(a, dati(a, lunghezza)) + "\r\n";
    if (poiAltraSerie)
        t += RigaS1(0xFF00, dati(0xFF00, 16)) + "\r\n";
    return t + "S9030000FC\r\n";
}

}  // namespace modello
