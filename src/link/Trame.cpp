#include "Trame.h"

namespace trame {

QByteArray Incornicio(const QByteArray& corpo)
{
    QByteArray t;
    t.reserve(corpo.size() + 2);
    t.append(STX).append(corpo).append(ETX);
    return t;
}

QByteArray TreCifre(int valore)
{
    return QByteArray::number(valore).rightJustified(3, '0').right(3);
}

QByteArray Lettura(char lettera, int indirizzo, int numeroByte)
{
    return Incornicio(QByteArray(1, lettera) + TreCifre(indirizzo) + TreCifre(numeroByte));
}

QByteArray ScritturaHex(char lettera, int indirizzo, const QByteArray& hex)
{
    return Incornicio(QByteArray(1, lettera) + TreCifre(indirizzo) + TreCifre(int(hex.size() / 2)) + hex.toUpper());
}

QByteArray Scrittura(char lettera, int indirizzo, const QByteArray& dati)
{
    return ScritturaHex(lettera, indirizzo, dati.toHex());
}

std::optional<QByteArray> TaglioTrama(QByteArray& buffer)
{
    const int inizio = int(buffer.indexOf(STX));
    if (inizio < 0)
        return std::nullopt;
    buffer.remove(0, inizio);
    const int fine = int(buffer.indexOf(ETX));
    if (fine < 0)
        return std::nullopt;
    QByteArray trama = buffer.left(fine + 1);
    buffer.remove(0, fine + 1);
    const int ultimo = int(trama.lastIndexOf(STX));
    if (ultimo > 0)
        trama.remove(0, ultimo);
    return trama;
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
