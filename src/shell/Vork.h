#pragma once
// The main window: a multi-document frame with the menus, the toolbar, the
// status bar and the bottom strip that shows what the ECU is sending.
#include <QMainWindow>
#include <QTimer>
#include <memory>

class Applicazione;
class Comandi;
class Lampeggi;
class MenuPrincipale;
class QLabel;
class QMdiArea;
namespace platform {
class PortaComm;
}

class Vork : public QMainWindow {
    Q_OBJECT
public:
    Vork(Applicazione& app, platform::PortaComm& telefono, QWidget* parent = nullptr);
    ~Vork() override;

    // The start-up sequence of the window, in its fixed order.
    void Carico();

    QMdiArea* Area() const { return area_; }
    QLabel* Label1() const { return label1_; }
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
    QLabel* label1_;
    QLabel* rxOK_;
    QLabel* rxKO_;
    QLabel* visReg_;
    std::unique_ptr<MenuPrincipale> menu_;
    Comandi* comandi_;
    Lampeggi* lampeggi_;
};
