#pragma once
// Keys pressed on a list as the installer presses them, from a short
// script: "Down Down Up", "End", "Space", or letters typed ("fi").
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <map>

inline void PremoTasti(QWidget* elenco, const QString& tasti)
{
    static const std::map<QString, Qt::Key> nomi{
        {"Down", Qt::Key_Down},     {"Up", Qt::Key_Up},   {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},       {"PgDown", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp},
        {"Space", Qt::Key_Space},
    };
    for (const QString& t : tasti.split(u' ', Qt::SkipEmptyParts)) {
        const auto tasto = nomi.find(t);
        if (tasto != nomi.end())
            QTest::keyClick(elenco, tasto->second);
        else
            QTest::keyClicks(elenco, t);
    }
}

// Tab from the control that has the focus until `elenco` has it, as the
// installer reaches a list by keys (once round the window at most). Whether
// the list has the focus then.
inline bool TabFinoA(QWidget* elenco)
{
    for (int i = 0; i < 40 && !elenco->hasFocus(); ++i) {
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : elenco->window(), Qt::Key_Tab);
    }
    return elenco->hasFocus();
}
