#pragma once
// The manual-calibration view: the values of the latest progress frame of a
// manual calibration on the left, the calibrated results on the right, the
// step in progress as the caption. Loaded fresh each time the ECU enters
// manual calibration; the installer cannot close it.
#include "VistaTaratura.h"

#include <QList>

class Applicazione;
class Collegamento;
class QLabel;
class RisultatiManuali;
class Taratura;

class ManTar : public VistaTaratura {
    Q_OBJECT
public:
    ManTar(Applicazione& app, Collegamento& link, Taratura& taratura, QWidget* principale);

    QList<QLabel*> LabAuto;   // 5
    QList<QLabel*> DatiAuto;  // 6
    RisultatiManuali* Risultati;

    void Vis_Dati() override;

private:
    Applicazione& app_;
    Taratura& taratura_;
};
