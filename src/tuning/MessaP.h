#pragma once
// The tuning window: one of nine pages of ECU parameters on a running
// engine. Beside each parameter's edit control (the value running in the
// ECU's RAM, until the user edits it) it shows the value stored in the
// EEPROM. At load it reads its page from the ECU; on the lambda page, and on
// the cut-off and full-load pages while the ECU adapts its TPS thresholds,
// it re-reads the values the ECU changes by itself every 3 s. The link's
// reply branches fill the records and tell the window which one changed.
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

    // ---- Controls --------------------------------------------------------
    int Pagina() const { return pagina_; }
    QWidget* MP1() const { return mp1_; }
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
    BarraMin* Barra() const { return barraMin_; }
    enum class Griglie { GiriTPS, GiriTPSDef, GiriSTEP, GiriSTEPDef };
    GrigliaMappa* Griglia(Griglie g) const { return griglie_[size_t(g)]; }
    PannelloSoglie* BLam() const { return bLam_; }
    PannelloSoglie* BLamDef() const { return bLamDef_; }
    // Buttons of the maps, by their names: "SoglieLam", "SoglieLamDef",
    // "Giri", "GiriDef", "Motor", "MotorDef", "GiriPa", "GiriPDef".
    QPushButton* TastoMappa(const QString& nome) const;
    QLabel* Didascalia(int lab) const;  // `LabMP`(lab), null when not on this page
    QLabel* LamDef(int i) const { return lamDef_[size_t(i)]; }
    QTimer& LeggoTPS() { return leggoTPS_; }

    // An exchange this window started is pending.
    bool ScambioInCorso() const;
    // The exit check: true when the window is to stay open.
    bool VerificoUscita();
    // The page's check: on a failure its message, the field at fault
    // focused (its panel or grid opened); true when the page may be written.
    bool ControlloPagina();
    // Heading of the edit column (0) or of the initial column (1).
    QLabel* Intestazione(int colonna) const { return labTxt_[size_t(colonna)]; }

public slots:
    void Applica_Click(int indice);
    void InMemor_Click();
    void ApplicaR_Click();

public slots:
    // One tick of `LeggoTPS`: the live poll of the page.
    void LeggoTPS_Timer();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Controlli {
        CampoValore* campo = nullptr;
        ComboValore* combo = nullptr;
        QLabel* iniziale = nullptr;
        QLabel* vis = nullptr;
    };
    static int Chiave(RifParametro rif);
    Controlli* Trovo(RifParametro rif);
    const Controlli* Trovo(RifParametro rif) const;

    // Building.
    void CostruiscoPagina();
    QLabel* NuovaDidascalia(int lab, int stringa);
    QLabel* NuovaIniziale();
    CampoValore* NuovoCampo(RifParametro rif, int forma = 0);
    ComboValore* NuovaCombo(RifParametro rif, std::initializer_list<int> stringhe);
    void Riga(int lab, int stringa, RifParametro rif, QWidget* modifica, QWidget* unita = nullptr);
    QPushButton* NuovoTastoMappa(const QString& nome, int stringa);
    void Pagina0();
    void Pagina1();
    void Pagina2();
    void Pagina3();
    void Pagina4();
    void PaginaSemplice(SerieParametro serie, int voci, int primaLab, int primaStringa);
    void Pagina8();
    void RegoleAspetto();
    void OrdiniInvio();
    void AggiornoSuggerimenti();

    // Choices and maps.
    void ScelgoMAP_Click(int indice);
    void PCConf_Click(int indice);
    void PCFunz_Click(int indice);
    void AproPannello(bool iniziale);
    void ChiudoPannelli();
    void AproGriglia(QPushButton* tasto, Griglie g, const QString& c0, const QString& c1, int altezza);
    void ChiudoGriglie();
    void ChiudoGrigliePompa();

    void AvvioLettura();
    void MostroErrore(RifParametro rif, bool primo);
    double ValoreCampo(RifParametro rif) const;
    void ColoroIntestazioni(int rossa);
    void AllineoSoglie();
    bool SolaLettura() const;
    bool AutoTPS() const;
    QString TestoVoce(const ComboValore* combo, const QString& valore) const;

    Applicazione& app_;
    Collegamento& link_;
    int pagina_;
    QWidget* mp1_;
    QGridLayout* griglia_;
    int riga_ = 1;
    QLabel* segnalazione_;
    std::array<QPushButton*, 2> applica_{};
    QPushButton* inMemor_;
    QPushButton* applicaR_ = nullptr;
    QPushButton* esci_;
    std::map<int, Controlli> controlli_;
    std::map<int, QLabel*> didascalie_;
    std::map<QString, QPushButton*> tastiMappa_;
    std::array<QLabel*, 7> lamDef_{};
    ComboValore* scelgoMAP_ = nullptr;
    BarraMin* barraMin_ = nullptr;
    std::array<GrigliaMappa*, 4> griglie_{};
    PannelloSoglie* bLam_ = nullptr;
    PannelloSoglie* bLamDef_ = nullptr;
    QGroupBox* boxR_ = nullptr;
    OrdineInvio* ordine_;
    QTimer leggoTPS_;
    std::array<QLabel*, 2> labTxt_{};
};
