#pragma once
// Tabs in rows. The platform's tabbed control wraps its tabs into as many
// rows as they need; QTabBar keeps one row and scrolls. This header stands
// above a QTabWidget whose own bar it hides: one button per tab, the rows
// filling the control's width, following each tab's caption, visible and
// enabled state and the current page, and shown, hidden and enabled with
// the control. The control keeps the Tab stop its bar had: with the focus
// the current tab shows a focus frame, and Left and Right go to the
// previous and next page, as on the bar.
#include <QWidget>

#include <vector>

class QTabWidget;
class QToolButton;

class RigheSchede : public QWidget {
    Q_OBJECT
public:
    // `cartelle` and this header share `genitore`.
    RigheSchede(QTabWidget* cartelle, QWidget* genitore);

    // The header at the top of `area`, the control's pages below it.
    void Colloco(const QRect& area);
    // The buttons again after tabs were added, hidden, shown or renamed.
    void Aggiorno();
    // `quante` tabs to a row, each a share of the row's width that many
    // make, the last row holding what is left; 0 (at start): as few rows as
    // the captions need.
    void PerRiga(int quante);
    int Righe() const { return righe_; }
    QToolButton* Tasto(int indice) const;
    // The current page moves `verso` (+1 or -1) to the next page shown and
    // enabled; past an end round to the other when `giro`, else not at all.
    void Scorro(int verso, bool giro);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Dispongo();
    void MostroFuoco();

    QTabWidget* cartelle_;
    std::vector<QToolButton*> tasti_;
    QRect area_;
    int righe_ = 0;
    int perRiga_ = 0;
};
