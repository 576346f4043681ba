// The identification window's exchanges: the read of the identification
// area (130), whose bytes the window turns into its texts, and the write of
// a new identifier code (131), after which the link starts again so that
// the ECU's kind is decided anew from the new code.
#include "Collegamento.h"

#include "ServiziImpostazioni.h"
#include "Trame.h"

#include <ContestoProgramma.h>
#include <Numeri.h>

void Collegamento::RegistroRamiIdent()
{
    RegistroRamo(StatoLetturaIdent, 'l', [this](const QByteArray& trama) {
        TimeOutComandi.stop();
        const int passo = ++PassoSequenza;
        auto* finestra = dynamic_cast<FinestraIdent*>(Proprietaria());
        if (finestra)
            finestra->Letti(passo, platform::ByteDaHex(QString::fromLatin1(trame::Dati(trama))));
        if (InvioProssimaTrama(true))
            return;
        ConcludoScambio(true);
        if (finestra)
            finestra->Abilito(true);
    });
    RegistroRamo(StatoScritturaIdent, 'i', [this](const QByteArray& trama) {
        TimeOutComandi.stop();
        auto* finestra = dynamic_cast<FinestraIdent*>(Proprietaria());
        // The code may be partly written: said, so that it is written again.
        if (ScritturaRifiutata(trama))
            return;
        if (InvioProssimaTrama(true))
            return;
        ConcludoScambio(true);
        if (finestra)
            finestra->Abilito(true);
        AzzeroCollegamento();
    });
}
