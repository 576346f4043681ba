// The reads of the stored calibration results (150 first acquisition, 151
// manual calibrations): each reply hands its bytes to the window, which
// knows what every step shows.
#include "Collegamento.h"

#include "ServiziImpostazioni.h"
#include "Trame.h"

#include <Numeri.h>

void Collegamento::RegistroRamiTaratura()
{
    for (int stato : {StatoLetturaAutoTarOff, StatoLetturaManTarOff})
        RegistroRamo(stato, 'l', [this](const QByteArray& t) { RispRisultatiTarati(t); });
}

void Collegamento::RispRisultatiTarati(const QByteArray& trama)
{
    TimeOutComandi.stop();
    const int passo = ++PassoSequenza;
    auto* finestra = dynamic_cast<FinestraRisultatiTarati*>(Proprietaria());
    if (finestra)
        finestra->Letti(passo, platform::ByteDaHex(QString::fromLatin1(trame::Dati(trama))));
    if (InvioProssimaTrama(true))
        return;
    ConcludoScambio(true);
    if (finestra)
        finestra->Abilito(true);
}
