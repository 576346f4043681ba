/*
 * Builds the working parts around an existing main window and port, then wires them to each other
 * through pointers and callbacks. On each tick of the main window the link handles what it
 * received and the live window refreshes; commands and blink timers read the link through a small
 * read-only adapter. Commands are given factories that build their windows on request, and the
 * start-up steps are stored as callbacks to run later. All of it lives in one object, handed back
 * with its type hidden, and the caller must hold it while the main window can still tick or run a
 * command.
 */
#include "ComposizioneVork.h"

#include <Anomalie.h>
#include <Applicazione.h>
#include <AbilitoMenu.h>
#include <ArchiviDB.h>
#include <CancFile.h>
#include <Infile.h>
#include <Memorf.h>
#include <Programma.h>
#include <Sovrascrittura.h>
#include <RamiArchivio.h>
#include <Collegamento.h>
#include <Comandi.h>
#include <FinestreSalvataggio.h>
#include <FinestreSoftware.h>
#include <Grafici.h>
#include <AutoTarOff.h>
#include <Ident.h>
#include <Imposta.h>
#include <InMetano.h>
#include <ManTarOff.h>
#include <Taratura.h>
#include <VisteCalibrazione.h>
#include <InEEPROM.h>
#include <Lampeggio.h>
#include <LeggoIn.h>
#include <Linea.h>
#include <LinkCollegamento.h>
#include <LogoBarra.h>
#include <MenuPrincipale.h>
#include <MessaP.h>
#include <MessaPOff.h>
#include <PortaComm.h>
#include <StampaOff.h>
#include <QLabel>
#include <ServiziSoftware.h>
#include <StatoCollegamento.h>
#include <VisteMemoriaProgramma.h>
#include <Vork.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <chrono>

namespace {

// What the main window's commands and blink timers read of the link.
class StatoDalCollegamento : public StatoCollegamento {
public:
    explicit StatoDalCollegamento(const Collegamento& c) : c_(c) {}
    int TipoCentralina() const override { return c_.TipoCentralina; }
    int CentralinaGemella() const override { return c_.CentralinaGemella; }
    int ModoDati() const override { return c_.ModoDati; }
    QString ValoreFisico(int canale) const override
    {
        // The range is tested before the cast: channel -1 would turn into a huge size_t index.
        // Both -1 and NumValori give an empty string.
        return canale >= 0 && canale < NumValori ? c_.DatiAttuali[0].ValoreFisico[size_t(canale)] : QString();
    }

private:
    // Held by reference and read at each call, so a change of ECU or mode shows at once; the link
    // must outlive this object.
    const Collegamento& c_;
};

struct Parti {
    Parti(Applicazione& app, platform::PortaComm& telefono, Vork& vork)
        : linea(telefono),
          collegamento(new Collegamento(app, linea)),
          stato(*collegamento),
          statoGrafici(*collegamento),
          memoria(app, &vork),
          memoriaViste(app, *collegamento, &vork),
          grafici(new Grafici(app, *collegamento)),
          taratura(app, *collegamento),
          viste(app, *collegamento, taratura, &vork)
    {
    }

    ~Parti()
    {
        // The live window reads the link's samples: it goes first.
        delete grafici.data();
        delete collegamento;
    }

    // Members are built in the order declared here, whatever the initializer list says: the link
    // takes the line, and the calibration views take both the link and the calibration, so those
    // must come first.
    LineaPorta linea;
    // Deleted in the destructor's body, hence before any member is destroyed: the line it was
    // built on is still there when it goes.
    Collegamento* collegamento;
    StatoDalCollegamento stato;
    LinkCollegamento statoGrafici;
    ServiziMemoriaProgramma memoria;
    InoltroProgFlash software;
    VisteMemoriaProgramma memoriaViste;
    // Once shown, this window becomes a child of its MDI subwindow, and Qt deletes it with that
    // parent. The QPointer then turns null and the delete in the destructor does nothing, instead
    // of freeing it twice.
    QPointer<Grafici> grafici;
    Taratura taratura;
    VisteCalibrazione viste;
};

}  // namespace

// The shared_ptr<void> remembers how to destroy a Parti, so callers need not know the type.
std::shared_ptr<void> ComponoVork(Applicazione& app, platform::PortaComm& telefono, Vork& vork)
{
    auto parti = std::make_shared<Parti>(app, telefono, vork);
    // The callbacks below capture these references, not the shared pointer, so they do not keep
    // the parts alive.
    Collegamento& link = *parti->collegamento;
    Grafici* grafici = parti->grafici;
    Comandi& comandi = vork.Comando();
    Lampeggi& lampeggi = vork.Led();

    link.Servizio.Principale = &vork;
    link.Servizio.Registro = &vork;
    link.Servizio.Grafici = grafici;
    link.Servizio.Memoria = &parti->memoria;
    link.Servizio.Software = &parti->software;
    link.Servizio.Taratura = &parti->taratura;
    // Calibration and its views need each other: the views took the calibration when built, so the
    // pointer back can only be set now.
    parti->taratura.Viste = &parti->viste;
    parti->viste.Led = &grafici->Led();

    grafici->ImpostoLink(&parti->statoGrafici);
    // Asks the port at each call; a value captured here would stay as it was at composition.
    parti->memoriaViste.PortaAperta = [&telefono] { return telefono.portOpen(); };
    grafici->ImpostoVisteMemoria(&parti->memoriaViste);
    grafici->ImpostoLampeggi(&lampeggi.Lampeggio, &lampeggi.LampeggioC);
    grafici->ChiudoFile = [&comandi] { comandi.Premo(QStringLiteral("Chiudi_File")); };
    grafici->DispongoPrincipale = [&vork] { LogoADestra(vork.Menu().Logo); };
    // The same object the calibration views were given above, so both act on one set of LEDs.
    lampeggi.Led = &grafici->Led();
    lampeggi.Stato = &parti->stato;
    comandi.Stato = &parti->stato;
    comandi.Registro = grafici;
    comandi.Grafici = grafici;
    comandi.Collego(Finestra::Anomalie, [&app, &link](QWidget* g) { return new Anomalie(app, link, g); });
    comandi.Collego(Finestra::InEEPROM, [&app, &link](QWidget* g) { return new InEEPROM(app, link, g); });

    // A steady clock does not jump when the system time is changed. Its zero is arbitrary, so only
    // differences between two readings mean anything.
    link.Orologio = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    // One frame is cut and handled, then the live window refreshes.
    QObject::connect(&vork, &Vork::Tick, &link, &Collegamento::ElaboroRicezione);
    // Slots on one thread run in the order they were connected: with the two connects swapped,
    // each refresh would draw the state left by the previous tick.
    QObject::connect(&vork, &Vork::Tick, grafici, &Grafici::AggiornoGrafici);

    comandi.Collego(Finestra::Imposta, [&app, &link](QWidget* genitore) { return new Imposta(app, link, genitore); });
    comandi.Collego(Finestra::AutoTarOff,
                    [&app, &link](QWidget* genitore) { return new AutoTarOff(app, link, genitore); });
    comandi.Collego(Finestra::ManTarOff, [&app, &link](QWidget* genitore) { return new ManTarOff(app, link, genitore); });
    comandi.Collego(Finestra::Ident, [&app, &link](QWidget* genitore) { return new Ident(app, link, genitore); });
    comandi.Collego(Finestra::InMetano, [&app, &link](QWidget* genitore) { return new InMetano(app, link, genitore); });
    comandi.Collego(Finestra::MessaP, [&app, &link](QWidget* genitore) { return new MessaP(app, link, genitore); });
    // Printing is attached to the finished window, so this factory needs a body and not just a
    // return.
    comandi.Collego(Finestra::MessaPOff, [&app, &link](QWidget* genitore) {
        auto* w = new MessaPOff(app, link, genitore);
        CollegoStampa(*w, app);
        return w;
    });

    archivio::RegistroRamiArchivio(link);
    comandi.Collego(Finestra::Infile, [&app, &link](QWidget* g) { return new archivio::Infile(app, link, g); });
    comandi.Collego(Finestra::Programma, [&app, &link](QWidget* g) { return new archivio::Programma(app, link, g); });
    comandi.Collego(Finestra::CancFile, [&app, &link](QWidget* g) {
        return new archivio::CancFile(app, link, archivio::Genere::Immagine, g);
    });
    // The same window class as the command above, set to recordings instead of images.
    comandi.Collego(Finestra::CancFileD, [&app, &link](QWidget* g) {
        return new archivio::CancFile(app, link, archivio::Genere::Registrazione, g);
    });
    comandi.Collego(Finestra::Memorf, [&app, &link, &vork](QWidget* g) {
        // The recording starts: its file, the recording commands, the panel.
        auto avvio = [&app, &link, &vork](const QString& file) {
            link.NomeFileDati = file;
            RegolaRegistrazione(vork.Menu(), true, true);
            vork.VisReg()->setText(app.Testo(227));
            link.IndiceBufferDati = -1;
        };
        return new archivio::Memorf(app, link, avvio, g);
    });
    // Nothing is created yet. The program folder is read when the step runs, so it may still be
    // set after composition.
    vork.Passi.CreoArchivi = [&app] {
        archivio::CreoArchivioEEPROM(app.DirProgramma, QStringLiteral("ARCHIVIO.MDB"));
        archivio::CreoArchivioDati(app.DirProgramma, QStringLiteral("ARCHDATI.MDB"));
        // A card that a killed restore was overwriting: its row and file
        // from one side before any window reads them.
        salvataggio::RiprendoSovrascritture(app.DirProgramma);
    };
    vork.Passi.InizializzoDati = [&link] { link.InizializzoDati(); };
    vork.Passi.InizializzoConversioni = [&link] { InizializzoConversioni(link); };
    vork.Passi.MostroGrafici = [&vork, grafici] {
        // CustomizeWindowHint drops the default title bar buttons and the title hint puts back the
        // title alone, leaving no close button. The subwindow becomes the parent of the live
        // window.
        QMdiSubWindow* sotto =
            vork.Area()->addSubWindow(grafici, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sotto->showMaximized();
    };
    CollegoSoftware(comandi, app, link, parti->software);
    CollegoSalvataggio(comandi, app, link);
    return parti;
}

Collegamento& CollegamentoDi(const std::shared_ptr<void>& parti)
{
    // The cast is unchecked: the pointer must be non-null and come from ComponoVork. The reference
    // is valid only while some copy of that pointer is held.
    return *static_cast<Parti*>(parti.get())->collegamento;
}
