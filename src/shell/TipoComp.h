#pragma once
// The computer-type dialog: a slow PC drops surplus live frames. The choice
// applies at once and is written to VORK.INI.
#include <QDialog>

class Applicazione;
class QPushButton;
class QRadioButton;

class TipoComp : public QDialog {
    Q_OBJECT
public:
    TipoComp(Applicazione& app, QWidget* genitore);

    QRadioButton* Velocita[2];  // 0 slow, 1 fast
    QPushButton* Salva;
    QPushButton* Esci;
    int TipoScelto = 1;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Salva_Click();
    bool Tasto(QKeyEvent* tasto);

    Applicazione& app_;
};
