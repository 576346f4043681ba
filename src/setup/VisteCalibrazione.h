#pragma once
// The two calibration views as the calibration frames reach them: AutoTar
// kept open across the automatic types, a new ManTar for each manual
// calibration, both registered with the program's open windows so that a
// return to live data closes them.
#include "Taratura.h"

#include <QPointer>

class Applicazione;
class AutoTar;
class LedGrafici;
class ManTar;
class QWidget;

class VisteCalibrazione : public VisteTaratura {
public:
    VisteCalibrazione(Applicazione& app, Collegamento& link, Taratura& taratura, QWidget* principale);

    // The live window's LEDs, blanked when a view opens (may stay unset).
    LedGrafici* Led = nullptr;

    void AproAutoTaratura(int tipo) override;
    void AproTaraturaManuale() override;
    void Fuoco(int tipo) override;
    void SegnalazioneAutoTar(const QString& testo) override;
    void TitoloManTar(const QString& testo) override;
    void Risultato(GruppoRisultati gruppo, int indice, const QString& testo) override;

    AutoTar* VistaAutomatica() const;
    ManTar* VistaManuale() const;

private:
    void SpengoLed();

    Applicazione& app_;
    Collegamento& link_;
    Taratura& taratura_;
    QWidget* principale_;
    QPointer<AutoTar> auto_;
    QPointer<ManTar> manuale_;
};
