#pragma once
// The utility's main window: a frame with a menu bar (File, Configurazione,
// Info) and a toolbar (Configurazione, Esci) from which the language,
// serial-port and about dialogs open.
#include <QList>
#include <QMainWindow>

#include <functional>

class Applicazione;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

class Utilita_V : public QMainWindow {
    Q_OBJECT
public:
    explicit Utilita_V(Applicazione& app, QWidget* genitore = nullptr);

    // The load handler: the texts, then CONFIG.INI created when missing and read.
    void Carico();
    void ImpostoTestiUtilita();

    // Ends the program at once; tests put a probe in its place.
    std::function<void()> Termino;

    QList<QAction*> MainMenu;  // File, Configurazione, Info (no items)
    QList<QAction*> MenuDati;  // Esci
    QList<QAction*> MenuConf;  // Lingua, Seriale
    QMenu* MenuConfigurazione;
    QToolBar* MenuPrincipale;
    QAction* Configurazione;
    QAction* Esci;
    QLabel* Logo;
    QLabel* LogoV;
    QMdiArea* Area;

    void MainMenu_Click(int indice);
    void MenuDati_Click(int indice);
    void MenuConf_Click(int indice);
    // A toolbar button, by its key (compared upper-cased).
    void MenuPrincipale_ButtonClick(const QString& key);

private:
    Applicazione& app_;
};
