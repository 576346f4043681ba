#include "TastiTenuti.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace platform {

namespace {

// The X server repeats a held key as a release and a press that carry the
// same time stamp. Qt marks the pair as a repeat only when the press has
// already arrived as it handles the release, which a busy program often has
// not: so a repeat is known by its time stamp as well as by Qt's mark. A new
// press always follows a real release, later in time. A time stamp of 0 is
// unknown (a key sent by the program itself) and never counts.
//
// A repeat of a key that acts (Enter presses a button or moves on, Space
// presses a button, Esc leaves or answers, the function keys and Alt with a
// key run commands) is dropped before any window or control sees it, with
// its shortcut check, so that it can run no shortcut either: a button
// pressed by the key is pressed once, and a question or window the press
// opened is not answered by the key still held. The one exception is Space
// held in the text field where it went down, which types spaces as any held
// key types its character. Every other key (letters, digits, arrows, Tab,
// Backspace) repeats as usual.
class TastiTenuti : public QObject {
public:
    explicit TastiTenuti(QObject* applicazione) : QObject(applicazione) { setObjectName(Nome); }

    static constexpr const char* Nome = "TastiTenuti";

    static const TastiTenuti* Installato()
    {
        const QCoreApplication* applicazione = QCoreApplication::instance();
        return applicazione ? applicazione->findChild<TastiTenuti*>(QString::fromLatin1(Nome),
                                                                    Qt::FindDirectChildrenOnly)
                            : nullptr;
    }

    bool Ripetuto(const QKeyEvent* tasto) const
    {
        if (tasto->isAutoRepeat())
            return true;
        const auto stato = stati_.constFind(tasto->key());
        return stato != stati_.cend() && stato->rilascio != 0 && stato->rilascio == tasto->timestamp();
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
            return QObject::eventFilter(oggetto, evento);
        auto* tasto = static_cast<QKeyEvent*>(evento);
        Stato& stato = stati_[tasto->key()];
        if (tipo == QEvent::KeyRelease) {
            stato.rilascio = tasto->timestamp();
            stato.premuto = false;
            return false;
        }
        QWidget* fuoco = QApplication::focusWidget();
        if (!Ripetuto(tasto)) {
            // The press is seen again by each object it goes through; where
            // it went down is where it first arrived.
            if (tipo == QEvent::KeyPress && (!stato.premuto || stato.inizio != tasto->timestamp())) {
                stato.premuto = true;
                stato.inizio = tasto->timestamp();
                stato.origine = fuoco;
            }
            return false;
        }
        if (!Agisce(tasto) || (fuoco && fuoco == stato.origine && Scrive(fuoco, tasto->key())))
            return false;
        // Accepted, a shortcut check tells the shortcuts the key is taken.
        evento->accept();
        return true;
    }

private:
    struct Stato {
        quint64 rilascio = 0;       // time stamp of the key's last release
        bool premuto = false;       // pressed since its last release
        quint64 inizio = 0;         // time stamp of the press that went down
        QPointer<QWidget> origine;  // the control that had the focus then
    };

    static bool Agisce(const QKeyEvent* tasto)
    {
        const int k = tasto->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Space
            || (k >= Qt::Key_F1 && k <= Qt::Key_F35))
            return true;
        const bool modificatore = k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt
                                  || k == Qt::Key_Meta || k == Qt::Key_AltGr;
        return !modificatore && (tasto->modifiers() & Qt::AltModifier);
    }

    // Whether the control types the key as a character.
    static bool Scrive(const QWidget* controllo, int k)
    {
        const auto* campo = qobject_cast<const QLineEdit*>(controllo);
        return k == Qt::Key_Space && campo && !campo->isReadOnly();
    }

    QHash<int, Stato> stati_;
};

}  // namespace

void InstalloTastiTenuti()
{
    QCoreApplication* applicazione = QCoreApplication::instance();
    if (!applicazione || TastiTenuti::Installato())
        return;
    applicazione->installEventFilter(new TastiTenuti(applicazione));
}

bool TastoRipetuto(const QKeyEvent* tasto)
{
    const TastiTenuti* regola = TastiTenuti::Installato();
    return regola ? regola->Ripetuto(tasto) : tasto->isAutoRepeat();
}

}  // namespace platform
