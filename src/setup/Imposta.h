#pragma once
// The settings window: one page of ECU settings (switch-over, TPS, lambda
// emulation and relay, tank levels, return from cut-off, full-load
// inhibition, rpm correction factor), read from the ECU when it opens,
// written back from the page (F1), as read at opening (F2) or as the
// factory defaults (F5), with the TPS minimum capture on the TPS page and
// the tank gauge on the tank page. The page is PaginaCorrente, fixed for the
// window's life.
#include <ServiziImpostazioni.h>

#include <QDialog>
#include <array>

class AnteprimaTasti;
class Applicazione;
class CampoValore;
class Collegamento;
class ComboValore;
class IndicatoreSerbatoio;
class PaginaImpostazioni;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
struct DescrImpostazione;

class Imposta : public QDialog, public FinestraImposta {
    Q_OBJECT
public:
    Imposta(Applicazione& app, Collegamento& collegamento, QWidget* genitore);
    ~Imposta() override;

    // ---- What the link writes -------------------------------------------
    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;
    void AbilitoEsci() override;
    void MostroRecord(int k) override;
    void SegnoScritto(int k) override;
    void FineLettura(bool scrittura, bool tpsVivo) override;
    void SegnalazioneTPS(const QString& testo) override;

    // The exit check: closes the window when leaving is allowed, else asks
    // string 512; true when the window stays open.
    bool CtrlUscita();

    // ---- Controls, by the names the page gives them -------------------------
    int Pagina() const { return pagina_; }
    QWidget* MP1() const;
    QLabel* EtichettaSegnalazione() const { return segnalazione_; }
    QPushButton* Applica(int i) const { return applica_[size_t(i)]; }
    QPushButton* InMemor() const { return inMemor_; }
    QPushButton* Esci() const { return esci_; }
    // The control of record k of the page (a value box or a list).
    QWidget* Controllo(int k) const;
    CampoValore* Campo(int k) const;
    ComboValore* Lista(int k) const;
    QLabel* LabMP(int i) const;
    // TPS page.
    QGroupBox* BoxTPS() const { return boxTPS_; }
    QLabel* TpsVis() const { return tpsVis_; }
    QPushButton* MemorTPS() const { return memorTPS_; }
    QLabel* Segnalazione1() const { return segnalazione1_; }
    QTimer* TimerTPS() const { return timerTPS_; }
    // Tank page.
    QPushButton* Acquisisci(int i) const { return acquisisci_[size_t(i)]; }
    IndicatoreSerbatoio* Indicatore() const { return indicatore_; }
    const QString& ValoreSerbPrec() const;
    // Marker k dragged by the pointer at (x, y) twips from its corner, with
    // only the left button down.
    void TrascinoLivello(int k, double x, double y);

public slots:
    // One tick of the 250 ms live TPS timer.
    void TimerTPS_Timer();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    void PartiTPS();
    void PartiSerbatoio();
    void BloccoPagina();
    QStringList Mostrati() const;
    double ValoreControllo(int k) const;

    void Applica_Click(int indice);
    void InMemor_Click();
    void MemorTPS_Click();
    void Acquisisci_Click(int i);

    Applicazione& app_;
    Collegamento& link_;
    const int pagina_;
    bool bloccata_ = false;
    bool tpsVivo_ = false;
    bool chiusa_ = false;

    PaginaImpostazioni* pagina0_ = nullptr;
    QLabel* segnalazione_ = nullptr;
    std::array<QPushButton*, 2> applica_{};
    QPushButton* inMemor_ = nullptr;
    QPushButton* esci_ = nullptr;
    AnteprimaTasti* tasti_ = nullptr;

    QGroupBox* boxTPS_ = nullptr;
    QLabel* tpsVis_ = nullptr;
    QPushButton* memorTPS_ = nullptr;
    QLabel* segnalazione1_ = nullptr;
    QTimer* timerTPS_ = nullptr;

    std::array<QPushButton*, 2> acquisisci_{};
    IndicatoreSerbatoio* indicatore_ = nullptr;
};
