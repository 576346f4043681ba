// Chart assignment: a channel goes onto the first free chart or off its
// chart, the choice is kept in VORK.INI [GRAFICI], and the shown panels are
// laid out for their number.
#include "Grafici.h"

#include "BoxScala.h"
#include "Disposizione.h"
#include "NomeCanale.h"
#include "PannelloGrafico.h"
#include "SuperficieGrafico.h"

#include <DatiVivi.h>
#include <Numeri.h>
#include <Profilo.h>

#include <QLabel>

#include <cmath>

namespace {

const QString Sezione = QStringLiteral("GRAFICI");

QString chiave(int j)
{
    return QStringLiteral("Grafico_%1").arg(j + 1);
}

// Whether a [GRAFICI] value names exactly this channel.
bool nomina(const QString& valore, int canale)
{
    return platform::IsNumeric(valore) && platform::Val(valore) == canale;
}

// The channel a [GRAFICI] value asks for at a restore: the value rounded to
// a whole number, 0 for a text that is no number; -1 when the chart stays
// empty, which is also what a value beyond the channel table (0 to 16) gets.
int canaleChiave(const QString& valore)
{
    const double v = platform::IsNumeric(valore) ? platform::Val(valore) : 0.0;
    if (!std::isfinite(v) || v < -0.5 || v >= NumCanali - 0.5)
        return -1;
    return int(platform::ArrotondoPari(v));
}

}  // namespace

void Grafici::ScelgoGrafico(int canale, int modo)
{
    if (ModoDati() != -1)
        return;
    if (canale < 0 || canale >= NumCanali)
        return;
    DescrCanale& descr = dati_.Canali[size_t(canale)];
    auto& slot = dati_.CanaliGrafico;

    int scelto = -1;
    if (descr.InGrafico) {
        for (int j = 0; j < 4 && scelto < 0; ++j)
            if (slot[size_t(j)][0] == canale)
                scelto = j;
        if (scelto >= 0)
            slot[size_t(scelto)][0] = -1;
        descr.InGrafico = false;
    } else if (canale == 5 || canale == 6) {
        return;
    } else if (modo == -1) {
        for (int j = 0; j < 4 && scelto < 0; ++j)
            if (nomina(platform::profileString(PercorsoIni(), Sezione, chiave(j), QStringLiteral("-1")), canale))
                scelto = j;
        if (scelto < 0)
            return;
        slot[size_t(scelto)][0] = canale;
        descr.InGrafico = true;
    } else {
        for (int j = 0; j < 4 && scelto < 0; ++j)
            if (slot[size_t(j)][0] == -1)
                scelto = j;
        if (scelto < 0)
            return;
        slot[size_t(scelto)][0] = canale;
        descr.InGrafico = true;
    }
    if (scelto >= 0)
        platform::writeProfileString(PercorsoIni(), Sezione, chiave(scelto),
                                     QString::number(slot[size_t(scelto)][0]));

    int mostrati = 0;
    for (const auto& g : slot)
        mostrati += g[0] >= 0 ? 1 : 0;
    dati_.GraficiAperti = mostrati > 0;

    const size_t u = size_t(dati_.UnitaCentralina);
    const DescrCanale& tempo = dati_.Canali[16];
    int ordine = 0;
    for (int j = 0; j < 4; ++j) {
        PannelloGrafico* p = Pann_Grafico[size_t(j)];
        const int c = slot[size_t(j)][0];
        if (c < 0) {
            p->setEnabled(false);
            p->hide();
            p->GraficoC->TolgoGriglie();
            continue;
        }
        const QRect posto = PosizionePannello(dati_.PosizioniGrafici, mostrati, ordine, j);
        p->move(Px(posto.x()), Px(posto.y()));
        p->Dispongo(posto.width(), posto.height());
        p->NomeC->setText(NomeCanale(dati_.Canali[size_t(c)], int(u)));
        PreparoPannello(j, c);
        SuperficieGrafico* g = p->GraficoC;
        if (slot[size_t(j)][1] == -1)
            g->CaricoGriglie(tempo.Divisioni[u], dati_.Canali[size_t(c)].Divisioni[u]);
        g->GrigliaVerticale(tempo.Divisioni[u], tempo.InizioScala[u], tempo.FineScala[u], Qt::white);
        g->GrigliaOrizzontale(dati_.Canali[size_t(c)].Divisioni[u], Qt::white);
        DisegnoScalaX(j);
        DisegnoScalaY(j, c);
        p->setEnabled(true);
        p->show();
        ++ordine;
    }

    ScrivoFileGrafici();
    RidisegnoGrafici();
    for (auto& g : slot)
        g[1] = g[0];
}

void Grafici::Ridimensiono_Timer()
{
    Ridimensiono.stop();
    // During a calibration the charts cannot be laid out; their channels
    // keep their on-chart marks, so that a later click cannot put a channel
    // on a second chart.
    for (int j = 0; j < 4 && ModoDati() == -1; ++j) {
        const int v = canaleChiave(platform::profileString(PercorsoIni(), Sezione, chiave(j), QStringLiteral("-1")));
        if (v < 0)
            continue;
        dati_.Canali[size_t(v)].InGrafico = false;
        ScelgoGrafico(v, -1);
    }
    dati_.GraficiAperti = true;
}
