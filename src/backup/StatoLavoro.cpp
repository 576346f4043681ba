#include "StatoLavoro.h"

#include <Avvisi.h>

#include <QTimer>
#include <QWidget>

StatoLavoro::StatoLavoro(QTimer* watchdog) : watchdog_(watchdog)
{
    if (watchdog_) {
        attivo_ = watchdog_->isActive();
        watchdog_->stop();
    }
}

StatoLavoro::~StatoLavoro()
{
    Fine();
}

void StatoLavoro::Avvio(QWidget* finestra)
{
    finestra_ = finestra;
    avviato_ = true;
    if (finestra_)
        finestra_->setEnabled(false);
    platform::Clessidra(true);
}

void StatoLavoro::Fine()
{
    if (finito_)
        return;
    finito_ = true;
    if (avviato_) {
        platform::Clessidra(false);
        if (finestra_)
            finestra_->setEnabled(true);
    }
    if (watchdog_) {
        if (attivo_)
            watchdog_->start();
        else
            watchdog_->stop();
    }
}
