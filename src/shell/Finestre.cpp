#include "Finestre.h"

#include <Grafica.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <utility>

void SfondoBianco(QWidget* finestra)
{
    QPalette p = finestra->palette();
    p.setColor(QPalette::Window, Qt::white);
    finestra->setPalette(p);
    finestra->setAutoFillBackground(true);
}

int LarghezzaDidascalia(const QWidget* finestra)
{
    const QString titolo = finestra->windowTitle();
    if (titolo.isEmpty())
        return 0;
    // The window manager draws the caption in a font of its own, which a
    // program cannot read. Title bars commonly take the desktop's own font
    // (the platform's general font) at about its size, in bold; the
    // program's font (the one Qt gives its own title bars, the shipped font
    // unless the desktop names a title font) may be the wider. The caption
    // gets the room of the wider of the two, in bold.
    int testo = 0;
    for (QFont carattere : {QApplication::font("QMdiSubWindowTitle"),
                            QFontDatabase::systemFont(QFontDatabase::GeneralFont)}) {
        carattere.setBold(true);
        testo = qMax(testo, QFontMetrics(carattere).horizontalAdvance(titolo));
    }
    // Beside the caption the bar holds the window's icon and up to three
    // buttons (minimise, maximise, close), with some room around them and
    // around the caption. Their size follows the screen, not the fonts: a
    // common window manager's default theme takes 104 pixels at 96 dpi
    // (1560 twips) for them; the allowance leaves a little more.
    return testo + platform::TwipsX(1650, *finestra);
}

namespace {

// Keeps a dialog at its width, or as wide as its caption needs where that is
// more, whenever the caption changes (the opener sets it after the load).
class LarghezzaConDidascalia : public QObject {
public:
    LarghezzaConDidascalia(QWidget* finestra, int larghezza)
        : QObject(finestra), finestra_(finestra), larghezza_(larghezza)
    {
        finestra->installEventFilter(this);
    }

    void Imposto(int larghezza) { larghezza_ = larghezza; }

    // The width for the caption now, never past the screen's free width (a
    // caption as long as a path cannot always be whole); a window that
    // changes width keeps its centre.
    void Adatto()
    {
        const int prima = finestra_->width();
        int didascalia = LarghezzaDidascalia(finestra_);
        if (const QScreen* schermo = finestra_->screen())
            didascalia = qMin(didascalia, schermo->availableGeometry().width());
        const int voluta = qMax(larghezza_, didascalia);
        finestra_->setFixedWidth(voluta);
        if (voluta != prima)
            finestra_->move(finestra_->x() - (voluta - prima) / 2, finestra_->y());
    }

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::WindowTitleChange)
            Adatto();
        return false;
    }

private:
    QWidget* finestra_;
    int larghezza_;
};

}  // namespace

void DimensionoCentrato(QWidget* finestra, int larghezzaTwips, int altezzaTwips)
{
    // The design size counts the caption and the borders (about 390 and 90 twips).
    const QSize contenuto = finestra->sizeHint();
    const QSize misura(qMax(contenuto.width(), platform::TwipsX(larghezzaTwips - 90, *finestra)),
                       qMax(contenuto.height(), platform::TwipsY(altezzaTwips - 390, *finestra)));
    finestra->setFixedSize(misura);
    // A caption the design width would cut widens the window just enough.
    LarghezzaConDidascalia* larghezza = nullptr;
    for (QObject* figlio : finestra->children())
        if (auto* l = dynamic_cast<LarghezzaConDidascalia*>(figlio))
            larghezza = l;
    if (larghezza)
        larghezza->Imposto(misura.width());
    else
        larghezza = new LarghezzaConDidascalia(finestra, misura.width());
    larghezza->Adatto();
    const QScreen* schermo = finestra->screen();
    if (schermo) {
        const QRect area = schermo->availableGeometry();
        finestra->move(area.center() - QPoint(finestra->width() / 2, misura.height() / 2));
    }
}

namespace {

// The first time the window is un-maximised it takes its normal size: its
// own size (three quarters of the free area when it has none), centred and
// well inside the free area, so that it fits with the window manager's
// frame. Left alone, the window manager would give back the whole free
// area the window was shown with, and with the frame it would run past the
// screen.
class NormaleAllaPrimaUscita : public QObject {
public:
    NormaleAllaPrimaUscita(QWidget* finestra, QSize proprio) : QObject(finestra), finestra_(finestra), proprio_(proprio) {}

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::WindowStateChange)
            return false;
        const auto* cambio = static_cast<QWindowStateChangeEvent*>(evento);
        const Qt::WindowStates ora = finestra_->windowState();
        if (!(cambio->oldState() & Qt::WindowMaximized)
            || (ora & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return false;
        if (const QScreen* schermo = finestra_->screen()) {
            const QRect area = schermo->availableGeometry();
            QRect normale(QPoint(), proprio_.boundedTo(area.size() * 9 / 10));
            normale.moveCenter(area.center());
            finestra_->setGeometry(normale);
        }
        finestra_->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QWidget* finestra_;
    QSize proprio_;
};

}  // namespace

void MostroMassimizzata(QWidget* finestra)
{
    if (const QScreen* schermo = finestra->screen()) {
        const QRect area = schermo->availableGeometry();
        const QSize proprio = finestra->testAttribute(Qt::WA_Resized) ? finestra->size() : area.size() * 3 / 4;
        finestra->installEventFilter(new NormaleAllaPrimaUscita(finestra, proprio));
        // Where no window manager takes the request nobody maximises the
        // window: it takes the free area itself first.
        finestra->setGeometry(area);
    }
    finestra->showMaximized();
}

void CasellaValore(QLabel* casella)
{
    casella->setStyleSheet(QStringLiteral("QLabel { border: 1px solid palette(mid); padding: 1px 3px; }"));
}

void SenzaRiduzione(QWidget* finestra)
{
    finestra->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

namespace {

// The control that held the focus when its window was disabled.
class FuocoSospeso : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> controllo;
};

FuocoSospeso* FuocoDi(QWidget* finestra)
{
    for (QObject* figlio : finestra->children())
        if (auto* f = dynamic_cast<FuocoSospeso*>(figlio))
            return f;
    return nullptr;
}

}  // namespace

void AbilitoFinestra(QWidget* finestra, bool abilitata)
{
    FuocoSospeso* sospeso = FuocoDi(finestra);
    if (!abilitata) {
        // Disabled twice, the window keeps the control of the first time.
        if (finestra->isEnabled()) {
            if (!sospeso)
                sospeso = new FuocoSospeso(finestra);
            sospeso->controllo = finestra->focusWidget();
        }
        finestra->setEnabled(false);
        return;
    }
    finestra->setEnabled(true);
    if (!sospeso)
        return;
    const QPointer<QWidget> controllo = std::exchange(sospeso->controllo, nullptr);
    if (!controllo || finestra->focusWidget())
        return;
    // A control disabled or hidden by the exchange's end hands the focus on
    // to the next one in the Tab order, as it would have on its own.
    auto pronto = [finestra, &controllo](const QWidget* w) {
        const bool tab = w == controllo || (finestra->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus));
        return tab && w->isEnabled() && w->isVisibleTo(finestra);
    };
    QWidget* fuoco = controllo;
    while (!pronto(fuoco)) {
        fuoco = fuoco->nextInFocusChain();
        if (fuoco == controllo)
            return;
    }
    fuoco->setFocus(Qt::OtherFocusReason);
}

void ChiusuraConEsci(QDialog* finestra, QCloseEvent* evento, const QPushButton* esci)
{
    if (!esci || !esci->isEnabled()) {
        evento->ignore();
        return;
    }
    evento->accept();
    finestra->done(QDialog::Rejected);
}

namespace {

// With nothing chosen, the list still shows its focus frame on a line (the
// first, once it has the focus). Down chooses that line; so do Up, Home and
// Page Up when it is the first line, where they would not move at all. Any
// other key moves on from the frame as usual.
class PrimaScelta : public QObject {
public:
    explicit PrimaScelta(QAbstractItemView* elenco) : QObject(elenco), elenco_(elenco) {}

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        QItemSelectionModel* scelte = elenco_->selectionModel();
        if ((tasto->modifiers() & ~Qt::KeypadModifier) || !scelte || scelte->hasSelection())
            return false;
        QModelIndex riga = elenco_->currentIndex();
        if (!riga.isValid())
            riga = elenco_->model()->index(0, 0, elenco_->rootIndex());
        if (!riga.isValid())
            return false;
        const int k = tasto->key();
        const bool sceglie = k == Qt::Key_Down
                             || (riga.row() == 0 && (k == Qt::Key_Up || k == Qt::Key_Home || k == Qt::Key_PageUp));
        if (!sceglie)
            return false;
        scelte->setCurrentIndex(riga, QItemSelectionModel::ClearAndSelect);
        elenco_->scrollTo(riga);
        return true;
    }

private:
    QAbstractItemView* elenco_;
};

}  // namespace

void SeguoScelta(QAbstractItemView* elenco, const std::function<void()>& scelta)
{
    elenco->installEventFilter(new PrimaScelta(elenco));
    QObject::connect(elenco, &QAbstractItemView::clicked, elenco, [scelta] { scelta(); });
    QObject::connect(elenco->selectionModel(), &QItemSelectionModel::selectionChanged, elenco, [elenco, scelta] {
        if (!elenco->signalsBlocked())
            scelta();
    });
}
