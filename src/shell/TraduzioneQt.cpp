#include "TraduzioneQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

bool CaricoTraduzioneQt(int lingua)
{
    static QPointer<QTranslator> caricata;
    if (caricata) {
        QCoreApplication::removeTranslator(caricata);
        delete caricata.data();
    }
    if (lingua < 1 || lingua > 4)
        return false;
    // What Qt writes by the locale (the kinds of file and the dates of the
    // file dialog) follows the program's language too, not the system's.
    static const QLocale::Language lingue[] = {QLocale::Italian, QLocale::French, QLocale::Spanish,
                                               QLocale::English};
    QLocale::setDefault(QLocale(lingue[lingua - 1]));
    // Qt's own texts are English.
    if (lingua == 4)
        return true;
    static const char* const codici[] = {"it", "fr", "es"};
    // The base module alone holds the dialogs and buttons the program shows;
    // the catalogue that names every module would open a file for each.
    auto* traduzione = new QTranslator(QCoreApplication::instance());
    if (!traduzione->load(QStringLiteral("qtbase_") + QLatin1String(codici[lingua - 1]),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduzione;
        return false;
    }
    QCoreApplication::installTranslator(traduzione);
    caricata = traduzione;
    return true;
}
