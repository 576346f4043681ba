#pragma once
// Answers modal windows for a test: while it lives, every modal window that
// opens is handed to the test's handler, which acts on it (clicks a button,
// reads its texts). The handler runs from the event loop of the modal
// window itself, so a test never waits on a window nobody can close.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <functional>

class RispostaModale : public QObject {
public:
    explicit RispostaModale(std::function<void(QWidget*)> azione) : azione_(std::move(azione))
    {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == ultimo_ || !w->isVisible())
                return;
            ultimo_ = w;
            ++aperte;
            // From a timer of its own: a handler that opens another modal
            // window must not hold up this watch.
            QTimer::singleShot(0, w, [this, w] { azione_(w); });
        });
        timer_.start();
    }

    // How many modal windows were handed to the handler.
    int aperte = 0;

private:
    std::function<void(QWidget*)> azione_;
    QPointer<QWidget> ultimo_;
    QTimer timer_;
};

// A question a handler leaves open (one of its checks failed) is closed as
// the handler returns, so that the test ends instead of waiting on it.
inline auto ChiusuraAllaFine(QWidget* finestra)
{
    return qScopeGuard([finestra = QPointer<QWidget>(finestra)] {
        if (auto* d = qobject_cast<QDialog*>(finestra.data()); d && d->isVisible())
            d->done(QDialog::Rejected);
    });
}

// The window in front once the activations asked for have taken effect: the
// window system hands them over through its queue of events.
inline QWidget* FinestraDavanti()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return QApplication::activeWindow();
}
