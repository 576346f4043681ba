#include "InvioSuiPulsanti.h"

#include "TastiTenuti.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace platform {

namespace {

// On the system the programs were made for, a focused push button takes
// Enter (and the keypad's Enter) as it takes Space, in every window. Qt
// presses on Enter only the auto-default buttons of a dialog, and those
// become the dialog's default, which would take the Enter of a field that
// moves the focus on. Here nothing becomes a default: the key is taken only
// where it arrives at a push button, which is the focus widget, so a field's
// Enter (moving the focus to a button, or passed on to the field's window)
// never reaches this filter as a button's key.
//
// The button is pressed as the key goes down, as the system does and as
// Qt's own auto-default buttons are: the key's release goes wherever the
// focus has gone by then (a question the button opened, the field the
// window's end gives the focus back to) and is left alone. A held key
// presses once: its repeats are swallowed, so that a key held on a button
// that opens a question does not answer the question too. Enter with Shift,
// Ctrl, Alt or Meta presses nothing, as everywhere in these programs (Qt
// would press an auto-default button on it). The key is consumed, so the
// button's window never sees it: neither a dialog's default button nor a
// window's own handler acts on it a second time.
class InvioSuiPulsanti : public QObject {
public:
    explicit InvioSuiPulsanti(QObject* applicazione) : QObject(applicazione) { setObjectName(Nome); }

    static constexpr const char* Nome = "InvioSuiPulsanti";

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* pulsante = qobject_cast<QPushButton*>(oggetto);
        if (!pulsante || !pulsante->isEnabled())
            return false;
        const auto* tasto = static_cast<const QKeyEvent*>(evento);
        if (tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter)
            return false;
        const auto modificatori =
            tasto->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (modificatori == Qt::NoModifier && !TastoRipetuto(tasto))
            pulsante->click();
        return true;
    }
};

}  // namespace

void InstalloInvioSuiPulsanti()
{
    QCoreApplication* applicazione = QCoreApplication::instance();
    if (!applicazione
        || applicazione->findChild<QObject*>(QString::fromLatin1(InvioSuiPulsanti::Nome), Qt::FindDirectChildrenOnly))
        return;
    applicazione->installEventFilter(new InvioSuiPulsanti(applicazione));
}

}  // namespace platform
