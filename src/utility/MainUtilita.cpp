#include "MainUtilita.h"

#include "Utilita_V.h"

#include <Applicazione.h>
#include <AvvioProgramma.h>
#include <Caratteri.h>
#include <Finestre.h>
#include <Immagini.h>
#include <Testi.h>

#include <Grafica.h>

#include <QApplication>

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
    // A lock of its own: Vork and the utility may run together.
    const auto istanza = PreparoAvvio(app, {QStringList(), QStringLiteral("UTILITA.LCK"), 204, 198});
    if (!istanza)
        return 0;

    Utilita_V finestra(app);
    finestra.Carico();
    MostroMassimizzata(&finestra);
    return qapp.exec();
}
