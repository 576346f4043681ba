#pragma once
// The link with the ECU: the receive buffer and the 100 ms dispatcher that
// cuts the frames waiting and hands them on by their letter (every live
// frame waiting, and at most one frame of any other letter, per tick), the
// one exchange in progress (queue, state code, owner window, reply
// time-out), the link watchdog fed by the live frames, the initial EEPROM
// read of each new connection, and the live sample. One object holds the whole link state;
// windows receive a reference to it. Time is driven from outside: the tick,
// the reply time-out and the watchdog are public slots that the timers call
// in the program and tests call directly.
#include "DatiVivi.h"
#include "PausaWatchdog.h"
#include "Proprietario.h"
#include "ScambioImposta.h"
#include "ScrittureMessaP.h"
#include "StatiComandi.h"
#include "TabelleParametri.h"

#include <QByteArray>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class ContestoProgramma;
class Linea;
class FinestraPrincipale;
class RegistroFinestre;
class ServiziGrafici;
class ServiziMemoria;
class ServiziTaratura;
class ServiziSoftware;
class FinestraLeggoIn;
class FinestraImposta;

// The other subsystems' services the link calls. Any may be missing (null):
// the link then skips that share of the work.
struct Servizi {
    FinestraPrincipale* Principale = nullptr;
    RegistroFinestre* Registro = nullptr;
    ServiziGrafici* Grafici = nullptr;
    ServiziMemoria* Memoria = nullptr;
    ServiziTaratura* Taratura = nullptr;
    ServiziSoftware* Software = nullptr;
};

class Collegamento : public QObject, public DatiVivi, public PausaWatchdog {
    Q_OBJECT
public:
    Collegamento(ContestoProgramma& app, Linea& linea, QObject* parent = nullptr);
    ~Collegamento() override;

    Servizi Servizio;

    // ---- Link state -------------------------------------------------------
    // Characters received and not yet cut into frames; appended only by
    // AccodoRicezione, capped at LimiteBuffer.
    QByteArray BufferRicezione;
    // Framed requests of the pending exchange; only the head frame is on the line.
    QByteArray StringaComandi;
    int StatoComandi = StatoLibero;
    int PassoSequenza = -1;
    int IndiceParametro = -1;
    int IndirizzoCorrente = 0;
    int ByteRimanenti = 0;
    // Live frames were decoded since the last link reset.
    bool FlussoDatiAttivo = false;
    // The next processed frame starts a new connection (the initial read).
    bool LetturaIniziale = true;
    // -1 live data; 1 to 4 automatic calibration of that type; 5 manual calibration.
    int ModoDati = -1;

    // ---- The connected ECU, as the initial read decoded it ----------------
    int TipoCentralina = -1;  // -1 none, 0 AFTM, 1 D_OEM, 2 OEM
    std::uint8_t CentralinaGemella = 0;
    QString CodiceIdentificativo;
    bool CodiceNonValido = false;
    int VersioneSW = 0;
    bool EEPROMValida = false;
    bool IdentificativoPresente = true;
    double SogliaGiriCommutazione = 0;
    // RAM addresses that depend on family and kind.
    int IndRAMSogliaLamInf = 0;
    int IndRAMSogliaLamSup = 0;
    int IndRAMCutOff = 0;
    int IndRAMMinimoInf = 0;
    int IndRAMMinimoSup = 0;
    // The parameter tables of the connected ECU, built at the end of each
    // initial read.
    TabelleParametri TabelleOn;

    // ---- Receive indicators -----------------------------------------------
    int StatoSpie = -1;     // -1 reset, 0 steady, 2 dark half of the blink
    int ConteggioSpie = 0;  // frames counted since the last change

    // ---- Timers ------------------------------------------------------------
    // Reply time-out: started with every frame written, interval 5000 ms.
    QTimer TimeOutComandi;
    // Link watchdog: restarted by each live frame while no exchange is pending.
    QTimer TimeOutDati;
    // The time in milliseconds on a steady clock. With a clock the tick also
    // judges the watchdog itself: the silence counts from the moment the
    // newest live frame may have come in (the line was last read before
    // it), not from the tick that handled it, and a program held up for the
    // watchdog's interval has heard nothing for that long, whatever waits on
    // the line now. The program gives the system's clock; tests that fire
    // the watchdog themselves give none, tests on simulated time their own.
    std::function<qint64()> Orologio;

    // Paused while the live window replots its charts and while a backup,
    // restore or software archive window works.
    Pausa SospendoWatchdog() override;
    void RiprendoWatchdog(const Pausa& pausa) override;

    // The decoding of the image just read into FILEEE.APP (path given): sets
    // the ECU's identity and parameter tables in this object; false when the
    // image could not be read. DecodificoImmagine unless replaced.
    std::function<bool(const QString& fileImmagine)> Decodificatore;
    bool DecodificoImmagine(const QString& fileImmagine);

    // ---- Receiving -------------------------------------------------------
    static constexpr qsizetype LimiteBuffer = 64 * 1024;
    // The receive event: appends what arrived. Beyond LimiteBuffer the oldest
    // characters are dropped up to the next STX. The tick runs it first with
    // what the line holds.
    void AccodoRicezione(const QByteArray& dati);

    // ---- Exchanges ---------------------------------------------------------
    struct OpzioniInvio {
        bool FermoWatchdog = true;   // every sender but the raw RAM read stops it
        bool AzzeroPasso = true;     // PassoSequenza -1
        bool AzzeroIndice = false;   // IndiceParametro -1
        // A first frame that cannot be written (a closed port, a pulled
        // adapter) ends the exchange at once through the time-out routine.
        bool FineSeNonScritta = false;
    };
    // The sender's steps: the queue becomes `trame`; without an ETX nothing is
    // sent, nothing else changes and the result is false. Otherwise the state
    // code, the counters, the watchdog and the hourglass are set, `finestra`
    // becomes the owner of the exchange and the head frame goes out with a
    // 5000 ms reply time-out. The window disables itself.
    bool AvvioScambio(int stato, const QByteArray& trame, FinestraScambio* finestra, OpzioniInvio opzioni);
    bool AvvioScambio(int stato, const QByteArray& trame, FinestraScambio* finestra)
    {
        return AvvioScambio(stato, trame, finestra, OpzioniInvio());
    }
    // Send the next queued frame: drops the head frame; when another frame
    // follows it goes out with a fresh 5000 ms time-out (the watchdog stopped
    // first when asked) and the result is true; otherwise false, and the
    // caller ends the exchange.
    bool InvioProssimaTrama(bool fermoWatchdog = false);
    // Send the next block: `trama` alone becomes the queue and goes out; the
    // time-out keeps its interval.
    void InvioBlocco(const QByteArray& trama);
    // A block read moves on: while bytes remain, IndirizzoCorrente goes one
    // block further and the count of that block (one block at most) leaves
    // ByteRimanenti. 0 when none remain: the read is whole.
    int ProssimoBlocco();
    // Sends one raw block of the pending exchange (a software record: no
    // frame around it). The input waiting is discarded first and the reply
    // time-out starts afresh at 5000 ms; the queue keeps the exchange's
    // frame, whose reply letter the answers carry. A failed write ends the
    // exchange at once through the time-out routine, and the result is false.
    bool InvioGrezzo(const QByteArray& blocco);
    // End the exchange: arrow pointer, state idle, the watchdog started when asked.
    void ConcludoScambio(bool avvioWatchdog);
    // Abort the exchange: arrow pointer, state idle; the rest of the queue is
    // never sent.
    void InterrompoScambio();
    // A block exchange of 16 bytes a frame (the raw memory reads, the EEPROM
    // initialisation): IndirizzoCorrente `inizio`, ByteRimanenti `totale`
    // less the first block, then AvvioScambio with the first frame.
    bool AvvioBlocchi(int stato, const QByteArray& primaTrama, FinestraScambio* finestra, int inizio, int totale,
                      OpzioniInvio opzioni);
    // The window that owns the pending exchange is closing and gives it up:
    // no time-out will come, the state is idle and the watchdog restored.
    // Replies still on their way are ignored.
    void AbbandonoScambio();
    // The window that owns the pending exchange, null when none or closed.
    FinestraScambio* Proprietaria() const { return proprietaria_.get(); }

    // A reply branch: handles the replies of one letter in one state. The
    // reply reaches it only when its letter is the lower case of the frame on
    // the line, for a read it carries two hexadecimal digits per byte asked,
    // and no second reply of its letter waits behind it.
    using Ramo = std::function<void(const QByteArray& trama)>;
    void RegistroRamo(int stato, char lettera, Ramo ramo);
    // A write acknowledged: characters 3 and 4 are "ok".
    static bool RispostaOk(const QByteArray& trama);
    // A write the ECU refused: the exchange ends, the rest is not sent (what
    // was acknowledged stays written) and the window shows 232. False when
    // the write was acknowledged.
    bool ScritturaRifiutata(const QByteArray& trama);

    // ---- The tuning window's writes ----------------------------------------
    // The frames of the running write exchange not yet acknowledged, the
    // head frame first, each with the record it writes.
    CodaMessaP ScrittureMessaP;
    // The RAM addresses of the running values of the connected ECU.
    IndirizziVivi IndirizziRAMVivi() const;
    // The working zone of the engine in the current live sample ('0' to '5').
    char ZonaLavoro() const;

    // ---- The settings window's exchanges ----------------------------------
    ScambioImposta Imposta;
    // The live TPS box is shown: RZT or OEM edition with a D_OEM or OEM ECU.
    bool TpsVivo() const;
    // The rpm-factor list of the connected ECU.
    ListaFattore ListaFattoreOn() const;
    // The page read (state 85): neutral presets, one "L" per record.
    bool AvvioCaricoImposta(FinestraImposta* finestra, int pagina);
    // A write of the whole page (115 from the page, 116 the values read at
    // opening, 119 the defaults); `mostrati` as PreparoScrittura takes them.
    bool AvvioScritturaImposta(FinestraImposta* finestra, int pagina, OrigineScrittura origine,
                               const QStringList& mostrati = {});
    // The TPS minimum capture (state 89) of the live reading `lettura`
    // (none when the box holds no whole reading 0 to 255). Refused with a
    // beep when the engine is above idle (string 353) or there is no reading.
    bool AvvioMemorTPS(FinestraImposta* finestra, std::optional<int> lettura);

    // Whether frames are served: not for a main-family D_OEM ECU outside the
    // RZT and OEM editions, whose replies are never handed on.
    bool Servito() const;

    // ---- Connection ------------------------------------------------------
    // Reset of the connection state at start.
    void InizializzoDati();
    // Back to the main view: clears the charts and closes every window but
    // the main window, `Grafici` and the windows that work without the ECU.
    void TornoPrincipale();
    // Clears the charts: the samples, the chart queue and the ring, then the
    // window's share (it writes out a running recording), then the
    // recording is forgotten.
    void AzzeroGrafici();
    // Receive indicators: 0 a good live frame, 1 a bad one, 2 reset.
    void SegnaloRicezione(int modo);

    // ---- Handlers reached from the dispatcher ---------------------------------
    void ElaboroDati(QByteArray trama);
    void AggiornoScale();
    void ElaboroRispEEPROM(const QByteArray& trama);
    void ElaboroRispRAM(const QByteArray& trama);

public slots:
    // One tick of the 100 ms processing: takes what arrived on the line, then
    // cuts and handles the live frames waiting in order, up to and including
    // the first frame of another letter.
    void ElaboroRicezione();
    // The reply time-out fired.
    void TimeOutComandi_Timer();
    // The watchdog fired: the link is lost.
    void TimeOutDati_Timer();
    // The link reset.
    void AzzeroCollegamento();

private:
    void Dispaccio(const QByteArray& trama);
    void ElaboroRisposta(const QByteArray& trama);
    bool RispostaAttesa(const QByteArray& trama) const;
    bool AltraRisposta(char lettera) const;
    bool ScrivoTesta();
    void RiavvioDaRicezione();
    bool SilenzioScaduto();
    bool SilenzioScadutoInPausa() const;
    void RipristinoWatchdog();
    void MessaggioTimeOut(int stato);
    void ValoriUC(const QByteArray& trama);
    void AggiornoIntervallo(int canale, int modo, double valore);

    // The settings window's reply branches.
    void RegistroRamiImposta();
    void RegistroRamiTaratura();
    void RegistroRamiIdent();
    void RegistroRamiMetano();
    void RispRisultatiTarati(const QByteArray& trama);
    void RispCaricoImposta(const QByteArray& trama);
    void RispLetturaTPS(const QByteArray& trama);
    void RispScritturaTPS(const QByteArray& trama);
    void RispScritturaImposta(const QByteArray& trama);
    QString MessaggioMemorTPS() const;

    // The initial read.
    void AvvioLetturaIniziale();
    void RispostaLetturaIniziale(const QByteArray& trama);
    void FineLetturaIniziale();
    void SegnalazioneLeggoIn(int stringa, const QString& coda = QString());
    QString FileImmagine() const;

    // The replies of the memory windows' exchanges.
    void RegistroRamiMemoria();
    void RispostaLetturaMemoria(const QByteArray& trama, char lettera, bool fermoWatchdog);
    void RispostaScritturaCella(const QByteArray& trama);
    void RispostaAnomalie(const QByteArray& trama);
    void RispostaCancellaAnomalie(const QByteArray& trama);
    void RispostaInizializzaEE(const QByteArray& trama);

    ContestoProgramma& app_;
    Linea& linea_;
    Debole<FinestraScambio> proprietaria_;
    Debole<FinestraLeggoIn> leggoIn_;
    std::map<std::pair<int, char>, Ramo> rami_;
    // The blocks of the initial read, joined into FILEEE.APP at its end.
    QByteArray immagineLetta_;
    // The language the channel names were taken in (0: not yet).
    int linguaCanali_ = 0;
    // The blocks of a raw memory read, handed to the view at its end.
    QByteArray memoriaLetta_;
    // On the clock: when the tick last read the line and the time before,
    // and from when the running watchdog counts the silence (-1: unknown).
    qint64 lettura_ = -1;
    qint64 letturaPrecedente_ = -1;
    qint64 inizioSilenzio_ = -1;
    // A work holds the watchdog still that ran when it began.
    bool inPausa_ = false;
    // Counts the link resets: a pause gives its count of the silence back
    // only to the connection it took it from.
    quint64 collegamento_ = 0;
    // A start of the watchdog counts the silence from that moment; a pause
    // gives back the count it had.
    QPropertyNotifier avvioWatchdog_;
};
