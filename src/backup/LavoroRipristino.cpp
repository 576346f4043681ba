#include "LavoroRipristino.h"

#include "ChiedoSovrascrittura.h"
#include "SceltaDestinazione.h"
#include "SchedaEtichette.h"

#include <Applicazione.h>
#include <Avvisi.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTreeView>

namespace {

// How long the card labels hold a card before they take the next: 25 cards
// a second, more than the eye can read.
constexpr qint64 IntervalloScheda = 40;

}  // namespace

LavoroRipristino::LavoroRipristino(Applicazione& app, QWidget* finestra, PausaWatchdog* watchdog,
                                   SceltaDestinazione* sorgente, SchedaEtichette* scheda, QLabel* segnalazione)
    : app_(app), finestra_(finestra), stato_(watchdog), sorgente_(sorgente), scheda_(scheda),
      segnalazione_(segnalazione)
{
}

bool LavoroRipristino::Presente() const
{
    return finestra_ && finestra_->isVisible();
}

void LavoroRipristino::MostroScheda()
{
    if (daMostrare_.isEmpty() || !scheda_)
        return;
    scheda_->Mostro(daMostrare_);
    daMostrare_.clear();
    mostrata_.start();
}

bool LavoroRipristino::Ammesso()
{
    cartella_ = sorgente_->Destinazione();
    // The program folder too: its files would be restored onto themselves.
    if (salvataggio::CartellaAmmessa(cartella_, app_.DirProgramma))
        return true;
    platform::Beep();
    sorgente_->Directory->setFocus();
    return false;
}

void LavoroRipristino::Eseguo(const QList<salvataggio::Genere>& passate,
                              const std::optional<QList<archivio::VoceElenco>>& voci, int testo)
{
    stato_.Avvio(finestra_);
    salvataggio::Ascolto ascolto;
    ascolto.Avvio = [this, testo](salvataggio::Genere) {
        if (!segnalazione_)
            return;
        segnalazione_->setText(app_.Testo(testo));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    ascolto.Scheda = [this](const QVariantList& riga) {
        if (!Presente())
            return false;
        daMostrare_ = riga;
        // The window is painted and its events (a close among them) are
        // handled with each card shown, not after every card: a restore of
        // thousands of cards would spend much of its time in the event loop.
        if (!mostrata_.isValid() || mostrata_.elapsed() >= IntervalloScheda) {
            MostroScheda();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return Presente();
    };
    ascolto.Chiedo = [this](const salvataggio::Domanda& domanda) {
        MostroScheda();
        salvataggio::Risposta r = ChiedoSovrascrittura(app_, domanda, finestra_);
        if (!Presente())
            r.Interrotta = true;
        return r;
    };
    const salvataggio::Esito esito = salvataggio::Ripristino(app_, cartella_, passate, voci, ascolto);
    if (Presente())
        MostroScheda();
    platform::Clessidra(false);
    platform::Beep();
    if (segnalazione_)
        segnalazione_->setText(app_.Testo(esito.Stringa));
    stato_.Fine();
}
