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

    ~BancoEcusim() { delete finestra.data(); }

    bool Pronto(ecusim::Genere genere)
    {
        QString errore;
        if (!Avvio(&errore))
            return false;
        ecu.CaricoImmagine(ecusim::ImmagineCampione(genere));
        return FinoAFineLettura(15000);
    }

    // Opens the window on a page; the requests are counted from here.
    MessaP* Apro(int pagina)
    {
        Segno();
        app.PaginaCorrente = pagina;
        finestra = new MessaP(app, *c);
        finestra->show();
        return finestra;
    }
};
