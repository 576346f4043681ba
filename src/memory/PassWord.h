#pragma once
// The access-code window: up to six letters or digits, shown as stars.
// OK keeps the code, upper-cased and trimmed; Esci leaves it empty. Given a
// check, OK runs it on a worker thread, since a code's hash may take
// seconds: the window waits for the verdict with its controls disabled and
// the hourglass, the program's timers and windows running on, and closes
// when it comes.
#include <QDialog>

#include <functional>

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

    // Whether a code is the right one; called off the user-interface thread.
    std::function<bool(const QString& parola)> Verifica;
    // The verdict of the check: false until it has come.
    bool Valido() const { return valido_; }

    QLabel* LabPass;
    QLineEdit* PassW;
    QPushButton* TastoOK;
    QPushButton* Esci;

    void done(int esito) override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool Tasto(QKeyEvent* t);
    void AvvioVerifica();
    void FineAttesa();

    QString parolaChiave_;
    bool chiusuraConsentita_ = false;
    bool valido_ = false;
    bool attesa_ = false;
    // The hourglass was shown by this window's check.
    bool clessidra_ = false;
    // The watcher of the running check; a window closed meanwhile takes it
    // along, and the verdict goes nowhere.
    QObject* osservatore_ = nullptr;
};
