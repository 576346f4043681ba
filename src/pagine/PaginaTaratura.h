#pragma once
// One tuning page (lambda, cut-off, idle, full load, pump, over-rev, control
// frequency, stoichiometry, self-adaptivity) over the records of a parameter
// table: captions, value boxes, combos, the idle bar, the full-load and pump
// map grids and the lambda threshold-map panel, with the rules that tie them
// (choices that show or hide fields, linked limits, the Enter order).
//
// The tuning window shows one page with an initial-value column beside the
// edit column (the values stored in the EEPROM) and its own initial-value
// grids and panel; the off-line editor shows every page with the edit
// column alone. Both take the running value of a record as the reference
// of its red mark. The grids and the panel float over the host window.
#include <PagineMessaP.h>

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>

class ContestoProgramma;
class BarraMin;
class CampoValore;
class ComboValore;
class GrigliaMappa;
class OrdineInvio;
class PannelloSoglie;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

struct OpzioniPagina {
    int pagina = 0;                       // 0 to 8
    TabelleParametri* tabelle = nullptr;  // the records the page shows and edits
    bool iniziale = true;                 // initial-value column, grids and panel
    int tipoCentralina = 0;               // 0 AFTM, 1 D_OEM, 2 OEM
    bool identificativo = true;           // the stepper reset is shown
    bool rzt = false;                     // the ten self-adaptivity values are shown
    // The looks the page is built with. The host may change a field's lock
    // afterwards; opening a grid or the threshold panel keeps what it set.
    bool solaLettura = false;             // every field and panel box black with green text, locked
    bool griglieBloccate = false;         // the edit grids take no key
    bool autoTPS = false;                 // the ECU sets its TPS thresholds itself
    // Where the grids and the panel float (the window); the page when null.
    QWidget* ospite = nullptr;
    // The stepper reset's own write button (on line), placed in its frame.
    QPushButton* applicaR = nullptr;
    // Where Enter goes after the last field of the page; null: it stays.
    QPointer<QWidget> fine;
};

class PaginaTaratura : public QWidget {
    Q_OBJECT
public:
    PaginaTaratura(const ContestoProgramma& app, OpzioniPagina opzioni, QWidget* genitore = nullptr);
    ~PaginaTaratura() override;

    int Pagina() const { return op_.pagina; }
    const OpzioniPagina& Opzioni() const { return op_; }

    // Edit box, combo and initial-value label of a record (null when the
    // record has none of that kind on this page).
    CampoValore* Campo(RifParametro rif) const;
    ComboValore* Combo(RifParametro rif) const;
    QLabel* Iniziale(RifParametro rif) const;
    // The label that shows a TPS threshold the ECU adapts (`CutVis`, `PCVis`).
    QLabel* Vis(RifParametro rif) const;
    BarraMin* Barra() const { return barraMin_; }
    enum class Griglie { GiriTPS, GiriTPSDef, GiriSTEP, GiriSTEPDef };
    // Null for an initial-value grid of a page without that column.
    GrigliaMappa* Griglia(Griglie g) const { return griglie_[size_t(g)]; }
    PannelloSoglie* BLam() const { return bLam_; }
    PannelloSoglie* BLamDef() const { return bLamDef_; }
    // Buttons of the maps, by their names: "SoglieLam", "SoglieLamDef",
    // "Giri", "GiriDef", "Motor", "MotorDef", "GiriPa", "GiriPDef".
    QPushButton* TastoMappa(const QString& nome) const;
    QLabel* Didascalia(int lab) const;  // `LabMP`(lab), null when not on this page
    QLabel* LamDef(int i) const { return lamDef_[size_t(i)]; }
    ComboValore* ScelgoMAP() const { return scelgoMAP_; }
    // Heading of the edit column (0) or of the initial column (1); null
    // without the initial column.
    QLabel* Intestazione(int colonna) const { return labTxt_[size_t(colonna)]; }

    // The edit control of a record shows the record's running value.
    void MostroValore(RifParametro rif);
    // Every record of the page shown, then the tooltips.
    void MostroTutto();
    void AggiornoSuggerimenti();

    // The value a field holds now: a box its leading number, a combo its
    // index, a map record its cell.
    double ValoreCampo(RifParametro rif) const;
    // Shows a field a check refused: opens its panel or grid and selects
    // its cell; `primo` gives it the focus. A field hidden by its page's
    // choice gives the focus to the combo that hides it.
    void MostroErrore(RifParametro rif, bool primo);

    // Whether the ECU sets the TPS thresholds itself: the cut-off and
    // full-load pages show their labels in place of the boxes.
    void ImpostoAutoTPS(bool autoTPS);

    void ChiudoGriglie();
    void ChiudoGrigliePompa();
    void ChiudoPannelli();
    void AproPannello(bool iniziale);

protected:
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
    QWidget* Ospite() const;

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
    void OrdineTab();

    void ScelgoMAP_Click(int indice);
    void PCConf_Click(int indice);
    void PCFunz_Click(int indice);
    void AproGriglia(QPushButton* tasto, Griglie g, const QString& c0, const QString& c1);

    const ContestoProgramma& app_;
    OpzioniPagina op_;
    TabelleParametri& tab_;
    QGridLayout* griglia_;
    int riga_ = 1;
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
    std::array<QLabel*, 2> labTxt_{};
};
