#pragma once
// What the link uses of the main window and of the application shell.
#include <QByteArray>

enum class ColoreSpia { Bianco, Verde, Rosso };

class FinestraPrincipale {
public:
    virtual ~FinestraPrincipale() = default;
    // `Label1` of the bottom strip: the raw receive buffer, control characters
    // included (empty while an ECU is not served).
    virtual void MostroRicezione(const QByteArray& buffer) = 0;
    // The receive indicators `RxOK` and `RxKO`.
    virtual void ColoroSpie(ColoreSpia ok, ColoreSpia ko) = 0;
    // Enables or disables the main window.
    virtual void AbilitoPrincipale(bool abilitata) = 0;
    // Enables the menus, the toolbar and the live window by connection state
    // and image validity.
    virtual void AbilitoMenu(bool abilita, bool forza, bool eepromValida) = 0;
};

// The registry of open windows.
class RegistroFinestre {
public:
    virtual ~RegistroFinestre() = default;
    // Closes every window the program opened over the main window that
    // works with the ECU, but the live window `Grafici` (the windows that
    // work on files and the archive alone stay, with their questions, as do
    // the system message box and the serial-port dialog); a modal window
    // closed this way ends its exec() loop.
    virtual void ChiudoSecondarie() = 0;
};
