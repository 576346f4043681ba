#pragma once
// EEPROM initialisation of an after-market ECU: after a warning and a
// confirmation, FF is written into every EEPROM byte but the identification
// area (256 to 319), 16 bytes a request.
#include <ServiziMemoria.h>

#include <QDialog>

class Applicazione;
class Collegamento;
class QLabel;
class QPushButton;

class InEEPROM : public QDialog, public FinestraInEEPROM {
    Q_OBJECT
public:
    InEEPROM(const Applicazione& app, Collegamento& link, QWidget* genitore);

    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;
    void DisabilitoTastoSI() override;

    void Inizializza_Click();
    void TastoSI_Click();

    QLabel* MessaggioSel;
    QLabel* EtichettaSegnalazione;
    QPushButton* Inizializza;
    QPushButton* TastoSI;
    QPushButton* Esci;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool Tasto(QKeyEvent* t);

    const Applicazione& app_;
    Collegamento& link_;
};
