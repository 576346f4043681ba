/*
 * Moves the focus on Enter and finds a page's first Tab stop among the controls able to take it.
 */
#include "OrdineInvio.h"

#include <QWidget>

bool OrdineInvio::Sposto(QWidget* a)
{
    if (!a || !a->isVisible() || !a->isEnabled() || a->focusPolicy() == Qt::NoFocus)
        return false;
    a->setFocus(Qt::TabFocusReason);
    return true;
}

QWidget* OrdineInvio::Primo(QWidget* pagina)
{
    // Testing against the window lets Primo search a page before that window is shown.
    QWidget* finestra = pagina->window();
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        if (pagina->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()
            && w->isVisibleTo(finestra) && w->isEnabledTo(finestra))
            return w;
    }
    return nullptr;
}
