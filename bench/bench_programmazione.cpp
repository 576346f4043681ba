// Programming the ECU's EEPROM from an archived image against the ECU
// simulator on a pseudo-terminal, on the test benches' simulated clock (the
// link's 100 ms tick, one frame a tick at best): the counter "simulated_s"
// is how long the 28 block frames take on the line, which is what the
// installer waits; the benchmark's own time is what the program spends.
#include "ImpiantoArchivio.h"

#include <Programma.h>
#include <RiquadroScheda.h>

#include <Database.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

void Programmazione(benchmark::State& stato)
{
    double simulati = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        auto im = std::make_unique<ImpiantoArchivio>();
        QString errore;
        if (!im->Avvio(&errore)) {
            stato.SkipWithError(qPrintable(errore));
            return;
        }
        const QByteArray immagine = ecusim::ImmagineCampione({});
        QDir(im->cartella.path()).mkpath(QStringLiteral("ARCHIVI/EEPROM/FIAT/PUNTO"));
        {
            QFile f(im->cartella.filePath(QStringLiteral("ARCHIVI/EEPROM/FIAT/PUNTO/AB12.VRK")));
            f.open(QIODevice::WriteOnly);
            for (int i = 0; i < 32; ++i)
                f.write(immagine.mid(16 * i, 16).toHex().toUpper() + "\r\n");
            auto db = platform::Database::Apro(im->cartella.filePath(QStringLiteral("ARCHIVI/ARCHIVIO.MDB")));
            auto rs = db->AproTabella(QStringLiteral("EEPROM"));
            rs->Nuovo();
            rs->Imposto(QStringLiteral("MARCA"), QStringLiteral("FIAT"));
            rs->Imposto(QStringLiteral("MODELLO"), QStringLiteral("PUNTO"));
            rs->Imposto(QStringLiteral("FILE"), QStringLiteral("AB12"));
            rs->Imposto(QStringLiteral("TIPOEE"), QStringLiteral("0"));
            rs->Aggiorno();
        }
        archivio::Programma w(im->app, *im->c, nullptr);
        w.ElencoEsi->setCurrentIndex(w.ElencoEsi->model()->index(0, 0));
        w.ElencoEsi_Click();
        const qint64 inizio = im->ora;
        stato.ResumeTiming();

        w.TastoPrincipale->click();
        if (!im->FinoAFine(30000) || w.findChild<QLabel*>(QStringLiteral("Segnalazione"))->text() != u"T316")
            stato.SkipWithError("programming did not end well");

        stato.PauseTiming();
        simulati = double(im->ora - inizio) / 1000.0;
        im.reset();
        stato.ResumeTiming();
    }
    stato.counters["simulated_s"] = simulati;
}

}  // namespace

BENCHMARK(Programmazione)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
