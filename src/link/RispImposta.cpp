// The settings window's exchanges: the page read (85), the TPS minimum
// capture (89) and the three writes of a page (115 from the page, 116 the
// values read at opening, 119 the defaults). The senders queue the frames
// the tables of PagineImposta give; the branches fill the settings records
// and tell the window what to show.
#include "Collegamento.h"

#include "ServiziImpostazioni.h"
#include "Trame.h"

#include <Avvisi.h>
#include <ContestoProgramma.h>
#include <Numeri.h>

namespace {
// The most one byte can hold. It bounds both the captured reading and every shifted threshold, as
// each is written as a single byte.
constexpr int LetturaMassimaTPS = 255;
}  // namespace

bool Collegamento::TpsVivo() const
{
    return (app_.VersioneRZT || app_.VersioneOEM) && (TipoCentralina == 1 || TipoCentralina == 2);
}

ListaFattore Collegamento::ListaFattoreOn() const
{
    return SceltaListaFattore(VersioneSW, CentralinaGemella == 1);
}

// The TPS capture has two branches under one state: its "l" replies read the thresholds, and the
// writes that follow are answered with "i" without a change of state. The three page writes share
// one branch, which looks at StatoComandi where they differ.
void Collegamento::RegistroRamiImposta()
{
    RegistroRamo(StatoCaricoImposta, 'l', [this](const QByteArray& t) { RispCaricoImposta(t); });
    RegistroRamo(StatoMemorTPS, 'l', [this](const QByteArray& t) { RispLetturaTPS(t); });
    RegistroRamo(StatoMemorTPS, 'i', [this](const QByteArray& t) { RispScritturaTPS(t); });
    for (int stato : {StatoApplicaImposta, StatoRipristinaImposta, StatoDefaultImposta})
        RegistroRamo(stato, 'i', [this](const QByteArray& t) { RispScritturaImposta(t); });
}

// ---- Page read --------------------------------------------------------------

bool Collegamento::AvvioCaricoImposta(FinestraImposta* finestra, int pagina)
{
    // Kept because the replies do not say which page they belong to. PresetPagina runs before the
    // read starts, so a record that no reply fills keeps what it set.
    Imposta.Pagina = pagina;
    Imposta.Scritture.clear();
    PresetPagina(TabelleOn, pagina);
    return AvvioScambio(StatoCaricoImposta, CodaLetturaImposta(TabelleOn, pagina, TpsVivo()), finestra);
}

void Collegamento::RispCaricoImposta(const QByteArray& trama)
{
    TimeOutComandi.stop();
    const int k = ++PassoSequenza;
    auto* finestra = dynamic_cast<FinestraImposta*>(Proprietaria());
    const int pagina = Imposta.Pagina;
    // The records are in the order of the queued frames, so the reply number k is also the
    // record's index.
    const auto record = RecordPagina(TabelleOn, pagina);
    // The reply check let through exactly the digits of the bytes asked.
    const std::int32_t grezzo = platform::ValoreHex(QString::fromLatin1(trame::Dati(trama)));

    // Page 1 is answered with one reply more than it has records: the one after the last record is
    // the rpm threshold that AvvioMemorTPS checks later.
    if (pagina == 1 && k == int(record.size())) {
        Imposta.SogliaGiriMinimo = grezzo;
    } else if (k < int(record.size()) && !(pagina == 2 && k == 0 && CentralinaGemella == 1)) {
        // The sibling family's relay configuration is not shown: its record
        // keeps the neutral value.
        DescrImpostazione& r = *record[size_t(k)];
        // Initial and current value start out equal; a later write changes only the current one.
        r.ValoreIniziale = TestoDaGrezzo(CampoRecord(pagina, k), grezzo, ListaFattoreOn());
        r.ValoreAttuale = r.ValoreIniziale;
        r.GrezzoIniziale = grezzo;
        r.GrezzoAttuale = grezzo;
        if (finestra)
            finestra->MostroRecord(k);
    }

    if (InvioProssimaTrama(true))
        return;
    ConcludoScambio(true);
    if (finestra) {
        finestra->FineLettura(TipoCentralina != 2 && !app_.VersioneKepa, TpsVivo());
        finestra->Abilito(true);
    }
}

// ---- Page writes ------------------------------------------------------------

bool Collegamento::AvvioScritturaImposta(FinestraImposta* finestra, int pagina, OrigineScrittura origine,
                                         const QStringList& mostrati)
{
    Imposta.Pagina = pagina;
    // Kept in the order of the queue, so that the k-th acknowledgement belongs to Scritture[k].
    Imposta.Scritture = PreparoScrittura(TabelleOn, pagina, origine, mostrati, CentralinaGemella == 1, ListaFattoreOn());
    QByteArray coda;
    for (const ScritturaImposta& s : Imposta.Scritture)
        coda += s.Trama;
    // All three states lead to the same branch; the state tells it whether the controls must be
    // refreshed.
    const int stato = origine == OrigineScrittura::Pagina    ? StatoApplicaImposta
                      : origine == OrigineScrittura::Iniziali ? StatoRipristinaImposta
                                                              : StatoDefaultImposta;
    return AvvioScambio(stato, coda, finestra);
}

void Collegamento::RispScritturaImposta(const QByteArray& trama)
{
    TimeOutComandi.stop();
    auto* finestra = dynamic_cast<FinestraImposta*>(Proprietaria());
    // Leaves before the step is counted, so a refused write marks no record as written.
    if (ScritturaRifiutata(trama))
        return;
    const int k = ++PassoSequenza;
    if (k < int(Imposta.Scritture.size())) {
        const ScritturaImposta& s = Imposta.Scritture[size_t(k)];
        const auto record = RecordPagina(TabelleOn, Imposta.Pagina);
        // A write whose Record lies beyond the page's records is acknowledged without any record
        // to update.
        if (s.Record < int(record.size())) {
            DescrImpostazione& r = *record[size_t(s.Record)];
            // The initial value stays as it was read at opening, so the write that restores it
            // still finds it after any number of page writes.
            r.ValoreAttuale = s.Attuale;
            r.GrezzoAttuale = s.Grezzo;
            if (finestra) {
                // The page already shows what it wrote; the restoring writes
                // put their values back into the controls.
                if (StatoComandi != StatoApplicaImposta)
                    finestra->MostroRecord(s.Record);
                finestra->SegnoScritto(s.Record);
            }
        }
    }
    if (InvioProssimaTrama(true))
        return;
    ConcludoScambio(true);
    if (finestra) {
        finestra->Segnalazione(app_.Testo(513));
        finestra->Abilito(true);
    }
}

// ---- TPS minimum capture -----------------------------------------------------

bool Collegamento::AvvioMemorTPS(FinestraImposta* finestra, std::optional<int> lettura)
{
    // The capture is refused while the live value is above the threshold left by the last read of
    // page 1; an equal value passes.
    if (platform::Val(DatiAttuali[0].ValoreUC[0]) > Imposta.SogliaGiriMinimo) {
        platform::Beep();
        if (finestra)
            finestra->Segnalazione(app_.Testo(353));
        return false;
    }
    // No reading, or one that does not fit a byte: a beep alone, and no exchange is started.
    if (!lettura || *lettura < 0 || *lettura > LetturaMassimaTPS) {
        platform::Beep();
        return false;
    }
    Imposta.LetturaTPS = *lettura;
    // Only a starting value: the first reply replaces it with the real offset.
    Imposta.ScartoTPS = *lettura;
    Imposta.Soglie.clear();
    // Emptied so that a failure message lists the addresses of this capture alone.
    Imposta.IndirizziScritti.clear();
    // Lambda 5 shows 1 when its raw byte is 0, the map. RispLetturaTPS works the flag out again,
    // and it must come out the same there, or the replies would be matched to other thresholds
    // than those asked.
    const bool mappa = platform::Val(TabelleOn.Lambda[5].ValoreRAM) == 1;
    return AvvioScambio(StatoMemorTPS, CodaLetturaTPS(TabelleOn, mappa), finestra);
}

// Moves the minimum to the captured reading and the dependent thresholds by the same amount. With
// an old minimum of 20 and a reading of 26 the offset is -6, so a threshold of 80 becomes 86.
void Collegamento::RispLetturaTPS(const QByteArray& trama)
{
    TimeOutComandi.stop();
    const int k = ++PassoSequenza;
    const int valore = platform::ValoreHex(QString::fromLatin1(trame::Dati(trama)));
    if (k == 0) {
        Imposta.Soglie = {{IndirizzoMinimoTPS, Imposta.LetturaTPS}};
        Imposta.ScartoTPS = valore - Imposta.LetturaTPS;
    } else {
        const bool mappa = platform::Val(TabelleOn.Lambda[5].ValoreRAM) == 1;
        const auto soglie = SoglieDipendentiTPS(TabelleOn, mappa);
        // Reply 0 was the minimum, so the dependent thresholds start at reply 1.
        if (k - 1 < int(soglie.size()))
            Imposta.Soglie.push_back({soglie[size_t(k - 1)]->IndirizzoEE, int(valore - Imposta.ScartoTPS)});
    }
    // The frame just answered still heads StringaComandi, so a second ETX means that another read
    // is waiting. With a single ETX this was the last read, and the writes can be worked out.
    const qsizetype fine = StringaComandi.indexOf(trame::ETX);
    if (fine >= 0 && StringaComandi.indexOf(trame::ETX, fine + 1) >= 0) {
        InvioProssimaTrama(true);
        return;
    }

    // Every value is known before anything is written: a threshold the move
    // would push out of its byte stops the capture whole.
    auto* finestra = dynamic_cast<FinestraImposta*>(Proprietaria());
    QByteArray scritture;
    for (const SogliaSpostata& s : Imposta.Soglie) {
        if (s.Valore < 0 || s.Valore > LetturaMassimaTPS) {
            // No write frame has been queued yet, so the ECU keeps all its old thresholds.
            ConcludoScambio(true);
            if (finestra) {
                finestra->Segnalazione(app_.Testo(317));
                finestra->Abilito(true);
            }
            return;
        }
        scritture += trame::ScritturaHex('I', s.Indirizzo, HexScrittura(s.Valore, 1));
    }
    // Appended behind the read just answered, so the same exchange goes straight on to the first
    // write, the minimum, and the others follow in the order of Soglie.
    StringaComandi += scritture;
    if (!InvioProssimaTrama(true)) {
        ConcludoScambio(true);
        if (finestra)
            finestra->Abilito(true);
    }
}

void Collegamento::RispScritturaTPS(const QByteArray& trama)
{
    TimeOutComandi.stop();
    auto* finestra = dynamic_cast<FinestraImposta*>(Proprietaria());
    if (!RispostaOk(trama)) {
        ConcludoScambio(true);
        if (finestra) {
            finestra->Segnalazione(MessaggioMemorTPS());
            finestra->Abilito(true);
        }
        return;
    }
    // The count of confirmed addresses is the index of the write just acknowledged. PassoSequenza
    // cannot serve here, as it has been counting the reads.
    const int n = int(Imposta.IndirizziScritti.size());
    if (n < int(Imposta.Soglie.size()))
        Imposta.IndirizziScritti << Imposta.Soglie[size_t(n)].Indirizzo;
    if (InvioProssimaTrama(true))
        return;
    ConcludoScambio(true);
    if (finestra) {
        finestra->Abilito(true);
        finestra->SegnalazioneTPS(app_.Testo(513));
    }
}

// With no confirmed write the text stands alone; with two, their decimal addresses follow in
// brackets, separated by a comma.
QString Collegamento::MessaggioMemorTPS() const
{
    // The installer must know which bytes the ECU already took.
    QString testo = app_.Testo(317);
    if (!Imposta.IndirizziScritti.isEmpty()) {
        QStringList indirizzi;
        for (int a : Imposta.IndirizziScritti)
            indirizzi << QString::number(a);
        testo += QStringLiteral(" (") + indirizzi.join(QStringLiteral(", ")) + u')';
    }
    return testo;
}
