#pragma once
// What the two windows of the stored calibration results share: a modal
// window that reads its values from the ECU at opening, a red message label
// `Segnalazione` and the button `Esci` (Esc), and a close box that acts as
// `Esci` while the window is enabled.
#include <QDialog>

class Applicazione;
class Collegamento;
class QLabel;
class QPushButton;
class QVBoxLayout;

class FinestraRisultati : public QDialog {
    Q_OBJECT
public:
    FinestraRisultati(Applicazione& app, Collegamento& link, QWidget* genitore);

    QLabel* EtichettaSegnalazione;
    QPushButton* Esci;

protected:
    // Lays out the results above the message and the button, and sizes the window.
    void Completo(QWidget* risultati, int larghezzaTwips, int altezzaTwips);
    void ScrivoSegnalazione(const QString& testo);
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

    Applicazione& app_;
    Collegamento& link_;
};

// A value in decimal, "#0", right-aligned in 8 characters.
QString NumeroOtto(double valore);
