#pragma once
// What the backup and software windows share: the red `Segnalazione`
// label, the row of their two buttons, and the exit rule: Esc and the close
// box act as `Esci`, and only while it is enabled (a running download, save
// or restore disables the whole window).
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;

class FinestraLavoro : public QDialog {
    Q_OBJECT
public:
    explicit FinestraLavoro(QWidget* genitore);

    QPushButton* Esci = nullptr;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

    // The red, centred, word-wrapped label of progress and results.
    QLabel* CreoSegnalazione();
    // The two buttons side by side, centred; `Esci` closes the window.
    QHBoxLayout* RigaTasti(QPushButton* azione, QPushButton* esci);
};
