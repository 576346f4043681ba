// The tuning window's writes and its exit: `Applica`(0) and (1), `InMemor`,
// the acknowledgements the link reports, and the exit check with its
// restore of the stored values.
#include "MessaP.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <CampoValore.h>
#include <Collegamento.h>
#include <ComboValore.h>
#include <ControlliMessaP.h>
#include <Messaggio.h>
#include <RispMessaP.h>
#include <StatiComandi.h>

#include <QLabel>
#include <QPointer>

ContestoScrittura MessaP::ContestoScritture() const
{
    ContestoScrittura c;
    c.tabelle = &link_.TabelleOn;
    c.valore = [this](RifParametro rif) { return mp1_->ValoreCampo(rif); };
    c.pagina = pagina_;
    c.tipoCentralina = link_.TipoCentralina;
    c.rzt = app_.VersioneRZT;
    c.autoTPS = AutoTPS();
    c.zona = link_.ZonaLavoro();
    c.indirizzi = link_.IndirizziRAMVivi();
    return c;
}

bool MessaP::AvvioScrittura(int stato, ModoScrittura modo)
{
    CodaMessaP coda = PreparoScritture(ContestoScritture(), modo);
    if (coda.fuoriMisura) {
        // A value wider than its record would reach the ECU cut.
        segnalazione_->setText(app_.Testo(MessaggioPagina(pagina_)));
        mp1_->MostroErrore(*coda.fuoriMisura, true);
        return false;
    }
    // Storing leaves the poll running: its ticks wait for the store.
    if (stato != StatoMemorMessaP)
        leggoTPS_.stop();
    if (!AvvioScritturaMessaP(link_, this, stato, std::move(coda)))
        return false;
    Abilito(false);
    return true;
}

void MessaP::Applica_Click(int indice)
{
    mp1_->ChiudoGriglie();
    mp1_->ChiudoPannelli();
    if (link_.StatoComandi != StatoLibero)
        return;
    if (indice == 0) {
        AllineoSoglie();
        if (!ControlloPagina())
            return;
    } else {
        segnalazione_->clear();
    }
    AvvioScrittura(indice == 0 ? StatoApplicaModifica : StatoApplicaIniziale,
                   indice == 0 ? ModoScrittura::Modifica : ModoScrittura::Iniziale);
}

void MessaP::InMemor_Click()
{
    mp1_->ChiudoGriglie();
    mp1_->ChiudoPannelli();
    if (link_.StatoComandi != StatoLibero)
        return;
    AllineoSoglie();
    if (!ControlloPagina())
        return;
    AvvioScrittura(StatoMemorMessaP, ModoScrittura::Memoria);
}

// ---- What the link reports of the writes ---------------------------------------

void MessaP::ScrittoRAM(RifParametro rif, int stato)
{
    // Map cells keep their colours.
    if (rif.serie == SerieParametro::MappaPC || rif.serie == SerieParametro::MappaPompata)
        return;
    if (ComboValore* combo = Combo(rif)) {
        const bool ripristino = stato == StatoApplicaIniziale || stato == StatoUscitaMessaP;
        if (!(ripristino && rif.serie == SerieParametro::PienoCarico))
            combo->Imbianco();
    } else if (CampoValore* campo = Campo(rif)) {
        campo->Imbianco();
        if (rif.serie == SerieParametro::Lambda)
            campo->AggiornoSuggerimento();
    }
}

void MessaP::ScritturaCompleta(int stato)
{
    ColoroIntestazioni(stato == StatoApplicaIniziale ? 1 : 0);
}

void MessaP::ChiudoDopoRipristino()
{
    done(QDialog::Accepted);
}

void MessaP::done(int risultato)
{
    chiusa_ = true;
    leggoTPS_.stop();
    QDialog::done(risultato);
}

// ---- Leaving ------------------------------------------------------------------------

bool MessaP::VerificoUscita()
{
    if (link_.StatoComandi != StatoLibero)
        return false;
    DifferenzeUscita differenze;
    const bool pollAttivo = leggoTPS_.isActive();
    if (!SolaLettura()) {
        mp1_->ChiudoGriglie();
        mp1_->ChiudoPannelli();
        leggoTPS_.stop();
        differenze = ConfrontoUscita(ContestoScritture());
    }
    // A link reset while a question is open closes the window and the
    // box: nothing more is done.
    QPointer<MessaP> io(this);
    auto chiusa = [&io] { return !io || io->chiusa_; };
    if (differenze.nonApplicati) {
        platform::Beep();
        app_.TestoMsg = app_.Testo(514);
        app_.TitoloMsg = app_.Testo(170);
        const int risposta = MostroMessaggio(app_, this, app_.TestoMsg, 36, app_.TitoloMsg, 4);
        if (chiusa() || risposta != 6)
            return true;
    }
    if (!differenze.nonMemorizzati) {
        done(QDialog::Accepted);
        return false;
    }
    platform::Beep();
    app_.TestoMsg = app_.Testo(511);
    app_.TitoloMsg = app_.Testo(170);
    const int risposta = MostroMessaggio(app_, this, app_.TestoMsg, 36, app_.TitoloMsg, 4);
    if (chiusa())
        return true;
    if (risposta != 6) {
        // The poll runs again where it ran: not after its own time-out.
        if (pollAttivo)
            leggoTPS_.start();
        return true;
    }
    segnalazione_->clear();
    if (!AvvioScrittura(StatoUscitaMessaP, ModoScrittura::Iniziale)) {
        done(QDialog::Accepted);
        return false;
    }
    return true;
}
