#pragma once
// The access-code window: up to six letters or digits, shown as stars.
// OK keeps the code, upper-cased and trimmed, for the caller to check;
// Esci leaves it empty.
#include <QDialog>

class Applicazione;
class QLabel;
class QLineEdit;
class QPushButton;

class PassWord : public QDialog {
    Q_OBJECT
public:
    PassWord(const Applicazione& app, QWidget* genitore);
    ~PassWord() override;

    // The code typed, upper-cased and trimmed; empty after Esci. The caller
    // clears it with Dimentico once checked.
    const QString& ParolaChiave() const { return parolaChiave_; }
    void Dimentico();

    QLabel* LabPass;
    QLineEdit* PassW;
    QPushButton* TastoOK;
    QPushButton* Esci;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool Tasto(QKeyEvent* t);

    QString parolaChiave_;
    bool chiusuraConsentita_ = false;
};
