/*
 * Runs the commands of the main window's menus and toolbar and checks what they lead to: the
 * window opened with its page, archive type and caption, a refusal, a pop-up menu, or the end of
 * the program. Eseguo turns a command's name into a call on the Comandi of a BancoMenu, whose task
 * windows record themselves in aperture and close at once. Modal windows run their own event loop
 * inside the call, so the watch in risposta_ has to be in place before a command runs. By default
 * it answers message boxes and notes their texts; tests that need to act on other dialogs put
 * their own handler in its place.
 */
#include "BancoMenu.h"
#include "PseudoTerminale.h"
#include "RispostaModale.h"

#include <ConfSer.h>
#include <Lampeggio.h>
#include <Messaggio.h>
#include <SceltaLingua.h>
#include <TipoComp.h>
#include <Vork.h>

#include <Avvisi.h>
#include <Profilo.h>

#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Runs a command by name: a toolbar key, or "Array(i)" of a menu.
void Eseguo(BancoMenu& b, const QString& comando)
{
    // A name that is no toolbar key gives null here and is then read as a menu item.
    if (QAction* tasto = b.menu.Pulsante(comando)) {
        b.comandi.ButtonClick(tasto);
        return;
    }
    const QString nome = comando.section(u'(', 0, 0);
    // For "MenuImp(12)" the part after the bracket is "12)"; chopping one character leaves 12,
    // while nome is "MenuImp".
    const int i = comando.section(u'(', 1).chopped(1).toInt();
    Comandi& c = b.comandi;
    // The lookup uses at(), so a misspelt menu name throws instead of passing as a command that
    // does nothing.
    const std::map<QString, void (Comandi::*)(int)> gestori = {
        {"MainMenu", &Comandi::MainMenu_Click},   {"MenuDati", &Comandi::MenuDati_Click},
        {"MenuEEPROM", &Comandi::MenuEEPROM_Click}, {"Menuprog", &Comandi::Menuprog_Click},
        {"MenuFlash", &Comandi::MenuFlash_Click}, {"MenuPunto", &Comandi::MenuPunto_Click},
        {"MenuImp", &Comandi::MenuImp_Click},     {"MenuOff", &Comandi::MenuOff_Click},
        {"MenuUtil", &Comandi::MenuUtil_Click},   {"MenuSEE", &Comandi::MenuSEE_Click},
        {"MenuREE", &Comandi::MenuREE_Click},     {"MenuSD", &Comandi::MenuSD_Click},
        {"MenuRD", &Comandi::MenuRD_Click},       {"MenuConf", &Comandi::MenuConf_Click}};
    (c.*gestori.at(nome))(i);
}

}  // namespace

class TestComandi : public QObject {
    Q_OBJECT
    int beep_ = 0;
    QStringList messaggi_;  // title|text of every message box, answered with its first button
    // Held by pointer so that a test can swap the handler. A new watch starts with aperte at 0, so
    // its count covers only what opens after the swap.
    std::unique_ptr<RispostaModale> risposta_;

    // Installs the default watch. It acts on Messaggio boxes alone: any other modal window that
    // stays open needs a handler of the test's own, or the command that opened it never returns.
    void rispondoMessaggi()
    {
        risposta_ = std::make_unique<RispostaModale>([this](QWidget* w) {
            if (auto* box = qobject_cast<Messaggio*>(w)) {
                // The texts are taken before the click, which closes the box.
                messaggi_ << box->windowTitle() + u'|' + box->Segnalazione->text();
                // A notice shows OK, a question shows Yes: the visible one is pressed.
                box->TastoOK->isVisible() ? box->TastoOK->click() : box->TastoYes->click();
            }
        });
    }

private slots:
    void init()
    {
        beep_ = 0;
        messaggi_.clear();
        platform::ImpostoBeep([this] { ++beep_; });
        // System messages are dropped, so that none of them holds up a test.
        platform::ImpostoMessaggioSistema([](const QString&, const QString&) {});
        rispondoMessaggi();
    }
    // Handlers set by the tests capture local variables by reference, so the watch must be gone
    // before another event loop runs.
    void cleanup() { risposta_.reset(); }

    // CtrlDOem and CtrlAfterMarket by edition and ECU.
    void cancelli_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("gemella");
        QTest::addColumn<int>("dOem");   // 0 passes, 360 refused
        QTest::addColumn<int>("setup");  // EEprom_Setup: 0 opens, else the text shown
        // With no ECU the first gate lets the command pass, but Setup is still refused, with text
        // 601.
        QTest::newRow("nessuna ECU") << "" << -1 << 0 << 0 << 601;
        QTest::newRow("AFTM") << "" << 0 << 0 << 0 << 0;
        QTest::newRow("D_OEM") << "" << 1 << 0 << 360 << 360;
        QTest::newRow("D_OEM KEPA") << "KEPA" << 1 << 0 << 360 << 360;
        QTest::newRow("D_OEM VQ") << "VQ" << 1 << 0 << 360 << 360;
        // The RZT and OEM editions lift the first gate for ECU type 1. Setup remains closed, now
        // with 601 in place of 360, because it opens only for type 0 in this table.
        QTest::newRow("D_OEM RZT") << "RZT" << 1 << 0 << 0 << 601;
        QTest::newRow("D_OEM OEM") << "OEM" << 1 << 0 << 0 << 601;
        // A twin ECU lifts the first gate in the same way as those editions.
        QTest::newRow("D_OEM gemella") << "" << 1 << 1 << 0 << 601;
        QTest::newRow("OEM") << "" << 2 << 0 << 0 << 601;
        QTest::newRow("AFTM RZT") << "RZT" << 0 << 0 << 0 << 0;
    }
    void cancelli()
    {
        QFETCH(QString, edizione);
        QFETCH(int, tipo);
        QFETCH(int, gemella);
        QFETCH(int, dOem);
        QFETCH(int, setup);
        BancoMenu b(edizione);
        b.stato.tipo = tipo;
        b.stato.gemella = gemella;
        const QString attenzione = b.app.Testo(170);

        // The field cancello tells whether the command passes through the gate that refuses a
        // D_OEM ECU. The last four rows have it false: they must open their window even where dOem
        // is 360.
        const struct {
            const char* comando;
            Finestra finestra;
            bool cancello;
        } casi[] = {
            {"Apri_File", Finestra::Memorf, true},       {"EEprom_File", Finestra::Infile, true},
            {"Anomalie", Finestra::Anomalie, true},      {"MainMenu(6)", Finestra::Anomalie, true},
            {"MenuDati(0)", Finestra::Memorf, true},     {"MenuDati(2)", Finestra::CancFileD, true},
            {"MenuEEPROM(0)", Finestra::Infile, true},   {"MenuEEPROM(2)", Finestra::CancFile, true},
            {"Menuprog(0)", Finestra::Programma, true},  {"MenuPunto(0)", Finestra::MessaP, true},
            {"MenuPunto(9)", Finestra::MessaP, true},    {"MenuImp(0)", Finestra::Imposta, true},
            {"MenuImp(10)", Finestra::InMetano, true},   {"MenuImp(12)", Finestra::Ident, true},
            {"MenuOff(0)", Finestra::AutoTarOff, true},  {"MenuOff(1)", Finestra::ManTarOff, true},
            {"MenuOff(3)", Finestra::MessaPOff, false},  {"MenuFlash(0)", Finestra::ProgFlash, false},
            {"MenuSEE(0)", Finestra::Salvat, false},     {"MenuUtil(5)", Finestra::Ripri, false},
        };
        for (const auto& c : casi) {
            // One bench serves the whole table, so what the previous command left is cleared
            // first.
            b.aperture.clear();
            messaggi_.clear();
            beep_ = 0;
            Eseguo(b, c.comando);
            // In the D_OEM row, MenuDati(0) is refused: no window, text 360 and one beep.
            // MenuFlash(0) in the same row still opens its window, as its cancello is false.
            const bool rifiutato = c.cancello && dOem != 0;
            QVERIFY2(b.aperture.size() == (rifiutato ? 0 : 1), c.comando);
            if (rifiutato) {
                QCOMPARE(messaggi_, QStringList{attenzione + u'|' + b.app.Testo(360)});
                QCOMPARE(beep_, 1);
            } else {
                QVERIFY2(messaggi_.isEmpty(), c.comando);
                QCOMPARE(b.aperture[0].finestra, c.finestra);
            }
        }

        // Setup has a second condition after the common gate. In the plain D_OEM row both would
        // refuse, yet only text 360 may appear: the first refusal ends the command, and the second
        // message must not follow it.
        for (const char* comando : {"EEprom_Setup", "MenuEEPROM(3)"}) {
            b.aperture.clear();
            messaggi_.clear();
            Eseguo(b, comando);
            if (setup == 0) {
                QCOMPARE(b.aperture.size(), 1);
                QCOMPARE(b.aperture[0].finestra, Finestra::InEEPROM);
                QVERIFY(messaggi_.isEmpty());
            } else {
                QVERIFY(b.aperture.isEmpty());
                QCOMPARE(messaggi_, QStringList{attenzione + u'|' + b.app.Testo(setup)});
            }
        }
    }

    void rifiutoInformativo()
    {
        // A refusal: information icon, OK alone, centred on the main window.
        BancoMenu b;
        b.stato.tipo = 1;
        // Takes the place of the default watch, so this box is checked and answered here and
        // nothing is added to messaggi_.
        risposta_ = std::make_unique<RispostaModale>([&](QWidget* w) {
            auto* box = qobject_cast<Messaggio*>(w);
            QVERIFY(box);
            QVERIFY(box->TastoOK->isVisible() && !box->TastoYes->isVisible());
            QVERIFY(!box->Immagine->pixmap().isNull());
            const QRect p = b.finestra.frameGeometry();
            // The box is centred on the frame of the main window, each half being rounded down by
            // itself: a frame 801 wide and a box 301 wide give an offset of 400 - 150 = 250.
            QCOMPARE(box->pos(), p.topLeft() + QPoint(p.width() / 2 - box->width() / 2,
                                                      p.height() / 2 - box->height() / 2));
            // The click comes last, since the checks above need the box still on screen.
            box->TastoOK->click();
        });
        b.comandi.MenuPunto_Click(0);
        // The answer and both texts stay in the application's fields after the box has closed; 1
        // is the answer for OK.
        QCOMPARE(b.app.RispostaMessaggio, 1);
        QCOMPARE(b.app.TestoMsg, QString("Centralina D_OEM: interfaccia PC non disponibile!"));
        QCOMPARE(b.app.TitoloMsg, QString("ATTENZIONE!"));
    }

    void pagine_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("finestra");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("titolo");
        // Kept as plain integers in the table, so that the column needs no metatype for Finestra.
        const int mp = int(Finestra::MessaP), im = int(Finestra::Imposta);
        QTest::newRow("lambda") << "MenuPunto(0)" << mp << 0 << "Controllo Lambda in carico normale";
        QTest::newRow("cut-off") << "MenuPunto(1)" << mp << 1 << "Cut-off";
        QTest::newRow("fuori giri") << "MenuPunto(5)" << mp << 5 << "Fuori giri";
        // From here on the item and the page differ: item 7 opens page 6, 8 opens 7 and 9 opens 8.
        // The page cannot be taken from the menu index.
        QTest::newRow("frequenza") << "MenuPunto(7)" << mp << 6 << "Frequenza di controllo";
        QTest::newRow("stechiometria") << "MenuPunto(8)" << mp << 7 << "Stechiometria";
        QTest::newRow("autoadattativita'") << "MenuPunto(9)" << mp << 8 << "Autoadattativita'";
        QTest::newRow("commutazione") << "MenuImp(0)" << im << 0 << "Commutazione";
        QTest::newRow("serbatoio") << "MenuImp(3)" << im << 3 << "Serbatoio";
        // The settings pages are not even in menu order: item 5 opens page 6, item 7 page 4 and
        // item 8 page 5.
        QTest::newRow("fattore giri") << "MenuImp(5)" << im << 6 << "Fattore correzione giri";
        QTest::newRow("rientro cut-off") << "MenuImp(7)" << im << 4 << "Strategia rientro da cut-off";
        QTest::newRow("inibizione") << "MenuImp(8)" << im << 5 << "Inibizione pieno carico";
        // A page of -1 means that the command leaves PaginaCorrente as it was, the value the test
        // puts there beforehand.
        QTest::newRow("metano") << "MenuImp(10)" << int(Finestra::InMetano) << -1
                                << "Inizializzazione parametri metano";
        QTest::newRow("identificativo") << "MenuImp(12)" << int(Finestra::Ident) << -1 << "Identificativo centralina";
    }
    void pagine()
    {
        QFETCH(QString, comando);
        QFETCH(int, finestra);
        QFETCH(int, pagina);
        BancoMenu b("RZT");
        // A value that is no page, so that a command which sets none can be told from one that
        // sets page 0.
        b.app.PaginaCorrente = -1;
        Eseguo(b, comando);
        QCOMPARE(b.aperture.size(), 1);
        QCOMPARE(int(b.aperture[0].finestra), finestra);
        QCOMPARE(b.aperture[0].pagina, pagina);
        QTEST(b.aperture[0].titolo, "titolo");
    }

    // Commands of the backup menus. TipoArchivio is 1 for the EEPROM files, 2 for the acquisitions
    // and 3 for all archives together. Total and partial commands share type and caption, and
    // differ only in the window they open.
    void archivi_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("finestra");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titolo");
        QTest::newRow("SEE totale") << "MenuSEE(0)" << int(Finestra::Salvat) << 1 << "Utilita' - Salvataggio EEPROM";
        QTest::newRow("SEE parziale") << "MenuSEE(1)" << int(Finestra::SalvatP) << 1
                                      << "Utilita' - Salvataggio EEPROM";
        QTest::newRow("REE totale") << "MenuREE(0)" << int(Finestra::Ripri) << 1 << "Utilita' - Ripristino EEPROM";
        QTest::newRow("REE parziale") << "MenuREE(1)" << int(Finestra::RipriP) << 1 << "Utilita' - Ripristino EEPROM";
        QTest::newRow("SD totale") << "MenuSD(0)" << int(Finestra::Salvat) << 2
                                   << "Utilita' - Salvataggio acquisizioni";
        QTest::newRow("SD parziale") << "MenuSD(1)" << int(Finestra::SalvatP) << 2
                                     << "Utilita' - Salvataggio acquisizioni";
        QTest::newRow("RD totale") << "MenuRD(0)" << int(Finestra::Ripri) << 2 << "Utilita' - Ripristino acquisizioni";
        QTest::newRow("RD parziale") << "MenuRD(1)" << int(Finestra::RipriP) << 2
                                     << "Utilita' - Ripristino acquisizioni";
        QTest::newRow("salvataggio totale") << "MenuUtil(4)" << int(Finestra::Salvat) << 3
                                            << "Utilita' - Salvataggio archivi totale";
        QTest::newRow("ripristino totale") << "MenuUtil(5)" << int(Finestra::Ripri) << 3
                                           << "Utilita' - Ripristino archivi totale";
    }
    void archivi()
    {
        QFETCH(QString, comando);
        QFETCH(int, finestra);
        BancoMenu b;
        b.stato.tipo = 1;  // no gate on the backups, even for a refused ECU
        Eseguo(b, comando);
        QCOMPARE(b.aperture.size(), 1);
        QCOMPARE(int(b.aperture[0].finestra), finestra);
        // The bench reads the type while the window is open, so this also checks that the command
        // sets it before the window runs.
        QTEST(b.aperture[0].tipoArchivio, "tipo");
        QTEST(b.aperture[0].titolo, "titolo");
    }

    void didascalie_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("titolo");
        QTest::newRow("Apri_File") << "Apri_File" << "Acquisizione - Inizio memorizzazione";
        QTest::newRow("EEprom_File") << "EEprom_File" << "EEPROM - Salvataggio su file";
        QTest::newRow("EEprom_Setup") << "EEprom_Setup" << "EEPROM - Setup";
        QTest::newRow("Anomalie") << "Anomalie" << "Anomalie";
        QTest::newRow("MenuDati(2)") << "MenuDati(2)" << "Acquisizione - Cancellazione file acquisizione";
        QTest::newRow("MenuEEPROM(2)") << "MenuEEPROM(2)" << "EEPROM - Cancellazione file di EEPROM";
        QTest::newRow("Menuprog(0)") << "Menuprog(0)" << "Programmazione - Messa a punto personalizzata";
        QTest::newRow("MenuFlash(0)") << "MenuFlash(0)"
                                      << "Programmazione software - Scaricamento software su centralina";
        QTest::newRow("MenuFlash(2)") << "MenuFlash(2)" << "Programmazione software - Aggiornamento software";
        QTest::newRow("MenuFlash(3)") << "MenuFlash(3)" << "Programmazione software - Salvataggio software";
        QTest::newRow("MenuOff(3)") << "MenuOff(3)" << "Visualizzazione file EEPROM";
        // These keep the caption of their own design.
        QTest::newRow("MenuOff(0)") << "MenuOff(0)" << "proprio";
        // The text "proprio" is the caption the bench gives its dialogs; finding it unchanged
        // means the command set none of its own.
        QTest::newRow("MenuOff(1)") << "MenuOff(1)" << "proprio";
    }
    void didascalie()
    {
        QFETCH(QString, comando);
        BancoMenu b;
        // ECU type 0 passes both gates, including the one of EEprom_Setup, which would otherwise
        // refuse the command before any caption is set.
        b.stato.tipo = 0;
        Eseguo(b, comando);
        QCOMPARE(b.aperture.size(), 1);
        QTEST(b.aperture[0].titolo, "titolo");
    }

    void nienteSenzaFinestra()
    {
        // Commands of windows not connected yet, and items that open nothing.
        BancoMenu b("RZT", 1, false);
        // With type 0 no gate refuses, so the silence checked below comes from the missing windows
        // and not from a refusal.
        b.stato.tipo = 0;
        for (const char* c : {"Apri_File", "EEprom_File", "EEprom_Setup", "Anomalie", "MenuDati(2)", "MenuEEPROM(2)",
                              "Menuprog(0)", "Menuprog(1)", "MenuFlash(0)", "MenuFlash(2)", "MenuFlash(3)",
                              "MenuPunto(0)", "MenuImp(0)", "MenuImp(10)", "MenuImp(12)", "MenuOff(0)",
                              "MenuOff(3)", "MenuSEE(0)", "MenuRD(1)", "MenuUtil(4)", "MenuUtil(7)", "MenuUtil(9)"})
            Eseguo(b, c);
        // A modal window would have run an event loop of its own and been counted by the watch, so
        // 0 means that none was opened.
        QCOMPARE(risposta_->aperte, 0);
        QVERIFY(messaggi_.isEmpty());
        QCOMPARE(b.uscite, 0);
    }

    void menuDelleBarre_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("menu");  // "top n" or "prog"
        // The value "prog" stands for the submenu under item 1 of the EEPROM menu; a number is the
        // index of a top menu.
        QTest::newRow("EEprom_Prog") << "EEprom_Prog" << "prog";
        QTest::newRow("Software") << "Software" << "2";
        QTest::newRow("Messa_Punto") << "Messa_Punto" << "3";
        QTest::newRow("Impostazioni") << "Impostazioni" << "4";
        QTest::newRow("Off_Line") << "Off_Line" << "5";
        QTest::newRow("Utilita") << "Utilita" << "7";
        QTest::newRow("Configurazione") << "Configurazione" << "8";
    }
    void menuDelleBarre()
    {
        QFETCH(QString, key);
        QFETCH(QString, menu);
        BancoMenu b;
        b.stato.tipo = 1;  // a refused ECU: the pop-ups have no gate
        // The window has to be on screen: the pop-up is placed from the screen position of its
        // toolbar button.
        b.finestra.show();
        QMenu* atteso = menu == u"prog" ? b.menu.MenuEEPROM[1]->menu() : b.menu.MainMenu[menu.toInt()]->menu();
        b.comandi.ButtonClick(b.menu.Pulsante(key));
        // The command returns while the pop-up is still open, which is why it can be examined here
        // and has to be hidden by the test.
        QVERIFY(atteso->isVisible());
        QWidget* tasto = b.menu.Barra->widgetForAction(b.menu.Pulsante(key));
        // The top left corner of the pop-up falls on the centre of the button pressed.
        QCOMPARE(atteso->pos(), tasto->mapToGlobal(tasto->rect().center()));
        atteso->hide();
        QVERIFY(messaggi_.isEmpty());
    }

    void chiudoFile()
    {
        BancoMenu b;
        b.registrazione.nome = "/tmp/reg.csv";
        // Puts the menus in their recording state first, so that the change made by the command
        // can be seen.
        b.comandi.AbilitoMenu(true, false, true);
        b.visReg->setText("Registrazione");
        Eseguo(b, "MenuDati(1)");
        // The reset has to come before the menus are set again: their state is taken from the
        // recording's name, and a name not yet cleared would leave Chiudi_File enabled.
        QCOMPARE(b.registrazione.chiamate, QStringList{"azzero"});
        QVERIFY(b.registrazione.nome.isEmpty());
        QVERIFY(b.menu.Pulsante("Apri_File")->isEnabled() && b.menu.MenuDati[0]->isEnabled());
        QVERIFY(!b.menu.Pulsante("Chiudi_File")->isEnabled() && !b.menu.MenuDati[1]->isEnabled());
        QCOMPARE(b.visReg->text(), QString("Visualizzazione"));

        // Pressed with no recording (the chart reset does): the same state.
        Eseguo(b, "Chiudi_File");
        QVERIFY(b.menu.Pulsante("Apri_File")->isEnabled());
        QVERIFY(!b.menu.Pulsante("Chiudi_File")->isEnabled());
    }

    void esci_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::newRow("pulsante") << "Esci";
        // Item 4 of the recording menu does the same as the toolbar key.
        QTest::newRow("menu") << "MenuDati(4)";
    }
    void esci()
    {
        QFETCH(QString, comando);
        BancoMenu b;
        PseudoTerminale pty;
        QVERIFY(pty.collego(b.cartella.path(), "COM1"));
        // The port is really opened on the pseudo-terminal, as otherwise finding it closed at the
        // end would prove nothing.
        QVERIFY(b.telefono.setSettings("38400,N,8,1") && b.telefono.setPortOpen(true));
        b.registrazione.nome = "/tmp/reg.csv";
        // In every state, with nothing asked: the recording ends (written out,
        // or said while the program is marked as closing) and the port is
        // closed before the program ends.
        b.comandi.AbilitoMenu(false, true, false);
        Eseguo(b, comando);
        // The bench's Termino only counts, so the test goes on after the "end" and can look at
        // what the command left behind.
        QCOMPARE(b.uscite, 1);
        // Exactly one reset: the recording must not be ended twice on the way out.
        QCOMPARE(b.registrazione.chiamate, QStringList{"azzero"});
        QVERIFY(b.app.ChiusuraInCorso);
        QVERIFY(!b.telefono.portOpen());
        QCOMPARE(risposta_->aperte, 0);
    }

    void chiusuraFinestraPrincipale()
    {
        // Closing the main window from its system menu does the same.
        QTemporaryDir d;
        PseudoTerminale pty;
        QVERIFY(pty.collego(d.path(), "COM1"));
        Applicazione app;
        app.DirProgramma = d.path();
        platform::PortaComm porta(d.path());
        // The real main window, not the bench: it has its own Comandi, reached through Comando().
        // The application and the port are declared before it because it refers to both, and so
        // they outlive it.
        Vork vork(app, porta);
        // Loading opens the port by itself; the test has written no configuration, only linked
        // COM1.
        vork.Carico();
        QVERIFY(porta.portOpen());
        RegistrazioneFinta reg;
        vork.Comando().Registro = &reg;
        vork.show();
        // True means that the close was accepted: no question and no refusal kept the window open.
        QVERIFY(vork.close());
        QVERIFY(app.ChiusuraInCorso);
        QCOMPARE(reg.chiamate, QStringList{"azzero"});
        QVERIFY(!porta.portOpen());
    }

    void lingua_data()
    {
        QTest::addColumn<int>("scelta");  // index of the flag picked, -1 none
        QTest::addColumn<QString>("chiusura");  // F1, Esc, or closed by a link reset
        QTest::addColumn<bool>("fine");
        // The bench starts in language 1, which is flag 0: confirming the language already in use
        // writes nothing, tells nothing and lets the program go on.
        QTest::newRow("stessa lingua") << 0 << "F1" << false;
        // Another language confirmed with F1 is saved and announced in a message, then the program
        // ends as with Esci.
        QTest::newRow("francese") << 1 << "F1" << true;
        QTest::newRow("nessuna scelta, Esc") << -1 << "Esc" << false;
        // The ECU connects or stops while a flag is picked: the dialog is
        // closed from outside, nothing was written or told, the program goes on.
        QTest::newRow("francese, chiusa dal collegamento") << 1 << "collegamento" << false;
    }
    void lingua()
    {
        QFETCH(int, scelta);
        QFETCH(QString, chiusura);
        QFETCH(bool, fine);
        BancoMenu b;
        b.registrazione.nome = "/tmp/reg.csv";
        QString titolo;
        risposta_ = std::make_unique<RispostaModale>([&](QWidget* w) {
            // Two kinds of window arrive here: the language dialog, and the message that follows a
            // confirmed change. The message may open while the key sent below is still being
            // handled, which the watch allows for.
            if (auto* box = qobject_cast<Messaggio*>(w)) {
                messaggi_ << box->Segnalazione->text();
                box->TastoOK->click();
            } else if (auto* d = qobject_cast<SceltaLingua*>(w)) {
                titolo = d->windowTitle();
                if (scelta >= 0)
                    d->Lingua[scelta]->click();
                if (chiusura == u"collegamento") {
                    // Closes the dialog without its own keys, so a flag already picked must not
                    // count as confirmed.
                    d->done(QDialog::Rejected);  // as the main window closes its secondary windows
                    d->hide();
                } else {
                    QTest::keyClick(d, chiusura == u"Esc" ? Qt::Key_Escape : Qt::Key_F1);
                }
            }
        });
        Eseguo(b, "MenuConf(0)");
        QCOMPARE(titolo, QString("Configurazione - Lingua"));
        QCOMPARE(b.uscite, fine ? 1 : 0);
        QCOMPARE(b.registrazione.chiamate, fine ? QStringList{"azzero"} : QStringList{});
        QCOMPARE(messaggi_.size(), fine ? 1 : 0);
        const QString ini = platform::profileString(b.cartella.filePath("VORK.INI"), "IMPOSTAZIONI", "Lingua", "");
        // Flags count from 0 and the saved languages from 1: flag 1 is stored as "2".
        QCOMPARE(ini, fine ? QString("2") : QString());
    }

    void configurazioneInTaratura()
    {
        // While a calibration view is open the configuration items do nothing.
        BancoMenu b;
        // The default mode of the fake is -1; with 1 all three items, language, serial port and
        // computer type, must open nothing.
        b.stato.modo = 1;
        for (int i = 0; i < 3; ++i)
            b.comandi.MenuConf_Click(i);
        QCOMPARE(risposta_->aperte, 0);
    }

    void configurazione_data()
    {
        QTest::addColumn<int>("voce");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titolo");
        QTest::newRow("seriale") << 1 << "ConfSer" << "Configurazione - Seriale";
        QTest::newRow("tipo computer") << 2 << "TipoComp" << "Configurazione - Tipo computer";
    }
    void configurazione()
    {
        QFETCH(int, voce);
        BancoMenu b;
        QString classe, titolo;
        risposta_ = std::make_unique<RispostaModale>([&](QWidget* w) {
            // The class name comes from the meta-object, so a dialog has to carry Q_OBJECT to be
            // told apart from a plain QDialog.
            classe = QString::fromLatin1(w->metaObject()->className());
            titolo = w->windowTitle();
            // Esc leaves the dialog without confirming, so the command returns and the program
            // must not end.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        b.comandi.MenuConf_Click(voce);
        QTEST(classe, "classe");
        QTEST(titolo, "titolo");
        QCOMPARE(b.uscite, 0);
    }

    // A window that waits over the main window for the installer (a new
    // ECU's read waiting for its OK) has the keys once the window a command
    // opened has closed; without one, the main window has them.
    void ripresa_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("attesa");
        // One command for each kind of window: a task window, the language dialog, another
        // configuration dialog and the information window. Each is run with and without a window
        // that waits.
        for (const char* comando : {"MenuOff(3)", "MenuConf(0)", "MenuConf(1)", "MainMenu(9)"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(comando) + ", a window waits")) << comando << true;
            QTest::newRow(qPrintable(QString::fromLatin1(comando) + ", nothing waits")) << comando << false;
        }
    }
    void ripresa()
    {
        QFETCH(QString, comando);
        QFETCH(bool, attesa);
        BancoMenu b;
        b.stato.tipo = 0;
        // A task window that stays until its Esc.
        b.comandi.Collego(Finestra::MessaPOff, [](QWidget* genitore) { return new QDialog(genitore); });
        b.finestra.show();
        // Declared after the bench so that it is destroyed first: it is a child of the main
        // window, which would otherwise delete an object living on the stack.
        QDialog leggo(&b.finestra);
        risposta_ = std::make_unique<RispostaModale>([&](QWidget* w) {
            // The window that waits comes up while the command's window is open.
            if (attesa && !leggo.isVisible()) {
                // Shown without being modal, so the watch does not take it for a new window and
                // aperte stays at 1.
                leggo.show();
                b.app.Aperte.Apro(&leggo);
            }
            QTest::keyClick(w, Qt::Key_Escape);
            // A window that Esc has not closed is ended here, or the command would never return.
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->done(QDialog::Rejected);
        });
        b.finestra.activateWindow();
        // The main window must really be in front before the command runs, so that the final check
        // shows where the keys went back to.
        QVERIFY(QTest::qWaitForWindowActive(&b.finestra));
        Eseguo(b, comando);
        QCOMPARE(risposta_->aperte, 1);
        // The activation is asked for when the command's window closes and takes effect through
        // the event queue, hence FinestraDavanti. The cast gives both branches a common type, as
        // QDialog and QMainWindow pointers have none.
        QCOMPARE(FinestraDavanti(), attesa ? static_cast<QWidget*>(&leggo) : &b.finestra);
    }

    void informazioni()
    {
        BancoMenu b;
        b.stato.tipo = 1;  // no gate
        QString titolo;
        risposta_ = std::make_unique<RispostaModale>([&](QWidget* w) {
            // The caption is copied while the window exists; it is checked only after the command
            // has returned.
            titolo = w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Eseguo(b, "MainMenu(9)");
        QCOMPARE(titolo, QString("Informazioni su Programma VORK per installatori"));
    }
};

// A full QApplication is needed, as the cases show real windows, send them keys and wait for
// activation.
QTEST_MAIN(TestComandi)
#include "test_comandi.moc"
