#pragma once
// The main program composed as Vork composes it, in the test's own process,
// its port on a pseudo-terminal with the ECU simulator at the other end, on
// simulated time: the simulator's clock moves 10 ms a step, the main
// window's 100 ms tick runs every ten steps, and the link's watchdog fires
// when 4000 ms of simulated time have passed since it was last started.
#include <ComposizioneVork.h>

#include <Collegamento.h>
#include <StatiComandi.h>

#include <ecusim/Centralina.h>

#include <TempoSimulato.h>

#include <Applicazione.h>
#include <Grafici.h>
#include <Impostazioni.h>
#include <PortaComm.h>
#include <Vork.h>

#include <QCoreApplication>
#include <QDebug>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class BancoComposto {
public:
    BancoComposto()
    {
        ecu.ImpostoOrologio([this] { return ora; });
    }
    ~BancoComposto()
    {
        // The views reach the link as they close: they go while it lives.
        if (vork) {
            vork->ChiudoSecondarie();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        parti.reset();
    }
    BancoComposto(const BancoComposto&) = delete;
    BancoComposto& operator=(const BancoComposto&) = delete;

    QTemporaryDir cartella;
    qint64 ora = 0;
    ecusim::Centralina ecu;
    Applicazione app;
    std::unique_ptr<platform::PortaComm> telefono;
    std::unique_ptr<Vork> vork;
    std::shared_ptr<void> parti;
    Collegamento* link = nullptr;
    // Called after every tick, for what a test follows on screen.
    std::function<void()> dopoTick;

    // The simulator on its pseudo-terminal, the program loaded and shown.
    bool Avvio(QString* errore)
    {
        if (!ecu.AproPseudoTerminale(errore) || !ecu.Collego(cartella.filePath("COM1"), errore))
            return false;
        app.DirProgramma = cartella.path();
        LeggoImpostazioni(app);
        telefono = std::make_unique<platform::PortaComm>(app.DirProgramma);
        vork = std::make_unique<Vork>(app, *telefono);
        parti = ComponoVork(app, *telefono, *vork);
        link = &CollegamentoDi(parti);
        vork->Carico();
        vork->Elaborazione.stop();  // ticks come from Passo
        link->TimeOutDati.setInterval(24 * 3600 * 1000);
        vork->show();
        return telefono->portOpen();
    }

    // Started, and past the initial read with live data flowing.
    bool Pronto()
    {
        QString errore;
        if (!Avvio(&errore)) {
            qWarning() << errore;
            return false;
        }
        return FinoAiDatiVivi();
    }

    // The live window the main window holds.
    Grafici* FinestraGrafici() const { return vork->findChild<Grafici*>(QStringLiteral("Grafici")); }

    // The live data stop (or flow again).
    void FermoFlusso(bool fermo) { ecu.ImpostoGuasto(ecusim::Guasto::FlussoFermo, fermo); }

    // Moves the simulated time on by `ms`.
    void Passo(int ms)
    {
        AvanzoTempo(ecu, ora, ms, [this] { Tick(); });
    }

    // Runs until `condizione` holds, at most `ms` of simulated time.
    bool Finche(const std::function<bool()>& condizione, int ms)
    {
        for (int t = 0; t < ms; t += 100) {
            if (condizione())
                return true;
            Passo(100);
        }
        return condizione();
    }

    // Runs until the initial read has ended and live data flow again.
    bool FinoAiDatiVivi(int ms = 30000)
    {
        const int campione = link->DatiAttuali[0].NumCampione;
        return Finche(
            [this, campione] {
                return !link->LetturaIniziale && link->StatoComandi == StatoLibero && link->ModoDati == -1
                       && link->DatiAttuali[0].NumCampione != campione && vork->isEnabled();
            },
            ms);
    }

    int azzeramenti = 0;  // watchdog firings

    // The requests the simulator received since the last mark, without STX and ETX.
    void Segno() { daRichiesta_ = ecu.registro().filtro(ecusim::Voce::Ricevuta).size(); }
    QStringList Richieste() const
    {
        QStringList r;
        const auto voci = ecu.registro().filtro(ecusim::Voce::Ricevuta);
        for (qsizetype i = daRichiesta_; i < voci.size(); ++i)
            r << QString::fromLatin1(voci[i].dati.mid(1, voci[i].dati.size() - 2));
        return r;
    }

private:
    void Tick()
    {
        // The watchdog is started again by a live sample, by every progress
        // frame taken while no exchange runs, and at the end of an exchange
        // (it was stopped before).
        const bool attivo = link->TimeOutDati.isActive();
        const int campione = link->DatiAttuali[0].NumCampione;
        // The tick takes what the line holds first; taken here, the frame it
        // will handle can be looked at.
        link->AccodoRicezione(telefono->input());
        const qsizetype stx = link->BufferRicezione.indexOf(char(2));
        const bool progresso = link->StatoComandi == StatoLibero && stx >= 0
                               && link->BufferRicezione.indexOf(char(3), stx) > stx + 2
                               && link->BufferRicezione.at(stx + 1) == 'T';
        emit vork->Tick();
        if (link->TimeOutDati.isActive()
            && (!attivo || progresso || link->DatiAttuali[0].NumCampione != campione))
            avvioWatchdog_ = ora;
        if (link->TimeOutDati.isActive() && ora - avvioWatchdog_ >= IntervalloWatchdog) {
            ++azzeramenti;
            link->TimeOutDati_Timer();
        }
        if (dopoTick)
            dopoTick();
    }

    qint64 avvioWatchdog_ = -1;
    qsizetype daRichiesta_ = 0;
};
