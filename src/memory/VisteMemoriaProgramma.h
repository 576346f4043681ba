#pragma once
// The raw memory views as the live window opens them: the access-code
// window, the check of the code against its hashed setting, and the view.
#include "StatoMemoria.h"

#include <VisteMemoria.h>

#include <QPointer>
#include <QWidget>

#include <functional>

class Applicazione;
class Collegamento;

class VisteMemoriaProgramma : public VisteMemoria {
public:
    VisteMemoriaProgramma(Applicazione& app, Collegamento& link, QWidget* genitore);

    bool ChiedoAccesso(Vista vista) override;
    void MostroVista(Vista vista) override;

    // Whether the serial port is open.
    std::function<bool()> PortaAperta;
    // Runs for each window just before it is shown modally (tests).
    std::function<void(QDialog*)> PrimaDiMostrare;

    StatoMemoria Stato;

private:
    Applicazione& app_;
    Collegamento& link_;
    QPointer<QWidget> genitore_;
};
