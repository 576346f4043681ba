// The reply branches of the tuning window's writes: apply (100), apply the
// stored values (101), store (110) and the restore on leaving (120). The
// queue's frames carry their records (CodaMessaP), so each acknowledgement
// takes the head entry with the head frame. A refused reply ends the
// exchange at once, the rest unsent, and says so; the stepper reset read
// adds the derived writes; the good end paints the heading written, starts
// the poll again where the page has one, and after the restore closes the
// window.
#include "RispMessaP.h"

#include "Collegamento.h"
#include "ServiziMessaP.h"
#include "Trame.h"

#include <ContestoProgramma.h>
#include <Numeri.h>

namespace {

bool AutoTPS(const Collegamento& c)
{
    return platform::Val(c.TabelleOn.ConfTPS[1].ValoreAttuale) != 48;
}

FinestraMessaP* Finestra(const Collegamento& c)
{
    return dynamic_cast<FinestraMessaP*>(c.Proprietaria());
}

// The head entry, taken off the list with the head frame; none when the
// list ran dry (a reply with no frame behind it).
std::optional<ScritturaMessaP> Testa(Collegamento& c)
{
    auto& s = c.ScrittureMessaP.scritture;
    if (s.empty())
        return std::nullopt;
    ScritturaMessaP e = s.front();
    s.erase(s.begin());
    return e;
}

void Rifiuto(Collegamento& c, const ContestoProgramma& app)
{
    // Refused: what was acknowledged stays, the rest is not sent.
    c.InterrompoScambio();
    c.TimeOutDati.start();
    c.ScrittureMessaP.scritture.clear();
    if (FinestraMessaP* w = Finestra(c)) {
        w->Segnalazione(app.Testo(450));
        w->Abilito(true);
    }
}

void Avanti(Collegamento& c)
{
    if (c.InvioProssimaTrama(true))
        return;
    const int stato = c.StatoComandi;
    const int pagina = c.ScrittureMessaP.pagina;
    c.ConcludoScambio(true);
    FinestraMessaP* w = Finestra(c);
    if (!w)
        return;
    if (stato == StatoUscitaMessaP) {
        w->ChiudoDopoRipristino();
        return;
    }
    w->ScritturaCompleta(stato);
    w->AbilitoPagina();
    w->Abilito(true);
    if (pagina == 0 || ((pagina == 1 || pagina == 3) && AutoTPS(c)))
        w->AvvioLeggoTPS();
}

// An acknowledged write into the RAM ('w') or the EEPROM ('i'): the head
// entry's record now holds what was written there.
void Riscontro(Collegamento& c, const ContestoProgramma& app, const QByteArray& trama, bool eeprom)
{
    c.TimeOutComandi.stop();
    if (!Collegamento::RispostaOk(trama)) {
        Rifiuto(c, app);
        return;
    }
    const std::optional<ScritturaMessaP> e = Testa(c);
    if (e) {
        ++(eeprom ? c.IndiceParametro : c.PassoSequenza);
        if (e->rif) {
            DescrParametro& p = Parametro(c.TabelleOn, *e->rif);
            const bool tipoControllo = e->rif->serie == SerieParametro::Lambda && e->rif->i == 5;
            // What was written is there now, and the record shows it as a
            // read would: a word the page kept raw may show another number
            // stored than running. The control type has no running copy:
            // what is stored runs.
            if (eeprom) {
                p.ValoreEE = TestoLetto(*e->rif, e->grezzo, p, false);
                p.GrezzoEE = e->grezzo;
            }
            if (!eeprom || tipoControllo) {
                p.ValoreRAM = TestoLetto(*e->rif, e->grezzo, p, true);
                p.GrezzoRAM = e->grezzo;
            }
            if (!eeprom && e->rif->serie == SerieParametro::Lambda) {
                // The lean threshold never above the rich one.
                if (e->rif->i == 0)
                    c.TabelleOn.Lambda[1].LimiteInf = platform::Val(p.ValoreRAM);
                else if (e->rif->i == 1)
                    c.TabelleOn.Lambda[0].LimiteSup = platform::Val(p.ValoreRAM);
            }
            if (FinestraMessaP* w = Finestra(c)) {
                if (eeprom)
                    w->MostroIniziale(*e->rif);
                else
                    w->ScrittoRAM(*e->rif, c.StatoComandi);
            }
        }
    }
    Avanti(c);
}

void RispostaR(Collegamento& c, const ContestoProgramma& app, const QByteArray& trama)
{
    c.TimeOutComandi.stop();
    Testa(c);
    const int reset = platform::ValoreHex(QString::fromLatin1(trame::Dati(trama).left(2)));
    for (const ScritturaMessaP& s : ScrittureDerivate(c.ScrittureMessaP, reset)) {
        c.StringaComandi += s.trama;
        c.ScrittureMessaP.scritture.push_back(s);
    }
    if (c.InvioProssimaTrama(true))
        return;
    // Nothing followed the read: the page's writes did not all go out.
    c.ConcludoScambio(true);
    if (FinestraMessaP* w = Finestra(c)) {
        w->Segnalazione(app.Testo(450));
        w->Abilito(true);
    }
}

}  // namespace

bool AvvioScritturaMessaP(Collegamento& c, FinestraMessaP* finestra, int stato, CodaMessaP coda)
{
    const QByteArray trame = coda.Trame();
    c.ScrittureMessaP = std::move(coda);
    Collegamento::OpzioniInvio opzioni;
    opzioni.AzzeroIndice = stato == StatoMemorMessaP;
    if (c.AvvioScambio(stato, trame, finestra, opzioni))
        return true;
    c.ScrittureMessaP.scritture.clear();
    return false;
}

void RegistroRamiScrittureMessaP(Collegamento& c, const ContestoProgramma& app)
{
    for (int stato : {StatoApplicaModifica, StatoApplicaIniziale, StatoMemorMessaP, StatoUscitaMessaP}) {
        c.RegistroRamo(stato, 'w', [&c, &app](const QByteArray& t) { Riscontro(c, app, t, false); });
        c.RegistroRamo(stato, 'r', [&c, &app](const QByteArray& t) { RispostaR(c, app, t); });
    }
    c.RegistroRamo(StatoMemorMessaP, 'i', [&c, &app](const QByteArray& t) { Riscontro(c, app, t, true); });
}
