#pragma once
// What the raw EEPROM and RAM views share: the display-mode list, the tabs
// of value pages, the labels `Informo` and `Segnalazione`, the File menu's
// frame, the whole-memory read, the cell editor on a double-click or Enter,
// and the store of an edited value.
#include "StatoMemoria.h"

#include <ServiziMemoria.h>
#include <TestoFile.h>

#include <QDialog>
#include <QList>

#include <functional>

class Applicazione;
class Collegamento;
class PaginaValori;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTabWidget;

// What differs between the two views.
struct FormaVista {
    QString Nome;             // object name of the window
    QStringList Schede;       // the 7 tab captions
    char Lettera = 'L';       // the read request's letter
    int Stato = 0;            // the read's exchange code
    int Inizio = 0;           // the memory address of cell 0
    bool NomePrima = true;    // the name before its blank in the labels
    char Memo = 'F';          // the cell editor's memory
    int TitoloEditor = 554;   // the cell editor's caption
};

class VistaMemoria : public QDialog, public FinestraVistaMemoria {
    Q_OBJECT
public:
    VistaMemoria(Applicazione& app, Collegamento& link, StatoMemoria& stato, TabellaVariabili& tabella,
                 int& numCelle, const FormaVista& forma, bool portaAperta, QWidget* genitore);
    ~VistaMemoria() override;

    // FinestraScambio, FinestraVistaMemoria.
    void Segnalazione(const QString& testo) override;
    // A file and why, the reason whole on the label's width.
    void Segnalazione(const TestoFile& testo);
    void Abilito(bool abilitata) override;
    void AbilitoComandi() override;

    // The image file the view's values come from and go to.
    virtual QString FileValori() const = 0;
    // Stores an edited value of `cella` (table, file, box: ScrivoVariabile);
    // false when the file could not take it.
    bool ScrivoCella(int cella, const QString& cifre, const QString& testo, bool soloConFile);
    // Whether a cell edit goes to the ECU first.
    bool DaCentralina() const;

    // The current tab is built and filled again.
    void RicostruiscoScheda();
    void TipoVis_Click();
    // A double-click on box `k` of page `pagina`, or Enter on it: the cell
    // editor.
    void NomeVar_DblClick(int pagina, int k);
    // The whole-memory read; disables the commands until it ends.
    void AvvioLettura();

    QComboBox* TipoVis;
    QLabel* Informo;
    QLabel* EtichettaSegnalazione;
    QTabWidget* CartellaEE;
    QMenuBar* Barra;
    QMenu* MenuFile;
    QAction* VoceLettura = nullptr;
    QList<PaginaValori*> Pagine;

    // Whether the serial port is open now (the cell editor's Salva).
    std::function<bool()> PortaApertaOra;
    // Runs for the cell editor just before it is shown modally (tests).
    std::function<void(QDialog*)> PrimaDelloEditor;
    // Runs for the label editor just before it is shown modally (tests).
    std::function<void(QDialog*)> PrimaDelleEtichette;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;
    // Whether this window's read is on the line.
    bool LetturaInCorso() const;
    // The label editor over this view's labels, shown modally: caption
    // string `titolo`, one tab caption of `schede` per 48 cells (in rows of
    // `schedePerRiga`, 0 one row), saving into `file`. True when this view
    // is still open after it, the view then brought to the front: the
    // caller shows its labels again, as edits not saved are dropped.
    bool ModificoEtichette(int titolo, const QStringList& schede, const QString& file, const QString& nome,
                           int schedePerRiga);

    Applicazione& app_;
    Collegamento& link_;
    StatoMemoria& stato_;
    TabellaVariabili& tabella_;
    int& numCelle_;
    FormaVista forma_;
    bool portaAperta_;
};
