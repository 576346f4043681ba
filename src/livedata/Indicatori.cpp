/*
 * Translates the ECU's texts of channels 8 to 10 into LED colours, the switch picture and the
 * starting or stopping of two blink timers. AggiornoLed acts only on a changed state, while
 * AggiornoCommutatore works out its colour code anew on each call. Both leave their result in the
 * sample's physical texts, and the second reads the LED state the first stored there, so
 * AggiornoLed has to run first in a refresh.
 */
#include "Indicatori.h"

#include "NumeroVivo.h"

#include <DatiVivi.h>
#include <Lampeggio.h>
#include <Numeri.h>

#include <QTimer>

namespace {

using namespace colori_led;

// A character read as a whole number: a digit gives its value, anything else 0.
int cifra(const QString& testo)
{
    if (testo.isEmpty())
        return 0;
    const QChar c = testo.at(0);
    return c.isDigit() ? c.digitValue() : 0;
}

void pongoCarattere(QString& testo, int posizione, QChar c)
{
    // Padded with blanks first, since the position must exist: writing position 3 of an empty text
    // gives three blanks and the character.
    if (testo.size() <= posizione)
        testo = testo.leftJustified(posizione + 1, u' ');
    testo[posizione] = c;
}

// Started with a first tick at once when it was not running. A running
// timer is left alone: starting it again would put its next tick off by a
// whole interval, and with a sample every 100 ms it would never tick.
void avvio(QTimer* t)
{
    if (!t || t->isActive())
        return;
    t->setInterval(1);
    t->start();
}

void fermo(QTimer* t)
{
    if (t)
        t->stop();
}

}  // namespace

void AggiornoLed(CampioneDati& attuale, LedGrafici& led, QTimer* lampeggio)
{
    const QString stato = attuale.ValoreUC[10].trimmed();
    // Unchanged state: neither the LEDs nor a running blink are touched.
    if (stato == attuale.ValoreFisico[10].trimmed())
        return;
    auto riga = [&led](int verdi) {
        for (int i = 0; i < 4; ++i)
            led.ColoroLed(i, i < verdi ? Verde : Bianco);
    };
    if (stato.size() == 1) {
        switch (stato.at(0).unicode()) {
        case '0':
        case '6':
        case '7':
        case '8':
        case '9':
            riga(0);
            avvio(lampeggio);
            break;
        case '1':
            riga(0);
            fermo(lampeggio);
            break;
        case '2':
        case '3':
        case '4':
        case '5':
            // One LED fewer than the digit: '2' lights the first, '5' all four.
            riga(stato.at(0).digitValue() - 1);
            fermo(lampeggio);
            break;
        default:
            break;
        }
    }
    // Stored even when the text matched no case, so an unknown state is not examined again at each
    // refresh.
    attuale.ValoreFisico[10] = platform::AllineoSinistra(attuale.ValoreUC[10], LargFisico);
}

// The order of the tests decides. In position 1, feed states 3 and 2 come before the threshold;
// otherwise, with a threshold of 2500, a speed of 2501 gives '3', 2500 gives '2' and 0 gives '5'.
QChar CodiceLedC(int posizione, int alimentazione, double giri, double sogliaGiri)
{
    switch (posizione) {
    case 0:
        return u'2';
    case 1:
        if (alimentazione == 3)
            return u'0';
        if (alimentazione == 2)
            return giri > 0 ? u'1' : u'5';
        if (giri > sogliaGiri)
            return u'3';
        return giri > 0 ? u'2' : u'5';
    case 2:
        return giri > 0 ? u'1' : u'4';
    default:
        return u'0';
    }
}

void AggiornoCommutatore(CampioneDati& attuale, double sogliaGiri, LedGrafici& led, CommutatoreGrafici& commutatore,
                         QTimer* lampeggioC)
{
    int posizione = cifra(attuale.ValoreUC[9]);
    // Digits 3 to 9 share the last cell and yield code '0'.
    if (posizione < 0 || posizione > 2)
        posizione = 3;
    commutatore.MostroCommutatore(posizione);

    double giri = 0;
    // An unreadable speed counts as a stopped engine.
    if (!NumeroVivo(attuale.ValoreFisico[0], &giri))
        giri = 0;
    const int alimentazione = cifra(attuale.ValoreUC[8]);
    const QChar codice = CodiceLedC(posizione, alimentazione, giri, sogliaGiri);

    QString& commu = attuale.ValoreFisico[9];
    // Written before the return for state 8 below, so the texts are current in that state too.
    pongoCarattere(commu, 3, codice);
    pongoCarattere(commu, 0, attuale.ValoreUC[9].isEmpty() ? u' ' : attuale.ValoreUC[9].at(0));
    pongoCarattere(attuale.ValoreFisico[8], 0, attuale.ValoreUC[8].isEmpty() ? u' ' : attuale.ValoreUC[8].at(0));

    // In LED state 8 the row's blink timer drives the feed LED.
    if (attuale.ValoreFisico[10].trimmed() == u"8")
        return;
    switch (codice.unicode()) {
    case '1':
        led.ColoroLedC(Verde);
        fermo(lampeggioC);
        break;
    case '2':
        led.ColoroLedC(Rosso);
        fermo(lampeggioC);
        break;
    case '3':
        led.ColoroLedC(Giallo);
        fermo(lampeggioC);
        break;
    case '4':
    case '5':
        // White only as the blink begins; set at each refresh, it would cut into the lit phase.
        if (!lampeggioC || !lampeggioC->isActive())
            led.ColoroLedC(Bianco);
        avvio(lampeggioC);
        break;
    default:
        led.ColoroLedC(Bianco);
        fermo(lampeggioC);
        break;
    }
}
