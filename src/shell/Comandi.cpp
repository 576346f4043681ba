/*
 * Turns menu and toolbar clicks into windows, popup menus or the program's exit. The constructor
 * wires menu entries to handlers that receive the entry's index, and toolbar buttons to
 * ButtonClick, which chooses by object name; several menu entries go through the button's path as
 * well. Most windows come from factories that must be registered with Collego before Apro can show
 * them. Windows run modally and are entered in the registry of open windows, so they can be closed
 * from elsewhere, and RiprendoLavoro follows once they end.
 */
#include "Comandi.h"

#include "AbilitoMenu.h"
#include "Applicazione.h"
#include "ConfSer.h"
#include "Infor.h"
#include "MenuPrincipale.h"
#include "Messaggio.h"
#include "RiprendoLavoro.h"
#include "Routine.h"
#include "SceltaLingua.h"
#include "StatoCollegamento.h"
#include "TipoComp.h"

#include <Avvisi.h>
#include <PortaComm.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

Comandi::Comandi(Applicazione& app, QMainWindow& principale, MenuPrincipale& menu,
                 platform::PortaComm& telefono, QLabel* visReg)
    : QObject(&principale), app_(app), principale_(principale), menu_(menu), telefono_(telefono),
      visReg_(visReg)
{
    // The default way out leaves the event loop with code 0; Esci calls whatever Termino holds and
    // skips it when empty.
    Termino = [] { QCoreApplication::exit(0); };

    Collego(menu.MainMenu, &Comandi::MainMenu_Click);
    Collego(menu.MenuDati, &Comandi::MenuDati_Click);
    Collego(menu.MenuEEPROM, &Comandi::MenuEEPROM_Click);
    Collego(menu.Menuprog, &Comandi::Menuprog_Click);
    Collego(menu.MenuFlash, &Comandi::MenuFlash_Click);
    Collego(menu.MenuPunto, &Comandi::MenuPunto_Click);
    Collego(menu.MenuImp, &Comandi::MenuImp_Click);
    Collego(menu.MenuOff, &Comandi::MenuOff_Click);
    Collego(menu.MenuUtil, &Comandi::MenuUtil_Click);
    Collego(menu.MenuSEE, &Comandi::MenuSEE_Click);
    Collego(menu.MenuREE, &Comandi::MenuREE_Click);
    Collego(menu.MenuSD, &Comandi::MenuSD_Click);
    Collego(menu.MenuRD, &Comandi::MenuRD_Click);
    Collego(menu.MenuConf, &Comandi::MenuConf_Click);
    for (const MenuPrincipale::Voce& v : menu.Voci)
        if (!v.Key.isEmpty())
            connect(v.Pulsante, &QAction::triggered, this, [this, a = v.Pulsante] {
                if (MenuPrincipale::Cliccabile(a))
                    ButtonClick(a);
            });
}

void Comandi::Collego(QList<QAction*>& voci, void (Comandi::*gestore)(int))
{
    // The index handed to the handler is the position in the list, with separators and submenu
    // entries counted, so the case numbers in the handlers depend on the menu's order.
    for (int i = 0; i < voci.size(); ++i) {
        QAction* a = voci[i];
        if (a->menu())
            continue;  // the item opens a submenu
        // A shortcut acts only where a click could.
        connect(a, &QAction::triggered, this, [this, a, i, gestore] {
            if (MenuPrincipale::Cliccabile(a))
                (this->*gestore)(i);
        });
    }
}

void Comandi::Collego(Finestra finestra, Fabbrica fabbrica)
{
    // A second registration for the same window replaces the first.
    fabbriche_[finestra] = std::move(fabbrica);
}

bool Comandi::Collegata(Finestra finestra) const
{
    // An empty function counts as not connected, so Apro never calls one. Using find also avoids
    // adding an entry for a window merely asked about.
    const auto it = fabbriche_.find(finestra);
    return it != fabbriche_.end() && it->second;
}

FinestreAperte::Uso Comandi::Uso(Finestra finestra)
{
    // The off-line editor and the archive's backups and restores, of the
    // vehicle archives and of the software, never talk to the ECU: an ECU
    // switched off or plugged in meanwhile leaves their work alone.
    switch (finestra) {
    case Finestra::MessaPOff:
    case Finestra::Salvat:
    case Finestra::SalvatP:
    case Finestra::Ripri:
    case Finestra::RipriP:
    case Finestra::SalvatF:
    case Finestra::RipriF: return FinestreAperte::Uso::File;
    // A window added to the enumeration falls here, and so counts as ECU work, until it is listed
    // above.
    default: return FinestreAperte::Uso::Centralina;
    }
}

void Comandi::Apro(Finestra finestra, const std::optional<QString>& titolo)
{
    if (!Collegata(finestra))
        return;
    // The window may be closed and deleted from elsewhere while it runs.
    QPointer<QDialog> w = fabbriche_[finestra](&principale_);
    if (w) {
        // Registered before exec, which returns only when the window has closed; later would be
        // too late for a link loss to find it.
        app_.Aperte.Apro(w, Uso(finestra));
        if (titolo)
            w->setWindowTitle(*titolo);
        w->exec();
        // If the window was deleted while it ran, the QPointer is null and this delete does
        // nothing.
        delete w.data();
    }
    // Runs also when the factory gave no window.
    RiprendoLavoro(app_.Aperte, &principale_);
}

QString Comandi::DueLivelli(const QAction* menu, const QAction* voce) const
{
    return TolgoEcommerciale(menu->text().trimmed() + QStringLiteral(" - ") + voce->text().trimmed());
}

QString Comandi::Voce(const QAction* voce) const
{
    return TolgoEcommerciale(voce->text());
}

bool Comandi::RegistrazioneAttiva() const
{
    // A recording counts as running as long as the recorder has a data file name; without a
    // recorder there is none.
    return Registro && !Registro->NomeFileDati().isEmpty();
}

void Comandi::Rifiuto(int testo)
{
    platform::Beep();
    app_.TestoMsg = app_.Testo(testo);
    app_.TitoloMsg = app_.Testo(170);
    MostroMessaggio(app_, &principale_, app_.TestoMsg, 64, app_.TitoloMsg, 4);
}

// With no Stato the check passes, unlike CtrlAfterMarket. The refusal message is shown here, so
// callers only have to stop on false.
bool Comandi::CtrlDOem()
{
    // A main-family D_OEM ECU is served only by the RZT and OEM editions.
    const bool dOem = Stato && Stato->CentralinaGemella() == 0 && Stato->TipoCentralina() == 1;
    if (dOem && !app_.VersioneRZT && !app_.VersioneOEM) {
        Rifiuto(360);
        return false;
    }
    return true;
}

// Passes only for ECU type 0. Callers join it to CtrlDOem with &&, so the user sees one refusal at
// most.
bool Comandi::CtrlAfterMarket()
{
    // Also refused while no ECU is known.
    if (!Stato || Stato->TipoCentralina() != 0) {
        Rifiuto(601);
        return false;
    }
    return true;
}

void Comandi::AbilitoMenu(bool abilita, bool forza, bool EEPROMValida)
{
    ::AbilitoMenu(menu_, Grafici, RegistrazioneAttiva(), abilita, forza, EEPROMValida);
}

void Comandi::LineaCaduta()
{
    // Only the serial dialog opens the port again, and the restricted set of
    // an image that is not valid has no Configuration menu. A calibration
    // view gives the menus back itself as it closes, when the silent line
    // drops the link.
    if (Stato && Stato->ModoDati() != -1)
        return;
    // forza selects the full treatment although the image is passed as not valid, which brings the
    // Configuration menu back.
    AbilitoMenu(true, true, false);
}

// Lets a menu entry take the same path as its toolbar button, with the same checks and window
// title. The handler is called directly, without triggering the action.
void Comandi::Premo(const QString& key)
{
    if (QAction* a = menu_.Pulsante(key))
        ButtonClick(a);
}

void Comandi::Mostro(QAction* voce, QAction* pulsante)
{
    QMenu* menu = voce->menu();
    // Null when the action has no widget on the bar; the popup needs that widget for its position.
    QWidget* tasto = menu_.Barra->widgetForAction(pulsante);
    if (!menu || !tasto)
        return;
    // popup returns at once; the choice arrives later through the chosen entry's own triggered
    // signal.
    menu->popup(tasto->mapToGlobal(tasto->rect().center()));
}

void Comandi::ButtonClick(QAction* pulsante)
{
    if (!pulsante)
        return;
    // Compared in upper case, so the name "Apri_File" matches "APRI_FILE".
    const QString key = pulsante->objectName().toUpper();
    const QString titolo = TolgoEcommerciale(pulsante->toolTip());
    if (key == u"APRI_FILE") {
        if (CtrlDOem())
            Apro(Finestra::Memorf, titolo);
    } else if (key == u"CHIUDI_FILE") {
        ChiudoFile();
    } else if (key == u"EEPROM_FILE") {
        if (CtrlDOem())
            Apro(Finestra::Infile, titolo);
    } else if (key == u"EEPROM_PROG") {
        // This button opens a submenu of the EEPROM menu, while the other popup buttons open a
        // main menu entry.
        Mostro(menu_.MenuEEPROM[1], pulsante);
    } else if (key == u"EEPROM_SETUP") {
        if (CtrlDOem() && CtrlAfterMarket())
            Apro(Finestra::InEEPROM, titolo);
    } else if (key == u"SOFTWARE") {
        Mostro(menu_.MainMenu[2], pulsante);
    } else if (key == u"MESSA_PUNTO") {
        Mostro(menu_.MainMenu[3], pulsante);
    } else if (key == u"IMPOSTAZIONI") {
        Mostro(menu_.MainMenu[4], pulsante);
    } else if (key == u"OFF_LINE") {
        Mostro(menu_.MainMenu[5], pulsante);
    } else if (key == u"ANOMALIE") {
        if (CtrlDOem())
            Apro(Finestra::Anomalie, titolo);
    } else if (key == u"UTILITA") {
        Mostro(menu_.MainMenu[7], pulsante);
    } else if (key == u"CONFIGURAZIONE") {
        Mostro(menu_.MainMenu[8], pulsante);
    } else if (key == u"ESCI") {
        Esci();
    }
}

void Comandi::ChiudoFile()
{
    // The state is passed as fixed values because the recorder is reset only below, and
    // RegistrazioneAttiva could still answer true here. The result is Apri_File on and Chiudi_File
    // off.
    RegolaRegistrazione(menu_, false, true);
    if (visReg_)
        visReg_->setText(app_.Testo(226));
    if (Registro)
        Registro->AzzeroRegistrazione();
}

void Comandi::PreparoUscita()
{
    // No tick comes after this one: what the recording still holds is
    // written, or said now.
    app_.ChiusuraInCorso = true;
    // Comes after the closing flag is raised, so the flag already stands while the recording is
    // wound up, and before the port is closed.
    if (Registro)
        Registro->AzzeroRegistrazione();
    if (telefono_.portOpen())
        telefono_.setPortOpen(false);
}

void Comandi::Esci()
{
    // Nothing is asked; what a running recording still queues is not lost.
    PreparoUscita();
    // Called last, when the recording and the port have been dealt with.
    if (Termino)
        Termino();
}

void Comandi::MainMenu_Click(int indice)
{
    // Entry 6 shares the Anomalie button's path and its edition check; entry 9 builds its window
    // here and needs no factory.
    if (indice == 6) {
        Premo(QStringLiteral("Anomalie"));
    } else if (indice == 9) {
        QPointer<Infor> w = new Infor(app_, &principale_);
        app_.Aperte.Apro(w);
        w->exec();
        delete w.data();
        RiprendoLavoro(app_.Aperte, &principale_);
    }
}

void Comandi::MenuDati_Click(int indice)
{
    // Entry 3 has no case and does nothing. Entries 0, 1 and 4 take the buttons' path, so a window
    // opened there is titled from the button's tooltip.
    switch (indice) {
    case 0: Premo(QStringLiteral("Apri_File")); break;
    case 1: Premo(QStringLiteral("Chiudi_File")); break;
    case 2:
        if (CtrlDOem())
            Apro(Finestra::CancFileD, DueLivelli(menu_.MainMenu[0], menu_.MenuDati[2]));
        break;
    case 4: Premo(QStringLiteral("Esci")); break;
    }
}

void Comandi::MenuEEPROM_Click(int indice)
{
    // Entry 1 is absent because it carries the programming submenu, whose clicks reach
    // Menuprog_Click.
    switch (indice) {
    case 0: Premo(QStringLiteral("EEprom_File")); break;
    case 2:
        if (CtrlDOem())
            Apro(Finestra::CancFile, DueLivelli(menu_.MainMenu[1], menu_.MenuEEPROM[2]));
        break;
    case 3: Premo(QStringLiteral("EEprom_Setup")); break;
    }
}

void Comandi::Menuprog_Click(int indice)
{
    if (indice == 0 && CtrlDOem())
        Apro(Finestra::Programma, DueLivelli(menu_.MenuEEPROM[1], menu_.Menuprog[0]));
}

void Comandi::MenuFlash_Click(int indice)
{
    // Slot 1 only keeps the array in step with the menu indices; the test below never lets it be
    // used.
    const Finestra finestre[4] = {Finestra::ProgFlash, Finestra::ProgFlash, Finestra::RipriF, Finestra::SalvatF};
    if (indice == 0 || indice == 2 || indice == 3)
        Apro(finestre[indice], DueLivelli(menu_.MainMenu[2], menu_.MenuFlash[indice]));
}

void Comandi::MenuPunto_Click(int indice)
{
    // CtrlDOem stands last so that its refusal appears only for an entry that would open a page.
    if (indice < 0 || indice == 6 || indice > 9 || !CtrlDOem())
        return;
    // The pages follow the items, the separator left out.
    app_.PaginaCorrente = indice < 6 ? indice : indice - 1;
    // Entry 5 gives page 5, entry 7 page 6 and entry 9 page 8. The page is stored first because
    // Apro returns only after the window has closed.
    Apro(Finestra::MessaP, Voce(menu_.MenuPunto[indice]));
}

void Comandi::MenuImp_Click(int indice)
{
    if (!CtrlDOem())
        return;
    const QString titolo = Voce(menu_.MenuImp[indice]);
    if (indice <= 4) {
        app_.PaginaCorrente = indice;
        Apro(Finestra::Imposta, titolo);
    } else if (indice == menu_.MenuImp.size() - 1) {
        // Tested before 5 and 10, so the last entry opens Ident at whatever index above 4 it
        // stands.
        Apro(Finestra::Ident, titolo);
    } else if (indice == 5) {
        // Entry 5 goes to page 6, not to the page of its own number.
        app_.PaginaCorrente = 6;
        Apro(Finestra::Imposta, titolo);
    } else if (indice == 10) {
        Apro(Finestra::InMetano, titolo);
    } else {
        // The remaining entries sit three above their page: entry 8, unless it is the last, gives
        // page 5.
        app_.PaginaCorrente = indice - 3;
        Apro(Finestra::Imposta, titolo);
    }
}

void Comandi::MenuOff_Click(int indice)
{
    switch (indice) {
    case 0:
        // No title is passed for the two off-line calibrations, so each window keeps its own.
        if (CtrlDOem())
            Apro(Finestra::AutoTarOff, std::nullopt);
        break;
    case 1:
        if (CtrlDOem())
            Apro(Finestra::ManTarOff, std::nullopt);
        break;
    // No edition check here: this editor works without the ECU.
    case 3: Apro(Finestra::MessaPOff, Voce(menu_.MenuOff[3])); break;
    }
}

void Comandi::MenuUtil_Click(int indice)
{
    if (indice == 4 || indice == 5) {
        // Set before Apro, which blocks until the window closes. The submenu handlers below store
        // 1 or 2 in the same way.
        TipoArchivio = 3;
        Apro(indice == 4 ? Finestra::Salvat : Finestra::Ripri, DueLivelli(menu_.MainMenu[7], menu_.MenuUtil[indice]));
    }
}

void Comandi::MenuSEE_Click(int indice)
{
    TipoArchivio = 1;
    // Both entries of the submenu get the same title, since it is built from the parent entry in
    // MenuUtil.
    Apro(indice == 0 ? Finestra::Salvat : Finestra::SalvatP, DueLivelli(menu_.MainMenu[7], menu_.MenuUtil[0]));
}

void Comandi::MenuREE_Click(int indice)
{
    TipoArchivio = 1;
    Apro(indice == 0 ? Finestra::Ripri : Finestra::RipriP, DueLivelli(menu_.MainMenu[7], menu_.MenuUtil[1]));
}

void Comandi::MenuSD_Click(int indice)
{
    TipoArchivio = 2;
    Apro(indice == 0 ? Finestra::Salvat : Finestra::SalvatP, DueLivelli(menu_.MainMenu[7], menu_.MenuUtil[2]));
}

void Comandi::MenuRD_Click(int indice)
{
    TipoArchivio = 2;
    Apro(indice == 0 ? Finestra::Ripri : Finestra::RipriP, DueLivelli(menu_.MainMenu[7], menu_.MenuUtil[3]));
}

void Comandi::MenuConf_Click(int indice)
{
    // Not while a calibration view is open.
    if (Stato && Stato->ModoDati() != -1)
        return;
    const QString titolo = DueLivelli(menu_.MainMenu[8], menu_.MenuConf[indice]);
    QPointer<QDialog> w;
    switch (indice) {
    case 0: w = new SceltaLingua(app_, &principale_); break;
    case 1: w = new ConfSer(app_, telefono_, &principale_); break;
    case 2: w = new TipoComp(app_, &principale_); break;
    // Leaves before a null dialog could be registered or run.
    default: return;
    }
    // The serial dialog is how the user mends the port, and it sends nothing
    // to the ECU: a link loss, which its own refused save can cause, and a
    // new ECU's read leave it open and usable, with its choices.
    app_.Aperte.Apro(w, indice == 1 ? FinestreAperte::Uso::File : FinestreAperte::Uso::Centralina);
    w->setWindowTitle(titolo);
    w->exec();
    // A new language takes effect at the next start: the program ends now.
    const int lingua = indice == 0 && w ? static_cast<SceltaLingua*>(w.data())->LinguaScelta : app_.LinguaCorrente;
    // The chosen language had to be read before this delete. If the dialog was already deleted
    // from elsewhere, the current language was taken instead and the program goes on.
    delete w.data();
    RiprendoLavoro(app_.Aperte, &principale_);
    // With language 1 running and 2 chosen, the exit goes through Esci, so a running recording is
    // wound up and the port closed first.
    if (lingua != app_.LinguaCorrente)
        Premo(QStringLiteral("Esci"));
}
