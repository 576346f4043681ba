// The live window's costs: one refresh tick with four charts whose time
// axis is full, and a full redraw of the four charts from the chart files.
// The window runs offscreen, maximised in a main window of 1280 x 900.
#include <Grafici.h>
#include <LinkCollegamento.h>
#include <PannelloGrafico.h>
#include <SuperficieGrafico.h>

#include <Applicazione.h>
#include <Collegamento.h>
#include <DatiVivi.h>
#include <Impostazioni.h>
#include <Linea.h>
#include <Trame.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

class LineaMuta : public Linea {
public:
    bool Scrivo(const QByteArray&) override { return true; }
    void ScartoIngresso() override {}
};

QByteArray corpo(int giri, int lambda, int tps, int passi, int led)
{
    auto campo = [](int v, int cifre) { return QByteArray::number(v).rightJustified(cifre, '0'); };
    // Zone 0, no pump, rich/lean 1, feed 2, switch 1.
    return trame::Incornicio("D" + campo(giri, 4) + campo(lambda, 3) + "000" + campo(tps, 3) + "200" +
                             campo(passi, 3) + "00010" + "21" + QByteArray::number(led));
}

QByteArray trama(int n)
{
    // Values that stay inside the axes set by the first samples.
    return corpo(2000 + int(500 * std::sin(n / 9.0)), 128 + int(90 * std::sin(n * 1.3)), 100 + n % 40,
                 120 + n % 20, n / 20 % 6);
}

struct Finestra {
    QTemporaryDir cartella;
    Applicazione app;
    LineaMuta linea;
    std::unique_ptr<Collegamento> c;
    std::unique_ptr<LinkCollegamento> link;
    QMainWindow principale;
    Grafici* g = nullptr;

    Finestra()
    {
        app.DirProgramma = cartella.path();
        app.LinguaCorrente = 1;
        CreoIniDefault(app);
        c = std::make_unique<Collegamento>(app, linea);
        link = std::make_unique<LinkCollegamento>(*c);
        g = new Grafici(app, *c);
        g->ImpostoLink(link.get());
        g->Avviso = [](const TestoFile&) {};
        c->Servizio.Grafici = g;
        c->InizializzoDati();
        InizializzoConversioni(*c);
        c->LetturaIniziale = false;
        principale.setCentralWidget(g);
        principale.showMaximized();
        QApplication::processEvents();
        g->Ridimensiono_Timer();
        // Wide axes first, so that the samples below change none.
        for (int giri : {1400, 2600}) {
            c->ElaboroDati(corpo(giri, 10, 50, 100, 1));
            g->AggiornoGrafici();
            c->ElaboroDati(corpo(giri, 250, 150, 150, 1));
            g->AggiornoGrafici();
        }
    }

    void Campione(int n)
    {
        c->ElaboroDati(trama(n));
        g->AggiornoGrafici();
    }
};

// The next sample reaches the end of the time axis.
bool Scorre(const Finestra& f)
{
    return f.c->DatiAttuali[0].NumCampione + 1 >= f.g->InizioFinestra + f.c->Canali[16].FineScala[1];
}

void ContatoriPannello(benchmark::State& state, Finestra& f)
{
    const QSize s = f.g->Pann_Grafico[0]->GraficoC->size();
    state.counters["plot_w"] = s.width();
    state.counters["plot_h"] = s.height();
}

// One tick: the link decodes a live frame, then the refresh draws it on four
// charts (labels, LEDs, four line segments); with `repaint` the window's
// repaint of what changed is counted too. The samples run on as on a real
// line; the ticks at which the time axis moves on are left out here.
void BM_Tick(benchmark::State& state)
{
    Finestra f;
    const bool disegno = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        if (Scorre(f)) {
            state.PauseTiming();
            f.Campione(++n);
            QApplication::processEvents();
            state.ResumeTiming();
        }
        f.Campione(++n);
        if (disegno)
            QApplication::processEvents();
    }
    ContatoriPannello(state, f);
}
BENCHMARK(BM_Tick)->Arg(0)->Arg(1)->ArgName("repaint")->Unit(benchmark::kMicrosecond);

// The refresh alone, with a new sample already decoded.
void BM_AggiornoGrafici(benchmark::State& state)
{
    Finestra f;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (Scorre(f))
            f.Campione(++n);
        f.c->ElaboroDati(trama(++n));
        state.ResumeTiming();
        f.g->AggiornoGrafici();
    }
    ContatoriPannello(state, f);
}
BENCHMARK(BM_AggiornoGrafici)->Unit(benchmark::kMicrosecond);

// The tick at which the time axis moves on: chart files written, window
// moved, ranges rescanned, both scales of four charts drawn again and the
// charts replotted from the chart files. The 49 ticks in between run
// untimed.
void BM_TickScorrimento(benchmark::State& state)
{
    Finestra f;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (!Scorre(f))
            f.Campione(++n);
        state.ResumeTiming();
        f.Campione(++n);
    }
    ContatoriPannello(state, f);
}
BENCHMARK(BM_TickScorrimento)->Unit(benchmark::kMicrosecond);

// A full redraw of the four charts from the chart files: each chart cleared
// and scaled, then the chart file replayed from its end back to the window
// start (about 300 records per chart, whatever the file's length).
void BM_RidisegnoCompleto(benchmark::State& state)
{
    Finestra f;
    for (int n = 1; n <= 2000; ++n)
        f.Campione(n);
    f.g->ScrivoFileGrafici();
    const int u = f.c->UnitaCentralina;
    for (auto _ : state) {
        for (int j = 0; j < 4; ++j) {
            const int canale = f.c->CanaliGrafico[size_t(j)][0];
            const DescrCanale& k = f.c->Canali[size_t(canale)];
            f.g->Pann_Grafico[size_t(j)]->GraficoC->PreparoGrafico(k.InizioScala[u], k.FineScala[u], 0, 300);
        }
        f.g->RidisegnoGrafici();
    }
    state.counters["records"] = double(QFile(f.app.Percorso(QStringLiteral("DATI_GRAFU.GRF"))).size() / 138);
    state.counters["window"] = f.g->InizioFinestra;
    ContatoriPannello(state, f);
}
BENCHMARK(BM_RidisegnoCompleto)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen, on a screen of 1280 x 900 at 96 dpi.
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile schermo(dir.filePath(QStringLiteral("schermo.json")));
        if (schermo.open(QIODevice::WriteOnly))
            schermo.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1280, "height": 900,)"
                          R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        schermo.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + schermo.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
