#include "Finestre.h"

#include <Grafica.h>

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

// Where no window manager takes the request nobody maximises the window: if
// it still has the size it was shown with when it first appears, it takes
// its screen's free area itself.
class MassimizzoDaSola : public QObject {
public:
    MassimizzoDaSola(QWidget* finestra, QSize normale) : QObject(finestra), finestra_(finestra), normale_(normale) {}

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Expose || !static_cast<QWindow*>(oggetto)->isExposed())
            return false;
        if (finestra_->isMaximized() && finestra_->size() == normale_) {
            if (const QScreen* schermo = finestra_->screen())
                finestra_->setGeometry(schermo->availableGeometry());
        }
        oggetto->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QWidget* finestra_;
    QSize normale_;
};

}  // namespace

void MostroMassimizzata(QWidget* finestra)
{
    if (const QScreen* schermo = finestra->screen()) {
        // The normal geometry, which un-maximising restores: the window's
        // own size (three quarters of the free area when it has none), well
        // inside the free area, so that it fits with the window manager's frame.
        const QRect area = schermo->availableGeometry();
        const QSize proprio = finestra->testAttribute(Qt::WA_Resized) ? finestra->size() : area.size() * 3 / 4;
        QRect normale(QPoint(), proprio.boundedTo(area.size() * 9 / 10));
        normale.moveCenter(area.center());
        finestra->setGeometry(normale);
        finestra->winId();
        finestra->windowHandle()->installEventFilter(new MassimizzoDaSola(finestra, normale.size()));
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
