#include "FileGrafici.h"

#include "NumeroVivo.h"

#include <Cartella.h>
#include <DatiVivi.h>
#include <Numeri.h>
#include <ScritturaFile.h>
#include <TestoByte.h>

#include <QDir>

#include <cerrno>

namespace {

// Records read at once when a chart is replayed: a little more than a full
// time window, so a replay normally reads the file once.
constexpr qint64 RecordPerBlocco = 320;

QByteArray campo(const QString& testo)
{
    QByteArray b = platform::aByte(testo);
    if (b.size() != LarghezzaCampo)
        b = b.leftJustified(LarghezzaCampo, ' ', true);
    return b;
}

}  // namespace

QString NomeFileGrafici(int unita)
{
    return unita == 0 ? QStringLiteral("DATI_GRAF.GRF") : QStringLiteral("DATI_GRAFU.GRF");
}

QByteArray RecordGrafico(const CampioneDati& campione, int unita)
{
    QByteArray r;
    r.reserve(LunghezzaRecord);
    r += campo(platform::AllineoDestra(platform::FormatoZero(campione.NumCampione), LarghezzaCampo));
    for (int k = 0; k < NumValori; ++k) {
        if (unita == 0)
            r += campo(campione.ValoreFisico[size_t(k)]);
        else
            r += campo(platform::AllineoDestra(campione.ValoreUC[size_t(k)], LarghezzaCampo));
    }
    r += "\r\n";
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
        errno = 0;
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
    primoBlocco_ = prossimo_;
}

bool SorgenteFile::Precedente(QByteArray& record)
{
    if (!aperta_ || prossimo_ <= 0)
        return false;
    --prossimo_;
    if (prossimo_ < primoBlocco_) {
        primoBlocco_ = qMax<qint64>(0, prossimo_ + 1 - RecordPerBlocco);
        const qint64 quanti = prossimo_ + 1 - primoBlocco_;
        if (!file_.seek(primoBlocco_ * LunghezzaRecord)) {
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
    if (slot_ < 0 || letti_ >= DimAnello)
        return false;
    const CampioneDati& c = dati_.AnelloCampioni[size_t(slot_)];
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
    const qsizetype inizio = canale >= NumValori ? 0 : LarghezzaCampo * (canale + 1);
    if (inizio + LarghezzaCampo > record.size())
        return {};
    return QByteArrayView(record).sliced(inizio, LarghezzaCampo);
}
