/*
 * Builds request frames and finds frame bounds in a byte buffer. Lettura fills its frame in one
 * buffer, while the write requests are assembled as a body and wrapped by Incornicio. In the other
 * direction CercoTrama finds the bounds, TaglioTrama cuts there and shortens the buffer, and
 * Lettera and Dati take the piece apart. No state is kept here, so a partial frame waits in the
 * caller's buffer between calls.
 */
#include "Trame.h"

namespace trame {

QByteArray Incornicio(const QByteArray& corpo)
{
    QByteArray t;
    t.reserve(corpo.size() + 2);
    t.append(STX).append(corpo).append(ETX);
    return t;
}

namespace {

// Appends the three digits of 0 to 999; false for any other value.
bool AccodoTreCifre(QByteArray& t, int valore)
{
    if (valore < 0 || valore > 999)
        return false;
    t.append(char('0' + valore / 100)).append(char('0' + valore / 10 % 10)).append(char('0' + valore % 10));
    return true;
}

}  // namespace

QByteArray TreCifre(int valore)
{
    QByteArray t;
    if (AccodoTreCifre(t, valore))
        return t;
    // Above 999 the low three digits remain, so 1234 gives "234" and the field keeps its width.
    return QByteArray::number(valore).rightJustified(3, '0').right(3);
}

QByteArray Lettura(char lettera, int indirizzo, int numeroByte)
{
    // Built in place: the link sends one for each block it reads.
    QByteArray t;
    t.reserve(9);
    t.append(STX).append(lettera);
    // A refused field leaves t half built, so the frame is then made anew through TreCifre.
    if (!AccodoTreCifre(t, indirizzo) || !AccodoTreCifre(t, numeroByte))
        return Incornicio(QByteArray(1, lettera) + TreCifre(indirizzo) + TreCifre(numeroByte));
    return t.append(ETX);
}

QByteArray ScritturaHex(char lettera, int indirizzo, const QByteArray& hex)
{
    return Incornicio(QByteArray(1, lettera) + TreCifre(indirizzo) + TreCifre(int(hex.size() / 2)) + hex.toUpper());
}

QByteArray Scrittura(char lettera, int indirizzo, const QByteArray& dati)
{
    return ScritturaHex(lettera, indirizzo, dati.toHex());
}

bool CercoTrama(const QByteArray& buffer, qsizetype da, qsizetype* stx, qsizetype* inizio, qsizetype* fine)
{
    *stx = buffer.indexOf(STX, da);
    if (*stx < 0)
        return false;
    // With STX L 0 STX l A B ETX, *stx is 0, the ETX lies at 7, *inizio becomes 3 and *fine 8:
    // searching backwards from the ETX skips the interrupted frame.
    const qsizetype etx = buffer.indexOf(ETX, *stx);
    if (etx < 0)
        return false;
    *inizio = buffer.lastIndexOf(STX, etx);
    *fine = etx + 1;
    return true;
}

std::optional<QByteArray> TaglioTrama(QByteArray& buffer)
{
    qsizetype stx = -1, inizio = 0, fine = 0;
    const bool trovata = CercoTrama(buffer, 0, &stx, &inizio, &fine);
    if (!trovata) {
        // stx tells the failures apart: above 0 it marks stray bytes before a partial frame, while
        // -1 (no STX) leaves the buffer as it is.
        if (stx > 0)
            buffer.remove(0, stx);
        return std::nullopt;
    }
    QByteArray trama = buffer.mid(inizio, fine - inizio);
    buffer.remove(0, fine);
    return trama;
}

QByteArray PrimaTrama(const QByteArray& coda)
{
    const qsizetype fine = coda.indexOf(ETX);
    return fine < 0 ? QByteArray() : coda.left(fine + 1);
}

int ByteRichiesti(const QByteArray& richiesta)
{
    // STX, letter, 3 address digits, 3 count digits, ETX.
    if (richiesta.size() != 9 || richiesta[0] != STX || richiesta[8] != ETX)
        return -1;
    if (richiesta[1] != 'L' && richiesta[1] != 'R')
        return -1;
    int n = 0;
    for (int i = 2; i < 8; ++i) {
        if (richiesta[i] < '0' || richiesta[i] > '9')
            return -1;
        // Positions 2 to 4, the address, are checked but not summed; a count of 016 builds up as
        // 0, 1, 16.
        if (i >= 5)
            n = n * 10 + (richiesta[i] - '0');
    }
    return n;
}

char Lettera(const QByteArray& trama)
{
    return trama.size() >= 2 ? trama[1] : char(0);
}

QByteArray Dati(const QByteArray& trama)
{
    if (trama.size() < 3)
        return {};
    const int fine = trama.endsWith(ETX) ? int(trama.size()) - 1 : int(trama.size());
    return trama.mid(2, fine - 2);
}

int FineTrama(const QByteArray& testo)
{
    return int(testo.indexOf(ETX));
}

}  // namespace trame
