#include "DisabilitoPrincipale.h"

#include "FinestreAperte.h"

#include <QList>
#include <QPointer>
#include <QWidget>

void DisabilitoPrincipale(const FinestreAperte& aperte, QWidget* principale)
{
    if (!principale)
        return;
    // A window that is disabled already is passed over as its parent is
    // disabled, and so are its own controls and windows: marked so for that
    // moment, an enabled window that stays keeps its state and its focus
    // without a single event. A window disabled of its own (a restore at
    // work) is passed over anyway, and stays as it is.
    QList<QPointer<QWidget>> marcate;
    for (QObject* o : aperte.Restano()) {
        auto* finestra = qobject_cast<QWidget*>(o);
        if (finestra && finestra->isWindow() && finestra != principale && !finestra->testAttribute(Qt::WA_Disabled)) {
            finestra->setAttribute(Qt::WA_Disabled, true);
            marcate.append(finestra);
        }
    }
    principale->setEnabled(false);
    for (const QPointer<QWidget>& finestra : marcate)
        if (finestra)
            finestra->setAttribute(Qt::WA_Disabled, false);
}
