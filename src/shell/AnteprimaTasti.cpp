#include "AnteprimaTasti.h"

#include <TastiTenuti.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

AnteprimaTasti::AnteprimaTasti(QWidget* finestra, std::function<bool(QKeyEvent*)> gestore)
    : QObject(finestra), finestra_(finestra), gestore_(std::move(gestore))
{
    finestra->installEventFilter(this);
    for (QWidget* w : finestra->findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool AnteprimaTasti::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
        return false;
    // A list's drop-down is a window of its own: its keys stay its own.
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (!w || w->window() != finestra_)
        return false;
    // A key no control took goes on to the control's parents as the same
    // event. The next key may be built at the same address (keys are
    // delivered from the stack), but it follows the release of this one or
    // its shortcut check, or it starts again at a control, not at a parent
    // of the control this one was sent to.
    if (tipo != QEvent::KeyPress) {
        ultimoTasto_ = nullptr;
        return false;
    }
    if (evento == ultimoTasto_ && ultimoDestinatario_ && w != ultimoDestinatario_
        && w->isAncestorOf(ultimoDestinatario_))
        return false;
    ultimoTasto_ = evento;
    ultimoDestinatario_ = w;
    // The window's keys act once per press: a key held down goes on to the
    // controls as its repeats.
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (platform::TastoRipetuto(tasto))
        return false;
    return gestore_(tasto);
}

bool TastoSemplice(const QKeyEvent* tasto, int key)
{
    const auto modificatori = tasto->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return tasto->key() == key && modificatori == Qt::NoModifier;
}

bool PremoConTasto(const QKeyEvent* tasto, int key, QAbstractButton* pulsante)
{
    if (!TastoSemplice(tasto, key))
        return false;
    if (pulsante->isEnabled())
        pulsante->click();
    return true;
}
