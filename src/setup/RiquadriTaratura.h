#pragma once
// The result frames of the calibrations, shared by the live calibration
// views and the windows of the stored results: the four frames of the first
// acquisition (" T.P.S. ", " GIRI ", " SONDA LAMBDA ", " RESET ") and the
// frame "Parametri tarati" of the manual calibrations.
#include <QList>
#include <QWidget>

class Applicazione;
class QGroupBox;
class QLabel;

class Applicazione;

// A result value: black bold text with a border, centred, one line high and
// wide enough for the longest code text; `punti` chooses a larger text.
QLabel* CreoValoreTarato(const Applicazione& app, QWidget* genitore, const QString& nome, int punti = 0);

class RisultatiAutomatici : public QWidget {
public:
    RisultatiAutomatici(const Applicazione& app, QWidget* genitore);

    QList<QGroupBox*> BoxTar;      // 4
    QList<QLabel*> LabTarati;      // 9
    QList<QLabel*> TPSTar;         // minimum, maximum, direction
    QList<QLabel*> GiriTar;        // idle rpm
    QList<QLabel*> LambdaTar;      // minimum, maximum, amplification, sensor kind
    QList<QLabel*> MotorinoTar;    // reset position

    // Empties every result value.
    void Svuoto();
};

class RisultatiManuali : public QWidget {
public:
    RisultatiManuali(const Applicazione& app, QWidget* genitore);

    QGroupBox* BoxTa;
    QList<QLabel*> LabTarati;  // 6
    QList<QLabel*> DatiTar;    // 7: the last is the TPS direction, under the TPS kind
};
