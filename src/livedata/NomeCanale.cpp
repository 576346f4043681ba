/*
 * Builds the caption from trimmed texts; a unit made only of blanks counts as none, so no empty
 * brackets appear.
 */
#include "NomeCanale.h"

#include <DatiVivi.h>

QString NomeCanale(const DescrCanale& canale, int unita)
{
    const QString nome = canale.Nome.trimmed();
    const QString misura = (unita == 0 ? canale.UnitaFisica : canale.UnitaUC).trimmed();
    if (misura.isEmpty())
        return nome;
    return nome + QStringLiteral(" (") + misura + u')';
}
