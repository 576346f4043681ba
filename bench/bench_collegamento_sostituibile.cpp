// One call of tools/ecusim/replaceable-link (the set-up command's check of a
// program folder's COM1) beside running simulators, on an idle machine and
// beside busy loops. Asked of a simulator's link (found among the
// simulators' descriptors) and of another program's live pseudo-terminal
// (every simulator is looked at and none holds it).
//
//   build/bin/bench_collegamento_sostituibile   (each case named by its simulators and busy threads)
#include "PseudoTerminale.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Simulators started with their links in a temporary folder, killed at the end.
struct Simulatori {
    QTemporaryDir cartella;
    std::vector<std::unique_ptr<QProcess>> processi;

    // False when one did not start or said no link.
    bool avvio(int quanti)
    {
        for (int i = 1; i <= quanti; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setStandardInputFile(QProcess::nullDevice());
            p->start(QStringLiteral(ECUSIM_BIN), {"--link", cartella.filePath(QStringLiteral("COM%1").arg(i))});
            processi.push_back(std::move(p));
            QProcess& s = *processi.back();
            if (!s.waitForStarted(-1))
                return false;
            while (!s.canReadLine())
                if (!s.waitForReadyRead(-1))
                    return false;
            if (!s.readLine().contains("linked as"))
                return false;
        }
        return true;
    }
    ~Simulatori()
    {
        for (auto& p : processi) {
            p->kill();
            p->waitForFinished(-1);
        }
    }
};

// Threads that spin until the end of the benchmark.
struct Carico {
    std::atomic<bool> fine{false};
    std::vector<std::thread> fili;
    explicit Carico(int quanti)
    {
        for (int i = 0; i < quanti; ++i)
            fili.emplace_back([this] {
                while (!fine.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~Carico()
    {
        fine = true;
        for (auto& f : fili)
            f.join();
    }
};

// The exit code of one call, -1 when it did not run to its end.
int Chiamo(const QString& com1)
{
    QProcess prova;
    prova.start(QStringLiteral(VORK_SORGENTI "/tools/ecusim/replaceable-link"), {com1});
    if (!prova.waitForFinished(-1) || prova.exitStatus() != QProcess::NormalExit)
        return -1;
    return prova.exitCode();
}

void Misuro(benchmark::State& state, bool suo)
{
    const int simulatori = int(state.range(0));
    Simulatori s;
    if (!s.avvio(simulatori)) {
        state.SkipWithError("a simulator did not start");
        return;
    }
    PseudoTerminale altro;
    QString com1 = s.cartella.filePath(QStringLiteral("COM%1").arg(simulatori));  // the newest: looked at last
    if (!suo) {
        com1 = s.cartella.filePath(QStringLiteral("ALTRO"));
        if (!altro.valido() || !QFile::link(altro.slave(), com1)) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
    }
    const int atteso = suo ? 0 : 1;
    Carico carico(int(state.range(1)));
    for (auto _ : state) {
        if (Chiamo(com1) != atteso) {
            state.SkipWithError("wrong answer");
            return;
        }
    }
}

void BM_LinkDiUnSimulatore(benchmark::State& state) { Misuro(state, true); }
void BM_LinkDiUnAltroProgramma(benchmark::State& state) { Misuro(state, false); }

void Argomenti(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"simulators", "busy"})->Args({6, 0})->Args({6, 24})->Args({24, 24});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_LinkDiUnSimulatore)->Apply(Argomenti);
BENCHMARK(BM_LinkDiUnAltroProgramma)->Apply(Argomenti);

}  // namespace

BENCHMARK_MAIN();
