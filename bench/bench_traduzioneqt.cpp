// Qt's own translation taken at start, as both programs take it before their
// first window: the file opened, mapped and installed (the one taken before
// is dropped first, as it would be on a second call).
#include <TraduzioneQt.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

void BM_CaricoTraduzioneQt(benchmark::State& state)
{
    const int lingua = int(state.range(0));
    for (auto _ : state) {
        const bool caricata = CaricoTraduzioneQt(lingua);
        benchmark::DoNotOptimize(caricata);
        if (!caricata) {
            state.SkipWithError("no translation installed for this language");
            break;
        }
    }
}
// 1 Italian, 2 French, 3 Spanish; English takes none.
BENCHMARK(BM_CaricoTraduzioneQt)->DenseRange(1, 4)->ArgName("lingua")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
