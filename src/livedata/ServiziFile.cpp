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

    AzzeroRegistrazione();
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

void Grafici::SeguoRegistrazione()
{
    // Lines kept for another recording go to its own file first.
    if (fileSospese_ == dati_.NomeFileDati)
        return;
    ConcludoRegistrazione(0);
    fileSospese_ = dati_.NomeFileDati;
}

void Grafici::ScrivoFileDati()
{
    SeguoRegistrazione();
    const int quanti = qMax(0, dati_.IndiceBufferDati + 1);
    dati_.IndiceBufferDati = -1;
    if (fileSospese_.isEmpty() || (quanti == 0 && scrittura_.RigheSospese() == 0))
        return;
    platform::ErroreSistema errore;
    if (scrittura_.Scrivo(fileSospese_, dati_.Canali, dati_.BufferFileDati.data(), quanti, &errore)) {
        // The kept lines are out: a later failure is a new one, said again.
        avvisoDati_ = false;
    } else if (!avvisoDati_) {
        // Once for a run of failed batches: each is kept and tried again.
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
    SeguoRegistrazione();
    const int quanti = qMax(0, dati_.IndiceBufferDati + 1);
    // Nothing more is queued for it, also while the user reads what is said
    // (the ticks go on under a message box).
    dati_.IndiceBufferDati = -1;
    dati_.NomeFileDati.clear();
    ConcludoRegistrazione(quanti);
    fileSospese_.clear();
}

void Grafici::ConcludoRegistrazione(int quanti)
{
    const bool resta = !fileSospese_.isEmpty() && (quanti > 0 || scrittura_.RigheSospese() > 0);
    platform::ErroreSistema errore;
    const bool ok =
        !resta || scrittura_.Scrivo(fileSospese_, dati_.Canali, dati_.BufferFileDati.data(), quanti, &errore);
    scrittura_.Dimentico();
    avvisoDati_ = false;
    // No later batch will take these lines: they are lost, and that is said
    // even when this run of failures was said before.
    if (!ok)
        AvvisoFile(errore);
}
