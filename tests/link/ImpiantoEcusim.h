#pragma once
// The link end to end: the program's serial port on a real pseudo-terminal,
// the ECU simulator at the other end, the other windows recording fakes.
// Time is simulated: the simulator's clock moves 10 ms a step, the link's
// 100 ms tick runs every ten steps, and the reply time-out and the watchdog
// are fired when their intervals have passed in simulated time.
#include "Falsi.h"

#include <ecusim/Centralina.h>

#include <TempoSimulato.h>

#include <PortaComm.h>

#include <QCoreApplication>
#include <QStringList>
#include <QFile>

#include <functional>

// Writes through the real port and notes when each frame went out.
class LineaCronometrata : public Linea {
public:
    LineaCronometrata(Linea& porta, const qint64& ora) : porta_(porta), ora_(ora) {}
    bool Scrivo(const QByteArray& dati) override
    {
        ultimaScrittura = ora_;
        if (!porta_.Scrivo(dati))
            return false;
        byteScritti += dati.size();
        return true;
    }
    QByteArray Ricevo() override
    {
        const QByteArray dati = porta_.Ricevo();
        byteLetti += dati.size();
        return dati;
    }
    void ScartoIngresso() override
    {
        if (InAttesa)
            byteLetti += InAttesa();
        porta_.ScartoIngresso();
    }
    // The bytes the program has read or discarded, and those waiting on its line.
    qint64 ByteVisti() const { return byteLetti + (InAttesa ? InAttesa() : 0); }
    std::function<int()> InAttesa;  // bytes waiting on the line
    qint64 ultimaScrittura = -1;
    qint64 byteScritti = 0;
    qint64 byteLetti = 0;

private:
    Linea& porta_;
    const qint64& ora_;
};

struct Impianto {
    QTemporaryDir cartella;
    qint64 ora = 0;
    ecusim::Centralina ecu;
    Applicazione app;
    platform::PortaComm porta{cartella.path()};
    LineaPorta lineaPorta{porta};
    LineaCronometrata linea{lineaPorta, ora};
    PrincipaleFalsa principale;
    GraficiFalsi grafici;
    MemoriaFalsa memoria;
    std::unique_ptr<Collegamento> c;
    int timeOut = 0;
    int azzeramenti = 0;
    qint64 avvioWatchdog = -1;
    qint64 bytePersi = 0;  // written by the simulator, never reaching the program

    bool Avvio(QString* errore)
    {
        CaricoTestiDiProva();
        app.DirProgramma = cartella.path();
        app.LinguaCorrente = 1;
        ecu.ImpostoOrologio([this] { return ora; });
        if (!ecu.AproPseudoTerminale(errore) || !ecu.Collego(cartella.filePath("COM1"), errore))
            return false;
        linea.InAttesa = [this] { return porta.inBufferCount(); };
        porta.setCommPort(1);
        porta.setSettings("38400,N,8,1");
        if (!porta.setPortOpen(true)) {
            *errore = porta.errorString();
            return false;
        }
        c = std::make_unique<Collegamento>(app, linea);
        c->Servizio.Principale = &principale;
        c->Servizio.Registro = &principale;
        c->Servizio.Grafici = &grafici;
        c->Servizio.Memoria = &memoria;
        c->InizializzoDati();
        InizializzoConversioni(*c);
        // The test fires the timers in simulated time; the real ones never.
        c->TimeOutDati.setInterval(24 * 3600 * 1000);
        return true;
    }

    // Moves the simulated time on by `ms`.
    void Passo(int ms)
    {
        AvanzoTempo(ecu, ora, ms, [this] { Tick(); }, &linea.byteScritti, [this] { return linea.ByteVisti(); },
                    &bytePersi);
    }

    void Tick()
    {
        const bool attivo = c->TimeOutDati.isActive();
        const int campione = c->DatiAttuali[0].NumCampione;
        c->ElaboroRicezione();
        if (c->TimeOutDati.isActive() && (!attivo || c->DatiAttuali[0].NumCampione != campione))
            avvioWatchdog = ora;
        if (c->TimeOutComandi.isActive() && ora - linea.ultimaScrittura >= IntervalloRisposta) {
            ++timeOut;
            c->TimeOutComandi_Timer();
        }
        if (c->TimeOutDati.isActive() && ora - avvioWatchdog >= IntervalloWatchdog) {
            ++azzeramenti;
            c->TimeOutDati_Timer();
        }
    }

    // Runs until the initial read has ended (at most `ms`).
    bool FinoAFineLettura(int ms)
    {
        for (int t = 0; t < ms; t += 100) {
            Passo(100);
            if (!c->LetturaIniziale && c->StatoComandi == StatoLibero && !memoria.aperte.empty())
                return true;
        }
        return false;
    }

    // Runs until the exchange in progress has ended (at most `ms`).
    bool FinoAFine(int ms = 20000)
    {
        for (int t = 0; t < ms; t += 100) {
            Passo(100);
            if (c->StatoComandi == StatoLibero)
                return true;
        }
        return false;
    }

    // Runs until no exchange is pending (at most `ms` of simulated time).
    bool FinoALibero(int ms)
    {
        for (int t = 0; t < ms && c->StatoComandi != StatoLibero; t += 100)
            Passo(100);
        return c->StatoComandi == StatoLibero;
    }

    // The requests the simulator received since the last mark, without
    // STX and ETX.
    qsizetype daRichiesta = 0;
    void Segno() { daRichiesta = ecu.registro().filtro(ecusim::Voce::Ricevuta).size(); }
    QStringList Richieste() const
    {
        QStringList r;
        const auto voci = ecu.registro().filtro(ecusim::Voce::Ricevuta);
        for (qsizetype i = daRichiesta; i < voci.size(); ++i)
            r << QString::fromLatin1(voci[i].dati.mid(1, voci[i].dati.size() - 2));
        return r;
    }

    // A value of the simulator's EEPROM or RAM (big-endian for two bytes).
    int EE(int indirizzo, int n = 1) const { return Byte(ecu.Eeprom(), indirizzo, n); }
    int RAM(int indirizzo, int n = 1) const { return Byte(ecu.Ram(), indirizzo, n); }
    static int Byte(const QByteArray& m, int a, int n)
    {
        int v = 0;
        for (int k = 0; k < n; ++k)
            v = v * 256 + quint8(m.at(a + k));
        return v;
    }

    QList<QByteArray> RichiesteL() const
    {
        QList<QByteArray> r;
        for (const ecusim::Voce& v : ecu.registro().filtro(ecusim::Voce::Ricevuta, 'L'))
            r << v.dati;
        return r;
    }

    QByteArray FileImmagine() const
    {
        QFile f(cartella.filePath("FILEEE.APP"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
