/*
 * Animates the LEDs one step per timer tick and holds no phase of its own: each step is worked out
 * from the colours Led reports, so anything else that paints an LED also shifts the pattern. Stato
 * supplies the state that picks the pattern and the code that picks the colour. While Led is null
 * a tick changes no LED, and without Stato no state or code matches.
 */
#include "Lampeggio.h"

#include "StatoCollegamento.h"

const QColor Lampeggi::Bianco(255, 255, 255);
const QColor Lampeggi::Verde(0, 255, 0);
const QColor Lampeggi::Rosso(255, 0, 0);
const QColor Lampeggi::Giallo(255, 255, 0);

namespace {

constexpr int Passo = 500;

// Colours compare by their red, green and blue only.
bool Uguale(const QColor& a, const QColor& b)
{
    return a.rgb() == b.rgb();
}

QColor Invertito(const QColor& c)
{
    // Any colour other than green turns green, so a red or yellow LED joins the blink at once.
    return Uguale(c, Lampeggi::Verde) ? Lampeggi::Bianco : Lampeggi::Verde;
}

}  // namespace

Lampeggi::Lampeggi(QObject* parent) : QObject(parent)
{
    Lampeggio.setInterval(Passo);
    LampeggioC.setInterval(Passo);
    connect(&Lampeggio, &QTimer::timeout, this, &Lampeggi::Lampeggio_Timer);
    connect(&LampeggioC, &QTimer::timeout, this, &Lampeggi::LampeggioC_Timer);
}

QString Lampeggi::StatoLed() const
{
    return Stato ? Stato->ValoreFisico(10).remove(u' ') : QString();
}

QString Lampeggi::CodiceColore() const
{
    return Stato ? Stato->ValoreFisico(9).mid(3, 1) : QString();
}

void Lampeggi::Lampeggio_Timer()
{
    // A first tick 1 ms after the start, then one every 500 ms.
    Lampeggio.setInterval(Passo);
    if (!Led)
        return;
    const QString stato = StatoLed();
    if (stato == u"0") {
        Led->ColoroLed(0, Invertito(Led->ColoreLed(0)));
        for (int i = 1; i < 4; ++i)
            Led->ColoroLed(i, Bianco);
    } else if (stato == u"6") {
        // Each LED flips on its own, so LEDs that differ keep alternating instead of falling into
        // step.
        for (int i = 0; i < 4; ++i)
            Led->ColoroLed(i, Invertito(Led->ColoreLed(i)));
    } else if (stato == u"7") {
        // Running light: the lowest green LED goes out and the next one lights.
        int acceso = -1;
        for (int i = 0; i < 4 && acceso < 0; ++i)
            if (Uguale(Led->ColoreLed(i), Verde))
                acceso = i;
        if (acceso >= 0)
            Led->ColoroLed(acceso, Bianco);
        // After the last LED, or with none green, the light restarts at 0. From four green LEDs
        // one goes out per tick until LED 3 alone is lit, then LED 0 follows.
        Led->ColoroLed(acceso < 0 || acceso == 3 ? 0 : acceso + 1, Verde);
    } else if (stato == u"8") {
        const QColor c = Led->ColoreLedC();
        Led->ColoroLedC(Uguale(c, Verde) || Uguale(c, Bianco) ? Giallo : Uguale(c, Giallo) ? Rosso : Verde);
    } else if (stato == u"9") {
        // LED 0 alone decides the phase, so pairs out of step are set right in one tick.
        const bool esterni = Uguale(Led->ColoreLed(0), Bianco);
        Led->ColoroLed(0, esterni ? Verde : Bianco);
        Led->ColoroLed(3, esterni ? Verde : Bianco);
        Led->ColoroLed(1, esterni ? Bianco : Verde);
        Led->ColoroLed(2, esterni ? Bianco : Verde);
    }
}

void Lampeggi::LampeggioC_Timer()
{
    // In state 8 the colour LED belongs to Lampeggio.
    if (StatoLed() == u"8")
        return;
    LampeggioC.setInterval(Passo);
    if (!Led)
        return;
    // A lit LED goes white first, so a new code shows only at the next lighting; an unknown or
    // empty code leaves it white.
    if (!Uguale(Led->ColoreLedC(), Bianco)) {
        Led->ColoroLedC(Bianco);
        return;
    }
    const QString codice = CodiceColore();
    if (codice == u"4")
        Led->ColoroLedC(Verde);
    else if (codice == u"5")
        Led->ColoroLedC(Rosso);
    else if (codice == u"6")
        Led->ColoroLedC(Giallo);
}
