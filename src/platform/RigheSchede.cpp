/*
 * Keeps one checkable button per page of a QTabWidget and splits a single rectangle between the
 * rows of buttons and the control. Aggiorno matches buttons to pages by index, while Colloco and
 * PerRiga store what the layout depends on; all three end in Dispongo, which places everything.
 * Page changes come back through currentChanged, and focus, visibility and enabled changes through
 * an event filter. New, renamed or hidden pages are not noticed here, so the caller runs Aggiorno
 * after them. Nothing is placed until Colloco has given an area.
 */
#include "RigheSchede.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

RigheSchede::RigheSchede(QTabWidget* cartelle, QWidget* genitore) : QWidget(genitore), cartelle_(cartelle)
{
    // The control's name is read once, so it must be set before the header is built.
    setObjectName(cartelle->objectName() + QStringLiteral("_Righe"));
    cartelle_->tabBar()->hide();
    // The hidden bar cannot take the focus for the control.
    cartelle_->setFocusProxy(nullptr);
    setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #a0a0a0; border-bottom: none;"
                                 " border-top-left-radius: 3px; border-top-right-radius: 3px;"
                                 " padding: 2px 6px; background: #e8e8e8; }"
                                 "QToolButton:checked { background: white; font-weight: bold; }"
                                 "QToolButton[fuoco=\"true\"] { border: 1px dotted black; border-bottom: none; }"
                                 "QToolButton:disabled { color: #a0a0a0; }"));
    cartelle_->installEventFilter(this);
    // Page changes from a button, an arrow key or other code all arrive here, so the checked
    // button follows the page whoever changed it.
    connect(cartelle_, &QTabWidget::currentChanged, this, [this](int corrente) {
        for (size_t i = 0; i < tasti_.size(); ++i)
            tasti_[i]->setChecked(int(i) == corrente);
        MostroFuoco();
    });
    // isHidden is true only for a control hidden itself; isVisible would also be false while the
    // parent is not yet shown.
    setVisible(!cartelle_->isHidden());
    setEnabled(cartelle_->isEnabled());
}

// `indice` is a page index, hidden pages counted; null when out of range.
QToolButton* RigheSchede::Tasto(int indice) const
{
    return indice >= 0 && size_t(indice) < tasti_.size() ? tasti_[size_t(indice)] : nullptr;
}

void RigheSchede::Colloco(const QRect& area)
{
    area_ = area;
    Dispongo();
}

void RigheSchede::Aggiorno()
{
    // Buttons go and come at the end only, so the index each click handler captured stays that of
    // its button.
    while (tasti_.size() > size_t(cartelle_->count())) {
        delete tasti_.back();
        tasti_.pop_back();
    }
    while (tasti_.size() < size_t(cartelle_->count())) {
        const int indice = int(tasti_.size());
        auto* t = new QToolButton(this);
        t->setCheckable(true);
        t->setFocusPolicy(Qt::NoFocus);
        connect(t, &QToolButton::clicked, this, [this, indice] {
            // Clicking a tab takes the focus to the control, as the tabs did.
            cartelle_->setFocus(Qt::MouseFocusReason);
            cartelle_->setCurrentIndex(indice);
            // The click has already toggled the button. On the current page setCurrentIndex emits
            // no signal, and without this line the current tab would stay unchecked.
            tasti_[size_t(indice)]->setChecked(cartelle_->currentIndex() == indice);
        });
        tasti_.push_back(t);
    }
    for (size_t i = 0; i < tasti_.size(); ++i) {
        QToolButton* t = tasti_[i];
        t->setText(cartelle_->tabText(int(i)));
        t->setObjectName(QStringLiteral("Scheda%1").arg(i));
        t->setEnabled(cartelle_->isTabEnabled(int(i)));
        t->setChecked(cartelle_->currentIndex() == int(i));
    }
    Dispongo();
}

void RigheSchede::Scorro(int verso, bool giro)
{
    const int n = cartelle_->count();
    for (int passo = 1; passo < n; ++passo) {
        // With `giro`, 4 pages, page 0 current and `verso` -1, the first step gives -1, which
        // wraps to 3. Stopping before `n` steps keeps the search from coming back to the start.
        int i = cartelle_->currentIndex() + verso * passo;
        if (giro)
            i = (i % n + n) % n;
        if (i < 0 || i >= n)
            return;
        if (cartelle_->isTabEnabled(i) && cartelle_->isTabVisible(i)) {
            cartelle_->setCurrentIndex(i);
            return;
        }
    }
}

void RigheSchede::MostroFuoco()
{
    for (size_t i = 0; i < tasti_.size(); ++i) {
        QToolButton* t = tasti_[i];
        const bool fuoco = cartelle_->hasFocus() && cartelle_->currentIndex() == int(i);
        // Applying the style again is costly, so only buttons whose state changes go through it. A
        // property not yet set reads as false.
        if (t->property("fuoco").toBool() == fuoco)
            continue;
        t->setProperty("fuoco", fuoco);
        // The look follows a property only when the style is applied again.
        t->style()->unpolish(t);
        t->style()->polish(t);
    }
}

void RigheSchede::PerRiga(int quante)
{
    perRiga_ = std::max(0, quante);
    Dispongo();
}

void RigheSchede::Dispongo()
{
    if (area_.isNull())
        return;
    // As few rows as the tabs need, the tabs shared evenly among them in
    // their order; each row is then widened to the control's width, its
    // spare room shared among its tabs.
    const int larghezza = area_.width();
    std::vector<QToolButton*> visibili;
    int altezza = 0;
    for (size_t i = 0; i < tasti_.size(); ++i) {
        const bool visibile = cartelle_->isTabVisible(int(i));
        tasti_[i]->setVisible(visibile);
        if (visibile) {
            visibili.push_back(tasti_[i]);
            altezza = std::max(altezza, tasti_[i]->sizeHint().height());
        }
    }
    // Each tab goes to the row where the middle of its natural width falls. Widths 60, 40 and 100
    // in two rows give a share of 100 and middles 30, 80 and 150, so rows 0, 0 and 1. A very wide
    // tab can leave a row empty, which is dropped.
    auto riempio = [&](int quante) {
        std::vector<std::vector<QToolButton*>> righe;
        int totale = 0;
        for (QToolButton* t : visibili)
            totale += t->sizeHint().width();
        const double quota = double(totale) / quante;
        int inizio = 0;
        for (QToolButton* t : visibili) {
            const int w = t->sizeHint().width();
            const size_t r = size_t(std::min(quante - 1, int((inizio + w / 2.0) / quota)));
            righe.resize(std::max(righe.size(), r + 1));
            righe[r].push_back(t);
            inizio += w;
        }
        righe.erase(std::remove_if(righe.begin(), righe.end(), [](const auto& riga) { return riga.empty(); }),
                    righe.end());
        return righe;
    };
    // A tab alone in its row is accepted even when too wide, since more rows would not help it.
    auto entra = [&](const std::vector<std::vector<QToolButton*>>& righe) {
        for (const auto& riga : righe) {
            int w = 0;
            for (QToolButton* t : riga)
                w += t->sizeHint().width();
            if (w > larghezza && riga.size() > 1)
                return false;
        }
        return true;
    };
    std::vector<std::vector<QToolButton*>> righe;
    if (perRiga_ > 0) {
        for (size_t i = 0; i < visibili.size(); i += size_t(perRiga_))
            righe.emplace_back(visibili.begin() + std::ptrdiff_t(i),
                               visibili.begin() + std::ptrdiff_t(std::min(visibili.size(), i + size_t(perRiga_))));
    } else {
        // When no count fits, the last attempt stands. With no visible tab the first pass gives no
        // rows, and the header gets height 0.
        for (int quante = 1; quante <= std::max<int>(1, int(visibili.size())); ++quante) {
            righe = riempio(quante);
            if (entra(righe))
                break;
        }
    }
    righe_ = int(righe.size());
    for (int r = 0; r < righe_; ++r) {
        const auto& riga = righe[size_t(r)];
        if (perRiga_ > 0) {
            for (size_t k = 0; k < riga.size(); ++k) {
                // Both edges come from the same formula, so neighbours meet without gaps: width
                // 100 with 3 to a row gives edges 0, 33, 66 and 100. A short last row keeps the
                // same columns.
                const int x = larghezza * int(k) / perRiga_;
                riga[k]->setGeometry(x, r * altezza, larghezza * int(k + 1) / perRiga_ - x, altezza);
            }
            continue;
        }
        int naturale = 0;
        for (QToolButton* t : riga)
            naturale += t->sizeHint().width();
        const int spazio = std::max(0, larghezza - naturale);
        int x = 0;
        for (size_t k = 0; k < riga.size(); ++k) {
            // Differences of running shares lose no pixel to rounding: 10 spare among 3 tabs gives
            // 3, 3 and 4. The last tab takes what remains, which also cuts a lone wide tab to the
            // row.
            const int extra = spazio * int(k + 1) / int(riga.size()) - spazio * int(k) / int(riga.size());
            const int w = k + 1 == riga.size() ? larghezza - x : riga[k]->sizeHint().width() + extra;
            riga[k]->setGeometry(x, r * altezza, w, altezza);
            x += w;
        }
    }
    const int alto = righe_ * altezza;
    setGeometry(area_.x(), area_.y(), larghezza, alto);
    cartelle_->setGeometry(area_.x(), area_.y() + alto, larghezza, std::max(0, area_.height() - alto));
}

bool RigheSchede::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == cartelle_) {
        switch (evento->type()) {
        case QEvent::Show: show(); break;
        case QEvent::Hide: hide(); break;
        case QEvent::EnabledChange: setEnabled(cartelle_->isEnabled()); break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: MostroFuoco(); break;
        case QEvent::KeyPress: {
            // Only the control's own keys: those its pages' controls left
            // to it pass here too.
            const auto* tasto = static_cast<QKeyEvent*>(evento);
            const bool freccia = tasto->key() == Qt::Key_Left || tasto->key() == Qt::Key_Right;
            // Arrows may carry the keypad modifier, which is let through; with Ctrl, Shift or Alt
            // the key is left to the control.
            if (freccia && cartelle_->hasFocus() && !(tasto->modifiers() & ~Qt::KeypadModifier)) {
                Scorro(tasto->key() == Qt::Key_Right ? 1 : -1, false);
                // The arrow is consumed even when Scorro finds no page to go to.
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}
