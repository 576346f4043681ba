/*
 * Plays an ECU at the far end of a serial line, with its EEPROM and RAM images, its replies to
 * requests and its own stream of data frames. Control comes in two ways: Ricevo runs when bytes
 * arrive, and elaboroIngresso cuts them into request frames or download records and answers them;
 * Passo, driven by the timer or called directly, does what depends on time. Replies pass through
 * rispondo, where a fault may drop, delay or alter them, and then through invio, which writes and
 * logs them. The line must be open before anything is sent, and Passo must keep being called for
 * held-back replies, calibration and the stream to advance.
 */
#include "Centralina.h"

#include <algorithm>

#include "CelleRam.h"
#include "Cornici.h"
#include "Motore.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cctype>

namespace ecusim {
namespace {

// True for ASCII digits only, which matters because toInt would also take a sign or leading
// blanks: " 12" or "+12" is refused here before it can pass as an address.
bool soloCifre(const QByteArray& t)
{
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return !t.isEmpty();
}

// Accepts both letter cases. Empty text passes, unlike in soloCifre; scrivoMemoria excludes it by
// comparing the length with a count of at least 1.
bool soloEsadecimali(const QByteArray& t)
{
    for (const char c : t)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

Centralina::Centralina(QObject* parent) : QObject(parent)
{
    cronometro_.start();
    orologio_ = [this] { return cronometro_.elapsed(); };
    // Loading an image also sets the kind and the RAM, so the object can answer requests before
    // any other image is given.
    CaricoImmagine(ImmagineCampione(Genere{}));
    avvioMotore_ = Adesso();
}

Centralina::~Centralina()
{
    // The notifier watches the descriptor held by linea_, so it goes first, whatever the order in
    // which the members are destroyed.
    notificatore_.reset();
}

// Moments taken from the old clock mean nothing on the new one. The engine cycle therefore starts
// again, -1 lets the next Passo restart the stream, the pause after an exchange is forgotten and
// held-back replies are dropped.
void Centralina::ImpostoOrologio(Orologio orologio)
{
    orologio_ = std::move(orologio);
    avvioMotore_ = Adesso();
    prossimoDato_ = -1;
    scambioAvvenuto_ = false;
    tardive_.clear();
}

void Centralina::AvvioTempoReale()
{
    // Created and connected once; a second call only restarts the timer, so Passo is not run twice
    // per tick.
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(10);
        connect(timer_, &QTimer::timeout, this, &Centralina::Passo);
    }
    timer_->start();
}

void Centralina::evento(const QString& testo)
{
    registro_.aggiungo(Adesso(), Voce::Evento, testo.toLatin1());
}

// To be called after each opening. Half a frame left from the previous line must not join the
// first bytes of the new one, and the settings are stored so that Passo logs only later changes.
void Centralina::attivoLinea()
{
    notificatore_.reset();
    ingresso_.clear();
    impostazioni_.clear();
    if (!linea_.aperta())
        return;
    notificatore_ = std::make_unique<QSocketNotifier>(linea_.descrittore(), QSocketNotifier::Read);
    connect(notificatore_.get(), &QSocketNotifier::activated, this, &Centralina::Ricevo);
    impostazioni_ = linea_.Impostazioni();
}

bool Centralina::AproPseudoTerminale(QString* errore)
{
    if (!linea_.AproPseudoTerminale(errore))
        return false;
    attivoLinea();
    evento(QStringLiteral("line open: pseudo-terminal %1 (%2)").arg(linea_.slave(), impostazioni_));
    return true;
}

bool Centralina::AproDispositivo(const QString& percorso, QString* errore)
{
    if (!linea_.AproDispositivo(percorso, errore))
        return false;
    attivoLinea();
    evento(QStringLiteral("line open: device %1").arg(percorso));
    return true;
}

bool Centralina::Collego(const QString& percorso, QString* errore)
{
    if (!linea_.Collego(percorso, errore))
        return false;
    evento(QStringLiteral("link %1 -> %2").arg(percorso, linea_.slave()));
    return true;
}

// The order counts: the image is first brought to full size, the kind is read from it, and the
// kind then selects the RAM layout. A longer image is cut; a shorter one is filled with 0xFF, so
// an empty one becomes 0xFF throughout.
void Centralina::CaricoImmagine(const QByteArray& ee)
{
    ee_ = ee.left(DimensioneEE);
    if (ee_.size() < DimensioneEE)
        ee_.append(QByteArray(DimensioneEE - ee_.size(), char(0xFF)));
    genere_ = GenereDaImmagine(ee_);
    ram_ = RamDaEEPROM(ee_, genere_.tipo);
}

// LineaChiusa acts on the line at once; the other faults are only registered here and take effect
// when something is sent. If the line cannot be reopened, the function returns before Imposto and
// the registered faults stay as they were.
bool Centralina::ImpostoGuasto(Guasto g, bool attivo, int dopo, int quante, QString* errore)
{
    QString scarto;
    if (!errore)
        errore = &scarto;
    if (g == Guasto::LineaChiusa) {
        if (attivo && linea_.aperta()) {
            // The notifier must go before the descriptor it watches is closed.
            notificatore_.reset();
            linea_.Chiudo();
            evento(QStringLiteral("line closed (fault)"));
        } else if (!attivo && !linea_.aperta()) {
            if (!linea_.Riapro(errore))
                return false;
            attivoLinea();
            evento(QStringLiteral("line open again: %1").arg(linea_.slave()));
        }
    }
    guasti_.Imposto(g, attivo, dopo, quante);
    evento(QStringLiteral("faults: %1").arg(guasti_.Descrizione()));
    return true;
}

// Refused during another calibration, a download or in boot loader mode. The results are worked
// out now from the current EEPROM but stored only when the last frame has gone.
bool Centralina::AvvioTaratura(Taratura taratura)
{
    if (TaraturaInCorso() || download_ || avvio_)
        return false;
    const SequenzaTaratura s = CreoSequenza(taratura, ee_);
    const qint64 inizio = Adesso();
    // Delays become absolute moments: started at 1000, a frame with dopoMs 300 is due at 1300.
    // Passo looks only at the head of the list, so the frames must come in time order.
    for (const TramaProgrammata& p : s.trame)
        taratura_.append({inizio + p.dopoMs, p.trama});
    risultatiTaratura_ = s.risultati;
    evento(QStringLiteral("calibration started"));
    return true;
}

// Runs once the frame list is empty. Rebuilding the RAM from the EEPROM also discards values
// written straight to RAM and the adaptation so far.
void Centralina::fineTaratura()
{
    for (const auto& [indirizzo, byte] : risultatiTaratura_)
        ee_.replace(indirizzo, byte.size(), byte);
    risultatiTaratura_.clear();
    // The ECU starts again on its new settings.
    ram_ = RamDaEEPROM(ee_, genere_.tipo);
    evento(QStringLiteral("calibration ended, results stored"));
}

bool Centralina::InvioTrama(const QByteArray& corpo)
{
    // STX and ETX delimit a frame, so a body containing either would be split by the receiver.
    if (corpo.isEmpty() || corpo.contains(STX) || corpo.contains(ETX))
        return false;
    // Not an exchange, so the data stream does not pause after it.
    invio(Incornicio(corpo), false);
    return true;
}

// With scambio true the moment is noted and flussoAmmesso holds the stream back for PausaScambio.
// The log gets the whole frame even when the line took only part of it; the rest is not sent
// again.
void Centralina::invio(const QByteArray& trama, bool scambio)
{
    if (!linea_.aperta())
        return;
    // The dirt goes out ahead of the frame as a separate write and log entry; the counter gives
    // Sporco a different number each time.
    if (guasti_.Attivo(Guasto::Sporco)) {
        const QByteArray sporco = Sporco(sporcoInviato_++);
        inviati_ += linea_.Scrivo(sporco);
        registro_.aggiungo(Adesso(), Voce::SporcoInviato, sporco);
    }
    const qsizetype scritti = linea_.Scrivo(trama);
    inviati_ += scritti;
    registro_.aggiungo(Adesso(), Voce::Inviata, trama);
    // Nobody reads the line (no PC attached): say so once, not every 100 ms.
    if (scritti < trama.size() && !lineaPiena_)
        evento(QStringLiteral("line full: nobody reads it, frames are lost"));
    // Cleared as soon as a frame fits whole, so that a later jam is reported again.
    lineaPiena_ = scritti < trama.size();
    if (scambio) {
        ultimoScambio_ = Adesso();
        scambioAvvenuto_ = true;
    }
}

// An empty g matches none of the faults and the body leaves unaltered. Faults other than the first
// two change the body through Altero before it is framed.
void Centralina::rispondo(const QByteArray& corpo, std::optional<Guasto> g)
{
    if (g == Guasto::NessunaRisposta) {
        evento(QStringLiteral("no reply (fault)"));
        return;
    }
    if (g == Guasto::Tardiva) {
        // The delay is the same for each reply, so appending keeps the list in order of due time,
        // as Passo needs.
        tardive_.append({Adesso() + RitardoTardivo, Incornicio(corpo)});
        evento(QStringLiteral("reply held back %1 ms (fault)").arg(RitardoTardivo));
        return;
    }
    invio(Incornicio(g ? Altero(*g, corpo) : corpo), true);
}

// The fields are three digits of address and three of count. "L049001" reads one EEPROM cell at
// 49; if it holds 0x1A the reply is "l1A", the request letter in lower case and upper-case hex.
// False means nothing was sent.
bool Centralina::leggoMemoria(char lettera, const QByteArray& campi)
{
    if (campi.size() != 6 || !soloCifre(campi))
        return false;
    const int indirizzo = campi.left(3).toInt();
    const int numero = campi.mid(3, 3).toInt();
    const QByteArray& memoria = lettera == 'L' ? ee_ : ram_;
    // The sum may equal the size: in the 1000-cell RAM, address 999 with count 1 is the last valid
    // read.
    if (numero < 1 || numero > MassimoByteRichiesta || indirizzo + numero > memoria.size())
        return false;
    // The fault is asked for only after the checks, so a request that is not served does not use
    // one up.
    rispondo(QByteArray(1, char(lettera + ('a' - 'A'))) + memoria.mid(indirizzo, numero).toHex().toUpper(),
             guasti_.PerRisposta());
    return true;
}

// Address and count are followed by two hex digits per byte: "W1560012A" puts 0x2A in RAM cell 156
// and answers "wok". Writing the EEPROM with 'I' leaves the RAM copy alone until the RAM is next
// rebuilt.
bool Centralina::scrivoMemoria(char lettera, const QByteArray& campi)
{
    if (campi.size() < 6 || !soloCifre(campi.left(6)))
        return false;
    const int indirizzo = campi.left(3).toInt();
    const int numero = campi.mid(3, 3).toInt();
    const QByteArray hex = campi.mid(6);
    QByteArray& memoria = lettera == 'I' ? ee_ : ram_;
    if (numero < 1 || numero > MassimoByteRichiesta || indirizzo + numero > memoria.size()
        || hex.size() != 2 * numero || !soloEsadecimali(hex))
        return false;
    // Taken before the write because the fault decides whether it happens. With a missing or late
    // reply the memory does change, though the sender is not told in time.
    const std::optional<Guasto> g = guasti_.PerRisposta();
    if (g != Guasto::NonOk)  // a refusal leaves the memory as it was
        memoria.replace(indirizzo, numero, QByteArray::fromHex(hex));
    rispondo(QByteArray(1, char(lettera + ('a' - 'A'))) + "ok", g);
    return true;
}

void Centralina::ImpostoAvvio(bool avvio)
{
    avvio_ = avvio;
    evento(avvio ? QStringLiteral("boot loader only") : QStringLiteral("software running"));
}

bool Centralina::ScrivoRecord(const QString& percorso, QString* errore) const
{
    QByteArray testo;
    // Each line holds a length that counts the checksum too, the record, and the complement of the
    // sum of both. For the bytes 00 10 41 the length is 04, the sum 0x55 and the checksum AA,
    // giving S104001041AA. Without records only the closing S9 line is written.
    for (const QByteArray& r : record_) {
        QByteArray corpo = char(r.size() + 1) + r;
        unsigned somma = 0;
        for (char c : corpo)
            somma += static_cast<unsigned char>(c);
        corpo += char(~somma & 0xFF);
        testo += "S1" + corpo.toHex().toUpper() + "\r\n";
    }
    testo += "S9030000FC\r\n";
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(testo) != testo.size()) {
        *errore = file.errorString();
        return false;
    }
    return true;
}

void Centralina::gestiscoTrama(const QByteArray& trama)
{
    const char lettera = LetteraRichiesta(trama);
    const QByteArray campi = CampiRichiesta(trama);
    bool servita = false;
    // In boot loader mode letters other than 'P' are turned into 0 and fall to default: logged,
    // with no reply.
    switch (avvio_ && lettera != 'P' ? 0 : lettera) {
    case 'L':
    case 'R':
        servita = leggoMemoria(lettera, campi);
        break;
    case 'I':
    case 'W':
        servita = scrivoMemoria(lettera, campi);
        break;
    case 'P':
        if (campi == "I") {
            const std::optional<Guasto> g = guasti_.PerRisposta();
            // The records of an earlier download are lost only when a new one really starts; a
            // refused request keeps them.
            if (g != Guasto::NonOk) {  // refused: no download starts
                download_ = true;
                ultimoByteDownload_ = Adesso();
                recordCorrente_.clear();
                record_.clear();
                evento(QStringLiteral("download started"));
            }
            rispondo("pe0", g);
            servita = true;
        }
        break;
    default:
        break;
    }
    if (!servita)
        evento(QStringLiteral("request not served: %1").arg(Leggibile(trama)));
}

// Handles what has arrived in a loop, since one read may bring several frames or only part of one.
// The mode is tested again on each pass: after a download request, the bytes behind it in the same
// read already count as record data.
void Centralina::elaboroIngresso(qint64 t)
{
    while (!ingresso_.isEmpty()) {
        if (download_) {
            // Takes no more than the current record lacks: with 5 bytes missing and 8 at hand, 5
            // complete it and 3 begin the next. Record bytes are not searched for STX or ETX, as
            // they may hold any value.
            const int presi = int(qMin<qsizetype>(DimensioneRecord - recordCorrente_.size(), ingresso_.size()));
            recordCorrente_ += ingresso_.left(presi);
            ingresso_.remove(0, presi);
            ultimoByteDownload_ = t;
            if (recordCorrente_.size() == DimensioneRecord) {
                registro_.aggiungo(t, Voce::RecordRicevuto, recordCorrente_);
                const std::optional<Guasto> g = guasti_.PerRisposta();
                if (g != Guasto::NonOk)  // a refused record is not written
                    record_.append(recordCorrente_);
                recordCorrente_.clear();
                ultimoScambio_ = t;
                scambioAvvenuto_ = true;
                rispondo("pe0", g);
            }
            continue;
        }
        const int inizio = int(ingresso_.indexOf(STX));
        if (inizio < 0) {
            registro_.aggiungo(t, Voce::ScartoRicevuto, ingresso_);
            ingresso_.clear();
            break;
        }
        if (inizio > 0) {
            registro_.aggiungo(t, Voce::ScartoRicevuto, ingresso_.left(inizio));
            ingresso_.remove(0, inizio);
        }
        const int fine = int(ingresso_.indexOf(ETX));
        if (fine < 0)
            break;  // the rest of the frame has not arrived yet
        // Copied before TaglioRichiesta takes the frame out of the buffer; comparing the two
        // lengths shows how many leading bytes were skipped, and these are logged as discarded.
        const QByteArray grezza = ingresso_.left(fine + 1);
        const std::optional<QByteArray> trama = TaglioRichiesta(ingresso_);
        if (!trama)
            break;
        if (trama->size() < grezza.size())
            registro_.aggiungo(t, Voce::ScartoRicevuto, grezza.left(grezza.size() - trama->size()));
        registro_.aggiungo(t, Voce::Ricevuta, *trama);
        ultimoScambio_ = t;
        scambioAvvenuto_ = true;
        gestiscoTrama(*trama);
    }
}

void Centralina::Ricevo()
{
    if (!linea_.aperta())
        return;
    bool chiusa = false;
    const QByteArray dati = linea_.Leggo(&chiusa);
    if (!dati.isEmpty()) {
        ricevuti_ += dati.size();
        ingresso_ += dati;
        elaboroIngresso(Adesso());
    }
    // Bytes read together with the closing have been handled by now. A pseudo-terminal stays open
    // here, so another program can attach to it later.
    if (chiusa && !linea_.pseudoTerminale()) {
        notificatore_.reset();
        linea_.Chiudo();
        evento(QStringLiteral("the device has gone"));
    }
}

// Complete records stay in record_ for ScrivoRecord and Stato; only an unfinished one is dropped.
void Centralina::fineDownload(const QString& perche)
{
    if (!recordCorrente_.isEmpty())
        evento(QStringLiteral("incomplete record of %1 bytes dropped").arg(recordCorrente_.size()));
    recordCorrente_.clear();
    download_ = false;
    evento(QStringLiteral("download ended (%1): %2 records").arg(perche).arg(record_.size()));
}

// Writes past the protocol, so faults and the request size limit do not apply. A change to the
// EEPROM refreshes neither the kind nor the RAM.
bool Centralina::Scrivo(bool eeprom, int indirizzo, const QByteArray& byte)
{
    QByteArray& memoria = eeprom ? ee_ : ram_;
    if (indirizzo < 0 || byte.isEmpty() || indirizzo + byte.size() > memoria.size())
        return false;
    memoria.replace(indirizzo, byte.size(), byte);
    evento(QStringLiteral("poke %1 %2: %3 bytes")
               .arg(eeprom ? QStringLiteral("ee") : QStringLiteral("ram"))
               .arg(indirizzo)
               .arg(byte.size()));
    return true;
}

// Without a chosen zone the sample follows the engine's running time. With one, the cycle is
// searched in 100 ms steps; if no step falls in that zone, the sample at 0 is used with its zone
// overwritten.
Campione Centralina::CampioneVivo(qint64 t) const
{
    if (!zona_)
        return CampioneMotore(t - avvioMotore_, ee_);
    // The first moment of the cycle in that zone, held.
    for (qint64 ms = 0; ms < DurataCiclo; ms += 100) {
        const Campione c = CampioneMotore(ms, ee_);
        if (c.zona == zona_)
            return c;
    }
    Campione c = CampioneMotore(0, ee_);
    c.zona = zona_;
    return c;
}

// Values written only to RAM are lost, as the cells are copied again from the EEPROM. The engine
// cycle keeps its start time.
void Centralina::Riaccendo()
{
    ram_ = RamDaEEPROM(ee_, genere_.tipo);
    accesoDa_ = Adesso();
    evento(QStringLiteral("power up again: stream paused %1 ms").arg(PausaAccensione));
}

void Centralina::adattoRam(qint64 t)
{
    // Every 5 s: the stepper reset steps +1, 0, -1, 0 around where it is,
    // and the adapted TPS thresholds take their stored value plus 0, 1, 2.
    constexpr int Periodo = 5000;
    const qint64 periodo = t / Periodo;
    // The first call only notes the current period, so nothing moves at the start. At t = 12300
    // the period is 2, and the first change comes at 15000.
    if (periodoAdattamento_ < 0)
        periodoAdattamento_ = periodo;
    if (periodo == periodoAdattamento_)
        return;
    // Noted even with adaptation off, so switching it on waits for the next boundary. A gap of
    // several periods counts as one step.
    periodoAdattamento_ = periodo;
    if (!adattamento_)
        return;
    const int passo = passoAdattamento_++;
    const bool aftm = genere_.tipo == 0;
    static constexpr int Spinta[] = {1, 0, -1, 0};
    const int reset = aftm ? 156 : 146;
    // From 100 the cell goes 101, 101, 100, 100. The quint8 cast keeps values above 127 from being
    // read as negative where char is signed.
    ram_[reset] = char(std::clamp(int(quint8(ram_[reset])) + Spinta[passo % 4], 0, 255));
    // The thresholds adapt only if cell 25 holds the character '1', not the number 1.
    if (ee_.at(25) != '1')
        return;
    struct Soglia {
        int ee, ramAftm, ramAltri;
    };
    // Cut-off entry and exit, full-load entry and exit.
    static constexpr Soglia Soglie[] = {{20, 366, 360}, {22, 369, 363}, {21, 367, 361}, {23, 368, 362}};
    // Starts from the stored value each time, so the additions do not build up: 40 gives 40, 41,
    // 42, then 40 again, and 254 gives 254, 255, 255.
    for (const Soglia& s : Soglie)
        ram_[aftm ? s.ramAftm : s.ramAltri] = char(std::min(255, int(quint8(ee_.at(s.ee))) + passo % 3));
}

// A negative accesoDa_ means no power-up has been asked for yet, so there is no pause to wait out.
// The pause after an exchange likewise counts only once there has been one.
bool Centralina::flussoAmmesso(qint64 t) const
{
    if (accesoDa_ >= 0 && t - accesoDa_ < PausaAccensione)
        return false;
    return linea_.aperta() && !avvio_ && !guasti_.Attivo(Guasto::FlussoFermo) && !download_ && !TaraturaInCorso()
           && (!scambioAvvenuto_ || t - ultimoScambio_ >= PausaScambio);
}

// The order matters: a download or calibration that ends in this step no longer blocks the stream
// frame at the bottom, and a late reply sent here does hold it back.
void Centralina::Passo()
{
    const qint64 t = Adesso();

    if (linea_.aperta() && linea_.pseudoTerminale()) {
        const QString impostazioni = linea_.Impostazioni();
        if (impostazioni != impostazioni_) {
            impostazioni_ = impostazioni;
            evento(QStringLiteral("line settings %1").arg(impostazioni));
        }
    }

    if (download_ && t - ultimoByteDownload_ >= SilenzioFineDownload)
        fineDownload(QStringLiteral("line silent"));

    while (!tardive_.isEmpty() && tardive_.constFirst().quando <= t)
        invio(tardive_.takeFirst().trama, true);

    if (TaraturaInCorso()) {
        while (!taratura_.isEmpty() && taratura_.constFirst().quando <= t)
            invio(taratura_.takeFirst().trama, false);
        // Asked again after sending, so the results are stored in the same step as the last frame.
        if (!TaraturaInCorso())
            fineTaratura();
    }

    adattoRam(t);

    if (prossimoDato_ < 0)  // the stream starts at the first step
        prossimoDato_ = t;
    if (t >= prossimoDato_) {
        // Counted from the due time, not from now, so late steps do not add up: with an interval
        // of 100, a frame due at 1000 and sent at 1007 is followed by one due at 1100. At t = 1350
        // the next would be 1450. The schedule also advances while the stream is held back.
        prossimoDato_ += IntervalloDati;
        if (prossimoDato_ <= t)  // after a long gap, no burst of frames
            prossimoDato_ = t + IntervalloDati;
        if (flussoAmmesso(t))
            invio(TramaDati(CampioneVivo(t)), false);
    }
}

// One fact per line, for reading by people. The link is listed even with the line closed, and the
// record count remains after the download has ended.
QString Centralina::Stato() const
{
    QStringList r;
    r << QStringLiteral("kind: %1").arg(NomeGenere(genere_));
    if (linea_.aperta())
        r << QStringLiteral("line: %1 %2").arg(linea_.pseudoTerminale() ? linea_.slave() : QStringLiteral("device"),
                                              impostazioni_);
    else
        r << QStringLiteral("line: closed");
    if (!linea_.collegamento().isEmpty())
        r << QStringLiteral("link: %1").arg(linea_.collegamento());
    r << QStringLiteral("faults: %1").arg(guasti_.Descrizione());
    if (avvio_)
        r << QStringLiteral("boot loader only");
    r << QStringLiteral("calibration: %1").arg(TaraturaInCorso() ? QStringLiteral("running") : QStringLiteral("none"));
    r << QStringLiteral("download: %1, %2 records received")
             .arg(download_ ? QStringLiteral("running") : QStringLiteral("none"))
             .arg(record_.size());
    return r.join(u'\n');
}

}  // namespace ecusim
