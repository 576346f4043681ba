// The reply branches of the tuning window's page read (state 81) and live
// poll (state 121): each reply fills its record of TabelleOn, tells the
// window when it is still open, and sends the next frame; the last reply
// ends the exchange.
#include "RispMessaP.h"

#include "Collegamento.h"
#include "ServiziMessaP.h"
#include "Trame.h"

#include <ContestoProgramma.h>
#include <Numeri.h>

namespace {

// Two hex digits per byte: a record of 2 bytes takes the first four digits and ignores what
// follows.
std::int32_t ValoreRisposta(const QByteArray& trama, const DescrParametro& p)
{
    return platform::ValoreHex(QString::fromLatin1(trame::Dati(trama).left(2 * qsizetype(p.NumByte))));
}

bool AutoTPS(const Collegamento& c)
{
    return platform::Val(c.TabelleOn.ConfTPS[1].ValoreAttuale) != 48;
}

// Ends the page read. With the window closed the exchange is still concluded, and only the
// window's part is left out.
void FineLettura(Collegamento& c, const ContestoProgramma& app, FinestraMessaP* w)
{
    c.ConcludoScambio(true);
    if (!w)
        return;
    const bool solaLettura = c.TipoCentralina == 2 || app.VersioneKepa;
    w->AbilitoPagina();
    w->AbilitoEsci();
    w->Abilito(true);
    const int pagina = app.PaginaCorrente;
    w->AbilitoScritture(!solaLettura, pagina == 0 && c.IdentificativoPresente && !solaLettura);
    // The pages for which VociPoll can give frames; on the others there is nothing to follow live.
    if (pagina == 0 || (pagina == 1 && AutoTPS(c)) || (pagina == 3 && (AutoTPS(c) || solaLettura)))
        w->AvvioLeggoTPS();
}

void RispostaLettura(Collegamento& c, const ContestoProgramma& app, char lettera, const QByteArray& trama)
{
    c.TimeOutComandi.stop();
    // Each letter has its own counter, because "L" and "R" frames alternate in one queue and some
    // records have only one of them. It is raised before use, so it must stand at -1 when the
    // exchange starts.
    int& contatore = lettera == 'l' ? c.PassoSequenza : c.IndiceParametro;
    ++contatore;
    auto* w = dynamic_cast<FinestraMessaP*>(c.Proprietaria());
    // Rebuilt at every reply, so page, ECU type and edition must stay as they were when the frames
    // were queued, or values would land in other records.
    const QList<VocePagina> voci = VociPagina({app.PaginaCorrente, c.TipoCentralina, app.VersioneRZT});
    RifParametro rif;
    if (RecordRisposta(voci, lettera, contatore, &rif)) {
        const bool ram = lettera == 'r';
        RegistroLettura(c.TabelleOn, rif, ValoreRisposta(trama, Parametro(c.TabelleOn, rif)), ram);
        if (w) {
            if (ram)
                w->MostroModifica(rif);
            else
                w->MostroIniziale(rif);
        }
    }
    // Also reached when the reply matched no record, so that the queue still moves on.
    if (!c.InvioProssimaTrama(true))
        FineLettura(c, app, w);
}

void RispostaPoll(Collegamento& c, const ContestoProgramma& app, char lettera, const QByteArray& trama)
{
    c.TimeOutComandi.stop();
    int& contatore = lettera == 'l' ? c.PassoSequenza : c.IndiceParametro;
    ++contatore;
    RifParametro rif;
    if (RecordPoll(app.PaginaCorrente, lettera, contatore, &rif)) {
        // Stored whether or not the window is still open; only the display below depends on it.
        RegistroPoll(c.TabelleOn, rif, ValoreRisposta(trama, Parametro(c.TabelleOn, rif)));
        if (auto* w = dynamic_cast<FinestraMessaP*>(c.Proprietaria()))
            w->MostroVivo(rif);
    }
    if (!c.InvioProssimaTrama(true))
        c.ConcludoScambio(true);
}

void RispostaReset(Collegamento& c, const ContestoProgramma& app, const QByteArray& trama)
{
    c.TimeOutComandi.stop();
    auto* w = dynamic_cast<FinestraMessaP*>(c.Proprietaria());
    if (!Collegamento::RispostaOk(trama)) {
        // Refused: said, and the window usable again.
        c.InterrompoScambio();
        c.TimeOutDati.start();
        if (w) {
            w->Segnalazione(app.Testo(450));
            w->Abilito(true);
        }
        return;
    }
    // The value acknowledged is the one written: taken from the frame.
    const QByteArray testa = trame::PrimaTrama(c.StringaComandi);
    DescrParametro& reset = c.TabelleOn.Lambda[4];
    // Skips the first 8 characters of the frame and its last one, so a frame of 13 characters
    // leaves 4 digits.
    const std::int32_t scritto = platform::ValoreHex(QString::fromLatin1(testa.mid(8, testa.size() - 9)));
    reset.ValoreRAM = TestoValore(scritto);
    reset.GrezzoRAM = scritto;
    // Both copies take the value, as RegistroLettura and RegistroPoll also do for this record.
    reset.ValoreEE = reset.ValoreRAM;
    reset.GrezzoEE = scritto;
    c.ConcludoScambio(true);
    if (w) {
        w->ApplicatoReset();
        w->Abilito(true);
        w->AvvioLeggoTPS();
    }
}

}  // namespace

void RegistroRamiMessaP(Collegamento& c, const ContestoProgramma& app)
{
    // One handler serves both letters, each lambda holding its own copy of the letter. The link
    // and the program context are captured by reference and must outlive the registered branches.
    for (char lettera : {'l', 'r'}) {
        c.RegistroRamo(StatoCaricoMessaP, lettera,
                       [&c, &app, lettera](const QByteArray& t) { RispostaLettura(c, app, lettera, t); });
        c.RegistroRamo(StatoAggiornoMessaP, lettera,
                       [&c, &app, lettera](const QByteArray& t) { RispostaPoll(c, app, lettera, t); });
    }
    c.RegistroRamo(StatoApplicaReset, 'w', [&c, &app](const QByteArray& t) { RispostaReset(c, app, t); });
    RegistroRamiScrittureMessaP(c, app);
}
