#pragma once
// Where the installer's keys go on after a window over the main window has
// closed: a modal window still open (the one the closed window stood over),
// else the newest window still open over the main window that takes input
// (the initial-read window waiting for its OK, a calibration view), else
// the main window. Handing the keys to the main window while such a window
// waits would leave them on a window that may be disabled, with the one
// that waits out of their reach.
class FinestreAperte;
class QWidget;

// That window brought to the front and made active; it is returned.
QWidget* RiprendoLavoro(const FinestreAperte& aperte, QWidget* principale);

// That window, left as it is; `escluso` (the window that asks) is passed
// over. The program's own windows decide it, not which window the window
// system reports active, which on a busy machine it may report late.
QWidget* FinestraDiRipresa(const FinestreAperte& aperte, QWidget* principale, const QWidget* escluso = nullptr);
