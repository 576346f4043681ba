#include "Finestre.h"

#include <Grafica.h>

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

void SfondoBianco(QWidget* finestra)
{
    QPalette p = finestra->palette();
    p.setColor(QPalette::Window, Qt::white);
    finestra->setPalette(p);
    finestra->setAutoFillBackground(true);
}

void DimensionoCentrato(QWidget* finestra, int larghezzaTwips, int altezzaTwips)
{
    // The design size counts the caption and the borders (about 390 and 90 twips).
    const QSize contenuto = finestra->sizeHint();
    const QSize misura(qMax(contenuto.width(), platform::TwipsX(larghezzaTwips - 90, *finestra)),
                       qMax(contenuto.height(), platform::TwipsY(altezzaTwips - 390, *finestra)));
    finestra->setFixedSize(misura);
    const QScreen* schermo = finestra->screen();
    if (schermo) {
        const QRect area = schermo->availableGeometry();
        finestra->move(area.center() - QPoint(misura.width() / 2, misura.height() / 2));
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

void ChiusuraConEsci(QDialog* finestra, QCloseEvent* evento, const QPushButton* esci)
{
    if (!esci || !esci->isEnabled()) {
        evento->ignore();
        return;
    }
    evento->accept();
    finestra->done(QDialog::Rejected);
}

void SeguoScelta(QAbstractItemView* elenco, const std::function<void()>& scelta)
{
    QObject::connect(elenco, &QAbstractItemView::clicked, elenco, [scelta] { scelta(); });
    QObject::connect(elenco->selectionModel(), &QItemSelectionModel::selectionChanged, elenco, [elenco, scelta] {
        if (!elenco->signalsBlocked())
            scelta();
    });
}
