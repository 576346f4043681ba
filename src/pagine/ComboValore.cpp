/*
 * Holds a choice as an index and reports it through Scelta from two sources: the user's pick, and
 * Scelgo when the program sets it. The lock is enforced by hand in the key, mouse and wheel
 * handlers, because aspetto_ merely records and paints it.
 */
#include "ComboValore.h"

#include "CampoValore.h"
#include "Valori.h"

#include <QFocusEvent>
#include <QKeyEvent>

ComboValore::ComboValore(QWidget* genitore) : QComboBox(genitore)
{
    ColoroControllo(this, aspetto_);
    connect(this, &QComboBox::activated, this, [this](int i) { emit Scelta(i); });
}

void ComboValore::ImpostoVoci(const QStringList& voci)
{
    clear();
    addItems(voci);
    // Filling an empty combo makes Qt select its first item; this returns to no choice.
    setCurrentIndex(-1);
}

void ComboValore::Scelgo(int indice)
{
    // An index outside the list becomes no choice: with three items, 3 gives -1. Scelta goes out
    // even when nothing changed.
    setCurrentIndex(indice >= 0 && indice < count() ? indice : -1);
    emit Scelta(currentIndex());
}

void ComboValore::ImpostoBloccato(bool bloccato)
{
    aspetto_ = bloccato ? Aspetto::Bloccato : Aspetto::Bianco;
    ColoroControllo(this, aspetto_);
}

void ComboValore::Imbianco()
{
    if (Bloccato())
        return;
    aspetto_ = Aspetto::Bianco;
    ColoroControllo(this, aspetto_);
}

void ComboValore::keyPressEvent(QKeyEvent* evento)
{
    evento->accept();
    if (TastoConModificatori(evento))
        return;
    const QChar c = CarattereTasto(evento);
    if (c == u'\r') {
        emit Invio();
        return;
    }
    // Characters change the choice only where allowed; the arrows do,
    // unless locked.
    if ((c.isNull() || caratteri_) && !Bloccato() && evento->key() != Qt::Key_Escape
        && evento->key() != Qt::Key_Backspace)
        QComboBox::keyPressEvent(evento);
}

void ComboValore::mousePressEvent(QMouseEvent* evento)
{
    if (Bloccato()) {
        // Focus still comes to a locked combo, so Entrata can be emitted, but the list stays shut.
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QComboBox::mousePressEvent(evento);
}

void ComboValore::wheelEvent(QWheelEvent* evento)
{
    if (!Bloccato())
        QComboBox::wheelEvent(evento);
}

void ComboValore::focusInEvent(QFocusEvent* evento)
{
    QComboBox::focusInEvent(evento);
    if (evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason)
        emit Entrata();
}

void ComboValore::focusOutEvent(QFocusEvent* evento)
{
    QComboBox::focusOutEvent(evento);
    if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason)
        return;
    if (!Bloccato() && riferimento_ && currentIndex() != ValoreTesto(riferimento_())) {
        // Red is not removed here when the choice returns to the reference; Imbianco or
        // ImpostoBloccato does that.
        aspetto_ = Aspetto::Rosso;
        ColoroControllo(this, aspetto_);
    }
}
