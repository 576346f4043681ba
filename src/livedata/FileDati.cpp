/*
 * Formats samples as text lines and appends them to the recording file. Scrivo first adds the new
 * lines to those still waiting and then tries the file once with the whole text; the waiting text
 * and its line count are cleared together, after success or by Dimentico.
 */
#include "FileDati.h"

#include <DatiVivi.h>
#include <Numeri.h>
#include <ScritturaFile.h>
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
        // A channel takes two cells, so its name is followed by an empty one; with the sample
        // number that makes 1 + 2 * 16 = 33.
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
                           const CampioneDati* campioni, int quanti, platform::ErroreSistema* errore)
{
    for (int i = 0; i < quanti; ++i)
        sospese_ += RigaFileDati(campioni[i]);
    righeSospese_ += quanti;
    // A call with no samples still retries waiting lines, but with nothing waiting it does not
    // create the file.
    if (righeSospese_ == 0)
        return true;

    // Checked at each write, so a file removed during a recording starts again with its header.
    const bool nuovo = !QFile::exists(percorso);
    const QByteArray dati = nuovo ? IntestazioneFileDati(canali) + sospese_ : sospese_;
    if (!platform::AccodoFile(percorso, dati, errore))
        return false;
    sospese_.clear();
    righeSospese_ = 0;
    return true;
}

void ScritturaDati::Dimentico()
{
    sospese_.clear();
    righeSospese_ = 0;
}
