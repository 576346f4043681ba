#pragma once
// The program's own message box: a fixed-size modal window with the
// program's button faces and icons, placed on a 3 x 3 grid over the main
// window. The main window's timers keep running while it waits.
#include "TestoFile.h"

#include <QDialog>

class Applicazione;
class QLabel;
class QPushButton;

class Messaggio : public QDialog {
    Q_OBJECT
public:
    Messaggio(Applicazione& app, QWidget* genitore);

    // Text (a file it names on the width of the box, its reason whole) and
    // title; buttons by `stile & 15`, icon by `stile & 240`; place by
    // `posizione` over `principale` (the main window).
    void Preparo(const TestoFile& testo, int stile, const QString& titolo, int posizione,
                 const QWidget* principale);
    // Whether the box was prepared with this text, style and title.
    bool StessoAvviso(const TestoFile& testo, int stile, const QString& titolo) const;

    QLabel* Immagine;
    QLabel* Segnalazione;
    QPushButton* TastoOK;
    QPushButton* TastoCancel;
    QPushButton* TastoAbort;
    QPushButton* TastoRetry;
    QPushButton* TastoIgnore;
    QPushButton* TastoYes;
    QPushButton* TastoNo;

protected:
    // The window has no close box and no cancel button: Esc and a close
    // request answer only where a button can take them (Cancel, or a lone OK).
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QPushButton* CreoTasto(const char* nome, int faccia, int risposta);
    QPushButton* TastoDiUscita() const;

    Applicazione& app_;
    TestoFile testo_;
    int stile_ = 0;
};

// Shows the box modally and returns the answer (1 OK, 2 Cancel, 3 Abort,
// 4 Retry, 5 Ignore, 6 Yes, 7 No), also left in app.RispostaMessaggio.
// `chiamante` is the window that asks (the main window or one of its
// dialogs); the grid is laid over the main window. A style whose low four
// bits are above 5 shows the OK button.
int MostroMessaggio(Applicazione& app, QWidget* chiamante, const TestoFile& testo, int stile,
                    const QString& titolo, int posizione);

// Shows the box without waiting for an answer: a notice that stays until the
// user closes it with its button. It is one of the windows a link loss
// leaves open: what it says outlasts the task that was running. While a
// notice with the same text, style and title is open, no second one opens:
// that one comes to the front with the keys, as a new notice would.
void MostroAvviso(Applicazione& app, QWidget* chiamante, const TestoFile& testo, int stile, const QString& titolo,
                  int posizione);
