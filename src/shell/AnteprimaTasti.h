#pragma once
// A window that sees the keys before its controls: every key pressed in the
// window or in one of its controls goes first to the window's handler, which
// answers true when it has used the key. The handler sees a key once, at the
// control that takes it first, also when the key is left to the controls and
// goes on from the control to its parents.
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

class AnteprimaTasti : public QObject {
public:
    AnteprimaTasti(QWidget* finestra, std::function<bool(QKeyEvent*)> gestore);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* finestra_;
    std::function<bool(QKeyEvent*)> gestore_;
    // The last key the handler saw and the control it was sent to.
    const QEvent* ultimoTasto_ = nullptr;
    QPointer<QWidget> ultimoDestinatario_;
};

// Only the key itself, without Shift, Ctrl or Alt.
bool TastoSemplice(const QKeyEvent* tasto, int key);

// A window's key for one of its buttons: when the key is `key` alone it
// presses the button, only while the button is enabled, and answers true.
bool PremoConTasto(const QKeyEvent* tasto, int key, QAbstractButton* pulsante);
