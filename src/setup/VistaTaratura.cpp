#include "VistaTaratura.h"

#include <Collegamento.h>
#include <Finestre.h>

#include <Grafica.h>

#include <QCloseEvent>
#include <QTimer>

VistaTaratura::VistaTaratura(Collegamento& link, QWidget* principale, const QString& nome, const QString& titolo)
    : QDialog(principale), link_(link)
{
    setObjectName(nome);
    // No close box, off the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(titolo);
    SfondoBianco(this);
    TimerVis = new QTimer(this);
    connect(TimerVis, &QTimer::timeout, this, [this] { Vis_Dati(); });
}

void VistaTaratura::Colloco(QWidget* principale, int larghezza, int altezza, int sopra, int ms)
{
    DimensionoCentrato(this, larghezza, altezza);
    if (principale) {
        const QRect g = principale->geometry();
        move(g.x() + (g.width() - width()) / 2,
             qMax(g.y(), g.y() + g.height() - height() - platform::TwipsY(sopra, *this)));
    }
    TimerVis->setInterval(ms);
    TimerVis->start();
}

void VistaTaratura::done(int risultato)
{
    // Closed from outside (the window registry): back to live data.
    if (!chiusa_) {
        chiusa_ = true;
        link_.ModoDati = -1;
        TimerVis->stop();
        deleteLater();
    }
    QDialog::done(risultato);
}

void VistaTaratura::reject()
{
    // Esc does not close a calibration view.
}

void VistaTaratura::closeEvent(QCloseEvent* evento)
{
    if (!chiusa_)
        evento->ignore();
}
