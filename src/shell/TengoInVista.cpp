#include "TengoInVista.h"

#include "PostoLibero.h"

#include <Grafica.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The windows that take room on the screen: not menus, lists dropped down
// or tips, which come and go with a key.
bool Occupa(const QWidget* w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

QMargins Cornice(const QWidget* w)
{
    const QRect dentro = w->geometry(), fuori = w->frameGeometry();
    return {dentro.left() - fuori.left(), dentro.top() - fuori.top(), fuori.right() - dentro.right(),
            fuori.bottom() - dentro.bottom()};
}

QMargins Maggiore(const QMargins& a, const QMargins& b)
{
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

}  // namespace

TengoInVista::TengoInVista(QWidget* finestra, QWidget* sotto) : QObject(finestra), finestra_(finestra), sotto_(sotto)
{
    rinvio_.setSingleShot(true);
    rinvio_.setInterval(0);
    connect(&rinvio_, &QTimer::timeout, this, &TengoInVista::Colloco);
    qApp->installEventFilter(this);
    Colloco();
}

bool TengoInVista::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::Show && tipo != QEvent::Move && tipo != QEvent::Resize)
        return false;
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (w && w->isWindow() && w != sotto_ && Occupa(w))
        rinvio_.start();
    return false;
}

void TengoInVista::Colloco()
{
    const QScreen* schermo = sotto_ ? sotto_->screen() : finestra_->screen();
    if (!schermo)
        schermo = QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QRect area = schermo->availableGeometry();

    QList<QRect> occupati;
    QMargins cornice = Cornice(finestra_);
    const bool senzaCornice = cornice.isNull();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == finestra_ || w == sotto_ || !w->isVisible() || w->isMinimized() || !Occupa(w))
            continue;
        occupati.append(w->frameGeometry());
        // Until the window manager has framed it, its frame is taken as the
        // largest it gives the others.
        if (senzaCornice)
            cornice = Maggiore(cornice, Cornice(w));
    }
    if (senzaCornice && sotto_)
        cornice = Maggiore(cornice, Cornice(sotto_));
    // Shown, but not framed yet: where its frame will stand is not known
    // until the window manager has framed it, which moves it.
    if (senzaCornice && !cornice.isNull() && finestra_->testAttribute(Qt::WA_WState_Created))
        return;

    // The position of a window is that of its frame.
    const QRect qui(finestra_->pos(), finestra_->size().grownBy(cornice));
    const bool libera = area.contains(qui)
                        && std::none_of(occupati.cbegin(), occupati.cend(),
                                        [&](const QRect& o) { return o.intersects(qui); });
    if (libera)
        return;
    const QPoint posto = PostoLibero(qui.size(), area, occupati, qui.topLeft(), platform::TwipsPixel(120, 96));
    // Sent there once: a window manager that keeps it elsewhere is not fought.
    if (posto == qui.topLeft() || posto == ultimo_)
        return;
    ultimo_ = posto;
    finestra_->move(posto);
}
