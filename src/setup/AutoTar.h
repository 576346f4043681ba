#pragma once
// The first-acquisition view: while the ECU calibrates the TPS, the engine
// rpm, the lambda sensor or the stepper motor it shows the values of the
// latest progress frame, a chart of one of them against the frame count
// with guide lines at the reported minimum and maximum, the instruction for
// the installer, and the results of the steps already finished. The
// installer cannot close it: it closes when the ECU leaves the mode.
#include "VistaTaratura.h"

#include <QList>

#include <cstdint>

class Applicazione;
class BoxScala;
class Collegamento;
class QFrame;
class QLabel;
class RisultatiAutomatici;
class SuperficieGrafico;
class Taratura;

class AutoTar : public VistaTaratura {
    Q_OBJECT
public:
    AutoTar(Applicazione& app, Collegamento& link, Taratura& taratura, QWidget* principale);

    // Prepares the view for automatic type 1 to 4: rows, chart, scales.
    void AproAutoTaratura(int tipo);

    QList<QLabel*> LabAuto;  // 6
    QList<QLabel*> DatiAuto;  // 6
    QLabel* NomeA;
    SuperficieGrafico* GraficoA;
    QFrame* Minimo;
    QFrame* Massimo;
    BoxScala* BoxScalaY;
    BoxScala* BoxScalaX;
    QLabel* Segnalazione;
    RisultatiAutomatici* Risultati;

    // The frame-count range of the chart and its left edge; 32 bits, so that a
    // step may run on past 32,700 frames.
    std::int32_t ScalaXInferiore = 0, ScalaXSuperiore = 600, Inizio = 0;
    int ScalaYInferiore = 0, ScalaYSuperiore = 255;
    double CampionePrecTar = -1;

    void Vis_Dati() override;

private:
    void DisegnoScalaX();
    void Guida(QFrame* linea, const QString& testo);
    int tipo_ = 0;
    Applicazione& app_;
    Collegamento& link_;
    Taratura& taratura_;
};
