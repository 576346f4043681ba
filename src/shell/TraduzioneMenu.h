#pragma once
// Title, menu captions and toolbar tooltips of the main window in the
// current language, and the edition's menu rules. Runs once, when the main
// window loads.
class Applicazione;
class MenuPrincipale;
class QWidget;

void TraduzioneMenu(const Applicazione& app, QWidget& finestra, MenuPrincipale& menu);
