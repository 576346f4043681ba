// The S-record conversion and the check of the work file: the largest valid
// input (0x8000 to 0xFFFF in 1-byte lines, 0.44 MiB) and a typical one
// (16-byte lines, 88 KiB), the top block at 0xFDC0 one line in both. The counter "per_MiB" is the time per MiB of
// input.
#include <ConvertoS19.h>
#include <VerificoLavoro.h>

#include <benchmark/benchmark.h>

namespace {

QByteArray Ingresso(int byteRigaArea)
{
    QByteArray t;
    for (int a = 0x8000; a < 0x10000;) {
        // The top block is one line of its own.
        const int byteRiga = a == 0xFDC0 ? 64 : byteRigaArea;
        QByteArray corpo;
        corpo.append(char(byteRiga + 3)).append(char(a >> 8)).append(char(a & 0xFF));
        for (int i = 0; i < byteRiga; ++i)
            corpo.append(char((a + i) * 31));
        unsigned somma = 0;
        for (char c : corpo)
            somma += static_cast<unsigned char>(c);
        corpo.append(char(~somma & 0xFF));
        t += "S1" + corpo.toHex().toUpper() + "\r\n";
        a += byteRiga;
    }
    return t + "S9030000FC\r\n";
}

void Converto(benchmark::State& stato, int byteRiga)
{
    const QByteArray ingresso = Ingresso(byteRiga);
    QByteArray lavoro;
    for (auto _ : stato) {
        if (ConvertoTestoS19(ingresso, &lavoro) != S19Convertito)
            stato.SkipWithError("refused");
        benchmark::DoNotOptimize(lavoro.data());
    }
    stato.SetBytesProcessed(stato.iterations() * ingresso.size());
    stato.counters["per_MiB"] = benchmark::Counter(
        double(ingresso.size()) / (1024.0 * 1024.0),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Verifico(benchmark::State& stato)
{
    QByteArray lavoro;
    ConvertoTestoS19(Ingresso(1), &lavoro);
    for (auto _ : stato)
        benchmark::DoNotOptimize(VerificoLavoro(lavoro));
    stato.SetBytesProcessed(stato.iterations() * lavoro.size());
}

}  // namespace

BENCHMARK_CAPTURE(Converto, largest_1_byte_lines, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Converto, typical_16_byte_lines, 16)->Unit(benchmark::kMillisecond);
BENCHMARK(Verifico)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
