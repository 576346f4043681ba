/*
 * Puts the current language's strings on the main window's title, menus and toolbar, and hides
 * what the edition does not offer. Captions are handed out by a running string number, so the
 * order of the lists is part of the string table's layout. Tooltips come last because they are
 * composed from the captions already set.
 */
#include "TraduzioneMenu.h"

#include "Applicazione.h"
#include "MenuPrincipale.h"
#include "Routine.h"

#include <QAction>
#include <QWidget>

namespace {

void Didascalia(QAction* voce, const QString& testo)
{
    // Every language has "-" at the same numbers: those items are separator
    // lines, drawn without text.
    const bool separatore = testo == u"-";
    voce->setSeparator(separatore);
    voce->setText(separatore ? QString() : testo);
}

// Outer blanks go, so "File " and " Open" join as "File - Open" in a tooltip.
QString Pulita(const QAction* voce)
{
    return voce->text().trimmed();
}

}  // namespace

void TraduzioneMenu(const Applicazione& app, QWidget& finestra, MenuPrincipale& m)
{
    // The VQ edition has no tuning or settings menus.
    const bool menuAmmessi = !app.VersioneVQ();

    QString titolo = app.Testo(101);
    // RZT wins when both edition flags are set.
    if (app.VersioneRZT)
        titolo += QStringLiteral(" (RZT)");
    else if (app.VersioneOEM)
        titolo += QStringLiteral(" (OEM)");
    finestra.setWindowTitle(titolo);

    // One number per item, in a fixed walk of the arrays; the four backup
    // submenus share their two numbers.
    int numero = 103;
    // The counter is shared by every call below: if MainMenu held 9 items they would take 103 to
    // 111 and MenuDati would start at 112. An item added, removed or moved shifts the captions of
    // all that follow.
    auto didascalie = [&](QList<QAction*>& lista) {
        for (QAction* voce : lista)
            Didascalia(voce, app.Testo(numero++));
    };
    didascalie(m.MainMenu);
    didascalie(m.MenuDati);
    didascalie(m.MenuEEPROM);
    didascalie(m.Menuprog);
    didascalie(m.MenuPunto);
    // Hidden items have still used up their numbers, so the numbering is the same in every
    // edition.
    m.MenuPunto[7]->setVisible(app.VersioneRZT);
    m.MenuPunto[8]->setVisible(app.VersioneRZT);
    didascalie(m.MenuOff);
    didascalie(m.MenuUtil);
    for (int i = 0; i < 2; ++i) {
        // The number is taken once per row, outside the inner loop, so the same row of all four
        // submenus gets one text and the counter advances by two in total.
        const QString testo = app.Testo(numero++);
        for (auto* lista : {&m.MenuSEE, &m.MenuREE, &m.MenuSD, &m.MenuRD})
            Didascalia((*lista)[i], testo);
    }
    didascalie(m.MenuConf);
    didascalie(m.MenuImp);
    if (!app.VersioneRZT && !app.VersioneOEM)
        for (int i : {6, 7, 8})
            m.MenuImp[i]->setVisible(false);
    didascalie(m.MenuFlash);

    // Each of these two menus has a toolbar button that must follow it, or the button would remain
    // as a second way in.
    for (QAction* a : {m.MainMenu[3], m.MainMenu[4], m.Pulsante(QStringLiteral("Messa_Punto")),
                       m.Pulsante(QStringLiteral("Impostazioni"))}) {
        a->setEnabled(menuAmmessi);
        a->setVisible(menuAmmessi);
    }

    auto suggerimento = [&](const char* key, const QString& testo) {
        m.Pulsante(QString::fromLatin1(key))->setToolTip(TolgoEcommerciale(testo));
    };
    auto dueLivelli = [](const QAction* menu, const QAction* voce) {
        return Pulita(menu) + QStringLiteral(" - ") + Pulita(voce);
    };
    // The fixed indexes refer to the same lists captioned above, so reordering a menu also changes
    // which text a button shows.
    suggerimento("Apri_File", dueLivelli(m.MainMenu[0], m.MenuDati[0]));
    suggerimento("Chiudi_File", dueLivelli(m.MainMenu[0], m.MenuDati[1]));
    suggerimento("Esci", Pulita(m.MenuDati[4]));
    suggerimento("EEprom_File", dueLivelli(m.MainMenu[1], m.MenuEEPROM[0]));
    suggerimento("EEprom_Prog", dueLivelli(m.MainMenu[1], m.MenuEEPROM[1]));
    suggerimento("EEprom_Setup", dueLivelli(m.MainMenu[1], m.MenuEEPROM[3]));
    suggerimento("Messa_Punto", Pulita(m.MainMenu[3]));
    suggerimento("Impostazioni", Pulita(m.MainMenu[4]));
    suggerimento("Off_Line", Pulita(m.MainMenu[5]));
    suggerimento("Anomalie", Pulita(m.MainMenu[6]));
    suggerimento("Utilita", Pulita(m.MainMenu[7]));
    suggerimento("Configurazione", Pulita(m.MainMenu[8]));
    // The Software button has no tooltip.
}
