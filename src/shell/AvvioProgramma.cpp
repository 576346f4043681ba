#include "AvvioProgramma.h"

#include "Applicazione.h"
#include "Immagini.h"
#include "Impostazioni.h"
#include "MotivoErrore.h"
#include "TraduzioneQt.h"

#include <Avvisi.h>
#include <Cartella.h>
#include <ScritturaFile.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

std::unique_ptr<platform::IstanzaUnica> PreparoAvvio(Applicazione& app, const DatiAvvio& dati)
{
    return PreparoAvvio(app, dati, QCoreApplication::applicationDirPath(),
                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

std::unique_ptr<platform::IstanzaUnica> PreparoAvvio(Applicazione& app, const DatiAvvio& dati,
                                                     const QString& cartellaEseguibile,
                                                     const QString& cartellaDati)
{
    platform::ErroreSistema errore;
    app.DirProgramma = platform::CartellaProgramma(cartellaEseguibile, cartellaDati, dati.FileSpediti, &errore);
    QDir::setCurrent(app.DirProgramma);

    LeggoImpostazioni(app);
    DidascalieMessaggioSistema(app.LinguaCorrente);
    CaricoTraduzioneQt(app.LinguaCorrente);

    auto istanza = std::make_unique<platform::IstanzaUnica>(app.DirProgramma, dati.NomeLock);
    if (!istanza->prima()) {
        platform::Beep();
        app.TestoMsg = app.Testo(102);
        app.TitoloMsg = app.Testo(170);
        platform::MessaggioSistema(app.TestoMsg, app.TitoloMsg);
        return nullptr;
    }
    // What saves killed before their end left in the program folder and in
    // the archive's folders (down to each make's models) goes; a save that
    // the other program is making keeps its own.
    platform::PuliscoTemporanei(app.DirProgramma);
    platform::PuliscoTemporaneiSotto(platform::TrovoVoce(app.DirProgramma, QStringLiteral("ARCHIVI")), 3);
    if (errore.Numero != 0) {
        // The program runs on (the ECU can be read and tuned), but neither
        // its settings nor its archives nor its work files would be kept.
        platform::Beep();
        app.TestoMsg = TestoConMotivo(app.Testo(dati.TestoCartella) + u'\n' + QDir::toNativeSeparators(errore.File),
                                      MotivoErrore(app, errore, dati.PrimoMotivo));
        app.TitoloMsg = app.Testo(170);
        platform::MessaggioSistema(app.TestoMsg, app.TitoloMsg, 48);
    }
    return istanza;
}
