#include "Finestre.h"

#include <Grafica.h>

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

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

void MostroMassimizzata(QWidget* finestra)
{
    if (const QScreen* schermo = finestra->screen())
        finestra->setGeometry(schermo->availableGeometry());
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
