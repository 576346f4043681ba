#include "Collegamento.h"

#include "Linea.h"
#include "RispMessaP.h"
#include "ServiziImpostazioni.h"
#include "ServiziPrincipale.h"
#include "ServiziSoftware.h"
#include "Spie.h"
#include "Trame.h"

#include <Avvisi.h>
#include <ContestoProgramma.h>

#include <algorithm>
#include <cctype>

Collegamento::Collegamento(ContestoProgramma& app, Linea& linea, QObject* parent)
    : QObject(parent), app_(app), linea_(linea)
{
    TimeOutComandi.setInterval(IntervalloRisposta);
    TimeOutDati.setInterval(IntervalloWatchdog);
    // A coarse timer may fire 5 % early: a reply could be given up before
    // its 5 s, the link before its 4 s.
    TimeOutComandi.setTimerType(Qt::PreciseTimer);
    TimeOutDati.setTimerType(Qt::PreciseTimer);
    connect(&TimeOutComandi, &QTimer::timeout, this, &Collegamento::TimeOutComandi_Timer);
    connect(&TimeOutDati, &QTimer::timeout, this, &Collegamento::TimeOutDati_Timer);
    avvioWatchdog_ = TimeOutDati.bindableActive().addNotifier([this] {
        if (TimeOutDati.isActive())
            inizioSilenzio_ = Orologio ? Orologio() : -1;
    });
    RegistroRamo(StatoLetturaIniziale, 'l', [this](const QByteArray& t) { RispostaLetturaIniziale(t); });
    RegistroRamiImposta();
    // A download reply is STX "p" "e" d ETX. One cut short after "pe" (d is
    // then the ETX) is a record the ECU did not write, and ends the download
    // at once; any other form is not taken, and the download ends through
    // its time-out.
    RegistroRamo(StatoAggiornamentoSW, 'p', [this](const QByteArray& t) {
        if ((t.size() == 5 || t.size() == 4) && t[2] == 'e' && Servizio.Software)
            Servizio.Software->InvioRecordFlash(t);
    });
    RegistroRamiTaratura();
    RegistroRamiIdent();
    RegistroRamiMetano();
    RegistroRamiMessaP(*this, app_);
    RegistroRamiMemoria();
    Decodificatore = [this](const QString& file) { return DecodificoImmagine(file); };
}

Collegamento::~Collegamento() = default;

// ---- Receiving --------------------------------------------------------------

void Collegamento::AccodoRicezione(const QByteArray& dati)
{
    BufferRicezione.append(dati);
    if (BufferRicezione.size() <= LimiteBuffer)
        return;
    // No ETX for this long: the oldest characters go, up to a frame start.
    const qsizetype stx = BufferRicezione.indexOf(trame::STX, BufferRicezione.size() - LimiteBuffer);
    if (stx < 0)
        BufferRicezione.clear();
    else
        BufferRicezione.remove(0, stx);
}

bool Collegamento::Servito() const
{
    // A main-family D_OEM ECU is served only by the RZT and OEM editions.
    return !(CentralinaGemella == 0 && TipoCentralina == 1 && !app_.VersioneRZT && !app_.VersioneOEM);
}

IndirizziVivi Collegamento::IndirizziRAMVivi() const
{
    return {IndRAMSogliaLamInf, IndRAMSogliaLamSup, IndRAMCutOff, IndRAMMinimoInf, IndRAMMinimoSup};
}

char Collegamento::ZonaLavoro() const
{
    // The zone digit closes the ECU-unit text of channel 5.
    const QString& uc = DatiAttuali[0].ValoreUC[5];
    return uc.isEmpty() ? char(0) : uc.back().toLatin1();
}

void Collegamento::ElaboroRicezione()
{
    if (SilenzioScaduto()) {
        TimeOutDati_Timer();
        return;
    }
    // The receive event's work, done here: a frame is cut only on the tick,
    // so characters that wait in the port until then change nothing.
    AccodoRicezione(linea_.Ricevo());
    if (std::all_of(BufferRicezione.cbegin(), BufferRicezione.cend(), [](char c) { return c == ' '; }))
        return;
    const bool servito = Servito();
    const bool pcLento = app_.TipoComputer != 1;

    // Every whole live frame waiting is handled in turn, as if it had come
    // on a tick of its own: after a hold-up of the program the recording,
    // the chart files and the sample ring keep every sample, and the live
    // window, drawn once after the tick, shows the newest and charts them
    // all. Any other frame ends the tick, so replies keep their order and
    // their pace of one a tick, and a handler that discards what waits (a
    // reply that sends the next frame, the start of the initial read) leaves
    // nothing to go on with.
    for (bool primo = true;; primo = false) {
        // Frames are cut by position: the live frames a slow PC skips go in
        // one cut with the frame handled after them.
        qsizetype consumato = 0;
        qsizetype mostrato = 0;
        qsizetype inizio = 0, fine = 0, stx = -1;
        bool trovata = false;
        for (;;) {
            mostrato = consumato;
            trovata = trame::CercoTrama(BufferRicezione, consumato, &stx, &inizio, &fine);
            if (!trovata) {
                if (stx >= 0)
                    consumato = stx;
                break;
            }
            consumato = fine;
            // A slow PC drops a live frame while more than 240 characters
            // wait behind it. Replies and every other letter are never dropped.
            if (pcLento && BufferRicezione.at(inizio + 1) == 'D' && BufferRicezione.size() - consumato > 240)
                continue;
            break;
        }
        if (primo && Servizio.Principale)
            Servizio.Principale->MostroRicezione(servito ? BufferRicezione.mid(mostrato) : QByteArray());
        const QByteArray trama = trovata ? BufferRicezione.mid(inizio, fine - inizio) : QByteArray();
        BufferRicezione.remove(0, consumato);
        if (!trovata)
            return;
        if (SilenzioScadutoInPausa()) {
            // The ECU speaks again after a silence as long as the watchdog's
            // interval, which a work holding the watchdog still kept it from
            // seeing: the link was lost, and the ECU that speaks now may be
            // another. Nothing of it is taken before it is read.
            TimeOutDati_Timer();
            return;
        }

        if (!servito) {
            // An ECU this edition may not serve only keeps the link alive.
            RiavvioDaRicezione();
        } else if (LetturaIniziale && StatoComandi != StatoAggiornamentoSW) {
            // An ECU without software streams nothing, so a download may run
            // while the initial read is still due: its replies must reach the
            // download, and the first frame after it starts the read.
            AvvioLetturaIniziale();
            return;
        } else {
            Dispaccio(trama);
        }
        if (trame::Lettera(trama) != 'D')
            return;
    }
}

void Collegamento::Dispaccio(const QByteArray& trama)
{
    switch (trame::Lettera(trama)) {
    case 'D':
        ElaboroDati(trama);
        break;
    case 'T':
        if (TipoCentralina != 1 && TipoCentralina != 2 && Servizio.Taratura)
            Servizio.Taratura->ElaboroTaratura(trama);
        break;
    case 'V':
        if (TipoCentralina != 1 && TipoCentralina != 2 && Servizio.Taratura)
            Servizio.Taratura->ElaboroValori(trama);
        break;
    case 'i':
    case 'l':
        ElaboroRispEEPROM(trama);
        break;
    case 'r':
    case 'w':
        ElaboroRispRAM(trama);
        break;
    case 'p':
        ElaboroRisposta(trama);
        break;
    default:
        break;
    }
}

void Collegamento::SegnaloRicezione(int modo)
{
    const auto colori = CalcoloSpie(modo, StatoSpie, ConteggioSpie);
    if (colori && Servizio.Principale)
        Servizio.Principale->ColoroSpie(colori->first, colori->second);
}

// ---- Exchanges -------------------------------------------------------------

bool Collegamento::ScrivoTesta()
{
    // The reply to the frame on the line has been taken: whatever waits now
    // is stale (a late reply of an exchange that timed out, live frames that
    // would not be decoded anyway) and must not be taken for the reply to
    // this frame, since frames carry no sequence number. The buffer keeps
    // its room for the reply.
    linea_.ScartoIngresso();
    BufferRicezione.truncate(0);
    return linea_.Scrivo(trame::PrimaTrama(StringaComandi));
}

bool Collegamento::AvvioScambio(int stato, const QByteArray& trame, FinestraScambio* finestra, OpzioniInvio opzioni)
{
    StringaComandi = trame;
    if (!StringaComandi.contains(trame::ETX))
        return false;
    StatoComandi = stato;
    if (opzioni.AzzeroPasso)
        PassoSequenza = -1;
    if (opzioni.AzzeroIndice)
        IndiceParametro = -1;
    if (opzioni.FermoWatchdog)
        TimeOutDati.stop();
    platform::Clessidra(true);
    proprietaria_ = finestra;
    const bool scritta = ScrivoTesta();
    // Interval and start in one step: setting the interval of a running
    // timer restarts it on its own.
    TimeOutComandi.start(IntervalloRisposta);
    if (!scritta && opzioni.FineSeNonScritta)
        TimeOutComandi_Timer();
    return true;
}

bool Collegamento::InvioGrezzo(const QByteArray& blocco)
{
    linea_.ScartoIngresso();
    BufferRicezione.clear();
    TimeOutComandi.stop();
    TimeOutComandi.setInterval(IntervalloRisposta);
    if (!linea_.Scrivo(blocco)) {
        TimeOutComandi_Timer();
        return false;
    }
    TimeOutComandi.start();
    return true;
}

bool Collegamento::InvioProssimaTrama(bool fermoWatchdog)
{
    const qsizetype fine = StringaComandi.indexOf(trame::ETX);
    StringaComandi.remove(0, fine < 0 ? StringaComandi.size() : fine + 1);
    if (!StringaComandi.contains(trame::ETX))
        return false;
    if (fermoWatchdog)
        TimeOutDati.stop();
    ScrivoTesta();
    TimeOutComandi.start(IntervalloRisposta);
    return true;
}

int Collegamento::ProssimoBlocco()
{
    if (ByteRimanenti <= 0)
        return 0;
    IndirizzoCorrente += trame::ByteBlocco;
    const int conteggio = std::min(ByteRimanenti, trame::ByteBlocco);
    ByteRimanenti -= conteggio;
    return conteggio;
}

void Collegamento::InvioBlocco(const QByteArray& trama)
{
    StringaComandi = trama;
    ScrivoTesta();
    TimeOutComandi.start();
}

void Collegamento::ConcludoScambio(bool avvioWatchdog)
{
    platform::Clessidra(false);
    StatoComandi = StatoLibero;
    if (avvioWatchdog)
        TimeOutDati.start();
}

void Collegamento::InterrompoScambio()
{
    platform::Clessidra(false);
    StatoComandi = StatoLibero;
}

bool Collegamento::AvvioBlocchi(int stato, const QByteArray& primaTrama, FinestraScambio* finestra, int inizio,
                                int totale, OpzioniInvio opzioni)
{
    IndirizzoCorrente = inizio;
    ByteRimanenti = totale;
    memoriaLetta_.clear();
    if (!AvvioScambio(stato, primaTrama, finestra, opzioni))
        return false;
    ByteRimanenti -= trame::ByteBlocco;
    return true;
}

void Collegamento::AbbandonoScambio()
{
    TimeOutComandi.stop();
    InterrompoScambio();
    proprietaria_ = nullptr;
    RipristinoWatchdog();
}

void Collegamento::RegistroRamo(int stato, char lettera, Ramo ramo)
{
    rami_[{stato, lettera}] = std::move(ramo);
}

bool Collegamento::RispostaOk(const QByteArray& trama)
{
    return trama.mid(2, 2) == "ok";
}

bool Collegamento::ScritturaRifiutata(const QByteArray& trama)
{
    if (RispostaOk(trama))
        return false;
    ConcludoScambio(true);
    if (FinestraScambio* finestra = Proprietaria()) {
        finestra->Segnalazione(app_.Testo(232));
        finestra->Abilito(true);
    }
    return true;
}

void Collegamento::ElaboroRispEEPROM(const QByteArray& trama)
{
    ElaboroRisposta(trama);
}

void Collegamento::ElaboroRispRAM(const QByteArray& trama)
{
    ElaboroRisposta(trama);
}

void Collegamento::ElaboroRisposta(const QByteArray& trama)
{
    // A letter without a branch in this state (the idle state included) is
    // ignored, and so is a reply that does not answer the frame on the line:
    // the exchange then ends through its time-out.
    const auto ramo = rami_.find({StatoComandi, trame::Lettera(trama)});
    if (ramo == rami_.end() || !RispostaAttesa(trama))
        return;
    if (AltraRisposta(trame::Lettera(trama))) {
        // Two answers to the one frame on the line: one is the late reply of
        // a frame abandoned at its time-out, and nothing tells which. Neither
        // is taken; the exchange ends through its time-out.
        BufferRicezione.clear();
        return;
    }
    ramo->second(trama);
}

bool Collegamento::AltraRisposta(char lettera) const
{
    qsizetype da = 0, stx = -1, inizio = 0, fine = 0;
    while (trame::CercoTrama(BufferRicezione, da, &stx, &inizio, &fine)) {
        if (BufferRicezione.at(inizio + 1) == lettera)
            return true;
        da = fine;
    }
    return false;
}

bool Collegamento::RispostaAttesa(const QByteArray& trama) const
{
    const QByteArray testa = trame::PrimaTrama(StringaComandi);
    if (testa.size() < 2 || trama.size() < 2)
        return false;
    if (std::tolower(static_cast<unsigned char>(testa[1])) != static_cast<unsigned char>(trama[1])
        || !std::isupper(static_cast<unsigned char>(testa[1])))
        return false;
    if (testa[1] == 'L' || testa[1] == 'R') {
        const int richiesti = trame::ByteRichiesti(testa);
        const QByteArray dati = trame::Dati(trama);
        return richiesti >= 0 && dati.size() == 2 * qsizetype(richiesti)
               && std::all_of(dati.cbegin(), dati.cend(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    }
    return true;
}

// ---- Watchdog and link reset ------------------------------------------------

void Collegamento::RiavvioDaRicezione()
{
    TimeOutDati.start();
    // The frame's last byte may have come right after the line was read
    // the time before: after a hold-up that was long ago, and an ECU that
    // fell silent then must not win the time the program lost.
    if (Orologio && letturaPrecedente_ >= 0)
        inizioSilenzio_ = letturaPrecedente_;
}

bool Collegamento::SilenzioScaduto()
{
    if (!Orologio)
        return false;
    const qint64 adesso = Orologio();
    letturaPrecedente_ = lettura_ < 0 ? adesso : lettura_;
    lettura_ = adesso;
    return TimeOutDati.isActive() && inizioSilenzio_ >= 0 && adesso - inizioSilenzio_ >= IntervalloWatchdog;
}

bool Collegamento::SilenzioScadutoInPausa() const
{
    // Stopped, the watchdog keeps where it counted the silence from; a
    // frame that started it again counts afresh, and it judges itself.
    return inPausa_ && !TimeOutDati.isActive() && Orologio && inizioSilenzio_ >= 0
           && lettura_ - inizioSilenzio_ >= IntervalloWatchdog;
}

PausaWatchdog::Pausa Collegamento::SospendoWatchdog()
{
    const Pausa pausa{TimeOutDati.isActive(), inizioSilenzio_, collegamento_};
    if (pausa.attivo) {
        TimeOutDati.stop();
        inPausa_ = true;
    }
    return pausa;
}

void Collegamento::RiprendoWatchdog(const Pausa& pausa)
{
    if (!pausa.attivo) {
        TimeOutDati.stop();
        return;
    }
    inPausa_ = false;
    // Running again, a live frame handled during the pause started it: it
    // counts from that frame.
    if (TimeOutDati.isActive())
        return;
    TimeOutDati.start();
    // The ECU has been silent since then, whatever the program did
    // meanwhile: an ECU switched off during the pause, and another switched
    // on before the watchdog's interval has run from the last frame, must
    // still be found lost and read. The next tick judges a silence that has
    // run out. A link lost during the pause has been judged: the new
    // connection's count starts now, as it would have had the link been
    // lost without a pause (the initial read, perhaps under way, stops the
    // watchdog at its next reply).
    if (pausa.collegamento == collegamento_)
        inizioSilenzio_ = pausa.inizioSilenzio;
}

void Collegamento::RipristinoWatchdog()
{
    if (FlussoDatiAttivo)
        TimeOutDati.start();
    else
        TimeOutDati.stop();
}

void Collegamento::TimeOutDati_Timer()
{
    AzzeroCollegamento();
}

void Collegamento::AzzeroCollegamento()
{
    TimeOutDati.stop();
    // The silence is judged; the next connection's watchdog is its own.
    ++collegamento_;
    inPausa_ = false;
    StatoComandi = StatoLibero;
    FlussoDatiAttivo = false;
    // What arrived before the reset goes with the receive buffer, also when
    // it is still waiting in the port.
    linea_.Ricevo();
    BufferRicezione.clear();
    LetturaIniziale = true;
    CentralinaGemella = 0;
    TipoCentralina = -1;
    CodiceNonValido = false;
    CodiceIdentificativo.clear();
    // A calibration type without a view (6 to 9) would otherwise outlive the
    // connection, and keep the configuration menu and the chart choice dead.
    ModoDati = -1;
    if (Servizio.Principale)
        Servizio.Principale->AbilitoPrincipale(true);
    TornoPrincipale();
    AzzeroGrafici();
    SegnaloRicezione(SpiaAzzero);
}
