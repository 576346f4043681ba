#include "AnteprimaTasti.h"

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

void AnteprimaTasti::Aggiungo(QWidget* controllo)
{
    controllo->installEventFilter(this);
}

bool AnteprimaTasti::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    // A list's drop-down is a window of its own: its keys stay its own.
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (!w || w->window() != finestra_)
        return false;
    return gestore_(static_cast<QKeyEvent*>(evento));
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
