/*
 * Derives the ECU kind from an identifier code: EstraggoCodiceEE gathers the code from the image,
 * and ClassificoCodice turns it into a kind, rewriting the caller's string when it is well formed.
 * DescrTipoEE and ConvHexCar stand apart from that path, one labelling archived kinds, the other
 * turning hexadecimal text into a character.
 */
#include "CodiceEE.h"

#include "ImmagineEE.h"

#include <Numeri.h>

namespace {

constexpr int ByteCodice[] = {46, 47, 182, 183, 184, 250, 251, 368};
constexpr int LunghezzaCodice = 8;

bool lettera(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Blanks removed at both ends, and only blanks (a code 255 or 0 stays).
QString senzaSpazi(const QString& s)
{
    int inizio = 0;
    int fine = s.size();
    while (inizio < fine && s[inizio] == u' ')
        ++inizio;
    while (fine > inizio && s[fine - 1] == u' ')
        --fine;
    return s.mid(inizio, fine - inizio);
}

}  // namespace

QString EstraggoCodiceEE(const ImmagineEE& immagine)
{
    QString codice;
    for (int indirizzo : ByteCodice)
        codice.append(immagine.Carattere(indirizzo));
    return senzaSpazi(codice);
}

std::uint8_t ClassificoCodice(QString& codice, int segnalo)
{
    // Tested before the letters, because character 255 would fail them and could be reported as
    // malformed. An empty code matches too.
    if (codice == QString(codice.size(), QChar(0xFF)))
        return TipoAFTM;

    if (!codice.isEmpty() && codice == QString(codice.size(), u'S'))
        return TipoD_OEM;

    for (int i = 0; i < codice.size(); ++i) {
        // Positions count from 1. Length is not checked: "ABC" passes the loop.
        const int posizione = i + 1;
        const bool buono = (posizione == 6 || posizione == 7) ? cifra(codice[i]) : lettera(codice[i]);
        if (!buono)
            return segnalo != 0 ? CodiceMalformato : std::uint8_t(TipoAFTM);
    }

    // Padding makes the 8th character readable for a short code: "ABC" gets a blank there and ends
    // as AFTM, while "ABCDE12R" gives OEM.
    codice = platform::AllineoSinistra(codice, LunghezzaCodice);
    const QChar ultimo = codice[7];
    if (platform::IsNumeric(codice.mid(5, 2)) && (ultimo == u'R' || ultimo == u'H'))
        return TipoOEM;
    return TipoAFTM;
}

QString DescrTipoEE(const QVariant& tipo)
{
    // A null or invalid value skips the parsing and keeps this 0, which reaches the last label.
    double numero = 0;
    if (!tipo.isNull() && tipo.isValid()) {
        bool ok = false;
        if (tipo.typeId() == QMetaType::QString || tipo.typeId() == QMetaType::QByteArray) {
            const QString testo = tipo.toString();
            if (!platform::IsNumeric(testo))
                return QStringLiteral("AFTM");
            numero = platform::Val(testo);
        } else {
            numero = tipo.toDouble(&ok);
            if (!ok)
                return QStringLiteral("AFTM");
        }
    }
    if (numero == 1)
        return QStringLiteral("D_OEM");
    if (numero == 6)
        return QStringLiteral("Q_D_OEM");
    if (numero == 2)
        return QStringLiteral("OEM");
    if (numero == 7)
        return QStringLiteral("Q_OEM");
    if (numero == 5)
        return QStringLiteral("Q_AFTM");
    return QStringLiteral("AFTM");
}

QString ConvHexCar(const QString& esa)
{
    int cifre = 0;
    std::uint32_t valore = 0;
    for (QChar c : esa) {
        const int d = platform::ValoreCifraHex(c);
        if (d < 0)
            break;
        // Leading zeros count as digits, so "000000041", nine digits long, gives a blank.
        if (++cifre > 8)
            return QStringLiteral(" ");  // beyond 32 bits: not a number the routine can read
        valore = valore * 16 + std::uint32_t(d);
    }
    // The digit count, not the value, picks the width: "FFFF" becomes -1 and "0FFFF" 65535, both
    // outside the range below, while "0041" gives "A".
    const std::int32_t numero = cifre <= 4 ? std::int32_t(std::int16_t(std::uint16_t(valore)))
                                           : std::int32_t(valore);
    if (numero < 0 || numero > 255)
        return QStringLiteral(" ");
    return QString(QChar(numero));
}
