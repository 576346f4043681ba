/*
 * Turns samples into fixed-length text records, appends them to the two chart files and hands
 * records back newest first. RecordGrafico lays out every record, for the files as well as for
 * SorgenteAnello, so whoever replays through SorgenteRecord need not know whether a record came
 * from disk or memory. NumeroRecord and CampoRecord take such a record apart again and depend on
 * the same field order.
 */
#include "FileGrafici.h"

#include "NumeroVivo.h"

#include <Cartella.h>
#include <DatiVivi.h>
#include <Numeri.h>
#include <ScritturaFile.h>

#include <QDir>

#include <cerrno>
#include <cstring>

namespace {

// Records read at once when a chart is replayed: a little more than a full
// time window, so a replay normally reads the file once.
constexpr qint64 RecordPerBlocco = 320;

// One field of a record at `d`: the text one byte a character ('?' for
// one beyond Latin-1), cut to the field's width and padded with blanks on
// the right, or on the left when `aDestra`.
void campo(char* d, QStringView testo, bool aDestra)
{
    // A longer text loses its end even when right-aligned: "123456789" is stored as "12345678".
    const qsizetype n = qMin<qsizetype>(testo.size(), LarghezzaCampo);
    const qsizetype spazi = aDestra ? LarghezzaCampo - n : 0;
    std::memset(d, ' ', LarghezzaCampo);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = testo[i].unicode();
        d[spazi + i] = c <= 0xFF ? char(c) : '?';
    }
}

}  // namespace

QString NomeFileGrafici(int unita)
{
    return unita == 0 ? QStringLiteral("DATI_GRAF.GRF") : QStringLiteral("DATI_GRAFU.GRF");
}

QByteArray RecordGrafico(const CampioneDati& campione, int unita)
{
    // Written in place: the chart files take two records a sample.
    static_assert(LunghezzaRecord == LarghezzaCampo * (NumValori + 1) + 2);
    // May start uninitialised because each byte is written below: 17 fields fill bytes 0 to 135,
    // CR LF bytes 136 and 137.
    QByteArray r(LunghezzaRecord, Qt::Uninitialized);
    char* d = r.data();
    campo(d, platform::FormatoZero(campione.NumCampione), true);
    for (int k = 0; k < NumValori; ++k) {
        d += LarghezzaCampo;
        if (unita == 0)
            campo(d, campione.ValoreFisico[size_t(k)], false);
        else
            campo(d, campione.ValoreUC[size_t(k)], true);
    }
    d += LarghezzaCampo;
    d[0] = '\r';
    d[1] = '\n';
    return r;
}

bool AccodoFileGrafici(const QString& cartella, const CampioneDati* campioni, int quanti,
                       platform::ErroreSistema* errore)
{
    for (int unita = 0; unita < 2; ++unita) {
        QByteArray dati;
        dati.reserve(qsizetype(quanti) * LunghezzaRecord);
        for (int i = 0; i < quanti; ++i)
            dati += RecordGrafico(campioni[i], unita);
        // The physical file goes first, so when the second append fails the first already holds
        // the batch.
        if (!platform::AccodoFile(platform::TrovoVoce(cartella, NomeFileGrafici(unita)), dati, errore))
            return false;
    }
    return true;
}

bool CancelloFileGrafici(const QString& cartella, platform::ErroreSistema* errore)
{
    bool ok = true;
    for (int unita = 0; unita < 2; ++unita) {
        QFile f(platform::TrovoVoce(cartella, NomeFileGrafici(unita)));
        // Cleared so that an older error is not reported for this file.
        errno = 0;
        // A missing file counts as deleted, and a failure does not keep the other file from being
        // tried.
        if (f.exists() && !f.remove()) {
            ok = false;
            platform::AnnotoErrore(errore, errno, f);
        }
    }
    return ok;
}

SorgenteFile::SorgenteFile(const QString& percorso) : file_(percorso)
{
    aperta_ = file_.open(QIODevice::ReadOnly);
    if (aperta_)
        prossimo_ = file_.size() / LunghezzaRecord;
    // No block is held yet; equal counters make the first Precedente load one.
    primoBlocco_ = prossimo_;
}

bool SorgenteFile::Precedente(QByteArray& record)
{
    if (!aperta_ || prossimo_ <= 0)
        return false;
    --prossimo_;
    if (prossimo_ < primoBlocco_) {
        // The block ends with the wanted record: of 1000 records the first load takes 680 to 999,
        // the next 360 to 679. Near the start of the file it is shorter.
        primoBlocco_ = qMax<qint64>(0, prossimo_ + 1 - RecordPerBlocco);
        const qint64 quanti = prossimo_ + 1 - primoBlocco_;
        if (!file_.seek(primoBlocco_ * LunghezzaRecord)) {
            // A failed seek or short read ends the replay for good: later calls return false, and
            // so does Aperta.
            aperta_ = false;
            return false;
        }
        blocco_ = file_.read(quanti * LunghezzaRecord);
        if (blocco_.size() != quanti * LunghezzaRecord) {
            aperta_ = false;
            return false;
        }
    }
    record = blocco_.mid((prossimo_ - primoBlocco_) * LunghezzaRecord, LunghezzaRecord);
    return true;
}

SorgenteAnello::SorgenteAnello(const DatiVivi& dati, int unita) : dati_(dati), unita_(unita), slot_(dati.IndiceAnello)
{
}

bool SorgenteAnello::Precedente(QByteArray& record)
{
    // At most one turn of the ring, or the newest records would come round again.
    if (slot_ < 0 || letti_ >= DimAnello)
        return false;
    const CampioneDati& c = dati_.AnelloCampioni[size_t(slot_)];
    // Number 0 marks an unused slot and ends the replay.
    if (c.NumCampione == 0)
        return false;
    record = RecordGrafico(c, unita_);
    ++letti_;
    slot_ = slot_ == 0 ? DimAnello - 1 : slot_ - 1;
    return true;
}

std::int32_t NumeroRecord(const QByteArray& record)
{
    double v = 0;
    if (!NumeroVivo(CampoRecord(record, 16), &v))
        return -1;
    return std::int32_t(v);
}

QByteArrayView CampoRecord(const QByteArray& record, int canale)
{
    // Channel 0 starts at byte 8, channel 15 at byte 128.
    const qsizetype inizio = canale >= NumValori ? 0 : LarghezzaCampo * (canale + 1);
    if (inizio + LarghezzaCampo > record.size())
        return {};
    // Points into `record`, so it holds only while that array lives unchanged.
    return QByteArrayView(record).sliced(inizio, LarghezzaCampo);
}
