#pragma once
// The methane presets: a fixed set of values for running an engine on
// methane (lambda control, idle, full load, pump), the full-load thresholds
// and the pump rpm taken from the ECU when the window opens, written into
// the ECU's EEPROM and RAM with `InMemor` (F5) once every value lies
// within its bounds.
#include "Metano.h"

#include <ServiziImpostazioni.h>

#include <QDialog>

#include <array>

class Applicazione;
class BarraMin;
class CampoValore;
class Collegamento;
class ComboValore;
class GrigliaMappa;
class QLabel;
class QPushButton;

class InMetano : public QDialog, public FinestraInMetano {
    Q_OBJECT
public:
    InMetano(Applicazione& app, Collegamento& link, QWidget* genitore = nullptr);

    void Segnalazione(const QString& testo) override;
    void Abilito(bool abilitata) override;
    void AbilitoEsci() override;
    void Letto(int passo) override;
    void FineLettura() override;

    std::array<CampoValore*, 5> ValMetano{};
    BarraMin* Barra;
    ComboValore* TipoPomp;
    GrigliaMappa* Giri_TPS;
    QPushButton* InMemor;
    QPushButton* Esci;
    QLabel* EtichettaSegnalazione;

    // The values as the window holds them now.
    ValoriMetano Valori() const;

public slots:
    void InMemor_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void LegoSoglie();

    Applicazione& app_;
    Collegamento& link_;
};
