/*
 * Registers the embedded regular and bold font files and makes their family the application's
 * default font.
 */
#include "Caratteri.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

QString FamigliaProgramma()
{
    // The static runs the loading once; a failed load is remembered too, as an empty name.
    static const QString famiglia = [] {
        QString nome;
        for (const char* file : {":/caratteri/LiberationSans-Regular.ttf", ":/caratteri/LiberationSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            const QStringList famiglie = QFontDatabase::applicationFontFamilies(id);
            // The first family found gives the name; the second file is still registered.
            if (nome.isEmpty() && !famiglie.isEmpty())
                nome = famiglie.first();
        }
        return nome;
    }();
    return famiglia;
}

void UsoCarattereProgramma()
{
    const QString famiglia = FamigliaProgramma();
    if (famiglia.isEmpty())
        return;
    QFont f = QApplication::font();
    f.setFamilies({famiglia});
    QApplication::setFont(f);
}
