#pragma once
// A simulator on a manual clock with the PC's end of its line open.
#include "LatoPC.h"

#include <ecusim/Centralina.h>

#include <QTest>

#include <memory>

struct Banco {
    qint64 ms = 0;
    ecusim::Centralina c;
    std::unique_ptr<LatoPC> pc;
    QString errore;

    Banco()
    {
        c.ImpostoOrologio([this] { return ms; });
        if (c.AproPseudoTerminale(&errore))
            pc = std::make_unique<LatoPC>(c.linea().slave());
    }
    bool pronto() const { return pc && pc->valido(); }

    // Moves the clock on in 10 ms steps, as the program's timer does.
    void avanzo(int durata)
    {
        for (int t = 0; t < durata; t += 10) {
            ms += 10;
            c.Passo();
        }
    }

    QList<ecusim::Voce> inviate(char lettera = 0) const { return c.registro().filtro(ecusim::Voce::Inviata, lettera); }
    QList<ecusim::Voce> ricevute() const { return c.registro().filtro(ecusim::Voce::Ricevuta); }
    // The frames sent that are not live frames.
    QList<QByteArray> risposteInviate() const
    {
        QList<QByteArray> r;
        for (const ecusim::Voce& v : inviate())
            if (v.lettera() != 'D')
                r.append(v.dati);
        return r;
    }

    // Writes bytes from the PC and waits until the simulator has read them all.
    bool scrivo(const QByteArray& dati)
    {
        const qsizetype prima = letti();
        pc->scrivo(dati);
        return QTest::qWaitFor([&] { return letti() >= prima + dati.size(); }, 5000);
    }
    // Sends a request frame and waits until the simulator has taken it.
    bool chiedo(const QByteArray& corpo) { return scrivo(trame::Incornicio(corpo)); }

private:
    // Every byte the simulator has read: logged, or waiting for the rest.
    qsizetype letti() const
    {
        qsizetype n = c.InAttesa();
        for (const ecusim::Voce& v : c.registro().voci())
            if (v.genere == ecusim::Voce::Ricevuta || v.genere == ecusim::Voce::ScartoRicevuto
                || v.genere == ecusim::Voce::RecordRicevuto)
                n += v.dati.size();
        return n;
    }
};
