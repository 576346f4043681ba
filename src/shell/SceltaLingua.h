#pragma once
// The language dialog. A new language is written to VORK.INI and takes
// effect at the next start: the opener ends the program when LinguaScelta
// differs from the language in use.
#include "VarianteDialoghi.h"

#include <QDialog>

class Applicazione;
class QPushButton;
class QToolButton;

class SceltaLingua : public QDialog {
    Q_OBJECT
public:
    // The main program's dialog.
    SceltaLingua(Applicazione& app, QWidget* genitore);
    SceltaLingua(Applicazione& app, const VarianteDialoghi& variante, QWidget* genitore);

    // The language picked, 1 to 4; the language in use unless a new one was chosen.
    int LinguaScelta = 1;

    QToolButton* Lingua[4];
    QPushButton* Scegli;
    QPushButton* Esci;

    void done(int risultato) override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Scegli_Click();
    void Esci_Click();
    bool Tasto(QKeyEvent* tasto);

    Applicazione& app_;
    VarianteDialoghi variante_;
};
