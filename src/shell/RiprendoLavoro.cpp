/*
 * FinestraDiRipresa chooses the next window without touching it; RiprendoLavoro calls it, then
 * raises the choice if it is not the main window and activates it.
 */
#include "RiprendoLavoro.h"

#include "FinestreAperte.h"

#include <QApplication>
#include <QWidget>

QWidget* FinestraDiRipresa(const FinestreAperte& aperte, QWidget* principale, const QWidget* escluso)
{
    if (QWidget* modale = QApplication::activeModalWidget(); modale && modale != escluso)
        return modale;
    // The first entry that qualifies wins, so the order of Elenco decides. Hidden or disabled
    // windows are skipped because they could not take the keys.
    for (QObject* o : aperte.Elenco()) {
        auto* finestra = qobject_cast<QWidget*>(o);
        if (finestra && finestra != escluso && finestra->isWindow() && finestra != principale && finestra->isVisible()
            && finestra->isEnabled())
            return finestra;
    }
    return principale;
}

QWidget* RiprendoLavoro(const FinestreAperte& aperte, QWidget* principale)
{
    QWidget* finestra = FinestraDiRipresa(aperte, principale);
    if (!finestra)
        return nullptr;
    // A window over the main window may have come up behind the one that
    // just closed.
    if (finestra != principale)
        finestra->raise();
    finestra->activateWindow();
    return finestra;
}
