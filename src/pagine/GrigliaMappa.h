#pragma once
// A two-column map grid: one row per map point under a heading row, each
// cell a value right-aligned in 8 characters. An edit grid takes digits
// (appended while the text is shorter than 8), Backspace (the last
// character), Space (empties the cell) and Enter (next cell, then the first
// cell of the next row); every other character is discarded. Leaving a cell
// writes its standard form. Options: the rpm column shared with a partner
// grid (what is typed there shows in both), the rpm column kept to
// multiples of 256 (the pump map), and the view-only look (black with green
// text, no key taken, no reformatting). An initial-value grid takes no key.
#include "Aspetto.h"

#include <QPointer>
#include <QTableWidget>

class GrigliaMappa : public QTableWidget {
    Q_OBJECT
public:
    enum class Tipo { Modifica, Iniziale };
    GrigliaMappa(Tipo tipo, QWidget* genitore = nullptr);

    void ImpostoPunti(int punti);
    int Punti() const { return rowCount(); }
    void ImpostoIntestazioni(const QString& colonna0, const QString& colonna1);

    // Size of the whole grid; the heading and the rows share its height.
    void Dimensiono(int larghezza, int altezza);

    QString Testo(int punto, int colonna) const;
    void ImpostoTesto(int punto, int colonna, const QString& testo);

    // The rpm column (0) is one value with column 0 of `altra`.
    void ImpostoSpecchio(GrigliaMappa* altra) { specchio_ = altra; }
    // The rpm column is written as multiples of 256.
    void ImpostoGiri256(bool si) { giri256_ = si; }

    void ImpostoBloccata(bool bloccata);
    bool Bloccata() const { return bloccata_; }
    Tipo TipoGriglia() const { return tipo_; }

    // What leaving a cell does to its text.
    void FormattoCella(int punto, int colonna);

signals:
    void Entrata();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    void Copio(int punto);

    Tipo tipo_;
    bool bloccata_ = false;
    bool giri256_ = false;
    QPointer<GrigliaMappa> specchio_;
};

// An rpm of the pump map: the nearest multiple of 256, halves to the even
// multiple (640 gives 512, 896 gives 1024).
double GiriMultipli256(double giri);
