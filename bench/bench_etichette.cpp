// The label file of a whole EEPROM (512 cells, a name and a width each):
// read into a table, and the table written back, as the memory views and
// the label editors do on opening and on saving.
#include <FileEtichette.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct File {
    QTemporaryDir cartella;
    QString percorso = cartella.filePath(FileLabelEE);
    TabellaVariabili tabella;

    File()
    {
        for (int i = 0; i < NumCelle; ++i) {
            tabella.Nome[size_t(i)] = QStringLiteral("V%1").arg(i, 7, 10, QChar(u'0'));
            tabella.NByte[size_t(i)] = qint16(i % 5 - 1);
        }
        ScrivoEtichette(percorso, tabella, NumCelle);
    }
};

void BM_LeggoEtichette(benchmark::State& stato)
{
    File f;
    TabellaVariabili t;
    for (auto _ : stato) {
        LeggoEtichette(f.percorso, t, NumCelle);
        benchmark::DoNotOptimize(t.Nome[NumCelle - 1].size());
    }
}
BENCHMARK(BM_LeggoEtichette)->Unit(benchmark::kMillisecond);

void BM_ScrivoEtichette(benchmark::State& stato)
{
    File f;
    for (auto _ : stato)
        benchmark::DoNotOptimize(ScrivoEtichette(f.percorso, f.tabella, NumCelle));
}
BENCHMARK(BM_ScrivoEtichette)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
