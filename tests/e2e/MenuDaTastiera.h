#pragma once
// What the whole-program tests do by the installer's keys: a menu item
// chosen by Alt and its letters, and the windows a failed check leaves open
// closed, so that a row ends instead of waiting on them.
#include "BancoComposto.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>

// Chooses a menu item by the keys: Alt and the top menu's letter, then the
// letter of each item down to it. The window the item opens runs in here.
inline void ScelgoDaMenu(QMainWindow* principale, QAction* voce)
{
    QList<QAction*> percorso{voce};
    for (;;) {
        const QList<QObject*> dove = percorso.first()->associatedObjects();
        if (std::any_of(dove.cbegin(), dove.cend(), [](QObject* o) { return qobject_cast<QMenuBar*>(o); }))
            break;  // a top menu
        QMenu* menu = nullptr;
        for (QObject* o : dove)
            if (auto* m = qobject_cast<QMenu*>(o))
                menu = m;
        if (!menu)
            break;
        percorso.prepend(menu->menuAction());
    }
    principale->activateWindow();
    QApplication::setActiveWindow(principale);
    QTest::keyClick(principale, Mnemonico(percorso.takeFirst()), Qt::AltModifier);
    for (QAction* a : percorso) {
        QWidget* tendina = QApplication::activePopupWidget();
        QVERIFY2(tendina, qPrintable(a->text()));
        QTest::keyClick(tendina, Mnemonico(a));
    }
}

// A failed check inside a window leaves it open: it closes as the handler
// returns, so that the row ends instead of waiting on it.
inline auto ChiusuraSeFallita(QWidget* finestra)
{
    return qScopeGuard([finestra = QPointer<QWidget>(finestra)] {
        if (!QTest::currentTestFailed())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->done(QDialog::Rejected);
    });
}
