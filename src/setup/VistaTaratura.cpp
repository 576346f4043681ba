#include "VistaTaratura.h"

#include <Collegamento.h>
#include <Finestre.h>
#include <ServiziPrincipale.h>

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
        // The frame's bottom edge stands `sopra` above the main window's
        // bottom strip; our title bar and borders are taken to be as the
        // main window's, since a frame is only known once the window is shown.
        const QRect g = principale->geometry();
        int fondo = g.bottom() + 1;
        if (const auto* striscia = principale->findChild<QWidget*>(QStringLiteral("Diagnosi")))
            fondo = striscia->mapToGlobal(QPoint(0, 0)).y();
        const int titolo = qMax(0, g.y() - principale->frameGeometry().y());
        const int bordo = qMax(0, g.x() - principale->frameGeometry().x());
        move(g.x() + (g.width() - width()) / 2 - bordo,
             qMax(g.y() - titolo, fondo - height() - titolo - platform::TwipsY(sopra, *this)));
    }
    TimerVis->setInterval(ms);
    TimerVis->start();
}

void VistaTaratura::done(int risultato)
{
    // Closed from outside (the window registry): back to live data, and the
    // menus the view greyed back to their state without an ECU, however the
    // calibration ended. An ECU still on the line sets them again at once
    // (the end of the calibration, a live frame, the other view opening);
    // after a lost link or a hang-up the installer must reach the serial
    // dialog to open the port again.
    if (!chiusa_) {
        chiusa_ = true;
        link_.ModoDati = -1;
        TimerVis->stop();
        if (link_.Servizio.Principale)
            link_.Servizio.Principale->AbilitoMenu(true, true, link_.EEPROMValida);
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
