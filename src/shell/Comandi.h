#pragma once
// The commands of the main window's toolbar and menus. Each command either
// opens a window, pops up a menu, presses a toolbar button or acts here
// (stop a recording, end the program, the configuration dialogs). The task
// windows of the other subsystems are reached through one routing table:
// a subsystem connects its window with Collego; a command whose window is
// not connected does nothing.
#include "FinestreAperte.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class Applicazione;
class MenuPrincipale;
class QAction;
class QDialog;
class QLabel;
class QMainWindow;
class Registrazione;
class StatoCollegamento;
namespace platform {
class PortaComm;
}

// The task windows that commands open.
enum class Finestra {
    Memorf,      // start a recording (vehicle archive)
    Infile,      // save the ECU's EEPROM to the archive
    CancFileD,   // delete archived recordings
    CancFile,    // delete archived EEPROM images
    Programma,   // program the EEPROM from an archived image
    InEEPROM,    // EEPROM initialisation (ECU memory)
    Anomalie,    // fault list
    ProgFlash,   // software download
    RipriF,      // software archive restore
    SalvatF,     // software archive save
    MessaP,      // on-line tuning, page PaginaCorrente
    Imposta,     // ECU settings, page PaginaCorrente
    InMetano,    // methane presets
    Ident,       // ECU identification
    AutoTarOff,  // stored first-acquisition results
    ManTarOff,   // stored manual calibrations
    MessaPOff,   // off-line editor
    Salvat,      // total backup of TipoArchivio
    SalvatP,     // partial backup
    Ripri,       // total restore
    RipriP,      // partial restore
};

class Comandi : public QObject {
    Q_OBJECT
public:
    Comandi(Applicazione& app, QMainWindow& principale, MenuPrincipale& menu, platform::PortaComm& telefono,
            QLabel* visReg);

    // Builds the window of a task (its load runs here, reading the globals
    // the command has just written). The command then sets the caption,
    // shows it modally and deletes it when it closes.
    using Fabbrica = std::function<QDialog*(QWidget* genitore)>;
    void Collego(Finestra finestra, Fabbrica fabbrica);
    bool Collegata(Finestra finestra) const;
    // What a task window works with, and so whether a link loss closes it.
    static FinestreAperte::Uso Uso(Finestra finestra);

    // Neighbours; null until connected (no ECU known, no recording).
    const StatoCollegamento* Stato = nullptr;
    Registrazione* Registro = nullptr;
    QPointer<QWidget> Grafici;

    // What the backup and restore windows work on: 1 EEPROM archive,
    // 2 recordings archive, 3 both.
    int TipoArchivio = 0;

    // Ends the process; by default it leaves the event loop at once.
    std::function<void()> Termino;

    // The toolbar's click: dispatch on the button's key.
    void ButtonClick(QAction* pulsante);
    // Presses the toolbar button of that key, as a click would.
    void Premo(const QString& key);

    void MainMenu_Click(int indice);
    void MenuDati_Click(int indice);
    void MenuEEPROM_Click(int indice);
    void Menuprog_Click(int indice);
    void MenuFlash_Click(int indice);
    void MenuPunto_Click(int indice);
    void MenuImp_Click(int indice);
    void MenuOff_Click(int indice);
    void MenuUtil_Click(int indice);
    void MenuSEE_Click(int indice);
    void MenuREE_Click(int indice);
    void MenuSD_Click(int indice);
    void MenuRD_Click(int indice);
    void MenuConf_Click(int indice);

    // Gates: true when the command may go on; a refusal has told the user.
    bool CtrlDOem();
    bool CtrlAfterMarket();

    // Menus, toolbar and live window by connection state and image validity.
    void AbilitoMenu(bool abilita, bool forza, bool EEPROMValida);
    // The line hung up and closed the port: the menus take their state
    // without an ECU, so the serial dialog can open the port again.
    void LineaCaduta();

    // What every way out of the program does first: the program is marked
    // as closing, the running recording ends (its queued samples written, or
    // the user told at once that they could not be) and the serial port is
    // closed.
    void PreparoUscita();

private:
    void Collego(QList<QAction*>& voci, void (Comandi::*gestore)(int));
    void Apro(Finestra finestra, const std::optional<QString>& titolo);
    void Rifiuto(int testo);
    void ChiudoFile();
    void Esci();
    void Mostro(QAction* menu, QAction* pulsante);
    QString DueLivelli(const QAction* menu, const QAction* voce) const;
    QString Voce(const QAction* voce) const;
    bool RegistrazioneAttiva() const;

    Applicazione& app_;
    QMainWindow& principale_;
    MenuPrincipale& menu_;
    platform::PortaComm& telefono_;
    QLabel* visReg_;
    std::map<Finestra, Fabbrica> fabbriche_;
};
