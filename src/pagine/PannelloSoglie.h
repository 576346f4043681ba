#pragma once
// The lambda threshold map: a 4 x 4 map of lean and rich thresholds over
// throttle position (TPS, rows from the bottom) and engine speed (rpm,
// columns from the left), with the five breakpoints of each axis on the
// grid lines. Cell i lies in rpm column i / 4 and TPS row i % 4. The edit
// panel holds value boxes (the axis ends fixed and read-only, rpm
// breakpoint 0 always "0"); the initial-value panel holds green-on-black
// labels. A double click on the panel's background hides it.
#include <QFrame>
#include <array>

class CampoValore;
class QLabel;

class PannelloSoglie : public QFrame {
    Q_OBJECT
public:
    enum class Tipo { Modifica, Iniziale };
    PannelloSoglie(Tipo tipo, QWidget* genitore = nullptr);

    static constexpr int Celle = 16;
    static constexpr int Punti = 5;

    Tipo TipoPannello() const { return tipo_; }
    // Edit panel: the boxes (null in the initial-value panel).
    CampoValore* Inf(int cella) const { return inf_[size_t(cella)]; }
    CampoValore* Sup(int cella) const { return sup_[size_t(cella)]; }
    CampoValore* TPS(int punto) const { return tps_[size_t(punto)]; }
    CampoValore* RPM(int punto) const { return rpm_[size_t(punto)]; }
    // Initial-value panel: the labels (null in the edit panel).
    QLabel* InfDef(int cella) const { return infDef_[size_t(cella)]; }
    QLabel* SupDef(int cella) const { return supDef_[size_t(cella)]; }
    QLabel* TPSDef(int punto) const { return tpsDef_[size_t(punto)]; }
    QLabel* RPMDef(int punto) const { return rpmDef_[size_t(punto)]; }

    // The axis titles.
    void ImpostoTitoli(const QString& tps, const QString& giri);
    // Every box black with green text and locked, or editable again.
    void ImpostoBloccato(bool bloccato);

    // The editable boxes in the Tab order: TPS 1..3, rpm 1..3, then rich
    // and lean of each cell.
    QList<QWidget*> OrdineTab() const;

signals:
    // Enter in the lean box of the last cell: the page moves on.
    void InvioFinale();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    void Posiziono(QWidget* w, int x, int y, int altezza = 285);

    Tipo tipo_;
    std::array<CampoValore*, Celle> inf_{}, sup_{};
    std::array<CampoValore*, Punti> tps_{}, rpm_{};
    std::array<QLabel*, Celle> infDef_{}, supDef_{};
    std::array<QLabel*, Punti> tpsDef_{}, rpmDef_{};
    QLabel* titoloTPS_;
    QLabel* titoloGiri_;
};
