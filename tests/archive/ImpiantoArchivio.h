#pragma once
// The archive windows against the ECU simulator: the link bench of the link
// tests, with the archive's reply branches, the archive databases in its
// program folder, and the initial read of an ECU of the kind asked done.
#include "ImpiantoEcusim.h"

#include <ArchiviDB.h>
#include <RamiArchivio.h>

struct ImpiantoArchivio : Impianto {
    int beep = 0;

    bool Avvio(QString* errore, const ecusim::Genere& genere = {})
    {
        ecu.CaricoImmagine(ecusim::ImmagineCampione(genere));
        if (!Impianto::Avvio(errore))
            return false;
        archivio::RegistroRamiArchivio(*c);
        platform::ImpostoBeep([this] { ++beep; });
        if (!archivio::CreoArchivioEEPROM(app.DirProgramma, "ARCHIVIO.MDB")
            || !archivio::CreoArchivioDati(app.DirProgramma, "ARCHDATI.MDB")) {
            *errore = "archive databases";
            return false;
        }
        if (!FinoAFineLettura(15000)) {
            *errore = "initial read";
            return false;
        }
        return true;
    }
    ~ImpiantoArchivio() { platform::ImpostoBeep({}); }

    // The requests the simulator took, from the `da`-th on.
    QList<QByteArray> Richieste(qsizetype da = 0) const
    {
        QList<QByteArray> r;
        const auto voci = ecu.registro().filtro(ecusim::Voce::Ricevuta);
        for (qsizetype i = da; i < voci.size(); ++i)
            r << voci[i].dati;
        return r;
    }
    qsizetype NumeroRichieste() const { return ecu.registro().filtro(ecusim::Voce::Ricevuta).size(); }
};
