#pragma once
// The manual-calibration view: the values of the latest progress frame of a
// manual calibration on the left, the calibrated results on the right, the
// step in progress as the caption. Loaded fresh each time the ECU enters
// manual calibration; the installer cannot close it.
#include <QDialog>
#include <QList>

class Applicazione;
class Collegamento;
class QLabel;
class QTimer;
class RisultatiManuali;
class Taratura;

class ManTar : public QDialog {
    Q_OBJECT
public:
    ManTar(Applicazione& app, Collegamento& link, Taratura& taratura, QWidget* principale);

    QList<QLabel*> LabAuto;   // 5
    QList<QLabel*> DatiAuto;  // 6
    RisultatiManuali* Risultati;
    QTimer* TimerVis;

    void done(int risultato) override;

public slots:
    void Vis_Dati();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool chiusa_ = false;
    Applicazione& app_;
    Collegamento& link_;
    Taratura& taratura_;
};
