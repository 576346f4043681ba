/*
 * Pauses the watchdog and blocks the window while a job runs; Fine undoes both once, whether
 * called directly or by the destructor.
 */
#include "StatoLavoro.h"

#include <Avvisi.h>

#include <QWidget>

StatoLavoro::StatoLavoro(PausaWatchdog* watchdog) : watchdog_(watchdog)
{
    if (watchdog_)
        sospeso_ = watchdog_->SospendoWatchdog();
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
        // A window destroyed during the work reads as null through the QPointer.
        if (finestra_)
            finestra_->setEnabled(true);
    }
    if (watchdog_)
        watchdog_->RiprendoWatchdog(sospeso_);
}
