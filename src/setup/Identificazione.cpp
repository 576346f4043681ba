/*
 * Turns the identification area into requests and display text, and a new code into write frames.
 * CodaLetturaIdent fixes the order of the answers, which the window relies on as step numbers.
 * CodaScritturaIdent writes the parts to the same places that the read takes them from.
 */
#include "Identificazione.h"

#include <CodiceEE.h>
#include <Trame.h>

QByteArray CodaLetturaIdent(int tipo)
{
    QByteArray coda = trame::Lettura('L', 256, 12) + trame::Lettura('L', 268, 8) + trame::Lettura('L', 304, 4)
                      + trame::Lettura('L', 276, 7) + trame::Lettura('L', 303, 1);
    if (tipo != 0)
        coda += trame::Lettura('L', 46, 2) + trame::Lettura('L', 182, 3) + trame::Lettura('L', 250, 2)
                + trame::Lettura('L', 368, 1);
    if (tipo == 1)
        coda += trame::Lettura('L', 291, 10);
    return coda;
}

QString CaratteriIdent(const QByteArray& byte)
{
    QString s;
    s.reserve(byte.size());
    for (char c : byte) {
        const auto b = quint8(c);
        // Code 0x0A becomes U+240A and 0x7F becomes U+2421, so one byte stays one character and
        // later cuts by position remain right.
        if (b < 0x20)
            s += QChar(0x2400 + b);
        else if (b == 0x7F)
            s += QChar(0x2421);
        else
            s += QChar(b);
    }
    return s;
}

QString InformazioniIdent(const QByteArray& byte)
{
    const QString c = CaratteriIdent(byte);
    // "ABCDEFG" gives "AB.CD.EFG".
    return c.left(2) + u'.' + c.mid(2, 2) + u'.' + c.mid(4, 3);
}

QString SuffissoProdotto(const QByteArray& byte)
{
    const QString s = CaratteriIdent(byte);
    // An empty answer also gives no suffix, because it equals an array of zero FF bytes.
    if (byte == QByteArray(byte.size(), char(0xFF)) || s.trimmed().isEmpty())
        return QString();
    return u'-' + s;
}

QString EtichettaTipo(int tipo, bool gemella)
{
    // Sibling kinds follow five places after the main ones: kind 1 gives index 1, or 6 for the
    // sibling.
    return QStringLiteral("   (") + DescrTipoEE(5 * int(gemella) + tipo) + u')';
}

QByteArray CodaScritturaIdent(const QStringList& parti)
{
    // The parts add up to 1 + 1 + 3 + 2 + 1 = 8 characters, so the block fills 283 to 290.
    QByteArray coda = trame::Scrittura('I', 283, parti.join(QString()).toLatin1());
    // The first two parts share one two-byte field, as in the read at 46.
    coda += trame::Scrittura('I', 46, (parti.value(0) + parti.value(1)).toLatin1());
    coda += trame::Scrittura('I', 182, parti.value(2).toLatin1());
    coda += trame::Scrittura('I', 250, parti.value(3).toLatin1());
    coda += trame::Scrittura('I', 368, parti.value(4).toLatin1());
    return coda;
}
