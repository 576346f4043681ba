/*
 * Builds frames and cuts requests out of a receive buffer that the caller keeps between reads, so
 * a request may arrive in pieces.
 */
#include "Cornici.h"

namespace ecusim {

QByteArray Incornicio(const QByteArray& corpo)
{
    QByteArray t;
    t.reserve(corpo.size() + 2);
    t.append(STX).append(corpo).append(ETX);
    return t;
}

std::optional<QByteArray> TaglioRichiesta(QByteArray& ingresso)
{
    const qsizetype fine = ingresso.indexOf(ETX);
    if (fine < 0)
        return std::nullopt;
    const qsizetype inizio = ingresso.lastIndexOf(STX, fine);
    QByteArray trama = ingresso.mid(inizio, fine + 1 - inizio);
    ingresso.remove(0, fine + 1);
    return trama;
}

char LetteraRichiesta(const QByteArray& trama)
{
    return trama.size() >= 2 ? trama[1] : char(0);
}

QByteArray CampiRichiesta(const QByteArray& trama)
{
    if (trama.size() < 3)
        return {};
    return trama.mid(2, trama.size() - (trama.endsWith(ETX) ? 3 : 2));
}

}  // namespace ecusim
