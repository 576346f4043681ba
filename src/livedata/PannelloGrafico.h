#pragma once
// One chart panel of the live window: the chart's title, the value axis on
// the left, the plot and the time axis below it. The panel is laid out from
// its size in twips as the window was designed: the value axis box at
// 120,30 (705 wide), the plot at 840,300, the time axis box 495 high along
// the bottom from 360; the axis lines run along the plot's edges.
#include <QColor>
#include <QWidget>

class BoxScala;
class QLabel;
class SuperficieGrafico;

class PannelloGrafico : public QWidget {
    Q_OBJECT
public:
    // `indice` 0 to 3 chooses the chart's colour.
    PannelloGrafico(int indice, QWidget* parent = nullptr);

    static QColor ColoreGrafico(int indice);

    int Indice() const { return indice_; }
    QColor Colore() const { return colore_; }

    QLabel* NomeC;
    BoxScala* BoxScalaY;
    SuperficieGrafico* GraficoC;
    BoxScala* BoxScalaX;

    // Places the parts for a panel of that size in twips.
    void Dispongo(double larghezzaTwips, double altezzaTwips);

private:
    int Px(double twips) const;

    int indice_;
    QColor colore_;
};
