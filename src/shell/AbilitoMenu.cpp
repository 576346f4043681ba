/*
 * Puts the main window's commands into one of two states. When forced or with a valid image,
 * everything follows one flag, and the recording rule then decides the two recording commands.
 * Otherwise a fixed short list of entries stays on, whatever flag was passed.
 */
#include "AbilitoMenu.h"

#include "MenuPrincipale.h"

#include <QAction>
#include <QWidget>

void RegolaRegistrazione(MenuPrincipale& m, bool registrazioneAttiva, bool v)
{
    // At most one pair is enabled: with v true and a recording running, apri is false and chiudi
    // true; with v false both are off.
    const bool apri = registrazioneAttiva ? false : v;
    const bool chiudi = registrazioneAttiva ? v : false;
    m.Pulsante(QStringLiteral("Apri_File"))->setEnabled(apri);
    m.MenuDati[0]->setEnabled(apri);
    m.Pulsante(QStringLiteral("Chiudi_File"))->setEnabled(chiudi);
    m.MenuDati[1]->setEnabled(chiudi);
}

void AbilitoMenu(MenuPrincipale& m, QWidget* grafici, bool registrazioneAttiva, bool abilita,
                 bool forza, bool EEPROMValida)
{
    // Every entry but the last separator and Esci.
    const int ultima = int(m.Voci.size()) - 2;

    if (forza || EEPROMValida) {
        if (grafici)
            grafici->setEnabled(abilita);
        for (QAction* voce : m.MainMenu)
            if (!voce->isSeparator())
                voce->setEnabled(abilita);
        // True even when abilita is false, so entries switched off by the branch for an invalid
        // image come back.
        for (QAction* voce : m.MenuEEPROM)
            voce->setEnabled(true);
        for (int i = 0; i < ultima; ++i) {
            const QString key = m.Voci[i].Key.trimmed().toUpper();
            // Skipped here because RegolaRegistrazione sets these two from the recording state.
            if (key == u"APRI_FILE" || key == u"CHIUDI_FILE")
                continue;
            m.Voci[i].Pulsante->setEnabled(abilita);
        }
        RegolaRegistrazione(m, registrazioneAttiva, abilita);
        return;
    }

    // The image is not valid: only what can mend it stays usable.
    if (grafici)
        grafici->setEnabled(true);
    for (int i = 0; i < m.MainMenu.size(); ++i)
        m.MainMenu[i]->setEnabled(i == 1 || i == 2);
    for (int i = 0; i < m.MenuEEPROM.size(); ++i)
        m.MenuEEPROM[i]->setEnabled(i == 1 || i == 3);
    for (int i = 0; i < ultima; ++i) {
        const QString key = m.Voci[i].Key.trimmed().toUpper();
        m.Voci[i].Pulsante->setEnabled(key == u"EEPROM_PROG" || key == u"EEPROM_SETUP"
                                       || key == u"SOFTWARE");
    }
}
