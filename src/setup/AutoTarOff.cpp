/*
 * Shows calibration values that the ECU holds in its memory. The constructor builds the result
 * panel and starts one exchange made of four reads; Letti then receives the bytes of one read at a
 * time and puts them in the panel's labels. The step number it gets is the position of the read in
 * `coda`, so the reads and the cases must keep the same order.
 */
#include "AutoTarOff.h"

#include "RiquadriTaratura.h"
#include "TestiCodici.h"

#include <Applicazione.h>
#include <Collegamento.h>
#include <Trame.h>

#include <QLabel>

AutoTarOff::AutoTarOff(Applicazione& app, Collegamento& link, QWidget* genitore)
    : FinestraRisultati(app, link, genitore)
{
    setObjectName(QStringLiteral("AutoTarOff"));
    setWindowTitle(app_.Testo(240));
    Risultati = new RisultatiAutomatici(app_, this);
    Completo(Risultati, 5505, 4485);

    // Direction, minimum and maximum of the TPS; idle rpm; lambda range, kind,
    // minimum and maximum; stepper reset position.
    const QByteArray coda = trame::Lettura('L', 17, 3) + trame::Lettura('L', 50, 2) + trame::Lettura('L', 32, 4)
                            + trame::Lettura('L', 4, 1);
    if (link_.AvvioScambio(StatoLetturaAutoTarOff, coda, this))
        setEnabled(false);
}

void AutoTarOff::Letti(int passo, const QByteArray& byte)
{
    // A byte missing from a short answer counts as 0; quint8 keeps codes above 127 from turning
    // negative.
    auto b = [&](int i) { return i < byte.size() ? int(quint8(byte[i])) : 0; };
    auto codice = [&](int i) { return QString::number(b(i)); };
    RisultatiAutomatici& r = *Risultati;
    switch (passo) {
    case 0:
        // As stored: the mirroring of an inverted sensor is for the live result only.
        r.TPSTar[2]->setText(TestoDirezioneTPS(app_, codice(0)));
        r.TPSTar[0]->setText(NumeroOtto(b(1)));
        r.TPSTar[1]->setText(NumeroOtto(b(2)));
        break;
    // High byte first: 3 and 32 give 3 * 256 + 32 = 800.
    case 1: r.GiriTar[0]->setText(NumeroOtto(b(0) * 256 + b(1))); break;
    case 2:
        // The sibling family shows the fixed code 99, whatever byte 0 holds.
        r.LambdaTar[2]->setText(TestoAmplificazione(link_.CentralinaGemella == 1 ? QStringLiteral("99") : codice(0)));
        r.LambdaTar[3]->setText(TestoTipoSonda(app_, codice(1)));
        r.LambdaTar[0]->setText(NumeroOtto(b(2)));
        r.LambdaTar[1]->setText(NumeroOtto(b(3)));
        break;
    case 3: r.MotorinoTar[0]->setText(NumeroOtto(b(0))); break;
    }
}
