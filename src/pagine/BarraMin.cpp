/*
 * Filters the keys of a horizontal scroll bar, so that Enter becomes a signal and typed characters
 * are swallowed.
 */
#include "BarraMin.h"

#include "CampoValore.h"

#include <QKeyEvent>

BarraMin::BarraMin(QWidget* genitore) : QScrollBar(Qt::Horizontal, genitore)
{
    setRange(1, 10);
    setPageStep(1);
    setValue(1);
    setFocusPolicy(Qt::StrongFocus);
}

void BarraMin::keyPressEvent(QKeyEvent* evento)
{
    // Accepted before any test, so a key dropped here does not travel on to the parent widget.
    evento->accept();
    if (TastoConModificatori(evento))
        return;
    const QChar c = CarattereTasto(evento);
    if (c == u'\r') {
        emit Invio();
    } else if (evento->key() == Qt::Key_Left || evento->key() == Qt::Key_Up) {
        triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (evento->key() == Qt::Key_Right || evento->key() == Qt::Key_Down) {
        triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (c.isNull() && evento->key() != Qt::Key_Escape) {
        // What remains, such as Home or Page Up, keeps the standard behaviour.
        QScrollBar::keyPressEvent(evento);
    }
}
