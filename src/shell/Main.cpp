#include "Main.h"

#include "Applicazione.h"
#include "AproSeriale.h"
#include "AvvioProgramma.h"
#include "Caratteri.h"
#include "Comandi.h"
#include "Impostazioni.h"
#include "Vork.h"

#include <Avvisi.h>
#include <Edizione.h>
#include <Grafica.h>
#include <PortaComm.h>
#include <Segnali.h>

#include <QApplication>

namespace {

// Data files laid beside the program that the per-user folder must receive.
const QStringList FileSpediti = {QStringLiteral("CODICI.INI"), QStringLiteral("CONFRAMQ.INI"),
                                 QStringLiteral("CONFRAMQ_O.INI")};

}  // namespace

int Main(int argc, char** argv, const Composizione& componi)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vork"));
    platform::InstalloEffettiGrafici();
    UsoCarattereProgramma();

    Applicazione app;
    const auto istanza = PreparoAvvio(app, {FileSpediti, QStringLiteral("VORK.LCK"), 712, 480});
    if (!istanza)
        return 0;

    ImpostoEdizione(app, platform::CodiceEdizione());

    platform::PortaComm telefono(app.DirProgramma);
    // The serial port first: until the main window shows, the serial-port
    // error is all the installer can see of the load sequence, so the
    // window, its menus and pictures, the archives and the live window are
    // built after the port is open (each of them before the window shows).
    CreoConfSeriale(app);
    AproSeriale(app, telefono);
    Vork finestra(app, telefono);
    std::shared_ptr<void> parti = componi ? componi(app, telefono, finestra) : nullptr;
    // Ended from outside (a logout, kill, Ctrl+C): as the program's own exit.
    platform::AllaRichiestaDiFine([&finestra] {
        finestra.Comando().PreparoUscita();
        QCoreApplication::exit(0);
    });
    finestra.Carico(true);
    finestra.Mostro();
    const int esito = qapp.exec();
    parti.reset();  // before the main window and its children go
    return esito;
}
