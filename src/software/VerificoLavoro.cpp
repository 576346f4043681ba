/*
 * Accepts a work file as a whole and returns its decoded records, or nothing at the first broken
 * rule. LeggoLavoro bounds the read and passes the bytes on; VerificoLavoro cuts them into fixed
 * lines, tests each before decoding it and follows the addresses from record to record.
 */
#include "VerificoLavoro.h"

#include "RecordS19.h"

#include <QFile>

namespace {

using namespace s19;

bool RigaRecord(QByteArrayView riga)
{
    if (!riga.startsWith("S143"))
        return false;
    unsigned somma = 0;
    for (qsizetype i = 2; i < LunghezzaRiga; i += 2) {
        const int b = Coppia(riga, i);
        if (b < 0)
            return false;
        somma += unsigned(b);
    }
    // The checksum is in the sum: bytes adding up to a low byte of 0x30 carry 0xCF, which makes
    // 0xFF.
    return (somma & 0xFF) == 0xFF;
}

bool RigaFine(QByteArrayView riga)
{
    if (!riga.startsWith("S9"))
        return false;
    qsizetype fine = riga.size();
    while (fine > 0 && riga[fine - 1] == ' ')
        --fine;
    for (qsizetype i = 2; i < fine; ++i)
        if (Cifra(riga[i]) < 0)
            return false;
    return true;
}

}  // namespace

std::optional<QList<QByteArray>> VerificoLavoro(QByteArrayView lavoro)
{
    if (lavoro.isEmpty() || lavoro.size() % DimensioneRiga != 0)
        return std::nullopt;
    const qsizetype righe = lavoro.size() / DimensioneRiga;
    QList<QByteArray> record;
    // The size test leaves at least one line, so this is not negative.
    record.reserve(righe - 1);
    long prossimo = 0;  // the lowest address the next record may start at
    for (qsizetype n = 0; n < righe; ++n) {
        const QByteArrayView riga = lavoro.sliced(n * DimensioneRiga, LunghezzaRiga);
        if (lavoro.sliced(n * DimensioneRiga + LunghezzaRiga, 2) != "\r\n")
            return std::nullopt;
        if (n == righe - 1) {
            // An end line with no record before it is refused too.
            if (!RigaFine(riga) || record.isEmpty())
                return std::nullopt;
            break;
        }
        if (!RigaRecord(riga))
            return std::nullopt;
        QByteArray r = DecodificoRigaS19(riga);
        // The casts stop a signed char from spreading its sign: 0x80, 0x00 gives 32768.
        const long indirizzo = (long(std::uint8_t(r[0])) << 8) | std::uint8_t(r[1]);
        const long fine = indirizzo + ByteDati;
        if (r.size() != DimensioneRecord || fine > FineMemoria)
            return std::nullopt;
        // The record that ends at the top of memory may start inside the one
        // before it, whose bytes it then repeats.
        if (indirizzo < prossimo) {
            // After a record ending at 0xFFF0, one at 0xFFC0 overlaps by 48 bytes, which must
            // equal the last 48 of that record.
            const long sopra = prossimo - indirizzo;
            if (fine != FineMemoria || sopra >= ByteDati
                || QByteArrayView(r).sliced(2, sopra) != QByteArrayView(record.last()).last(sopra))
                return std::nullopt;
        }
        prossimo = fine;
        record.append(std::move(r));
    }
    return record;
}

std::optional<QList<QByteArray>> LeggoLavoro(const QString& fileLavoro)
{
    QFile file(fileLavoro);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A good work file is a little larger than its S-record input.
    const QByteArray testo = file.read(2 * LimiteIngresso + 1);
    // One byte beyond the limit is asked for, so an oversized file shows itself instead of being
    // cut.
    if (testo.size() > 2 * LimiteIngresso)
        return std::nullopt;
    return VerificoLavoro(testo);
}
