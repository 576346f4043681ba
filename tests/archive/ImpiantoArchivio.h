#pragma once
// The archive windows against the ECU simulator: the link bench of the link
// tests, with the archive's reply branches, the archive databases in its
// program folder, and the initial read of an ECU of the kind asked done.
#include "ImpiantoEcusim.h"

#include <ArchiviDB.h>
#include <Cartelle.h>
#include <Database.h>
#include <RamiArchivio.h>

#include <QDir>
#include <QFile>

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

    // A card row of the archive of kind `g`, and its file under the card's
    // folders when `contenuto` is not null. False when either could not be
    // written.
    bool Scheda(archivio::Genere g, const QString& marca, const QString& modello, const QString& file,
                const QByteArray& contenuto = QByteArray(), const QString& tipo = "0")
    {
        const bool immagine = g == archivio::Genere::Immagine;
        auto db = platform::Database::Apro(cartella.filePath(immagine ? "ARCHIVI/ARCHIVIO.MDB" : "ARCHIVI/ARCHDATI.MDB"));
        auto rs = db ? db->AproTabella(immagine ? "EEPROM" : "DATI") : nullptr;
        if (!rs)
            return false;
        rs->Nuovo();
        rs->Imposto("MARCA", marca);
        rs->Imposto("MODELLO", modello);
        rs->Imposto("FILE", file);
        rs->Imposto("TIPOEE", tipo);
        if (rs->Aggiorno() != platform::ErroreDB::Nessuno)
            return false;
        if (contenuto.isNull())
            return true;
        const QString cart = QString("ARCHIVI/%1/%2/%3").arg(immagine ? "EEPROM" : "DIR_DATI", marca, modello);
        QFile f(cartella.filePath(cart + "/" + file + archivio::Estensione(g)));
        return QDir(cartella.path()).mkpath(cart) && f.open(QIODevice::WriteOnly) && f.write(contenuto) == contenuto.size();
    }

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
