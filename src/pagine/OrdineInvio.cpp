#include "OrdineInvio.h"

#include <QWidget>

bool OrdineInvio::Sposto(QWidget* a)
{
    if (!a || !a->isVisible() || !a->isEnabled() || a->focusPolicy() == Qt::NoFocus)
        return false;
    a->setFocus(Qt::TabFocusReason);
    return true;
}
