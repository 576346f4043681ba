/*
 * Finds a toolbar button's picture by searching a fixed table that pairs keys with standard
 * pictures, then asks the application's current style for the icon.
 */
#include "IconeBarra.h"

#include <QApplication>
#include <QStyle>

QIcon IconaBarra(const char* key)
{
    // Pictures of the toolbar buttons: the standard ones closest to each command.
    struct Figura {
        const char* key;
        QStyle::StandardPixmap figura;
    };
    static const Figura figure[] = {
        {"Apri_File", QStyle::SP_MediaPlay},
        {"Chiudi_File", QStyle::SP_MediaStop},
        {"EEprom_File", QStyle::SP_DialogSaveButton},
        {"EEprom_Prog", QStyle::SP_ArrowUp},
        {"EEprom_Setup", QStyle::SP_DialogResetButton},
        {"Software", QStyle::SP_DriveCDIcon},
        {"Messa_Punto", QStyle::SP_FileDialogContentsView},
        {"Impostazioni", QStyle::SP_FileDialogDetailedView},
        {"Off_Line", QStyle::SP_DialogOpenButton},
        {"Anomalie", QStyle::SP_MessageBoxWarning},
        {"Utilita", QStyle::SP_BrowserReload},
        {"Configurazione", QStyle::SP_DesktopIcon},
        {"Esci", QStyle::SP_DialogCloseButton},
    };
    // Keys must match exactly, case included. The icon is fetched anew on each call, so a later
    // call follows a change of style; the QApplication must exist by then.
    for (const auto& f : figure)
        if (qstrcmp(f.key, key) == 0)
            return QApplication::style()->standardIcon(f.figura);
    return {};
}
