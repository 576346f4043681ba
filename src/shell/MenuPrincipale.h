#pragma once
// The main window's menu bar (ten top menus and their item arrays) and its
// toolbar MenuPrincipale. Items are built without captions: TraduzioneMenu
// gives them their texts; an item whose caption is "-" is a separator.
#include <QList>
#include <QString>

class QAction;
class QLabel;
class QMainWindow;
class QToolBar;

class MenuPrincipale {
public:
    explicit MenuPrincipale(QMainWindow& finestra);

    // The menu arrays, indexed from 0 as the items stand in their menus.
    QList<QAction*> MainMenu;    // 10 top menus; (6) and (9) have no items
    QList<QAction*> MenuDati;    // 5
    QList<QAction*> MenuEEPROM;  // 4; (1) opens Menuprog
    QList<QAction*> Menuprog;    // 2
    QList<QAction*> MenuFlash;   // 4
    QList<QAction*> MenuPunto;   // 10
    QList<QAction*> MenuImp;     // 13
    QList<QAction*> MenuOff;     // 4
    QList<QAction*> MenuUtil;    // 10; (0) to (3) open the backup submenus
    QList<QAction*> MenuSEE, MenuREE, MenuSD, MenuRD;  // 2 each
    QList<QAction*> MenuConf;    // 3

    // One toolbar entry; separators have an empty key.
    struct Voce {
        QString Key;
        QAction* Pulsante;
    };
    QToolBar* Barra;
    QList<Voce> Voci;  // 25 entries: Voci[0] is entry 1
    QLabel* Logo;

    // The toolbar button of that key (compared without regard to case), or nullptr.
    QAction* Pulsante(const QString& key) const;
    // Whether a click could reach the item now: it and every menu above it
    // are enabled and visible. Shortcuts of other items do nothing.
    static bool Cliccabile(const QAction* voce);
};
