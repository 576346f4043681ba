// The live refresh: indicators, value labels and charts brought up to date
// with the newest sample, once per tick of the main window.
#include "Grafici.h"

#include "BoxScala.h"
#include "Indicatori.h"
#include "NumeroVivo.h"
#include "PannelloGrafico.h"
#include "PannelloIndicatori.h"
#include "RicalcoloScale.h"
#include "Scorrimento.h"
#include "StatoLinkGrafici.h"
#include "SuperficieGrafico.h"

#include <DatiVivi.h>

#include <QLabel>

#include <algorithm>
#include <vector>

namespace {

void testo(QLabel* etichetta, const QString& t)
{
    if (etichetta->text() != t)
        etichetta->setText(t);
}

// Channel 16 is the sample counter: its value is the sample number.
bool valore(const CampioneDati& c, int canale, int unita, double* v)
{
    if (canale >= NumValori) {
        *v = c.NumCampione;
        return true;
    }
    return NumeroVivo(unita == 0 ? c.ValoreFisico[size_t(canale)] : c.ValoreUC[size_t(canale)], v);
}

// The samples handled since the one numbered `ultimo` was drawn, oldest
// first, the current sample last. Those before it come from the ring of
// recent samples, which holds more than a time window: one it no longer
// holds lies left of the window, whose replot has drawn the rest.
std::vector<const CampioneDati*> CampioniNuovi(const DatiVivi& dati, std::int32_t ultimo)
{
    const CampioneDati& attuale = dati.DatiAttuali[0];
    std::vector<const CampioneDati*> nuovi;
    std::int32_t atteso = attuale.NumCampione - 1;
    int slot = dati.IndiceAnello;
    for (int letti = 0; slot >= 0 && letti < DimAnello && atteso > ultimo && atteso > 0; ++letti) {
        const CampioneDati& c = dati.AnelloCampioni[size_t(slot)];
        slot = slot == 0 ? DimAnello - 1 : slot - 1;
        if (c.NumCampione == attuale.NumCampione)
            continue;
        if (c.NumCampione != atteso)
            break;
        nuovi.push_back(&c);
        --atteso;
    }
    std::reverse(nuovi.begin(), nuovi.end());
    // The current sample itself, with the texts the indicators left in it.
    nuovi.push_back(&attuale);
    return nuovi;
}

}  // namespace

void Grafici::PreparoPannello(int j, int canale)
{
    const size_t u = size_t(dati_.UnitaCentralina);
    const DescrCanale& c = dati_.Canali[size_t(canale)];
    const DescrCanale& tempo = dati_.Canali[16];
    Pann_Grafico[size_t(j)]->GraficoC->PreparoGrafico(c.InizioScala[u], c.FineScala[u], tempo.InizioScala[u],
                                                      tempo.FineScala[u]);
}

void Grafici::DisegnoScalaX(int j)
{
    const size_t u = size_t(dati_.UnitaCentralina);
    const DescrCanale& tempo = dati_.Canali[16];
    BoxScala* box = Pann_Grafico[size_t(j)]->BoxScalaX;
    box->DisegnoScalaX(double(tempo.InizioScala[u]) + InizioFinestra, double(tempo.FineScala[u]) + InizioFinestra,
                       QColor(0, 0, 255), tempo.Divisioni[u], tempo.Tacche[u], tempo.FormatoValore[u]);
}

void Grafici::DisegnoScalaY(int j, int canale)
{
    const size_t u = size_t(dati_.UnitaCentralina);
    const DescrCanale& c = dati_.Canali[size_t(canale)];
    PannelloGrafico* p = Pann_Grafico[size_t(j)];
    p->BoxScalaY->DisegnoScalaY(c.InizioScala[u], c.FineScala[u], p->Colore(), c.Divisioni[u], c.Tacche[u],
                                c.FormatoValore[u]);
}

void Grafici::CopioDisegnato()
{
    for (size_t k = 0; k < size_t(NumCanali); ++k) {
        inizioDisegnato_[k] = dati_.Canali[k].InizioScala;
        fineDisegnato_[k] = dati_.Canali[k].FineScala;
    }
}

void Grafici::SpengoValori()
{
    // Nothing of a sample that went with the reset stays on screen: the
    // value boxes and the LEDs wait for the next live frame, which sets them
    // afresh (its LED state then differs from the blank one kept).
    for (int i = 0; i < NumValori; ++i)
        DatiMot[size_t(i)]->clear();
    if (lampeggio_)
        lampeggio_->stop();
    if (lampeggioC_)
        lampeggioC_->stop();
    for (int i = 0; i < 4; ++i)
        BoxCom->ColoroLed(i, colori_led::Bianco);
    BoxCom->ColoroLedC(colori_led::Bianco);
}

void Grafici::AggiornoGrafici()
{
    if (!dati_.GraficiAperti || !dati_.NuoviDati)
        return;
    CampioneDati& attuale = dati_.DatiAttuali[0];
    CampioneDati& precedente = dati_.DatiAttuali[1];
    const int u = dati_.UnitaCentralina;
    const size_t uu = size_t(u);

    AggiornoLed(attuale, *BoxCom, lampeggio_);
    AggiornoCommutatore(attuale, link_ ? link_->SogliaGiriCommutazione() : 0.0, *BoxCom, *BoxCom, lampeggioC_);

    // Value labels.
    for (int i = 0; i < NumValori; ++i) {
        if (i == 5 || i == 6 || i == 7)
            continue;
        QString t = u == 0 ? attuale.ValoreFisico[size_t(i)] : attuale.ValoreUC[size_t(i)];
        if (i == 1)
            t += u' ' + (u == 0 ? attuale.ValoreFisico[7] : attuale.ValoreUC[7]).trimmed();
        testo(DatiMot[size_t(i)], t);
    }
    testo(DatiMot[5], attuale.ValoreFisico[5]);
    testo(DatiMot[6], attuale.ValoreFisico[6]);

    const DescrCanale& tempo = dati_.Canali[16];

    // The time axis is full: it moves on by whole divisions and every chart
    // is drawn again.
    if (qint64(attuale.NumCampione) >= qint64(InizioFinestra) + tempo.FineScala[uu]) {
        const PausaWatchdog::Pausa sospeso = link_ ? link_->SospendoWatchdog() : PausaWatchdog::Pausa{};
        ScrivoFileGrafici();
        CalcoloScorrimento(attuale.NumCampione, tempo.InizioScala[uu], tempo.FineScala[uu], tempo.Divisioni[uu],
                           InizioFinestra);
        RicalcoloScale(dati_, InizioFinestra);
        for (int j = 0; j < 4; ++j) {
            const int c = dati_.CanaliGrafico[size_t(j)][0];
            if (c < 0)
                continue;
            DisegnoScalaX(j);
            PreparoPannello(j, c);
            DisegnoScalaY(j, c);
        }
        RidisegnoGrafici();
        CopioDisegnato();
        if (link_)
            link_->RiprendoWatchdog(sospeso);
    }

    // A value range has changed: only the charts of that channel are cleared.
    bool ridisegno = false;
    for (int j = 0; j < 4; ++j) {
        const int c = dati_.CanaliGrafico[size_t(j)][0];
        if (c < 0)
            continue;
        const DescrCanale& canale = dati_.Canali[size_t(c)];
        if (canale.InizioScala[uu] != inizioDisegnato_[size_t(c)][uu]
            || canale.FineScala[uu] != fineDisegnato_[size_t(c)][uu]) {
            PreparoPannello(j, c);
            DisegnoScalaY(j, c);
            ridisegno = true;
        }
    }
    if (ridisegno) {
        ScrivoFileGrafici();
        RidisegnoGrafici();
    }
    CopioDisegnato();

    // The new samples: every one handled since the last refresh, in order,
    // as the chart files have them.
    const std::vector<const CampioneDati*> nuovi = CampioniNuovi(dati_, precedente.NumCampione);
    // Joined to the sample drawn last when that is the one just before.
    const bool seguito = precedente.NumCampione != -1 && nuovi.front()->NumCampione == precedente.NumCampione + 1;
    for (int j = 0; j < 4; ++j) {
        const int c = dati_.CanaliGrafico[size_t(j)][0];
        if (c < 0)
            continue;
        QVector<QLineF> linee;
        QVector<QPointF> punti;
        const CampioneDati* prima = seguito ? &precedente : nullptr;
        for (const CampioneDati* campione : nuovi) {
            double y = 0, yp = 0;
            if (valore(*campione, c, u, &y)) {
                const double x = double(campione->NumCampione) - InizioFinestra;
                if (prima && valore(*prima, c, u, &yp))
                    linee.append(QLineF(double(prima->NumCampione) - InizioFinestra, yp, x, y));
                else
                    punti.append(QPointF(x, y));
            }
            prima = campione;
        }
        Pann_Grafico[size_t(j)]->GraficoC->Disegno(linee, punti);
    }

    precedente = attuale;
    dati_.NuoviDati = false;
}
