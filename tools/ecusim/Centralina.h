#pragma once
// The simulated ECU: the ECU's side of the serial protocol on a line.
//
// It holds a 512-byte EEPROM and 1000 RAM cells, streams a live frame "D"
// every 100 ms from a scripted engine, answers "L"/"R" with "l"/"r" and the
// bytes in hexadecimal and "I"/"W" with "i"/"w" and "ok" (writing the EEPROM
// or the RAM), runs calibrations (frames "T" and "V") on request, takes a
// software download ("PI", then 66-byte records, each answered "pe0"), and
// injects the faults of Guasti. Every frame each way goes into the log.
//
// The live stream pauses around an exchange: no live frame goes out within
// 300 ms of a request received or a reply sent.
//
// Time comes from an injectable clock and moves only in Passo(): the program
// calls it every 10 ms (AvvioTempoReale), tests move a manual clock and call
// it. Received bytes are read by Ricevo(), called when the line has data.
#include "Guasti.h"
#include "Immagini.h"
#include "Linea.h"
#include "Motore.h"
#include "Registro.h"
#include "Tarature.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace ecusim {

class Centralina : public QObject {
    Q_OBJECT
public:
    using Orologio = std::function<qint64()>;  // milliseconds

    static constexpr int IntervalloDati = 100;        // ms between live frames
    static constexpr int PausaScambio = 300;          // no live frame this long after a request or reply
    static constexpr int RitardoTardivo = 5500;       // a late reply, after the PC's 5000 ms time-out
    static constexpr int SilenzioFineDownload = 2000; // a download ends after this long without bytes
    static constexpr int DimensioneRecord = 66;       // address (2 bytes) and 64 data bytes
    static constexpr int MassimoByteRichiesta = 16;   // the most bytes one request reads or writes

    // Starts with the AFTM sample image and a real clock.
    explicit Centralina(QObject* parent = nullptr);
    ~Centralina() override;

    // Replaces the clock (tests); the engine and the stream start again from its now.
    void ImpostoOrologio(Orologio orologio);
    qint64 Adesso() const { return orologio_(); }
    // Calls Passo() every 10 ms of real time.
    void AvvioTempoReale();

    bool AproPseudoTerminale(QString* errore);
    bool AproDispositivo(const QString& percorso, QString* errore);
    // Makes `percorso` (a program folder's COM1) a link to the pseudo-terminal.
    bool Collego(const QString& percorso, QString* errore);
    const Linea& linea() const { return linea_; }
    // The settings the PC last set on the line ("38400,N,8,1"), as seen at the last Passo().
    QString ImpostazioniLinea() const { return impostazioni_; }

    // Power-up with this EEPROM (512 bytes): the RAM takes the running copies
    // of its settings for the kind the image describes.
    void CaricoImmagine(const QByteArray& ee);
    const QByteArray& Eeprom() const { return ee_; }
    const QByteArray& Ram() const { return ram_; }
    Genere GenereAttuale() const { return genere_; }

    // The ECU adapts some running values by itself: it nudges the stepper
    // reset now and then and, while EEPROM byte 25 is "1", moves the TPS
    // thresholds of cut-off and full load with time. Off freezes both.
    void ImpostoAdattamento(bool attivo) { adattamento_ = attivo; }
    bool Adattamento() const { return adattamento_; }
    // Holds the scripted engine in one working zone ('0' to '5'): the live
    // frames repeat a moment of the drive cycle in that zone (over-rev,
    // which the cycle never reaches, is the cruise with its zone). 0: free.
    void ImpostoZona(char zona) { zona_ = zona; }
    char Zona() const { return zona_; }
    // Writes bytes into the EEPROM or the RAM as they are; false when they
    // do not fit.
    bool Scrivo(bool eeprom, int indirizzo, const QByteArray& byte);
    // Power up again from the EEPROM as it is: the RAM takes its running
    // copies, and the stream pauses long enough for the PC to drop the link
    // and read the ECU again.
    void Riaccendo();
    static constexpr int PausaAccensione = 4500;  // ms, beyond the PC's 4000 ms watchdog

    // Switches a fault; "line-close" closes the line, and switching it off
    // opens it again (a new pseudo-terminal, relinked).
    bool ImpostoGuasto(Guasto g, bool attivo, int dopo = 0, int quante = -1, QString* errore = nullptr);
    const Guasti& guasti() const { return guasti_; }

    // Sends one frame now: STX, the body, ETX (a calibration frame of any
    // type or length, say). False for an empty body or one holding STX or ETX.
    bool InvioTrama(const QByteArray& corpo);

    // Starts a calibration run; false while one or a download runs.
    bool AvvioTaratura(Taratura taratura);
    bool TaraturaInCorso() const { return !taratura_.isEmpty(); }

    // Bytes received and not used yet: a frame whose ETX has not come, or
    // the start of a download record.
    qsizetype InAttesa() const { return ingresso_.size() + recordCorrente_.size(); }
    // Every byte read from the line since the simulator started.
    qint64 ByteRicevuti() const { return ricevuti_; }
    // Every byte written to the line since the simulator started.
    qint64 ByteInviati() const { return inviati_; }

    bool DownloadInCorso() const { return download_; }
    // An ECU without software (its boot loader alone): no live frames, no
    // calibrations, and only the download ("PI" and records) answered.
    void ImpostoAvvio(bool avvio);
    bool Avvio() const { return avvio_; }
    // The records of the last download as an S-record file: one S1 line a
    // record, then an end line.
    bool ScrivoRecord(const QString& percorso, QString* errore) const;
    // The records of the last download, 66 bytes each, as received.
    const QList<QByteArray>& RecordRicevuti() const { return record_; }

    Registro& registro() { return registro_; }
    const Registro& registro() const { return registro_; }

    // A few lines on the state: kind, line, faults, calibration, download.
    QString Stato() const;

public slots:
    // Does what is due at the clock's now: notes new line settings, ends a
    // silent download, sends due late replies and calibration frames, sends
    // the live frame when one is due and the stream may run.
    void Passo();
    // Reads and handles whatever the PC has sent.
    void Ricevo();

private:
    struct Programmata {
        qint64 quando;
        QByteArray trama;
    };

    void attivoLinea();
    void evento(const QString& testo);
    void invio(const QByteArray& trama, bool scambio);
    // Sends a reply as the reply fault `g` (if any) makes it.
    void rispondo(const QByteArray& corpo, std::optional<Guasto> g);
    void elaboroIngresso(qint64 t);
    void gestiscoTrama(const QByteArray& trama);
    bool leggoMemoria(char lettera, const QByteArray& campi);
    bool scrivoMemoria(char lettera, const QByteArray& campi);
    void fineDownload(const QString& perche);
    void fineTaratura();
    bool flussoAmmesso(qint64 t) const;
    void adattoRam(qint64 t);
    Campione CampioneVivo(qint64 t) const;

    QElapsedTimer cronometro_;
    Orologio orologio_;
    Linea linea_;
    std::unique_ptr<QSocketNotifier> notificatore_;
    QTimer* timer_ = nullptr;
    Registro registro_;
    Guasti guasti_;

    QByteArray ee_;
    QByteArray ram_;
    Genere genere_;

    QByteArray ingresso_;
    QString impostazioni_;
    qint64 avvioMotore_ = 0;
    qint64 prossimoDato_ = -1;
    qint64 ultimoScambio_ = 0;
    bool scambioAvvenuto_ = false;
    bool lineaPiena_ = false;
    int sporcoInviato_ = 0;

    QList<Programmata> tardive_;
    qint64 ricevuti_ = 0;
    qint64 inviati_ = 0;
    QList<Programmata> taratura_;
    QList<QPair<int, QByteArray>> risultatiTaratura_;

    bool avvio_ = false;
    bool adattamento_ = true;
    char zona_ = 0;
    qint64 periodoAdattamento_ = -1;
    int passoAdattamento_ = 0;
    qint64 accesoDa_ = -1;

    bool download_ = false;
    qint64 ultimoByteDownload_ = 0;
    QByteArray recordCorrente_;
    QList<QByteArray> record_;
};

}  // namespace ecusim
