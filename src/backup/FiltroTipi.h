#pragma once
// The kind and family filter of the partial backup and restore lists: the
// kind boxes `TipoFS` "AFTM", "D_OEM", "OEM" (shown as AFTM, OEM, D_OEM;
// D_OEM only in the RZT and OEM editions) after the caption `Labsalva`(1),
// and in the borderless box `BoxTFam` the caption `Labsalva`(2) with the
// family boxes `TipoFam` "VORK" and "GEMELLA". At the start only the main
// family is ticked. A click of any box is told through Cambiato.
#include <QWidget>

#include <array>

class Applicazione;
class QCheckBox;
class QLabel;

class FiltroTipi : public QWidget {
    Q_OBJECT
public:
    // `didascalia`: the string of the caption before the kind boxes.
    FiltroTipi(const Applicazione& app, int didascalia, QWidget* genitore);

    QLabel* Labsalva1;
    std::array<QCheckBox*, 3> TipoFS{};
    QWidget* BoxTFam;
    QLabel* Labsalva2;
    std::array<QCheckBox*, 2> TipoFam{};

    // 1 when the box is ticked, else 0.
    static int Valore(const QCheckBox* casella);

signals:
    void Cambiato();
};
