// The chart files, the replay, the chart reset and the recording file, as
// the live window does them.
#include "Grafici.h"

#include "FileGrafici.h"
#include "PannelloGrafico.h"
#include "Ridisegno.h"
#include "SuperficieGrafico.h"

#include <Applicazione.h>
#include <DatiVivi.h>
#include <MotivoErrore.h>
#include <ScritturaFile.h>

void Grafici::AvvisoFile(const platform::ErroreSistema& errore)
{
    if (Avviso)
        Avviso(TestoAccessoFile(app_, errore));
}

void Grafici::PassoInMemoria(const platform::ErroreSistema& errore)
{
    inMemoria_ = true;
    if (!avvisoGrafici_) {
        avvisoGrafici_ = true;
        AvvisoFile(errore);
    }
}

void Grafici::ScrivoFileGrafici()
{
    if (dati_.IndiceBufferGrafici < 0)
        return;
    if (!inMemoria_) {
        platform::ErroreSistema errore;
        if (!AccodoFileGrafici(app_.DirProgramma, dati_.BufferGrafici.data(), dati_.IndiceBufferGrafici + 1, &errore))
            PassoInMemoria(errore);
    }
    dati_.IndiceBufferGrafici = -1;
}

void Grafici::RidisegnoGrafici()
{
    const int u = dati_.UnitaCentralina;
    std::array<TracciaGrafico, 4> tracce;
    bool qualcuno = false;
    for (int j = 0; j < 4; ++j) {
        tracce[size_t(j)].Canale = dati_.CanaliGrafico[size_t(j)][0];
        qualcuno = qualcuno || tracce[size_t(j)].Canale >= 0;
    }
    if (!qualcuno)
        return;
    const std::int32_t inizioTempo = dati_.Canali[16].InizioScala[size_t(u)];
    if (inMemoria_) {
        SorgenteAnello anello(dati_, u);
        RipercorroRecord(anello, InizioFinestra, inizioTempo, tracce);
    } else {
        SorgenteFile file(app_.Percorso(NomeFileGrafici(u)));
        if (!file.Aperta())
            return;
        RipercorroRecord(file, InizioFinestra, inizioTempo, tracce);
    }
    for (int j = 0; j < 4; ++j)
        if (tracce[size_t(j)].Canale >= 0)
            Pann_Grafico[size_t(j)]->GraficoC->Disegno(tracce[size_t(j)].Linee, tracce[size_t(j)].Punti);
}

void Grafici::AzzeroGrafici()
{
    // A reset tries the chart files again.
    platform::ErroreSistema errore;
    if (CancelloFileGrafici(app_.DirProgramma, &errore))
        inMemoria_ = false;
    else
        PassoInMemoria(errore);

    // The link has already cleared the samples, the chart queue, the ring
    // and the axes.
    InizioFinestra = 0;
    SpengoValori();
    for (auto& d : inizioDisegnato_)
        d = {0, 0};
    for (auto& d : fineDisegnato_)
        d = {0, 0};

    if (!dati_.NomeFileDati.isEmpty()) {
        ScrivoFileDati();
        AzzeroRegistrazione();
    }
    if (ChiudoFile)
        ChiudoFile();

    for (int j = 0; j < 4; ++j) {
        const int c = dati_.CanaliGrafico[size_t(j)][0];
        if (c < 0)
            continue;
        PreparoPannello(j, c);
        DisegnoScalaX(j);
        DisegnoScalaY(j, c);
    }
}

void Grafici::ScrivoFileDati()
{
    if (fileSospese_ != dati_.NomeFileDati) {
        // Lines kept for another file are not this recording's.
        scrittura_.Dimentico();
        fileSospese_ = dati_.NomeFileDati;
        avvisoDati_ = false;
    }
    if (dati_.NomeFileDati.isEmpty())
        return;
    const int quanti = dati_.IndiceBufferDati + 1;
    if (quanti <= 0 && scrittura_.RigheSospese() == 0)
        return;
    platform::ErroreSistema errore;
    const bool ok = scrittura_.Scrivo(dati_.NomeFileDati, dati_.Canali, dati_.BufferFileDati.data(), qMax(0, quanti),
                                      &errore);
    dati_.IndiceBufferDati = -1;
    if (!ok && !avvisoDati_) {
        avvisoDati_ = true;
        AvvisoFile(errore);
    }
}

QString Grafici::NomeFileDati() const
{
    return dati_.NomeFileDati;
}

void Grafici::AzzeroRegistrazione()
{
    dati_.IndiceBufferDati = -1;
    dati_.NomeFileDati.clear();
    scrittura_.Dimentico();
    fileSospese_.clear();
    avvisoDati_ = false;
}
