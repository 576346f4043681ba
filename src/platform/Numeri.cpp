/*
 * Turns text into numbers and numbers into text: decimal and prefixed texts, two ways of rounding,
 * fixed-width fields and hexadecimal bytes. Val takes the longest numeric start of a text and
 * gives 0 when there is none, while IsNumeric wants a number up to the text's end. The hexadecimal
 * readers share one digit function, whose -1 marks a character that is no digit.
 */
#include "Numeri.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
int ValoreCifraHex(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    return -1;
}

namespace {

bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

double Val(const QString& testo)
{
    // Blanks are dropped inside the text too, so "1 2 3" reads as 123.
    QString t;
    for (QChar c : testo)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            t.append(c);

    if (t.size() >= 2 && t[0] == u'&' && (t[1] == u'H' || t[1] == u'h' || t[1] == u'O' || t[1] == u'o')) {
        const int base = (t[1] == u'H' || t[1] == u'h') ? 16 : 8;
        std::int64_t v = 0;
        for (int i = 2; i < t.size(); ++i) {
            int d = ValoreCifraHex(t[i]);
            // A digit too large for the base ends the number: "&O18" gives 1.
            if (d < 0 || d >= base)
                break;
            v = v * base + d;
            // Stopping above 4294967295 keeps v from overflowing, however many digits follow.
            if (v > std::numeric_limits<std::int32_t>::max() * 2LL + 1)
                break;
        }
        return double(v);
    }

    QByteArray numero;
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        numero.append(char(t[i++].unicode()));
    bool cifre = false;
    bool punto = false;
    for (; i < t.size(); ++i) {
        if (cifra(t[i])) {
            numero.append(char(t[i].unicode()));
            cifre = true;
        } else if (t[i] == u'.' && !punto) {
            numero.append('.');
            punto = true;
        } else {
            break;
        }
    }
    // Digits on either side of the point are enough: ".5" and "5." are numbers, "-" and "." give
    // 0.
    if (!cifre)
        return 0.0;
    // D marks an exponent as E does. A mark without digits is ignored: "1D3" gives 1000, "2E+"
    // gives 2.
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e' || t[i] == u'D' || t[i] == u'd')) {
        QByteArray esponente = "e";
        int j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            esponente.append(char(t[j++].unicode()));
        bool cifreEsponente = false;
        for (; j < t.size() && cifra(t[j]); ++j) {
            esponente.append(char(t[j].unicode()));
            cifreEsponente = true;
        }
        if (cifreEsponente)
            numero += esponente;
    }
    bool ok = false;
    double v = numero.toDouble(&ok);
    // A number beyond the range of a double fails the conversion and gives 0.
    return ok ? v : 0.0;
}

bool IsNumeric(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return false;
    if (t.size() > 2 && t[0] == u'&' && (t[1] == u'H' || t[1] == u'h')) {
        for (int i = 2; i < t.size(); ++i)
            if (ValoreCifraHex(t[i]) < 0)
                return false;
        // The prefix and at most eight digits, which fill 32 bits.
        return t.size() <= 10;
    }
    int i = 0;
    if (t[i] == u'+' || t[i] == u'-')
        ++i;
    bool cifre = false;
    bool punto = false;
    for (; i < t.size(); ++i) {
        if (cifra(t[i]))
            cifre = true;
        else if (t[i] == u'.' && !punto)
            punto = true;
        else
            break;
    }
    if (!cifre)
        return false;
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e' || t[i] == u'D' || t[i] == u'd')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        bool cifreEsponente = false;
        for (; i < t.size() && cifra(t[i]); ++i)
            cifreEsponente = true;
        // Stricter than Val, which reads "2E+" as 2.
        if (!cifreEsponente)
            return false;
    }
    if (i != t.size())
        return false;
    // A value beyond the range of a double is not a number.
    bool ok = false;
    QByteArray numero = t.toLatin1();
    numero.replace('d', 'e').replace('D', 'e');
    return std::isfinite(numero.toDouble(&ok)) && ok;
}

// 2.5 gives 2 and 3.5 gives 4. The rounded value must fit 64 bits, as the cast is undefined beyond
// them.
std::int64_t ArrotondoPari(double valore)
{
    // nearbyint rounds in the current mode, which is to nearest, ties to even.
    return std::int64_t(std::nearbyint(valore));
}

QString FormatoZero(double valore)
{
    // 2.5 gives "3" here, where ArrotondoPari gives 2.
    const double r = std::round(valore);  // halves away from zero
    if (r == 0.0)
        return QStringLiteral("0");
    return QString::number(std::int64_t(r));
}

// Both fill a field built once: the live values are aligned several times
// a frame.
QString AllineoDestra(const QString& testo, int larghezza)
{
    // A text too long for the field keeps its beginning, here as in AllineoSinistra: "12345" in 3
    // gives "123".
    if (testo.size() >= larghezza)
        return testo.left(larghezza);
    QString campo(larghezza, u' ');
    std::copy(testo.cbegin(), testo.cend(), campo.begin() + (larghezza - testo.size()));
    return campo;
}

QString AllineoSinistra(const QString& testo, int larghezza)
{
    if (testo.size() >= larghezza)
        return testo.left(larghezza);
    QString campo(larghezza, u' ');
    std::copy(testo.cbegin(), testo.cend(), campo.begin());
    return campo;
}

// Takes pairs of digits from the left, the first being the highest byte: "0102" gives 258. A last
// digit without a partner is a byte of its own, so "123" is read as 12 and 3, or 1203 in
// hexadecimal.
std::int32_t ValoreHex(const QString& testo)
{
    std::uint32_t risultato = 0;
    for (int i = 0; i < testo.size(); i += 2) {
        const QString coppia = testo.mid(i, 2);
        std::uint32_t valore = 0;
        bool valida = true;
        for (QChar c : coppia) {
            int d = ValoreCifraHex(c);
            if (d < 0) {
                valida = false;
                break;
            }
            valore = valore * 16 + std::uint32_t(d);
        }
        // An invalid pair counts as 0 but still takes its place. Unsigned arithmetic wraps, so
        // only the last four bytes remain, and "FFFFFFFF" comes out as -1.
        risultato = risultato * 256u + (valida ? valore : 0u);
    }
    return std::int32_t(risultato);
}

QString HexByte(int valore)
{
    // The mask keeps the low byte: 300 gives "2C" and -1 gives "FF".
    return QString::number(valore & 0xFF, 16).toUpper().rightJustified(2, u'0');
}

QString HexDaByte(const QByteArray& byte)
{
    return QString::fromLatin1(byte.toHex().toUpper());
}

bool SoloHex(const QString& testo)
{
    if (testo.isEmpty())
        return false;
    for (QChar c : testo)
        if (ValoreCifraHex(c) < 0)
            return false;
    return true;
}

QByteArray ByteDaHex(const QString& testo)
{
    // Checked first because fromHex skips characters that are no digits instead of failing. An
    // empty result stands for both an empty and a refused text.
    if (testo.size() % 2 != 0 || !SoloHex(testo))
        return {};
    return QByteArray::fromHex(testo.toLatin1());
}

}  // namespace platform
