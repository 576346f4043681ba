#pragma once
// The three read-only tabs of the off-line editor as the installer sees
// them: the first acquisition's four frames and the manual calibration's
// frame, as the calibration views lay them out, and the identification area
// with the identifier code's frame, as the identification window does;
// every value black with green text.
#include <QWidget>

#include <array>

class Applicazione;
class QGroupBox;
class QLabel;
class QLineEdit;
class RisultatiAutomatici;
class RisultatiManuali;
struct VistaSolaLettura;

class PagineSolaLettura {
public:
    PagineSolaLettura(const Applicazione& app, QWidget* genitore);

    // Tab 16, 17 or 18.
    QWidget* Pagina(int tab) const { return pagine_[size_t(tab - 16)]; }
    void Mostro(const VistaSolaLettura& v);

    RisultatiAutomatici* Automatici = nullptr;
    RisultatiManuali* Manuali = nullptr;
    std::array<QLabel*, 11> LabId{};
    std::array<QLabel*, 6> InfCentra{};
    QGroupBox* BoxC = nullptr;
    std::array<QLineEdit*, 5> DatiCentr{};

private:
    std::array<QWidget*, 3> pagine_{};
};
