#pragma once
// The initial-read window: shows the address being read while the link
// reads the whole EEPROM of a newly connected ECU, keeps the main window
// disabled meanwhile, and after a failed or refused read waits for OK.
#include <ServiziMemoria.h>

#include <QDialog>
#include <QPointer>

class Applicazione;
class FinestreAperte;
class QLabel;
class QPushButton;

class LeggoIn : public QDialog, public FinestraLeggoIn {
    Q_OBJECT
public:
    // `principale`: the main window, disabled while this window is open.
    LeggoIn(const Applicazione& app, QWidget* principale);
    ~LeggoIn() override;

    void Segnalazione(const QString& testo) override;
    void MostroEsci() override;
    void Chiudo() override;

    QLabel* EtichettaSegnalazione() const { return segnalazione_; }
    QPushButton* Esci() const { return esci_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    const FinestreAperte& aperte_;
    QPointer<QWidget> principale_;
    QLabel* segnalazione_;
    QPushButton* esci_;
    bool chiusuraConsentita_ = false;
};

// Opens the initial-read window for the link.
class ServiziMemoriaProgramma : public ServiziMemoria {
public:
    ServiziMemoriaProgramma(Applicazione& app, QWidget* principale);
    FinestraLeggoIn* AproLeggoIn() override;

private:
    Applicazione& app_;
    QPointer<QWidget> principale_;
};
