/*
 * Builds the menu bar and the toolbar once and keeps their actions in lists, where a menu item is
 * reached by its position. The order of the calls in the constructor fixes those positions; moving
 * one shifts the indexes after it, including those used for shortcuts and disabled items. Toolbar
 * buttons are found by key through Pulsante, and Cliccabile climbs from an item through the menus
 * above it. Qt parents own the menus and actions; the lists only point to them.
 */
#include "MenuPrincipale.h"

#include "IconeBarra.h"
#include "LogoBarra.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {

QList<QAction*> voci(QMenu* menu, int quante)
{
    QList<QAction*> r;
    for (int i = 0; i < quante; ++i)
        r << menu->addAction(QString());
    return r;
}

// A submenu added to `padre`; its item is appended to `lista`.
QMenu* sottomenu(QMenu* padre, QList<QAction*>& lista)
{
    // addMenu does not take ownership of a menu, so the parent given here is what deletes it.
    auto* m = new QMenu(padre);
    lista << padre->addMenu(m);
    return m;
}

}  // namespace

MenuPrincipale::MenuPrincipale(QMainWindow& finestra)
{
    QMenuBar* barraMenu = finestra.menuBar();
    auto top = [&] {
        auto* m = new QMenu(barraMenu);
        MainMenu << barraMenu->addMenu(m);
        return m;
    };

    QMenu* m = top();  // MainMenu(0)
    MenuDati = voci(m, 5);

    m = top();  // MainMenu(1)
    MenuEEPROM << m->addAction(QString());
    QMenu* prog = sottomenu(m, MenuEEPROM);
    Menuprog = voci(prog, 2);
    MenuEEPROM << m->addAction(QString()) << m->addAction(QString());

    m = top();  // MainMenu(2)
    MenuFlash = voci(m, 4);
    m = top();  // MainMenu(3)
    MenuPunto = voci(m, 10);
    m = top();  // MainMenu(4)
    MenuImp = voci(m, 13);
    m = top();  // MainMenu(5)
    MenuOff = voci(m, 4);
    MainMenu << barraMenu->addAction(QString());  // MainMenu(6)

    m = top();  // MainMenu(7)
    MenuSEE = voci(sottomenu(m, MenuUtil), 2);
    MenuREE = voci(sottomenu(m, MenuUtil), 2);
    MenuSD = voci(sottomenu(m, MenuUtil), 2);
    MenuRD = voci(sottomenu(m, MenuUtil), 2);
    // Appended after the four submenu items, these take places 4 to 9, so MenuUtil[7] and
    // MenuUtil[9] below are plain items.
    MenuUtil << voci(m, 6);

    m = top();  // MainMenu(8)
    MenuConf = voci(m, 3);
    MainMenu << barraMenu->addAction(QString());  // MainMenu(9)

    // Shortcuts.
    MenuEEPROM[0]->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    Menuprog[0]->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    Menuprog[1]->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
    // The place of each key is an index in MenuPunto: Key_unknown leaves item 6 without a
    // shortcut, and F7 goes to item 7.
    const Qt::Key tasti[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5,
                             Qt::Key_F6, Qt::Key_unknown, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
    for (int i = 0; i < 10; ++i)
        if (tasti[i] != Qt::Key_unknown)
            MenuPunto[i]->setShortcut(QKeySequence(tasti[i]));
    MenuImp[12]->setShortcut(QKeySequence(Qt::Key_F12));

    // State before any ECU is known.
    MenuDati[1]->setEnabled(false);
    MenuUtil[7]->setEnabled(false);
    MenuUtil[9]->setEnabled(false);

    // Toolbar: 25 entries, separators without a key.
    Barra = new QToolBar(&finestra);
    Barra->setObjectName(QStringLiteral("MenuPrincipale"));
    Barra->setMovable(false);
    Barra->setFloatable(false);
    Barra->setIconSize(QSize(32, 32));
    Barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // With its show/hide entry invisible, the toolbar cannot be switched off from the main
    // window's context menu.
    Barra->toggleViewAction()->setVisible(false);
    finestra.addToolBar(Qt::TopToolBarArea, Barra);
    const char* chiavi[25] = {nullptr,        "Apri_File",    "Chiudi_File", nullptr,   "EEprom_File",
                              "EEprom_Prog",  "EEprom_Setup", nullptr,       "Software", nullptr,
                              "Messa_Punto",  "Impostazioni", nullptr,       nullptr,    "Off_Line",
                              nullptr,        "Anomalie",     nullptr,       "Utilita",  nullptr,
                              "Configurazione", nullptr,      nullptr,       nullptr,    "Esci"};
    for (const char* key : chiavi) {
        if (!key) {
            // Separators are stored too, so places in the list match places on the toolbar:
            // Voci[4] is EEprom_File.
            Voci << Voce{QString(), Barra->addSeparator()};
            continue;
        }
        // No text: a button without a tooltip must not show one made from its text.
        QAction* a = Barra->addAction(IconaBarra(key), QString());
        a->setObjectName(QString::fromLatin1(key));
        Voci << Voce{QString::fromLatin1(key), a};
    }
    // Pulsante searches Voci, so this must follow the loop; earlier it would return nullptr.
    Pulsante(QStringLiteral("Chiudi_File"))->setEnabled(false);

    Logo = CreoLogo(Barra);
}

QAction* MenuPrincipale::Pulsante(const QString& key) const
{
    // The empty-key test keeps a blank argument from matching the separator at Voci[0]. Only the
    // argument is trimmed, so " esci " finds Esci.
    for (const Voce& v : Voci)
        if (!v.Key.isEmpty() && v.Key.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return v.Pulsante;
    return nullptr;
}

bool MenuPrincipale::Cliccabile(const QAction* voce)
{
    if (!voce || !voce->isEnabled() || !voce->isVisible())
        return false;
    // A menu bar is no QMenu, which ends the climb. From Menuprog[0] it goes to MenuEEPROM[1],
    // then to MainMenu[1]; one disabled or hidden step makes the answer false.
    for (QObject* o : voce->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            return Cliccabile(menu->menuAction());
    return true;  // a top menu of the menu bar, or a toolbar button
}
