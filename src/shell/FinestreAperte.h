#pragma once
// The registry of the windows the program opens over its main window (task
// windows, the initial-read window, message boxes asked from them). A link
// loss closes these and no others: not the system message box, not the
// serial-port dialog, through which the user mends the port.
#include <QList>
#include <QObject>
#include <QPointer>

class FinestreAperte {
public:
    // Registers a window; it leaves the registry when it is destroyed.
    void Apro(QObject* finestra);
    bool Aperta(const QObject* finestra) const;
    // The registered windows still alive, the latest opened first.
    QList<QObject*> Elenco() const;

private:
    QList<QPointer<QObject>> finestre_;
};
