#pragma once
// The settings pages end to end: an RZT program past its initial read of a
// simulated ECU of a given kind, whose EEPROM is the kind's sample with some
// bytes changed.
#include "ImpiantoEcusim.h"

#include <ecusim/Immagini.h>

struct ImpiantoImposta : Impianto {
    // `byte`: address and value of each byte changed from the sample.
    bool Connetto(const QString& genere, const QList<std::pair<int, int>>& byte, QString* errore)
    {
        app.VersioneRZT = true;
        if (!Avvio(errore))
            return false;
        QByteArray ee = ecusim::ImmagineCampione(*ecusim::GenereDaNome(genere));
        for (auto [indirizzo, valore] : byte)
            ee[indirizzo] = char(valore);
        ecu.CaricoImmagine(ee);
        if (!FinoAFineLettura(10000)) {
            *errore = QStringLiteral("no initial read");
            return false;
        }
        Passo(500);
        return true;
    }

    // The frames of letter `lettera` the simulator took.
    QList<QByteArray> Ricevute(char lettera) const
    {
        QList<QByteArray> r;
        for (const ecusim::Voce& v : ecu.registro().filtro(ecusim::Voce::Ricevuta, lettera))
            r << v.dati;
        return r;
    }
};
