/*
 * Builds the utility's main window in two steps: the constructor creates menus, toolbar and logo
 * with empty captions, then Carico fills in the texts and prepares the serial configuration. An
 * action's position in MainMenu, MenuDati or MenuConf decides both its text number and the index
 * its handler receives, so the three lists must keep their order. The configuration dialogs and
 * the about box run modally and are deleted by the handler that opened them. The Esci menu item,
 * the Esci button and a change of language all end in MenuPrincipale_ButtonClick, which calls
 * Termino.
 */
#include "Utilita_V.h"

#include "VarianteUtilita.h"

#include <Applicazione.h>
#include <ConfSer.h>
#include <IconeBarra.h>
#include <Impostazioni.h>
#include <Infor.h>
#include <LogoBarra.h>
#include <Routine.h>
#include <SceltaLingua.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

Utilita_V::Utilita_V(Applicazione& app, QWidget* genitore) : QMainWindow(genitore), app_(app)
{
    setObjectName(QStringLiteral("Utilita_V"));
    // Leaves the event loop with code 0, so control returns to the caller of exec().
    Termino = [] { QCoreApplication::exit(0); };

    Area = new QMdiArea(this);
    Area->setBackground(QColor(0xE0, 0xE0, 0xE0));
    setCentralWidget(Area);

    // Menus: captions come from ImpostoTestiUtilita; no shortcut keys.
    QMenuBar* barra = menuBar();
    auto* file = new QMenu(barra);
    MainMenu << barra->addMenu(file);
    MenuDati << file->addAction(QString());
    MenuConfigurazione = new QMenu(barra);
    MainMenu << barra->addMenu(MenuConfigurazione);
    MenuConf << MenuConfigurazione->addAction(QString()) << MenuConfigurazione->addAction(QString());
    MainMenu << barra->addAction(QString());  // Info: no items, opens the about box
    for (int i = 0; i < MainMenu.size(); ++i)
        MainMenu[i]->setObjectName(QStringLiteral("MainMenu_%1").arg(i));
    MenuDati[0]->setObjectName(QStringLiteral("MenuDati_0"));
    for (int i = 0; i < MenuConf.size(); ++i)
        MenuConf[i]->setObjectName(QStringLiteral("MenuConf_%1").arg(i));

    // Entries 0 and 1 open their submenus by themselves; this one has no submenu, so its click
    // arrives as triggered.
    connect(MainMenu[2], &QAction::triggered, this, [this] { MainMenu_Click(2); });
    connect(MenuDati[0], &QAction::triggered, this, [this] { MenuDati_Click(0); });
    for (int i = 0; i < MenuConf.size(); ++i)
        connect(MenuConf[i], &QAction::triggered, this, [this, i] { MenuConf_Click(i); });

    // Toolbar: a separator, Configurazione, separators, Esci, and the logo.
    MenuPrincipale = new QToolBar(this);
    MenuPrincipale->setObjectName(QStringLiteral("MenuPrincipale"));
    MenuPrincipale->setMovable(false);
    MenuPrincipale->setFloatable(false);
    MenuPrincipale->setIconSize(QSize(32, 32));
    MenuPrincipale->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Takes the toolbar out of the main window's context menu, where the user could otherwise hide
    // it.
    MenuPrincipale->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, MenuPrincipale);
    MenuPrincipale->addSeparator();
    Configurazione = MenuPrincipale->addAction(IconaBarra("Configurazione"), QString());
    Configurazione->setObjectName(QStringLiteral("Configurazione"));
    MenuPrincipale->addSeparator();
    MenuPrincipale->addSeparator();
    Esci = MenuPrincipale->addAction(IconaBarra("Esci"), QString());
    Esci->setObjectName(QStringLiteral("Esci"));
    connect(Configurazione, &QAction::triggered, this, [this] { MenuPrincipale_ButtonClick(QStringLiteral("Configurazione")); });
    connect(Esci, &QAction::triggered, this, [this] { MenuPrincipale_ButtonClick(QStringLiteral("Esci")); });

    Logo = CreoLogo(MenuPrincipale);
    LogoV = Logo->findChild<QLabel*>(QStringLiteral("LogoV"));
}

void Utilita_V::Carico()
{
    ImpostoTestiUtilita();
    CreoConfSeriale(app_);
}

void Utilita_V::ImpostoTestiUtilita()
{
    setWindowTitle(app_.Testo(101));
    // The numbers run on through the three lists: 103 to 105 for MainMenu, 106 for MenuDati, 107
    // and 108 for MenuConf. An action added to one list shifts the texts of those after it.
    int numero = 103;
    for (QAction* voce : MainMenu)
        voce->setText(app_.Testo(numero++));
    for (QAction* voce : MenuDati)
        voce->setText(app_.Testo(numero++));
    // The tooltips reuse the menu captions, so each is set only after the loop that fills its
    // list.
    Esci->setToolTip(TolgoEcommerciale(MenuDati[0]->text().trimmed()));
    for (QAction* voce : MenuConf)
        voce->setText(app_.Testo(numero++));
    Configurazione->setToolTip(TolgoEcommerciale(MainMenu[1]->text().trimmed()));
}

void Utilita_V::MainMenu_Click(int indice)
{
    if (indice != 2)
        return;
    // The QPointer turns null if the dialog is destroyed while exec() runs, and the delete below
    // then does nothing.
    QPointer<Infor> w = new Infor(app_, VarianteUtilita(), this);
    w->exec();
    delete w.data();
    activateWindow();
}

void Utilita_V::MenuDati_Click(int indice)
{
    if (indice == 0)
        MenuPrincipale_ButtonClick(QStringLiteral("Esci"));
}

void Utilita_V::MenuConf_Click(int indice)
{
    QPointer<QDialog> w;
    switch (indice) {
    case 0: w = new SceltaLingua(app_, VarianteUtilita(), this); break;
    case 1: w = new ConfSer(app_, VarianteUtilita(), nullptr, this); break;
    default: return;
    }
    w->setWindowTitle(TolgoEcommerciale(MainMenu[1]->text().trimmed() + QStringLiteral(" - ")
                                        + MenuConf[indice]->text().trimmed()));
    w->exec();
    // The choice is read before the dialog is deleted. The cast holds because index 0 creates a
    // SceltaLingua; for the serial dialog, or one already destroyed, the current language stands
    // in and the program goes on.
    const int lingua = indice == 0 && w ? static_cast<SceltaLingua*>(w.data())->LinguaScelta : app_.LinguaCorrente;
    delete w.data();
    activateWindow();
    // A new language takes effect at the next start: the program ends now.
    if (lingua != app_.LinguaCorrente)
        MenuPrincipale_ButtonClick(QStringLiteral("Esci"));
}

void Utilita_V::MenuPrincipale_ButtonClick(const QString& key)
{
    // Upper-casing lets "Esci" and "ESCI" match alike; an unknown key does nothing.
    const QString k = key.toUpper();
    if (k == u"CONFIGURAZIONE") {
        // The configuration menu pops up with its corner at the button's centre.
        QWidget* tasto = MenuPrincipale->widgetForAction(Configurazione);
        if (tasto)
            MenuConfigurazione->popup(tasto->mapToGlobal(tasto->rect().center()));
    } else if (k == u"ESCI") {
        if (Termino)
            Termino();
    }
}
