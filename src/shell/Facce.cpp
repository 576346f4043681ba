#include "Facce.h"

#include "Applicazione.h"
#include "CaricoBitmap.h"

#include <QAbstractButton>

void MettoFacce(const Applicazione& app, QAbstractButton* pulsante, int dispari)
{
    const int numero = dispari + 1000 * (app.LinguaCorrente - 1);
    CaricoFacce(pulsante, numero, numero + 1);
    pulsante->setText(QString());
}
