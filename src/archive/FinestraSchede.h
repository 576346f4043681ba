#pragma once
// The five vehicle-card windows are built alike: a list of archive entries
// at the top, narrowed while the make and the model are typed and filtered
// by the connected ECU's kind and the edition; the card frame below, filled
// from the clicked entry; the window's main button and `Esci`. The window
// holds its archive database open, exclusively, from load to unload.
#include "Cartelle.h"

#include <Database.h>
#include <TestoFile.h>

#include <QDialog>

#include <memory>

class Applicazione;
class Collegamento;
class QLabel;
class QListView;
class QPushButton;
class QStringListModel;

namespace archivio {

class RigheElenco;
class RiquadroScheda;

struct FormaFinestra {
    const char* Nome;
    Genere Archivio;
    bool SchedaCompleta;    // nine text boxes (saving, recording)
    bool FiltroProgramma;   // the kind filter of programming
    int Didascalia;         // 301 or 310
    const char* NomeTasto;  // the main button
    int Tasto;              // its key
    const char* NomeChiave; // the key as its tooltip shows it
    int Faccia;
    bool Segnalazione;
};

class FinestraSchede : public QDialog {
    Q_OBJECT
public:
    FinestraSchede(Applicazione& app, Collegamento& link, const FormaFinestra& forma, QWidget* genitore);
    ~FinestraSchede() override;

    QListView* ElencoEsi;
    // FILE of each line of ElencoEsi.
    QStringList NomeEsi;
    RiquadroScheda* Scheda;
    QPushButton* TastoPrincipale;
    QPushButton* Esci;
    QLabel* Segnalazione = nullptr;

    // While true a change of the make or the model rebuilds the list.
    bool FiltroAttivo = false;

    // The list rebuilt from the make and model typed.
    void Ricostruisco();
    // Shows the card of the selected line: runs on a click and whenever the
    // selected line changes, by mouse or keyboard.
    void ElencoEsi_Click();
    int Selezionata() const;
    int NumeroRighe() const;
    // A line added for the row of key `chiave`.
    void AggiungoRiga(const QString& riga, const QString& file, qint64 chiave);
    // Card field i trimmed.
    QString Campo(int i) const;

    // The database and its table; null when they could not be opened.
    platform::Database* Archivio() const { return db_.get(); }
    platform::Recordset* Tabella() const { return rs_.get(); }
    const QString& CartellaBase() const;

    // Esci: closes the table and the database, then the window.
    void Esci_Click();

protected:
    virtual void TastoPrincipale_Click() = 0;
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;
    // Whether an entry of that kind is listed for the connected ECU.
    bool Ammessa(int tipo) const;
    // Beep and focus on the field when its text is empty or cannot be a
    // name; for a name, the reason in the message line (or a message box).
    bool Controllo(int campo, int larghezza);
    void Avviso(int testo, int stile);
    void Avviso(const TestoFile& testo, int stile);
    void Didascalia(bool conScheda);
    // The archive could not be opened, listed or searched: string 362 in
    // the message line, or once in a box for a window without one.
    void ArchivioIlleggibile();
    void showEvent(QShowEvent* evento) override;

    Applicazione& app_;
    Collegamento& link_;
    FormaFinestra forma_;

private:
    bool Tasto(class QKeyEvent* evento);
    void ChiudoArchivio();

    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::Recordset> rs_;
    QStringListModel* righe_;
    // The key of each line's row, at the line's index.
    QList<qint64> chiavi_;
    RigheElenco* misura_;
    bool avvisato_ = false;
    bool avvisoAllaComparsa_ = false;
};

}  // namespace archivio
