/*
 * Turns pairs of hexadecimal characters into bytes, for the checksum and for the raw record of a
 * line. Both read through Coppia and count a pair that it rejects as zero.
 */
#include "RecordS19.h"

#include <Numeri.h>

namespace s19 {

int Cifra(char c)
{
    return platform::ValoreCifraHex(QChar::fromLatin1(c));
}

int Coppia(QByteArrayView testo, qsizetype pos)
{
    if (pos < 0 || pos + 1 >= testo.size())
        return -1;
    const int alta = Cifra(testo[pos]);
    const int bassa = Cifra(testo[pos + 1]);
    return alta < 0 || bassa < 0 ? -1 : alta * 16 + bassa;
}

}  // namespace s19

std::uint8_t CalcoloChecksum(QByteArrayView hex)
{
    unsigned somma = 0;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        somma += unsigned(qMax(0, s19::Coppia(hex, i)));
    return std::uint8_t(255 - (somma & 0xFF));
}

QByteArray DecodificoRigaS19(QByteArrayView riga)
{
    QByteArray record;
    if (!riga.startsWith("S1"))
        return record;
    // Address (characters 5 to 8) and data, up to the checksum.
    const qsizetype fine = riga.size() - 2;
    record.reserve(qMax<qsizetype>(0, (fine - 4) / 2));
    // For a 138-character line `fine` is 136, so `i` runs from 4 to 134 and gives 66 bytes.
    for (qsizetype i = 4; i + 1 < fine; i += 2)
        record.append(char(qMax(0, s19::Coppia(riga, i))));
    return record;
}
