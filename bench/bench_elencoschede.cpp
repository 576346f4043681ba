// A card window's list on 20,000 cards whose makes and models are long and
// differ only at their ends: the window opened and drawn, and one letter
// typed into the make and taken back (two list rebuilds, each drawn).
//
// The archive is built once per run in a temporary folder.
#include <BancoSchede.h>

#include <CancFile.h>
#include <RiquadroScheda.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

constexpr int NumeroSchede = 20000;

struct Archivio {
    BancoSchede b;
    Archivio()
    {
        auto db = platform::Database::Apro(b.cartella.filePath(QStringLiteral("ARCHIVI/ARCHIVIO.MDB")));
        auto rs = db->AproTabella(QStringLiteral("EEPROM"));
        db->Inizio();
        for (int i = 0; i < NumeroSchede; ++i) {
            rs->Nuovo();
            rs->Imposto(QStringLiteral("MARCA"), QStringLiteral("DANNO MARCA LUNGA %1").arg(i % 40));
            rs->Imposto(QStringLiteral("MODELLO"), QStringLiteral("Modello con un nome lungo %1").arg(i));
            rs->Imposto(QStringLiteral("FILE"), QStringLiteral("T%1").arg(i, 7, 10, QChar(u'0')));
            rs->Imposto(QStringLiteral("TIPOEE"), QStringLiteral("0"));
            rs->Aggiorno();
        }
        db->Confermo();
    }
};

Archivio& Base()
{
    static Archivio a;
    return a;
}

void Apertura(benchmark::State& stato)
{
    BancoSchede& b = Base().b;
    int righe = 0;
    for (auto _ : stato) {
        archivio::CancFile w(b.app, *b.c, archivio::Genere::Immagine, nullptr);
        w.show();
        w.grab();
        righe = w.NumeroRighe();
    }
    stato.counters["cards"] = righe;
}

void Digitazione(benchmark::State& stato)
{
    BancoSchede& b = Base().b;
    archivio::CancFile w(b.app, *b.c, archivio::Genere::Immagine, nullptr);
    w.show();
    QLineEdit* marca = w.Scheda->Inf_Scheda[0];
    marca->setFocus();
    w.grab();
    for (auto _ : stato) {
        QTest::keyClick(marca, Qt::Key_D);
        w.ElencoEsi->grab();
        QTest::keyClick(marca, Qt::Key_Backspace);
        w.ElencoEsi->grab();
    }
    stato.counters["cards"] = w.NumeroRighe();
}

}  // namespace

BENCHMARK(Apertura)->Unit(benchmark::kMillisecond);
BENCHMARK(Digitazione)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
