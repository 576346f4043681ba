#pragma once
// Keeps a window that the installer must see but does not work in (the
// initial read's progress and its message) clear of the program's other
// windows while it is open: it covers none of them, and none of them covers
// it, as far as the screen leaves room. It moves only when another window
// comes over it (or it over another), to the clear place nearest to where it
// stands, and never raises itself: the window the installer works in keeps
// its place, its stacking and its keys. Where the screen leaves no clear
// place it goes where the others cover it least.
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <optional>

class QWidget;

class TengoInVista : public QObject {
public:
    // `finestra` is kept in view; `sotto` is the window it stands over (the
    // main window), which it may cover. Both must be windows. Made before
    // `finestra` is first shown, it places it at once, so that it comes up
    // where it stays.
    TengoInVista(QWidget* finestra, QWidget* sotto);

    // Moves the window now when another one overlaps it; run whenever a
    // window of the program shows, moves or changes size.
    void Colloco();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* finestra_;
    QPointer<QWidget> sotto_;
    QTimer rinvio_;    // the others' changes, taken once their events are done
    std::optional<QPoint> ultimo_;  // the last place it was sent to
};
