#pragma once
// The main window: a multi-document frame with the menus, the toolbar, the
// status bar and the bottom strip that shows what the ECU is sending.
#include <ServiziPrincipale.h>

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

class Applicazione;
class Comandi;
class Lampeggi;
class MenuPrincipale;
class QLabel;
class QMdiArea;
class TestoRicezione;
namespace platform {
class PortaComm;
}

// The steps of the load sequence that other subsystems carry out; each is
// skipped while not set.
struct PassiCarico {
    std::function<void()> CreoArchivi;
    std::function<void()> InizializzoDati;
    std::function<void()> InizializzoConversioni;
    std::function<void()> MostroGrafici;
};

class Vork : public QMainWindow, public FinestraPrincipale, public RegistroFinestre {
    Q_OBJECT
public:
    Vork(Applicazione& app, platform::PortaComm& telefono, QWidget* parent = nullptr);
    ~Vork() override;

    // The start-up sequence of the window, in its fixed order. With
    // `portaAperta` the serial settings have been read and the port opened
    // already, ahead of the window (the program's start does so).
    void Carico(bool portaAperta = false);
    // Shows the window maximised, as the program runs: the live window lays
    // its values and charts out only while the main window is maximised.
    void Mostro();
    PassiCarico Passi;

    // What the link shows and changes in the main window.
    void MostroRicezione(const QByteArray& buffer) override;
    void ColoroSpie(ColoreSpia ok, ColoreSpia ko) override;
    void AbilitoPrincipale(bool abilitata) override;
    void AbilitoMenu(bool abilita, bool forza, bool eepromValida) override;
    // Closes the registered windows that work with the ECU
    // (Applicazione::Aperte) and the sub-windows but the live window.
    void ChiudoSecondarie() override;

    QMdiArea* Area() const { return area_; }
    TestoRicezione* Label1() const { return label1_; }
    // Receive indicators: green/red while frames arrive, white when idle.
    QLabel* RxOK() const { return rxOK_; }
    QLabel* RxKO() const { return rxKO_; }
    QLabel* VisReg() const { return visReg_; }
    // Menus and toolbar, their commands, and the LED blink timers.
    MenuPrincipale& Menu() const { return *menu_; }
    Comandi& Comando() const { return *comandi_; }
    Lampeggi& Led() const { return *lampeggi_; }

    // 100 ms processing; started by Carico and never stopped.
    QTimer Elaborazione;

signals:
    // One processing tick: the link's dispatcher, then the live refresh.
    void Tick();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void CostruiscoStriscia();

    Applicazione& app_;
    platform::PortaComm& telefono_;
    QMdiArea* area_;
    TestoRicezione* label1_;
    QLabel* rxOK_;
    QLabel* rxKO_;
    QLabel* visReg_;
    std::unique_ptr<MenuPrincipale> menu_;
    Comandi* comandi_;
    Lampeggi* lampeggi_;
};
