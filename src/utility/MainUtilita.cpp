#include "MainUtilita.h"

#include "Utilita_V.h"

#include <Applicazione.h>
#include <Caratteri.h>
#include <Finestre.h>
#include <Immagini.h>
#include <Impostazioni.h>
#include <Testi.h>
#include <TraduzioneQt.h>

#include <Avvisi.h>
#include <Cartella.h>
#include <Grafica.h>
#include <IstanzaUnica.h>

#include <QApplication>
#include <QDir>

int Main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // The same application name as Vork: where the program folder is the
    // per-user data folder, both programs share it and its settings files.
    QApplication::setApplicationName(QStringLiteral("Vork"));
    platform::InstalloEffettiGrafici();
    UsoCarattereProgramma();
    ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_UTILITA.TSV"));
    ImpostoTabellaImmagini(TabellaImmagini::Utilita);

    Applicazione app;
    app.DirProgramma = platform::CartellaProgramma(QStringList());
    QDir::setCurrent(app.DirProgramma);

    LeggoImpostazioni(app);
    DidascalieMessaggioSistema(app.LinguaCorrente);
    CaricoTraduzioneQt(app.LinguaCorrente);

    // A lock of its own: Vork and the utility may run together.
    platform::IstanzaUnica istanza(app.DirProgramma, QStringLiteral("UTILITA.LCK"));
    if (!istanza.prima()) {
        platform::Beep();
        app.TestoMsg = app.Testo(102);
        app.TitoloMsg = app.Testo(170);
        platform::MessaggioSistema(app.TestoMsg, app.TitoloMsg, 0);
        return 0;
    }

    Utilita_V finestra(app);
    finestra.Carico();
    MostroMassimizzata(&finestra);
    return qapp.exec();
}
