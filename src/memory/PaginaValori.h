#pragma once
// One page of a raw memory view: 80 cells in 5 columns of 16, each a name
// label and a read-only value box. A cell where no variable starts shows
// neither. A double-click on a box, or Enter on it, asks for its editor.
// The page is built from the table's names and widths and filled with its
// values in the view's display mode.
#include "TabellaVariabili.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

class PaginaValori : public QWidget {
    Q_OBJECT
public:
    // `nomePrima`: the label reads the name and a blank (EEPROM), else a
    // blank and the name (RAM).
    PaginaValori(int pagina, bool nomePrima, QWidget* genitore);

    int Pagina() const { return pagina_; }
    // Names, visibility and box lengths of the page's cells.
    void Costruisco(const TabellaVariabili& t, int numCelle, int modo);
    // The values of the page's cells in the mode (VisualizzoPagina).
    void Visualizzo(const TabellaVariabili& t, int numCelle, int modo);

    QLabel* Etichetta(int k) const { return etichette_[size_t(k)]; }
    QLineEdit* Casella(int k) const { return caselle_[size_t(k)]; }

signals:
    // Box `k` asks for the cell editor: a double-click, or Enter while it
    // has the focus.
    void Apertura(int k);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The width `casella` needs to show `testo` whole.
    static int LarghezzaPerTesto(QLineEdit* casella, const QString& testo);

    int pagina_;
    bool nomePrima_;
    std::array<QLabel*, CellePagina> etichette_{};
    std::array<QLineEdit*, CellePagina> caselle_{};
};
