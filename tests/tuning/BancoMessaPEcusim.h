#pragma once
// The tuning window against the ECU simulator on a pseudo-terminal: the
// link on a real port, the simulator with a built-in image, and the
// requests it received since the window opened.
#include "ImpiantoEcusim.h"

#include <MessaP.h>

#include <ecusim/Immagini.h>

#include <QPointer>

struct BancoEcusim : Impianto {
    QPointer<MessaP> finestra;
    qsizetype daRichiesta = 0;

    ~BancoEcusim() { delete finestra.data(); }

    bool Pronto(ecusim::Genere genere)
    {
        QString errore;
        if (!Avvio(&errore))
            return false;
        ecu.CaricoImmagine(ecusim::ImmagineCampione(genere));
        return FinoAFineLettura(15000);
    }

    MessaP* Apro(int pagina)
    {
        daRichiesta = ecu.registro().filtro(ecusim::Voce::Ricevuta).size();
        app.PaginaCorrente = pagina;
        finestra = new MessaP(app, *c);
        finestra->show();
        return finestra;
    }

    // Runs until no exchange is pending (at most `ms` of simulated time).
    bool FinoALibero(int ms)
    {
        for (int t = 0; t < ms; t += 100) {
            if (c->StatoComandi == StatoLibero)
                return true;
            Passo(100);
        }
        return c->StatoComandi == StatoLibero;
    }

    // The requests the simulator received since the window opened.
    QStringList Richieste() const
    {
        QStringList r;
        const auto voci = ecu.registro().filtro(ecusim::Voce::Ricevuta);
        for (qsizetype i = daRichiesta; i < voci.size(); ++i)
            r << QString::fromLatin1(voci[i].dati.mid(1, voci[i].dati.size() - 2));
        return r;
    }

    int EE(int indirizzo, int n = 1) const { return Byte(ecu.Eeprom(), indirizzo, n); }
    int RAM(int indirizzo, int n = 1) const { return Byte(ecu.Ram(), indirizzo, n); }
    static int Byte(const QByteArray& m, int a, int n)
    {
        int v = 0;
        for (int k = 0; k < n; ++k)
            v = v * 256 + quint8(m.at(a + k));
        return v;
    }
};

