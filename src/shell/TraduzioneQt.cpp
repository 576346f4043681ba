#include "TraduzioneQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

bool CaricoTraduzioneQt(int lingua)
{
    static QPointer<QTranslator> caricata;
    if (caricata) {
        QCoreApplication::removeTranslator(caricata);
        delete caricata.data();
    }
    // Qt's own texts are English.
    if (lingua == 4)
        return true;
    static const char* const codici[] = {"it", "fr", "es"};
    if (lingua < 1 || lingua > 3)
        return false;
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
