// The reply time-out: no reply within 5000 ms of the last frame written. By
// the pending exchange's state: a beep, the message in the owner window's
// `Segnalazione`, the window's controls enabled again, and the watchdog
// restored (started when live data were flowing, else stopped) or started.
#include "Collegamento.h"

#include "ServiziArchivio.h"
#include "ServiziImpostazioni.h"
#include "ServiziMemoria.h"
#include "ServiziMessaP.h"
#include "ServiziSoftware.h"

#include <Avvisi.h>
#include <ContestoProgramma.h>

void Collegamento::TimeOutComandi_Timer()
{
    TimeOutComandi.stop();
    platform::Clessidra(false);
    MessaggioTimeOut(StatoComandi);
    StatoComandi = StatoLibero;
}

void Collegamento::MessaggioTimeOut(int stato)
{
    FinestraScambio* f = proprietaria_.get();
    auto messaggio = [&](int stringa) {
        if (f)
            f->Segnalazione(app_.Testo(stringa));
    };
    auto abilito = [&] {
        if (f)
            f->Abilito(true);
    };
    auto* messaP = dynamic_cast<FinestraMessaP*>(f);

    switch (stato) {
    case StatoLeggoEEPROM:
    case StatoLeggoRAM:
        platform::Beep();
        messaggio(stato == StatoLeggoEEPROM ? 238 : 572);
        if (auto* vista = dynamic_cast<FinestraVistaMemoria*>(f))
            vista->AbilitoComandi();
        RipristinoWatchdog();
        break;
    case StatoScritturaCellaEE:
    case StatoScritturaCellaRAM:
        platform::Beep();
        messaggio(232);
        if (auto* cella = dynamic_cast<FinestraModDati*>(f))
            cella->Chiudo();
        RipristinoWatchdog();
        break;
    case StatoLetturaIniziale:
        // During a calibration mode the calibration view stays as it is.
        if (ModoDati == -1) {
            platform::Beep();
            SegnalazioneLeggoIn(230);
            if (auto* l = leggoIn_.get())
                l->MostroEsci();
            RipristinoWatchdog();
        }
        LetturaIniziale = true;
        break;
    case StatoCaricoMessaP:
        platform::Beep();
        messaggio(231);
        if (messaP)
            messaP->AbilitoEsci();
        abilito();
        if (messaP)
            messaP->FermoLeggoTPS();
        RipristinoWatchdog();
        break;
    case StatoCaricoImposta:
    case StatoMemorTPS:
        platform::Beep();
        if (f)
            f->Segnalazione(stato == StatoCaricoImposta ? app_.Testo(231) : MessaggioMemorTPS());
        if (auto* imposta = dynamic_cast<FinestraImposta*>(f))
            imposta->AbilitoEsci();
        abilito();
        RipristinoWatchdog();
        break;
    case StatoLetturaAnomalie:
    case StatoCancellaAnomalie:
    case StatoSalvaInFile:
    case StatoProgrammazioneEE:
    case StatoScritturaTarga:
    case StatoLetturaIdent:
    case StatoLetturaAutoTarOff:
    case StatoLetturaManTarOff:
    case StatoAggiornamentoSW: {
        int stringa = 0;
        switch (stato) {
        case StatoLetturaAnomalie: stringa = 231; break;
        case StatoCancellaAnomalie: stringa = 232; break;
        case StatoSalvaInFile: stringa = 233; break;
        case StatoProgrammazioneEE:
        case StatoScritturaTarga: stringa = 234; break;
        case StatoLetturaIdent: stringa = 231; break;
        case StatoLetturaAutoTarOff: stringa = 236; break;
        case StatoLetturaManTarOff: stringa = 237; break;
        case StatoAggiornamentoSW: stringa = 707; break;
        }
        platform::Beep();
        messaggio(stringa);
        abilito();
        RipristinoWatchdog();
        break;
    }
    case StatoInizializzaEE:
        platform::Beep();
        messaggio(235);
        abilito();
        if (auto* init = dynamic_cast<FinestraInEEPROM*>(f))
            init->DisabilitoTastoSI();
        RipristinoWatchdog();
        break;
    case StatoApplicaModifica:
    case StatoApplicaIniziale:
    case StatoApplicaReset:
    case StatoMemorMessaP:
    case StatoUscitaMessaP:
        // A tuning write that got no answer is said, not only beeped; the
        // watchdog is started even when no live data had been seen.
        platform::Beep();
        messaggio(450);
        if (messaP)
            messaP->AbilitoPagina();
        abilito();
        if (messaP)
            messaP->FermoLeggoTPS();
        TimeOutDati.start();
        break;
    case StatoApplicaImposta:
    case StatoRipristinaImposta:
    case StatoDefaultImposta:
        // A settings write cut short must not pass for a finished one.
        platform::Beep();
        messaggio(232);
        abilito();
        RipristinoWatchdog();
        break;
    case StatoScritturaIdent:
        // The code may be partly written: said, so that it is written again.
        platform::Beep();
        messaggio(232);
        abilito();
        RipristinoWatchdog();
        break;
    case StatoAggiornoMessaP:
        // The poll does not disable the window, so nothing is enabled.
        platform::Beep();
        messaggio(231);
        if (messaP)
            messaP->FermoLeggoTPS();
        RipristinoWatchdog();
        break;
    case StatoCaricoMetano:
        platform::Beep();
        messaggio(231);
        if (auto* metano = dynamic_cast<FinestraInMetano*>(f))
            metano->AbilitoEsci();
        abilito();
        RipristinoWatchdog();
        break;
    case StatoMemorMetano:
        // The values acknowledged before stay in the ECU; the rest did not go.
        platform::Beep();
        messaggio(232);
        abilito();
        TimeOutDati.start();
        break;
    default:
        // Idle, or a time-out left running by a link reset: nothing to do.
        break;
    }
}
