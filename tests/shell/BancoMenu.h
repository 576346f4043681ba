#pragma once
// A main window with its menus, toolbar and commands for the tests, with a
// fake ECU state and a fake recording, and the task windows connected to
// recording stand-ins that close at once.
#include <AbilitoMenu.h>
#include <Applicazione.h>
#include <Comandi.h>
#include <MenuPrincipale.h>
#include <StatoCollegamento.h>
#include <Testi.h>
#include <TraduzioneMenu.h>

#include <PortaComm.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

struct StatoFinto : StatoCollegamento {
    int tipo = -1;
    int gemella = 0;
    int modo = -1;
    QString valori[16];
    int TipoCentralina() const override { return tipo; }
    int CentralinaGemella() const override { return gemella; }
    int ModoDati() const override { return modo; }
    QString ValoreFisico(int canale) const override { return valori[canale]; }
};

struct RegistrazioneFinta : Registrazione {
    QString nome;
    QStringList chiamate;
    QString NomeFileDati() const override { return nome; }
    void AzzeroRegistrazione() override
    {
        chiamate << QStringLiteral("azzero");
        nome.clear();
    }
};

// One window opened by a command: which, with which caption and globals.
struct Apertura {
    Finestra finestra;
    QString titolo;
    int pagina;
    int tipoArchivio;
};

// Every task window of the routing table, as a dialog that closes itself.
inline const Finestra TutteLeFinestre[] = {
    Finestra::Memorf,    Finestra::Infile,     Finestra::CancFileD, Finestra::CancFile,  Finestra::Programma,
    Finestra::InEEPROM,  Finestra::Anomalie,   Finestra::ProgFlash, Finestra::RipriF,    Finestra::SalvatF,
    Finestra::MessaP,    Finestra::Imposta,    Finestra::InMetano,  Finestra::Ident,     Finestra::AutoTarOff,
    Finestra::ManTarOff, Finestra::MessaPOff,  Finestra::Salvat,    Finestra::SalvatP,   Finestra::Ripri,
    Finestra::RipriP};

struct BancoMenu {
    QTemporaryDir cartella;
    Applicazione app;
    QMainWindow finestra;
    QLabel* visReg = new QLabel(&finestra);
    MenuPrincipale menu{finestra};
    platform::PortaComm telefono{cartella.path()};
    Comandi comandi{app, finestra, menu, telefono, visReg};
    StatoFinto stato;
    RegistrazioneFinta registrazione;
    QList<Apertura> aperture;
    int uscite = 0;

    explicit BancoMenu(const QString& edizione = QString(), int lingua = 1, bool collegaFinestre = true)
    {
        app.DirProgramma = cartella.path();
        app.LinguaCorrente = lingua;
        ImpostoEdizione(app, edizione);
        TraduzioneMenu(app, finestra, menu);
        comandi.Stato = &stato;
        comandi.Registro = &registrazione;
        comandi.Termino = [this] { ++uscite; };
        if (collegaFinestre)
            for (Finestra f : TutteLeFinestre)
                comandi.Collego(f, [this, f](QWidget* genitore) {
                    auto* d = new QDialog(genitore);
                    d->setWindowTitle(QStringLiteral("proprio"));
                    // The caption is set after the load: read it when shown.
                    QTimer::singleShot(0, d, [this, d, f] {
                        aperture << Apertura{f, d->windowTitle(), app.PaginaCorrente, comandi.TipoArchivio};
                        d->accept();
                    });
                    return d;
                });
    }
};
