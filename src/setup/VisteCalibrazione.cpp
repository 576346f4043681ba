/*
 * Carries out what the calibration frames ask of the two windows: it creates and registers them,
 * raises them and passes texts to their labels. The automatic window is reused from one type to
 * the next, while each manual calibration gets a new one. Texts for a window that is not open are
 * dropped, so callers need not check.
 */
#include "VisteCalibrazione.h"

#include "AutoTar.h"
#include "ManTar.h"
#include "RiquadriTaratura.h"

#include <Applicazione.h>
#include <Collegamento.h>
#include <Lampeggio.h>

#include <QLabel>

VisteCalibrazione::VisteCalibrazione(Applicazione& app, Collegamento& link, Taratura& taratura, QWidget* principale)
    : app_(app), link_(link), taratura_(taratura), principale_(principale)
{
}

AutoTar* VisteCalibrazione::VistaAutomatica() const
{
    return auto_;
}

ManTar* VisteCalibrazione::VistaManuale() const
{
    return manuale_;
}

void VisteCalibrazione::SpengoLed()
{
    // The blink timers may colour them again at their next tick.
    if (!Led)
        return;
    for (int i = 0; i < 4; ++i)
        Led->ColoroLed(i, Qt::white);
    Led->ColoroLedC(Qt::white);
}

void VisteCalibrazione::AproAutoTaratura(int tipo)
{
    SpengoLed();
    // Bytes received before the change of step are discarded, so they are not read as part of the
    // new one.
    link_.BufferRicezione.clear();
    if (!auto_) {
        auto_ = new AutoTar(app_, link_, taratura_, principale_);
        app_.Aperte.Apro(auto_);
    }
    // Prepared before it is shown, so the window appears already set for the type.
    auto_->AproAutoTaratura(tipo);
    auto_->show();
}

void VisteCalibrazione::AproTaraturaManuale()
{
    SpengoLed();
    // Drops the mark of an earlier progress frame, which the new window's first refresh would
    // otherwise take for its own.
    taratura_.NuoviDatiTar = false;
    manuale_ = new ManTar(app_, link_, taratura_, principale_);
    app_.Aperte.Apro(manuale_);
    manuale_->show();
}

void VisteCalibrazione::Fuoco(int tipo)
{
    // The casts give both branches one type, as the conditional operator requires.
    QWidget* vista = tipo == 5 ? static_cast<QWidget*>(manuale_.data()) : static_cast<QWidget*>(auto_.data());
    if (vista) {
        vista->raise();
        vista->activateWindow();
    }
}

void VisteCalibrazione::SegnalazioneAutoTar(const QString& testo)
{
    if (auto_)
        auto_->Segnalazione->setText(testo);
}

void VisteCalibrazione::TitoloManTar(const QString& testo)
{
    if (manuale_)
        manuale_->setWindowTitle(testo);
}

void VisteCalibrazione::Risultato(GruppoRisultati gruppo, int indice, const QString& testo)
{
    QList<QLabel*>* etichette = nullptr;
    if (gruppo == GruppoRisultati::DatiTar) {
        if (manuale_)
            etichette = &manuale_->Risultati->DatiTar;
    } else if (auto_) {
        RisultatiAutomatici& r = *auto_->Risultati;
        switch (gruppo) {
        case GruppoRisultati::TPSTar: etichette = &r.TPSTar; break;
        case GruppoRisultati::GiriTar: etichette = &r.GiriTar; break;
        case GruppoRisultati::LambdaTar: etichette = &r.LambdaTar; break;
        default: etichette = &r.MotorinoTar; break;
        }
    }
    // An index outside the list, or a group whose window is closed, is ignored.
    if (etichette && indice >= 0 && indice < etichette->size())
        etichette->at(indice)->setText(testo);
}
