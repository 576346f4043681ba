/*
 * Maps calibration codes to display texts by plain comparison, with dashes as the answer for
 * whatever is not listed, an empty code included. The functions keep no state.
 */
#include "TestiCodici.h"

#include <Applicazione.h>

namespace {

// The TPS texts fall back to eight dashes, the other texts to four.
const QString OttoTrattini = QStringLiteral("--------");
const QString QuattroTrattini = QStringLiteral("----");

}  // namespace

QString TestoDirezioneTPS(const Applicazione& app, const QString& codice)
{
    // Trimming lets a code padded to a fixed width match, such as a "1" behind seven blanks.
    const QString c = codice.trimmed();
    if (c == u"0")
        return app.Testo(368);
    if (c == u"1")
        return app.Testo(369);
    return OttoTrattini;
}

QString TestoTipoTPS(const Applicazione& app, const QString& codice)
{
    const QString c = codice.trimmed();
    if (c == u"0")
        return app.Testo(366);
    if (c == u"1")
        return app.Testo(367);
    return OttoTrattini;
}

QString TestoAmplificazione(const QString& codice)
{
    // Compared without trimming: " 1" would give dashes, not 0-1V.
    if (codice == u"1")
        return QStringLiteral("0-1V");
    if (codice == u"2")
        return QStringLiteral("0.7-1.6V");
    if (codice == u"4")
        return QStringLiteral("0-5V");
    return QuattroTrattini;
}

QString TestoTipoSonda(const Applicazione& app, const QString& codice)
{
    if (codice == u"0")
        return app.Testo(467);
    if (codice == u"1")
        return app.Testo(468);
    if (codice == u"2")
        return app.Testo(469);
    return QuattroTrattini;
}

QString TestoConfRele(const QString& codice)
{
    if (codice == u"0")
        return QStringLiteral("NP");
    if (codice == u"1")
        return QStringLiteral("NC12");
    return QuattroTrattini;
}
