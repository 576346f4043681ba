#include "FileDati.h"

#include <DatiVivi.h>
#include <Numeri.h>
#include <TestoByte.h>

#include <QFile>

namespace {

constexpr int LarghezzaCella = 8;

QByteArray cella(const QString& testo)
{
    return platform::aByte(platform::AllineoSinistra(testo, LarghezzaCella));
}

}  // namespace

QByteArray IntestazioneFileDati(const std::array<DescrCanale, 17>& canali)
{
    QByteArray nomi = cella(canali[16].Nome);
    QByteArray unita = cella(canali[16].UnitaFisica);
    for (int k = 0; k < NumValori; ++k) {
        const DescrCanale& c = canali[size_t(k)];
        nomi += ';' + cella(c.Nome) + ';';
        unita += ';' + cella(c.UnitaFisica) + ';' + cella(c.UnitaUC);
    }
    return nomi + "\r\n" + unita + "\r\n";
}

QByteArray RigaFileDati(const CampioneDati& campione)
{
    QByteArray riga = platform::aByte(platform::AllineoDestra(platform::FormatoZero(campione.NumCampione), LarghezzaCella));
    for (int k = 0; k < NumValori; ++k) {
        riga += ';';
        riga += platform::aByte(campione.ValoreFisico[size_t(k)]);
        riga += ';';
        riga += platform::aByte(campione.ValoreUC[size_t(k)]);
    }
    riga += "\r\n";
    return riga;
}

bool ScritturaDati::Scrivo(const QString& percorso, const std::array<DescrCanale, 17>& canali,
                           const CampioneDati* campioni, int quanti, QString* errore)
{
    for (int i = 0; i < quanti; ++i)
        sospese_ += RigaFileDati(campioni[i]);
    righeSospese_ += quanti;
    if (righeSospese_ == 0)
        return true;

    QFile f(percorso);
    const bool nuovo = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (errore)
            *errore = percorso + QStringLiteral(": ") + f.errorString();
        return false;
    }
    const qint64 primaDi = f.isSequential() ? -1 : f.size();
    const QByteArray dati = nuovo ? IntestazioneFileDati(canali) + sospese_ : sospese_;
    const bool ok = f.write(dati) == dati.size() && f.flush();
    if (!ok) {
        if (errore)
            *errore = percorso + QStringLiteral(": ") + f.errorString();
        // Nothing of this batch stays in the file, so the retry writes no line twice.
        if (primaDi >= 0)
            f.resize(primaDi);
        f.close();
        if (nuovo && primaDi == 0)
            QFile::remove(percorso);
        return false;
    }
    f.close();
    sospese_.clear();
    righeSospese_ = 0;
    return true;
}

void ScritturaDati::Dimentico()
{
    sospese_.clear();
    righeSospese_ = 0;
}
