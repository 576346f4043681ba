// The total backup of an archive of 10,000 images (100 makes x 10 models x
// 10 cards, 1,088-byte files) against `cp -a` of the same ARCHIVI tree on
// the same file system, each into a fresh destination with warm caches; and
// the restore of that set into an empty archive. Read the best of the
// repetitions (--benchmark_repetitions=5 --benchmark_report_aggregates_only
// gives min as well as mean).
#include <ArchiviDB.h>
#include <RipristinoArchivio.h>
#include <SalvoArchivio.h>

#include <Applicazione.h>
#include <Database.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// One archive for every benchmark of the run.
struct Banco {
    // Declaration order matters: P's initializer calls base.filePath, so base must be built first.
    // QTemporaryDir deletes the whole tree when the object is destroyed.
    QTemporaryDir base{QDir::currentPath() + "/bench-salvataggio-XXXXXX"};
    QString P = base.filePath("Programma");
    Applicazione app;

    Banco()
    {
        QDir().mkpath(P);
        app.DirProgramma = P;
        archivio::CreoArchivioEEPROM(P, "ARCHIVIO.MDB");
        auto db = platform::Database::Apro(P + "/ARCHIVI/ARCHIVIO.MDB");
        auto rs = db->AproTabella("EEPROM");
        // Inizio and Confermo bracket all 10,000 inserts, so they are confirmed once, not card by
        // card.
        db->Inizio();
        QByteArray immagine;
        // 32 lines of 32 characters plus CR LF make 32 x 34 = 1,088 bytes.
        for (int r = 0; r < 32; ++r)
            immagine += QByteArray(32, 'A' + r % 16) + "\r\n";
        for (int m = 0; m < 100; ++m)
            for (int n = 0; n < 10; ++n) {
                const QString marca = QString("MARCA%1").arg(m), modello = QString("Modello %1").arg(n);
                const QString cartella = QString("%1/ARCHIVI/EEPROM/%2/%3").arg(P, marca, modello);
                // QFile::open creates no folders, so each model's folder must exist before its
                // cards are written.
                QDir().mkpath(cartella);
                for (int c = 0; c < 10; ++c) {
                    // The number is unique across the archive: m = 12, n = 3, c = 4 gives 1234, so
                    // T01234; the last card is T09999.
                    const QString file = QString("T%1").arg(m * 100 + n * 10 + c, 5, 10, QChar('0'));
                    rs->Nuovo();
                    rs->Imposto("MARCA", marca);
                    rs->Imposto("MODELLO", modello);
                    rs->Imposto("FILE", file);
                    rs->Imposto("TIPOEE", "0");
                    rs->Aggiorno();
                    QFile f(cartella + "/" + file + ".VRK");
                    f.open(QIODevice::WriteOnly);
                    f.write(immagine);
                }
            }
        db->Confermo();
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so filling the
// archive is never measured.
Banco& Comune()
{
    static Banco b;
    return b;
}

void Salvataggio(benchmark::State& stato)
{
    Banco& b = Comune();
    int n = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        // n restarts at 0 on every call, so a repetition uses set0 again; the removal below is
        // what keeps the destination fresh.
        const QString d = b.base.filePath(QString("set%1").arg(n++));
        stato.ResumeTiming();
        if (!salvataggio::SalvoArchivi(b.app, d, 1).Riuscito)
            stato.SkipWithError("backup failed");
        stato.PauseTiming();
        QDir(d).removeRecursively();
        stato.ResumeTiming();
    }
}

void CopiaCpA(benchmark::State& stato)
{
    Banco& b = Comune();
    int n = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        const QString d = b.base.filePath(QString("cp%1").arg(n++));
        // cp needs the parent to exist, but ARCHIVI itself must not: otherwise cp would nest the
        // copy as ARCHIVI/ARCHIVI.
        QDir().mkpath(d);
        stato.ResumeTiming();
        // execute waits for the child, so the time includes starting the process; a failed start
        // or a crash is also non-zero.
        if (QProcess::execute("cp", {"-a", b.P + "/ARCHIVI", d + "/ARCHIVI"}) != 0)
            stato.SkipWithError("cp failed");
        stato.PauseTiming();
        QDir(d).removeRecursively();
        stato.ResumeTiming();
    }
}

void Ripristino(benchmark::State& stato)
{
    Banco& b = Comune();
    const QString d = b.base.filePath("set");
    // Written once, outside the timed loop. The name "set" has no number, so it cannot clash with
    // Salvataggio's folders.
    salvataggio::SalvoArchivi(b.app, d, 1);
    Applicazione vuota;
    int n = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        vuota.DirProgramma = b.base.filePath(QString("vuota%1").arg(n++));
        QDir().mkpath(vuota.DirProgramma);
        stato.ResumeTiming();
        // Only the image pass is asked for, as Banco creates no other archive; any Stringa but 494
        // counts as failure.
        if (salvataggio::Ripristino(vuota, d, {archivio::Genere::Immagine}, std::nullopt, {}).Stringa != 494)
            stato.SkipWithError("restore failed");
        stato.PauseTiming();
        QDir(vuota.DirProgramma).removeRecursively();
        stato.ResumeTiming();
    }
}

}  // namespace

// Real time is needed for a fair comparison: cp works in a child process, whose CPU time is not in
// this process's own.
BENCHMARK(Salvataggio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CopiaCpA)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Ripristino)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
