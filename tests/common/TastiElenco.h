#pragma once
// Keys pressed on a list as the installer presses them, from a short
// script: "Down Down Up", "End", "Space", or letters typed ("fi").
#include <QStringList>
#include <QTest>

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
