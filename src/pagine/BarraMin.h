#pragma once
// The idle page's scroll bar: the idle control frequency on its scale of
// 1 to 10. Characters never move it (Enter asks to move on); the arrows do.
#include <QScrollBar>

class BarraMin : public QScrollBar {
    Q_OBJECT
public:
    explicit BarraMin(QWidget* genitore = nullptr);

signals:
    void Invio();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
