#pragma once
// The main program composed as Vork composes it, in the test's own process,
// its port on a pseudo-terminal with the ECU simulator at the other end, on
// simulated time: the simulator's clock moves 10 ms a step, the main
// window's 100 ms tick runs every ten steps, and the link's watchdog fires
// when 4000 ms of simulated time have passed since it was last started, as
// its timer would.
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

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QProperty>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

// The key that chooses a menu item: the letter after its "&".
inline Qt::Key Mnemonico(const QAction* voce)
{
    const QString testo = voce->text();
    const qsizetype e = testo.indexOf(u'&');
    return e < 0 || e + 1 >= testo.size() ? Qt::Key_unknown : Qt::Key(testo.at(e + 1).toUpper().unicode());
}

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
        // The timer's interval counts from each start, whoever starts it.
        avvioWatchdog_ = link->TimeOutDati.bindableActive().addNotifier([this] {
            if (link->TimeOutDati.isActive())
                inizioWatchdog_ = ora;
        });
        // The watchdog is judged by its timer alone unless a test gives the
        // link the simulated clock.
        link->Orologio = nullptr;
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

    // The link reads the simulated clock, as the program's reads the system's.
    void OrologioSimulato()
    {
        link->Orologio = [this] { return ora; };
    }

    // The program is held up for `ms` (a long handler, a slow disk, a loaded
    // machine): the simulator runs on and writes to the line, the program
    // takes no event and no tick. `durante` runs after each 10 ms step with
    // the time spent in the hold-up so far.
    void Blocco(int ms, const std::function<void(int)>& durante = {})
    {
        const qint64 inviati = ecu.ByteInviati();
        const int inLinea = telefono->inBufferCount();
        for (int t = 10; t <= ms; t += 10) {
            ora += 10;
            ecu.Passo();
            ecu.Ricevo();
            if (durante)
                durante(t);
        }
        // After a hold-up of seconds all the simulator wrote meanwhile is on
        // the program's line; the kernel may take a moment to carry it here.
        const qint64 scritti = ecu.ByteInviati() - inviati;
        const QDeadlineTimer limite(2000);
        while (telefono->inBufferCount() < inLinea + scritti && !limite.hasExpired())
            QThread::usleep(200);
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
        emit vork->Tick();
        // After the tick: when both are due at once, as after a hold-up of
        // the program, the tick's timer, due earlier, fires first.
        if (link->TimeOutDati.isActive() && ora - inizioWatchdog_ >= IntervalloWatchdog) {
            ++azzeramenti;
            link->TimeOutDati_Timer();
        }
        if (dopoTick)
            dopoTick();
    }

    qint64 inizioWatchdog_ = -1;
    QPropertyNotifier avvioWatchdog_;
    qsizetype daRichiesta_ = 0;
};
