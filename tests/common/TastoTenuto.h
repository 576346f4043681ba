#pragma once
// A key held down, delivered as the X server delivers it: the press, then,
// after the keyboard's repeat delay, pairs of a release and a press that
// carry the same time stamp, and the real release at the end. Qt marks such
// a pair as a repeat only when the press has already arrived as it handles
// the release, which a busy program often has not: by default the pairs
// come unmarked. Each event goes where the platform sends it: to the active
// popup, else to the focus widget of the active window, a press after its
// shortcut check. The events come one at a time from the event loop, so a
// modal window the press opened receives the rest in its own loop.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

class TastoTenuto : public QObject {
public:
    // `ripetizioni` release and press pairs; `passo` runs after each event
    // (a test on simulated time moves it on there).
    TastoTenuto(Qt::Key tasto, int ripetizioni, std::function<void()> passo = {},
                Qt::KeyboardModifiers modificatori = Qt::NoModifier)
        : tasto_(tasto), modificatori_(modificatori), passo_(std::move(passo)), eventi_(2 + 2 * ripetizioni)
    {
    }

    // The repeats come marked as repeats, as on a quiet machine.
    TastoTenuto& Marcate()
    {
        marcate_ = true;
        return *this;
    }

    // Starts; the events come from the event loop.
    void Avvio() { QTimer::singleShot(0, this, &TastoTenuto::Prossimo); }
    // Released, and the test's step after the release run.
    bool Finito() const { return finito_; }

    // Runs once the key is released, in the loop where the release arrived
    // (a modal window's), so that a test can look at a window the key left
    // open without waiting in that window's loop itself.
    std::function<void()> AllaFine;

    // Holds the key and waits until it is released, however the program
    // is held up meanwhile.
    bool Tengo()
    {
        Avvio();
        return QTest::qWaitFor([this] { return Finito(); }, 600000);
    }

    // Where the platform sends a key now: a window under a modal window
    // takes no keys, the keyboard's focus has gone to the modal one.
    static QWidget* Destinatario()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        QWidget* fuoco = QApplication::focusWidget();
        if (QWidget* modale = QApplication::activeModalWidget(); modale && (!fuoco || fuoco->window() != modale))
            return modale->focusWidget() ? modale->focusWidget() : modale;
        return fuoco ? fuoco : QApplication::activeWindow();
    }

    // One key event to `w` as the platform delivers it, at time `ms`.
    static void Invio(QWidget* w, QEvent::Type tipo, Qt::Key tasto, Qt::KeyboardModifiers modificatori, ulong ms,
                      bool ripetuto)
    {
        const QString testo = Testo(tasto);
        if (tipo == QEvent::KeyPress
            && qt_sendShortcutOverrideEvent(w, ms, tasto, modificatori, testo, ripetuto))
            return;
        QKeyEvent evento(tipo, tasto, modificatori, testo, ripetuto);
        evento.setTimestamp(ms);
        QSpontaneKeyEvent::setSpontaneous(&evento);
        qApp->notify(w, &evento);
    }

    // The X server's clock, shared by every key of a test: a later press
    // never shares a time stamp with an earlier release.
    static ulong& Orologio()
    {
        static ulong ms = 1000000;
        return ms;
    }

private:
    static QString Testo(Qt::Key tasto)
    {
        switch (tasto) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return QStringLiteral("\r");
        case Qt::Key_Space: return QStringLiteral(" ");
        case Qt::Key_Escape: return QStringLiteral("\x1b");
        default: return tasto >= Qt::Key_A && tasto <= Qt::Key_Z ? QString(QChar(tasto).toLower()) : QString();
        }
    }

    void Prossimo()
    {
        if (inviati_ == eventi_)
            return;
        // The test's step may run the event loop: the key waits for it.
        if (nelPasso_) {
            QTimer::singleShot(0, this, &TastoTenuto::Prossimo);
            return;
        }
        // The first repeat comes after 660 ms, the others every 40 ms; the
        // release of a pair and its press share their time stamp and go to
        // the same window: the press is lost if that window has gone or a
        // modal window now stands over it, as the platform drops it.
        const int n = inviati_++;
        ulong& ms = Orologio();
        const bool primo = n == 0, ultimo = n == eventi_ - 1, rilascio = n % 2 == 1;
        if (rilascio)
            ms += (n == 1 ? 660 : 40) + (ultimo ? 25 : 0);
        QWidget* w = nullptr;
        if (primo || rilascio) {
            w = Destinatario();
            coppia_ = w;
        } else if (coppia_ && coppia_->isVisible() && Destinatario() && Destinatario()->window() == coppia_->window()) {
            w = coppia_;
        }
        // The next event is due before this one is handled: a modal window
        // this one opens takes it in its own loop. (A timer does not fire
        // again while its own handler runs.)
        if (!ultimo)
            QTimer::singleShot(0, this, &TastoTenuto::Prossimo);
        if (w)
            Invio(w, rilascio ? QEvent::KeyRelease : QEvent::KeyPress, tasto_, modificatori_, ms,
                  marcate_ && !primo && !ultimo);
        if (ultimo)
            ms += 100;
        if (passo_) {
            nelPasso_ = true;
            passo_();
            nelPasso_ = false;
        }
        if (ultimo) {
            finito_ = true;
            if (AllaFine)
                AllaFine();
        }
    }

    Qt::Key tasto_;
    Qt::KeyboardModifiers modificatori_;
    std::function<void()> passo_;
    const int eventi_;
    int inviati_ = 0;
    bool marcate_ = false;
    bool nelPasso_ = false;
    bool finito_ = false;
    QPointer<QWidget> coppia_;  // where the release of the current pair went
};
