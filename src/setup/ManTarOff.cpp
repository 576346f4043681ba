/*
 * Queues six EEPROM reads and writes each reply into the results panel as it arrives. The step
 * number given to Letti is the position of the read in the queue, so the queue and the switch must
 * be changed together.
 */
#include "ManTarOff.h"

#include "RiquadriTaratura.h"
#include "TestiCodici.h"

#include <Applicazione.h>
#include <Collegamento.h>
#include <Trame.h>

#include <QLabel>

ManTarOff::ManTarOff(Applicazione& app, Collegamento& link, QWidget* genitore)
    : FinestraRisultati(app, link, genitore)
{
    setObjectName(QStringLiteral("ManTarOff"));
    setWindowTitle(app_.Testo(286));
    Risultati = new RisultatiManuali(app_, this);
    Completo(Risultati, 4935, 6990);

    // Reserve and full thresholds, switch-over rpm, relay configuration,
    // fuel overlap time, TPS kind and direction.
    const QByteArray coda = trame::Lettura('L', 113, 1) + trame::Lettura('L', 118, 1) + trame::Lettura('L', 58, 2)
                            + trame::Lettura('L', 2, 1) + trame::Lettura('L', 6, 2) + trame::Lettura('L', 16, 2);
    if (link_.AvvioScambio(StatoLetturaManTarOff, coda, this))
        setEnabled(false);
}

void ManTarOff::Letti(int passo, const QByteArray& byte)
{
    // A byte absent from a short reply reads as 0, which keeps the index within the array.
    auto b = [&](int i) { return i < byte.size() ? int(quint8(byte[i])) : 0; };
    // High byte first: 3 and 232 make 1000.
    const int parola = b(0) * 256 + b(1);
    QList<QLabel*>& d = Risultati->DatiTar;
    switch (passo) {
    case 0: d[0]->setText(NumeroOtto(b(0))); break;
    case 1: d[1]->setText(NumeroOtto(b(0))); break;
    case 2: d[2]->setText(NumeroOtto(parola)); break;
    case 3: d[3]->setText(TestoConfRele(QString::number(b(0)))); break;
    // Dividing by 120.0 keeps the fraction: a stored 300 shows as 2.5.
    case 4: d[4]->setText(NumeroOtto(parola / 120.0)); break;
    case 5:
        d[5]->setText(TestoTipoTPS(app_, QString::number(b(0))));
        d[6]->setText(TestoDirezioneTPS(app_, QString::number(b(1))));
        break;
    }
}
