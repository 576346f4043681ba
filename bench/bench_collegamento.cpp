// The link's receive path: cutting and decoding live frames from the
// receive buffer, and one whole 100 ms tick with the buffer full (64 KiB).
#include <Collegamento.h>
#include <Linea.h>
#include <ServiziGrafici.h>
#include <ServiziPrincipale.h>
#include <Trame.h>

#include <Applicazione.h>
#include <Testi.h>

#include <ecusim/Immagini.h>
#include <ecusim/Motore.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class LineaMuta : public Linea {
public:
    bool Scrivo(const QByteArray&) override { return true; }
    void ScartoIngresso() override {}
};

// The main window's share: the bottom strip keeps what it is given.
class Principale : public FinestraPrincipale, public ServiziGrafici {
public:
    QByteArray label1;
    void MostroRicezione(const QByteArray& b) override { label1 = b; }
    void ColoroSpie(ColoreSpia, ColoreSpia) override {}
    void AbilitoPrincipale(bool) override {}
    void AbilitoMenu(bool, bool, bool) override {}
    void AzzeroGrafici() override {}
    void ScrivoFileGrafici() override {}
    void ScrivoFileDati() override {}
};

// The live frames of the simulator's drive cycle, 100 ms apart: valid
// 30-character frames with moving values.
QByteArray TramaViva(int n)
{
    static const QByteArray ee = ecusim::ImmagineCampione(ecusim::Genere{0, false});
    return ecusim::TramaDati(ecusim::CampioneMotore(qint64(n) * 100, ee));
}

QByteArray Coda(qsizetype dimensione)
{
    QByteArray b;
    for (int n = 0; b.size() + 30 <= dimensione; ++n)
        b += TramaViva(n);
    return b;
}

struct Banco {
    QTemporaryDir cartella;
    Applicazione app;
    LineaMuta linea;
    Principale principale;
    Collegamento c{app, linea};

    explicit Banco(int computer)
    {
        app.DirProgramma = cartella.path();
        app.TipoComputer = computer;
        c.Servizio.Principale = &principale;
        c.Servizio.Grafici = &principale;
        c.InizializzoDati();
        InizializzoConversioni(c);
        c.LetturaIniziale = false;
        c.TipoCentralina = 0;
    }
};

// Only the cut: frames per second out of a buffer of live frames.
void BM_TaglioTrame(benchmark::State& state)
{
    const QByteArray coda = Coda(64 * 1024);
    std::int64_t trame = 0;
    for (auto _ : state) {
        qsizetype da = 0, stx = 0, inizio = 0, fine = 0;
        while (trame::CercoTrama(coda, da, &stx, &inizio, &fine)) {
            benchmark::DoNotOptimize(inizio);
            da = fine;
            ++trame;
        }
    }
    state.SetItemsProcessed(trame);
}
BENCHMARK(BM_TaglioTrame);

// Cut and decode as the program does, one frame per tick: the tick, the live
// sample in both units, the running ranges, the chart queue and the ring.
// Each frame arrives just before its tick, as a steady stream does.
void BM_TramaPerTick(benchmark::State& state)
{
    Banco b(1);
    QList<QByteArray> trame;
    for (int n = 0; n < 1000; ++n)
        trame << TramaViva(n);
    std::int64_t n = 0;
    for (auto _ : state) {
        b.c.AccodoRicezione(trame[n % 1000]);
        b.c.ElaboroRicezione();
        ++n;
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_TramaPerTick);

// The same with a backlog: 64 KiB of live frames drained one per tick (the
// bottom strip shows the whole backlog at every tick).
void BM_TaglioEDecodifica(benchmark::State& state)
{
    Banco b(1);
    const QByteArray coda = Coda(64 * 1024);
    const std::int64_t perCoda = coda.size() / 30;
    std::int64_t trame = 0;
    for (auto _ : state) {
        b.c.AccodoRicezione(coda);
        for (std::int64_t i = 0; i < perCoda; ++i)
            b.c.ElaboroRicezione();
        trame += perCoda;
    }
    state.SetItemsProcessed(trame);
}
BENCHMARK(BM_TaglioEDecodifica);

// One whole tick with 64 KiB waiting. On a slow PC the tick drops every live
// frame but those within 240 characters of the end: the worst tick there is.
void BM_TickBufferPieno(benchmark::State& state)
{
    Banco b(int(state.range(0)));
    const QByteArray piena = Coda(Collegamento::LimiteBuffer);
    for (auto _ : state) {
        state.PauseTiming();
        b.c.BufferRicezione = piena;
        b.c.BufferRicezione.detach();
        state.ResumeTiming();
        b.c.ElaboroRicezione();
    }
}
BENCHMARK(BM_TickBufferPieno)->Arg(1)->Arg(0)->ArgName("veloce")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CaricoTabellaTesti("520\tNORMALE\n526\tPOMPATA\n");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
