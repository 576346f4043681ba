#pragma once
// The label editor of a memory: names and widths of its 512 cells, 48 to a
// page on 11 tabs, each cell an address label, a name box and a width list.
// A width covers the cells after it; the table keeps the rule (CambioLarghezza)
// and the page shows it. `Salva` writes the label file in one piece and
// closes; `Esci` closes without writing.
#include "TabellaVariabili.h"

#include <QDialog>
#include <QList>

class Applicazione;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class RigheSchede;

constexpr int CelleEtichette = 48;

class EditorEtichette : public QDialog {
    Q_OBJECT
public:
    // `offset`: the memory address of cell 0 (the address labels); `file`:
    // the label file `Salva` writes; `schedePerRiga`: the tabs in rows of
    // that many, 0 all in one row.
    EditorEtichette(Applicazione& app, TabellaVariabili& tabella, int numCelle, const QString& titolo, int offset,
                    const QStringList& schede, const QString& file, QWidget* genitore, int schedePerRiga = 0);

    // Builds the page of tab `scheda` from the table (CostrPagina).
    void CostruiscoPagina(int scheda);
    // The width list of element `k` of the shown page took index `codice`.
    void NByte_Click(int k, int codice);
    void Salva_Click();

    QTabWidget* CartellaEE;
    // The tabs in rows, when the editor has them so; else null.
    RigheSchede* Righe = nullptr;
    QList<QLabel*> Indirizzi;
    QList<QLineEdit*> Nomi;
    QList<QComboBox*> Larghezze;
    QPushButton* Salva;
    QPushButton* Esci;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Mostro();
    int PrimaCella() const;
    int CelleMostrate() const;

    Applicazione& app_;
    TabellaVariabili& tabella_;
    int numCelle_;
    int offset_;
    QString file_;
    QWidget* areaSchede_ = nullptr;
    bool aggiorno_ = false;
    bool chiusuraConsentita_ = false;
};
