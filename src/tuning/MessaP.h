#pragma once
// The tuning window: one of nine pages of ECU parameters on a running
// engine. Beside each parameter's edit control (the value running in the
// ECU's RAM, until the user edits it) it shows the value stored in the
// EEPROM. At load it reads its page from the ECU; on the lambda page, and on
// the cut-off and full-load pages while the ECU adapts its TPS thresholds,
// it re-reads the values the ECU changes by itself every 3 s. The link's
// reply branches fill the records and tell the window which one changed.
#include <PaginaTaratura.h>
#include <ScrittureMessaP.h>
#include <ServiziMessaP.h>

#include <QDialog>
#include <QTimer>
#include <array>
#include <map>

class Applicazione;
class Collegamento;
class BarraMin;
class CampoValore;
class ComboValore;
class GrigliaMappa;
class OrdineInvio;
class PannelloSoglie;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;

class MessaP : public QDialog, public FinestraMessaP {
    Q_OBJECT
public:
    // Builds the page of app.PaginaCorrente and starts its read.
    MessaP(Applicazione& app, Collegamento& link, QWidget* genitore = nullptr);
    ~MessaP() override;

    // ---- What the link uses ----------------------------------------------
    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;
    void AbilitoEsci() override;
    void AbilitoPagina() override;
    void FermoLeggoTPS() override;
    void AvvioLeggoTPS() override;
    void MostroIniziale(RifParametro rif) override;
    void MostroModifica(RifParametro rif) override;
    void MostroVivo(RifParametro rif) override;
    void AbilitoScritture(bool scritture, bool applicaR) override;
    void ApplicatoReset() override;
    void ScrittoRAM(RifParametro rif, int stato) override;
    void ScritturaCompleta(int stato) override;
    void ChiudoDopoRipristino() override;

    // ---- Controls --------------------------------------------------------
    int Pagina() const { return pagina_; }
    QWidget* MP1() const;
    QLabel* EtichettaSegnalazione() const { return segnalazione_; }
    QPushButton* Applica(int i) const { return applica_[size_t(i)]; }
    QPushButton* InMemor() const { return inMemor_; }
    QPushButton* ApplicaR() const { return applicaR_; }
    QPushButton* Esci() const { return esci_; }
    // Edit box, combo and initial-value label of a record (null when the
    // record has none of that kind on this page).
    CampoValore* Campo(RifParametro rif) const;
    ComboValore* Combo(RifParametro rif) const;
    QLabel* Iniziale(RifParametro rif) const;
    // The label that shows a TPS threshold the ECU adapts (`CutVis`, `PCVis`).
    QLabel* Vis(RifParametro rif) const;
    BarraMin* Barra() const;
    using Griglie = PaginaTaratura::Griglie;
    GrigliaMappa* Griglia(Griglie g) const;
    PannelloSoglie* BLam() const;
    PannelloSoglie* BLamDef() const;
    // Buttons of the maps, by their names: "SoglieLam", "SoglieLamDef",
    // "Giri", "GiriDef", "Motor", "MotorDef", "GiriPa", "GiriPDef".
    QPushButton* TastoMappa(const QString& nome) const;
    QLabel* Didascalia(int lab) const;  // `LabMP`(lab), null when not on this page
    QLabel* LamDef(int i) const;
    QTimer& LeggoTPS() { return leggoTPS_; }

    // An exchange this window started is pending.
    bool ScambioInCorso() const;
    // The exit check: true when the window is to stay open; false when it
    // closed itself or had nothing to do (an exchange pending).
    bool VerificoUscita();
    // The page's check: on a failure its message, the field at fault
    // focused (its panel or grid opened); true when the page may be written.
    bool ControlloPagina();
    // Heading of the edit column (0) or of the initial column (1).
    QLabel* Intestazione(int colonna) const;

public slots:
    void Applica_Click(int indice);
    void InMemor_Click();
    void ApplicaR_Click();

public slots:
    // One tick of `LeggoTPS`: the live poll of the page.
    void LeggoTPS_Timer();

    // Every close ends here: the link reset's, the restore's, the exit check's.
    void done(int risultato) override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void AvvioLettura();
    // The writes: what decides the page's queues and exit comparisons, and
    // the sender of a write exchange (false when nothing went out).
    ContestoScrittura ContestoScritture() const;
    bool AvvioScrittura(int stato, ModoScrittura modo);
    void ColoroIntestazioni(int rossa);
    void AllineoSoglie();
    bool SolaLettura() const;
    bool AutoTPS() const;
    QString TestoVoce(const ComboValore* combo, const QString& valore) const;

    Applicazione& app_;
    Collegamento& link_;
    int pagina_;
    PaginaTaratura* mp1_ = nullptr;
    QLabel* segnalazione_;
    std::array<QPushButton*, 2> applica_{};
    QPushButton* inMemor_;
    QPushButton* applicaR_ = nullptr;
    QPushButton* esci_;
    QTimer leggoTPS_;
    bool chiusa_ = false;
};
