#pragma once
// The fault list: reads the five fault bytes of the ECU's EEPROM when it
// opens, lists one row per fault recorded, and clears them on request.
#include <ServiziMemoria.h>

#include <QDialog>

class Applicazione;
class Collegamento;
class QLabel;
class QPushButton;
class QTableWidget;

class Anomalie : public QDialog, public FinestraAnomalie {
    Q_OBJECT
public:
    // Sends the fault read at once.
    Anomalie(const Applicazione& app, Collegamento& link, QWidget* genitore);

    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;
    void AggiungoAnomalia(int guasto) override;
    void SvuotoElenco() override;

    void Cancella_Click();

    QTableWidget* ElencoAnomalie;
    QLabel* EtichettaSegnalazione;
    QPushButton* Cancella;
    QPushButton* Esci;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool Tasto(QKeyEvent* t);
    void Invio(int stato, const QByteArray& corpo);

    const Applicazione& app_;
    Collegamento& link_;
    int righe_ = 0;
};
