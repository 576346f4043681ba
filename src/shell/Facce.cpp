/*
 * Derives a button's pair of face numbers from the current language and builds the buttons that
 * show them.
 */
#include "Facce.h"

#include "Applicazione.h"
#include "CaricoBitmap.h"

#include <QPushButton>

void MettoFacce(const Applicazione& app, QAbstractButton* pulsante, int dispari)
{
    // Each language has its own block of 1000: face 107 is 107 in language 1 and 1107 in language
    // 2, its disabled face 1108.
    const int numero = dispari + 1000 * (app.LinguaCorrente - 1);
    CaricoFacce(pulsante, numero, numero + 1);
    pulsante->setText(QString());
}

QPushButton* CreoTasto(const Applicazione& app, QWidget* finestra, const QString& nome, const QString& tasto,
                       int dispari)
{
    auto* t = new QPushButton(finestra);
    t->setObjectName(nome);
    t->setToolTip(tasto);
    MettoFacce(app, t, dispari);
    t->setAutoDefault(false);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    return t;
}
