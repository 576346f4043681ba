#pragma once
// Small things every dialog of the main program does alike.
#include <functional>

class QAbstractItemView;
class QCloseEvent;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// White background.
void SfondoBianco(QWidget* finestra);
// Size at least the design size of the whole window (twips), enough for the contents, fixed;
// the window centred on its screen. Wider only where its caption needs more
// room on the title bar than the design width gives, now or whenever the
// caption changes later; the height and the controls' design stay.
void DimensionoCentrato(QWidget* finestra, int larghezzaTwips, int altezzaTwips);
// The width a window needs for its caption to stand whole on its title bar,
// with the bar's icon and buttons; 0 without a caption.
int LarghezzaDidascalia(const QWidget* finestra);
// A program's main window shown maximised, also where no window manager
// takes the request (it takes its screen's free area first); un-maximised,
// it takes its own size, which fits the screen.
void MostroMassimizzata(QWidget* finestra);
// A label that shows a stored value (a card's field) in a whole thin box: a
// sunken panel's light edges vanish on the windows' white background.
void CasellaValore(QLabel* casella);
// Dialog window without minimise and maximise buttons.
void SenzaRiduzione(QWidget* finestra);
// Disables or enables a whole window while an exchange runs. Disabling it
// takes the focus from the control that holds it; enabled again, that
// control takes the focus back, so that the keys go on where they were (the
// next control in the Tab order when it is hidden or disabled by then).
void AbilitoFinestra(QWidget* finestra, bool abilitata);
// The close request (close box, Alt+F4) of a window that closes through its
// button `esci`: refused while `esci` is disabled (as it is while the whole
// window is), otherwise the window's exec() ends as Esci ends it.
void ChiusuraConEsci(QDialog* finestra, QCloseEvent* evento, const QPushButton* esci);
// The choice handler of a list that fills a card or a page: `scelta` runs
// on every click of a line and whenever the chosen line changes, by the
// mouse, the arrow keys, Page Up/Down, Home/End or the first letters typed,
// so that the card always shows the line highlighted. With nothing chosen,
// Down chooses the line that shows the focus frame (the first line), as do
// Up, Home and Page Up there. While the list's signals are blocked (as it
// is filled) nothing runs. The list has its model already, and keeps it.
void SeguoScelta(QAbstractItemView* elenco, const std::function<void()>& scelta);
