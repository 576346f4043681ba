/*
 * Turns numbers into the texts of the fields and back, and writes a record's limits as a range,
 * leaving the number formats to the platform helpers and Qt.
 */
#include "Valori.h"

#include <Numeri.h>
#include <TabelleParametri.h>

QString FormaStandard(double valore)
{
    // 12 gets six blanks in front; a nine-digit number is returned whole.
    const QString testo = platform::FormatoZero(valore);
    return testo.size() >= LunghezzaCampo ? testo : QString(LunghezzaCampo - testo.size(), u' ') + testo;
}

double ValoreTesto(const QString& testo)
{
    return platform::Val(testo);
}

QString TestoLimiti(const DescrIndirizzo& record, FormaLimiti forma)
{
    switch (forma) {
    case FormaLimiti::Formattati:
        return platform::FormatoZero(record.LimiteInf) + QStringLiteral(" - ") + platform::FormatoZero(record.LimiteSup);
    case FormaLimiti::Semplici:
        return QString::number(record.LimiteInf) + QStringLiteral(" - ") + QString::number(record.LimiteSup);
    case FormaLimiti::Compatti:
        break;
    }
    // Limits 0 and 255 give "0-255" here.
    return QString::number(record.LimiteInf) + u'-' + QString::number(record.LimiteSup);
}
