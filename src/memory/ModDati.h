#pragma once
// The one-cell editor of the raw memory views: the value of one variable,
// typed in hexadecimal or decimal as the view shows it, written to the ECU
// (one "I" or "W" frame) and, once the ECU has taken it, into the view's
// file, table and box; an EEPROM image opened from a file is changed at once.
#include <ServiziMemoria.h>

#include <QDialog>

#include <functional>

class Applicazione;
class Collegamento;
class QLabel;
class QLineEdit;
class QPushButton;
class VistaMemoria;

class ModDati : public QDialog, public FinestraModDati {
    Q_OBJECT
public:
    ModDati(const Applicazione& app, Collegamento& link, VistaMemoria& vista, QWidget* genitore);

    // The opener's inputs: memory ('F' EEPROM, 'R' RAM), the cell and its
    // memory address, its width code and the bytes it holds, the view's
    // mode, the box's text and the cell's name.
    void Imposto(char memo, int cella, int indirizzo, int codice, int numByte, int modo, const QString& testo,
                 const QString& nome);

    // FinestraScambio: the message goes to the view's label.
    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;
    // FinestraModDati.
    void Chiudo() override;
    void ScritturaConfermata() override;

    void Salva_Click();

    QLineEdit* Dato;
    QLabel* LabEE;
    QLabel* Indirizzo;
    QLabel* Lungh;
    QLabel* EtichettaSegnalazione;
    QPushButton* Salva;
    QPushButton* Esci;

    // Whether the serial port is open; while it is not, Salva writes only an
    // image opened from a file and says why it sends nothing.
    std::function<bool()> PortaAperta;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool Tasto(QKeyEvent* t);
    void Completo();
    bool Esadecimale() const;

    const Applicazione& app_;
    Collegamento& link_;
    VistaMemoria& vista_;
    char memo_ = 'F';
    int cella_ = 0;
    int indirizzo_ = 0;
    int numByte_ = 1;
    // The digits sent and the text typed, stored when the ECU takes them.
    QString cifreInviate_;
    QString testoInviato_;
};
