#pragma once
// The serial-port dialog: port, baud rate, parity, data and stop bits,
// written to CONFIG.INI. The main program puts them in force at once by
// reopening the port; the utility only writes them.
#include "VarianteDialoghi.h"

#include <QDialog>

#include <functional>

class Applicazione;
class QComboBox;
class QLabel;
class QPushButton;
namespace platform {
class PortaComm;
}

class ConfSer : public QDialog {
    Q_OBJECT
public:
    // The main program's dialog.
    ConfSer(Applicazione& app, platform::PortaComm& telefono, QWidget* genitore);
    // `telefono` is reopened after a save when the variant asks for it.
    ConfSer(Applicazione& app, const VarianteDialoghi& variante, platform::PortaComm* telefono,
            QWidget* genitore);

    // Writes the choices and, in the main program, reopens the port: 0 when
    // the settings are stored (and in force), -1 when a file write failed
    // or the port refused them (the user has been told).
    int SalvoConfSeriale();

    QLabel* LabSer[5];
    QComboBox* Seriali;
    QComboBox* BaudRate;
    QComboBox* Parita;
    QComboBox* BitDati;
    QComboBox* BitStop;
    QPushButton* Salva;
    QPushButton* Esci;
    // The user picked a value other than the stored one.
    bool Modificato = false;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Salva_Click();
    void Esci_Click();
    // The action of Esci: false when the dialog must stay open.
    bool Uscita();
    bool Tasto(QKeyEvent* tasto);
    void Scelta(QComboBox* lista, std::function<QString()> memorizzato);

    Applicazione& app_;
    VarianteDialoghi variante_;
    platform::PortaComm* telefono_;
};
