#pragma once
// The registry of the windows the program opens over its main window (task
// windows, the initial-read window, questions and message boxes asked from
// them), and the one rule of what a link loss closes. The windows that talk
// to the ECU go with the connection: a link loss or a new ECU's initial
// read closes them. The windows that send nothing to the ECU and work on
// files alone (the off-line editor, the backup, restore and software
// archive windows, the serial-port dialog through which the user mends the
// port, and the program's own notices) stay, with every question and box
// they ask, so that their work goes on to its end. A window that was never
// registered stays too: the system message box.
#include <QList>
#include <QObject>
#include <QPointer>

class FinestreAperte {
public:
    // What a window works with.
    enum class Uso {
        Centralina,  // the ECU: a link loss closes it
        File,        // files alone (the archive, the settings): it stays
    };

    // Registers a window; it leaves the registry when it is destroyed.
    void Apro(QObject* finestra, Uso uso = Uso::Centralina);
    // Registers a window asked from `sopra` (its question, its message
    // box): it goes or stays with it. One asked from an unregistered
    // window is not registered.
    void AproSopra(QObject* finestra, const QObject* sopra);
    bool Aperta(const QObject* finestra) const;
    // The registered windows still alive, the latest opened first.
    QList<QObject*> Elenco() const;
    // Those of them that a link loss closes, and those that it leaves open.
    QList<QObject*> DaChiudere() const;
    QList<QObject*> Restano() const;

private:
    struct Voce {
        QPointer<QObject> finestra;
        Uso uso;
    };
    const Voce* Trovo(const QObject* finestra) const;
    QList<QObject*> Elenco(const Uso* solo) const;

    QList<Voce> finestre_;
};
