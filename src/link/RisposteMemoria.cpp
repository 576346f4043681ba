// The replies of the exchanges that the ECU memory windows start: the raw
// EEPROM and RAM reads, the one-cell writes, the fault list and its clearing,
// and the EEPROM initialisation.
#include "Collegamento.h"

#include "ServiziMemoria.h"
#include "Trame.h"

#include <Avvisi.h>
#include <ContestoProgramma.h>
#include <Numeri.h>

namespace {
constexpr int NumeroGuasti = 5;
// The initialisation leaves the identification area, bytes 256 to 319.
constexpr int InizioIdentificazione = 256;
constexpr int FineIdentificazione = 320;

QByteArray BloccoFF(int indirizzo)
{
    return trame::ScritturaHex('I', indirizzo, QByteArray(2 * trame::ByteBlocco, 'F'));
}
}  // namespace

void Collegamento::RegistroRamiMemoria()
{
    RegistroRamo(StatoLeggoEEPROM, 'l', [this](const QByteArray& t) { RispostaLetturaMemoria(t, 'L', true); });
    // The RAM read stops the watchdog before each block too: an ECU that
    // holds its stream while it answers would otherwise let it fire in the
    // middle of the read.
    RegistroRamo(StatoLeggoRAM, 'r', [this](const QByteArray& t) { RispostaLetturaMemoria(t, 'R', true); });
    RegistroRamo(StatoScritturaCellaEE, 'i', [this](const QByteArray& t) { RispostaScritturaCella(t); });
    RegistroRamo(StatoScritturaCellaRAM, 'w', [this](const QByteArray& t) { RispostaScritturaCella(t); });
    RegistroRamo(StatoLetturaAnomalie, 'l', [this](const QByteArray& t) { RispostaAnomalie(t); });
    RegistroRamo(StatoCancellaAnomalie, 'i', [this](const QByteArray& t) { RispostaCancellaAnomalie(t); });
    RegistroRamo(StatoInizializzaEE, 'i', [this](const QByteArray& t) { RispostaInizializzaEE(t); });
}

void Collegamento::RispostaLetturaMemoria(const QByteArray& trama, char lettera, bool fermoWatchdog)
{
    // The reply check let through only two hexadecimal digits per byte asked.
    TimeOutComandi.stop();
    memoriaLetta_ += trame::Dati(trama).toUpper() + "\r\n";
    if (const int conteggio = ProssimoBlocco()) {
        if (fermoWatchdog)
            TimeOutDati.stop();
        InvioBlocco(trame::Lettura(lettera, IndirizzoCorrente, conteggio));
        return;
    }
    const int stato = StatoComandi;
    platform::Clessidra(false);
    StatoComandi = StatoLibero;
    const QByteArray righe = std::exchange(memoriaLetta_, QByteArray());
    // The EEPROM read leaves the watchdog to the next live frame; the RAM
    // read restores it, since it stopped it.
    if (stato == StatoLeggoRAM)
        RipristinoWatchdog();
    if (auto* vista = dynamic_cast<FinestraVistaMemoria*>(proprietaria_.get())) {
        vista->AbilitoComandi();
        vista->FineLettura(righe);
    }
}

void Collegamento::RispostaScritturaCella(const QByteArray& trama)
{
    TimeOutComandi.stop();
    auto* cella = dynamic_cast<FinestraModDati*>(proprietaria_.get());
    InterrompoScambio();
    if (!cella)
        return;
    if (RispostaOk(trama)) {
        cella->ScritturaConfermata();
    } else {
        cella->Segnalazione(app_.Testo(232));
        cella->Chiudo();
    }
}

void Collegamento::RispostaAnomalie(const QByteArray& trama)
{
    // The reply check let through only the ten digits of the five bytes.
    TimeOutComandi.stop();
    InterrompoScambio();
    auto* anomalie = dynamic_cast<FinestraAnomalie*>(proprietaria_.get());
    if (!anomalie)
        return;
    anomalie->Abilito(true);
    const QByteArray dati = trame::Dati(trama);
    for (int i = 0; i < NumeroGuasti; ++i) {
        // Only FF means no fault recorded; 00 is a fault too.
        if (platform::ValoreHex(QString::fromLatin1(dati.mid(2 * i, 2))) != 0xFF)
            anomalie->AggiungoAnomalia(i);
    }
}

void Collegamento::RispostaCancellaAnomalie(const QByteArray& trama)
{
    TimeOutComandi.stop();
    ConcludoScambio(true);
    auto* anomalie = dynamic_cast<FinestraAnomalie*>(proprietaria_.get());
    if (!anomalie)
        return;
    if (RispostaOk(trama)) {
        anomalie->SvuotoElenco();
        anomalie->Segnalazione(app_.Testo(345));
    } else {
        anomalie->Segnalazione(app_.Testo(346));
    }
    anomalie->Abilito(true);
}

void Collegamento::RispostaInizializzaEE(const QByteArray& trama)
{
    TimeOutComandi.stop();
    auto* finestra = dynamic_cast<FinestraInEEPROM*>(proprietaria_.get());
    if (!RispostaOk(trama)) {
        ConcludoScambio(true);
        if (finestra) {
            finestra->Abilito(true);
            finestra->Segnalazione(app_.Testo(459));
            finestra->DisabilitoTastoSI();
        }
        return;
    }
    if (ByteRimanenti > 0) {
        IndirizzoCorrente += trame::ByteBlocco;
        ByteRimanenti -= trame::ByteBlocco;
        if (IndirizzoCorrente == InizioIdentificazione) {
            IndirizzoCorrente = FineIdentificazione;
            ByteRimanenti -= FineIdentificazione - InizioIdentificazione;
        }
        if (finestra)
            finestra->Segnalazione(app_.Testo(457) + QString::number(IndirizzoCorrente) + u')');
        InvioBlocco(BloccoFF(IndirizzoCorrente));
        return;
    }
    // The watchdog is left to the next live frame.
    InterrompoScambio();
    platform::Beep();
    if (finestra) {
        finestra->Segnalazione(app_.Testo(458));
        finestra->DisabilitoTastoSI();
        finestra->Abilito(true);
    }
}
