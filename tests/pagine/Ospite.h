#pragma once
// A shown, active window to hold the editors under test, so that focus
// moves and focus events happen as in a real page.
#include <QApplication>
#include <QTest>
#include <QWidget>

struct Ospite {
    QWidget finestra;
    Ospite()
    {
        finestra.resize(900, 600);
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        finestra.activateWindow();
    }
    bool pronta() { return QTest::qWaitForWindowActive(&finestra); }
};

// Types a text key by key (a character each, as the keyboard would send it).
inline void Digito(QWidget* w, const QString& testo)
{
    for (QChar c : testo) {
        if (c == u' ')
            QTest::keyClick(w, Qt::Key_Space);
        else
            QTest::keyClicks(w, QString(c));
    }
}
