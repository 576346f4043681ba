#pragma once
// The chart files DATI_GRAF.GRF (physical values) and DATI_GRAFU.GRF (ECU
// values) in the program folder: fixed records of 138 single-byte
// characters, one per sample in the order of arrival, no header. Bytes 1 to
// 8 hold the sample number right-aligned, then 8 bytes for each of the 16
// channels, then CR LF. The charts are replayed from them, newest record
// first, back to the first record older than the time window.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

struct CampioneDati;
namespace platform {
struct ErroreSistema;
}
struct DatiVivi;

constexpr int LunghezzaRecord = 138;
constexpr int LarghezzaCampo = 8;

// File name of the unit mode's chart file (0 physical, 1 ECU units).
QString NomeFileGrafici(int unita);

// The record of a sample in the file of that unit mode: the physical texts
// as held, or the ECU texts right-aligned in 8 characters.
QByteArray RecordGrafico(const CampioneDati& campione, int unita);

// Appends the samples to both chart files in `cartella`, creating them when
// missing. False when either file could not be opened or fully written; a
// description of the failure goes into *errore.
bool AccodoFileGrafici(const QString& cartella, const CampioneDati* campioni, int quanti,
                       platform::ErroreSistema* errore);

// Deletes both chart files. False when one exists and could not be deleted.
bool CancelloFileGrafici(const QString& cartella, platform::ErroreSistema* errore);

// Records newest first.
class SorgenteRecord {
public:
    virtual ~SorgenteRecord() = default;
    // The next older record (LunghezzaRecord bytes); false when there is none
    // or it could not be read.
    virtual bool Precedente(QByteArray& record) = 0;
};

// The chart file of a unit mode read backwards in blocks; a partial last
// record is ignored.
class SorgenteFile : public SorgenteRecord {
public:
    explicit SorgenteFile(const QString& percorso);
    bool Aperta() const { return aperta_; }
    bool Precedente(QByteArray& record) override;

private:
    QFile file_;
    bool aperta_ = false;
    qint64 prossimo_ = 0;  // records not yet handed out
    QByteArray blocco_;
    qint64 primoBlocco_ = 0;  // number of the first record held in blocco_
};

// The same records built from the ring of recent samples, for charting from
// memory when the chart files cannot be written.
class SorgenteAnello : public SorgenteRecord {
public:
    SorgenteAnello(const DatiVivi& dati, int unita);
    bool Precedente(QByteArray& record) override;

private:
    const DatiVivi& dati_;
    int unita_;
    int slot_;
    int letti_ = 0;
};

// Number in the record's sample field, -1 when it is not a number.
std::int32_t NumeroRecord(const QByteArray& record);
// The 8 bytes of channel `canale` (0 to 16; 16 is the sample field).
QByteArrayView CampoRecord(const QByteArray& record, int canale);
