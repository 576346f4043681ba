// The methane presets' exchanges: the read the proposal is built from (200)
// and the store of the presets (201), each value into the EEPROM then the
// RAM. The read takes the stored normal-load thresholds as the full-load
// ones and the pump rpm as they are.
#include "Collegamento.h"

#include "PagineMessaP.h"
#include "ServiziImpostazioni.h"
#include "Trame.h"

#include <ContestoProgramma.h>
#include <Numeri.h>

void Collegamento::RegistroRamiMetano()
{
    RegistroRamo(StatoCaricoMetano, 'l', [this](const QByteArray& trama) {
        TimeOutComandi.stop();
        const int k = ++PassoSequenza;
        auto* finestra = dynamic_cast<FinestraInMetano*>(Proprietaria());
        TabelleParametri& t = TabelleOn;
        const auto valore = [&](const DescrParametro& p) {
            return platform::ValoreHex(QString::fromLatin1(trame::Dati(trama).left(2 * qsizetype(p.NumByte))));
        };
        if (k == 0 || k == 1) {
            // Another record's bytes: the text holds no raw value of its own.
            DescrParametro& p = t.PienoCarico[size_t(4 + k)];
            p.ValoreEE = TestoValore(valore(p));
            p.GrezzoEE.reset();
            if (k == 1) {
                t.PienoCarico[4].LimiteSup = platform::Val(t.PienoCarico[5].ValoreEE);
                t.PienoCarico[5].LimiteInf = platform::Val(t.PienoCarico[4].ValoreEE);
            }
        } else if (k >= 2 && k < 2 + int(t.MappaPompata.size())) {
            DescrParametro& p = t.MappaPompata[size_t(k - 2)][0];
            const std::int32_t grezzo = valore(p);
            p.ValoreEE = TestoValore(ValoreMostrato({SerieParametro::MappaPompata, k - 2, 0}, grezzo, p, false));
            p.GrezzoEE = grezzo;
        }
        if (finestra)
            finestra->Letto(k);
        if (InvioProssimaTrama(true))
            return;
        ConcludoScambio(true);
        if (finestra)
            finestra->FineLettura();
    });
    for (char lettera : {'i', 'w'})
        RegistroRamo(StatoMemorMetano, lettera, [this](const QByteArray& trama) {
            TimeOutComandi.stop();
            auto* finestra = dynamic_cast<FinestraScambio*>(Proprietaria());
            if (ScritturaRifiutata(trama))
                return;
            if (InvioProssimaTrama(true))
                return;
            ConcludoScambio(true);
            if (finestra) {
                finestra->Segnalazione(app_.Testo(513));
                finestra->Abilito(true);
            }
        });
}
