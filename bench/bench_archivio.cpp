// The vehicle archive on 100,000 cards of mixed kinds and makes: the archive
// list of the off-line editor and backups (`ElencoArchivio`), a card
// window's full list, its rebuild for a two-letter make, and the card
// finder that the card dialogs' duplicate test runs on each confirm (a plate
// already taken, and a new one).
//
// The archive is built once per run in a temporary folder (a few seconds).
#include <ArchiviDB.h>
#include <ElencoArchivio.h>
#include <Schede.h>

#include <Applicazione.h>
#include <Database.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int NumeroSchede = 100000;

const char* const Marche[] = {"ALFA ROMEO", "AUDI", "BMW", "CHEVROLET", "CITROEN", "DACIA", "DAEWOO", "FIAT",
                              "FORD", "HONDA", "HYUNDAI", "KIA", "LANCIA", "MAZDA", "MERCEDES", "MITSUBISHI",
                              "NISSAN", "OPEL", "PEUGEOT", "RENAULT", "ROVER", "SAAB", "SEAT", "SKODA", "SUBARU",
                              "SUZUKI", "TOYOTA", "VOLKSWAGEN", "VOLVO", "Citroën"};
constexpr int NumeroMarche = int(sizeof Marche / sizeof Marche[0]);
// Kinds: AFTM, D_OEM, OEM of the main family, then of the sibling family.
constexpr int Tipi[] = {0, 0, 0, 1, 2, 5, 6, 7};

QString Targa(int i)
{
    return QStringLiteral("T%1").arg(i, 7, 10, QChar(u'0'));
}

struct Archivio {
    QTemporaryDir cartella;
    QString fileDB;
    std::unique_ptr<platform::Database> db;
    std::unique_ptr<platform::Recordset> rs;
    Applicazione app;

    Archivio()
    {
        app.DirProgramma = cartella.path();
        app.VersioneRZT = true;
        archivio::CreoArchivioEEPROM(cartella.path(), QStringLiteral("ARCHIVIO.MDB"));
        fileDB = cartella.filePath(QStringLiteral("ARCHIVI/ARCHIVIO.MDB"));
        auto scrittura = platform::Database::Apro(fileDB);
        auto t = scrittura->AproTabella(QStringLiteral("EEPROM"));
        scrittura->Inizio();
        for (int i = 0; i < NumeroSchede; ++i) {
            t->Nuovo();
            t->Imposto(QStringLiteral("MARCA"), QString::fromUtf8(Marche[i % NumeroMarche]));
            t->Imposto(QStringLiteral("MODELLO"), QStringLiteral("MODELLO %1").arg(i / NumeroMarche % 300));
            t->Imposto(QStringLiteral("ANNO"), QStringLiteral("2004"));
            t->Imposto(QStringLiteral("FILE"), Targa(i));
            t->Imposto(QStringLiteral("TIPOEE"), QString::number(Tipi[i % 8]));
            t->Aggiorno();
        }
        scrittura->Confermo();
        t.reset();
        scrittura.reset();
    }

    // The table held open, as a card window holds it.
    platform::Recordset& Tabella()
    {
        if (!rs) {
            db = platform::Database::Apro(fileDB);
            rs = db->AproTabella(QStringLiteral("EEPROM"));
        }
        return *rs;
    }
    void Chiudo()
    {
        rs.reset();
        db.reset();
    }
};

Archivio& Base()
{
    static Archivio a;
    return a;
}

bool Tutte(int)
{
    return true;
}

void ElencoArchivioIntero(benchmark::State& stato)
{
    Archivio& a = Base();
    a.Chiudo();  // ElencoArchivio opens the file itself
    QList<archivio::VoceElenco> elenco;
    for (auto _ : stato) {
        const QString esito = archivio::ElencoArchivio(elenco, 1, 1, 1, 1, 1, 1, a.fileDB, a.app);
        if (!esito.isEmpty())
            stato.SkipWithError("list failed");
    }
    stato.counters["cards"] = double(elenco.size());
}

void ListaCompleta(benchmark::State& stato)
{
    platform::Recordset& rs = Base().Tabella();
    qsizetype n = 0;
    for (auto _ : stato)
        n = archivio::ElencoSchede(rs, QString(), QString(), Tutte).value_or(QList<archivio::VoceElenco>()).size();
    stato.counters["cards"] = double(n);
}

void ListaMarca(benchmark::State& stato)
{
    platform::Recordset& rs = Base().Tabella();
    qsizetype n = 0;
    for (auto _ : stato)
        n = archivio::ElencoSchede(rs, QStringLiteral("Fi"), QString(), Tutte).value_or(QList<archivio::VoceElenco>()).size();
    stato.counters["cards"] = double(n);
}

void ListaMarcaAccentata(benchmark::State& stato)
{
    // A make outside ASCII is scanned to the end of the table.
    platform::Recordset& rs = Base().Tabella();
    qsizetype n = 0;
    for (auto _ : stato)
        n = archivio::ElencoSchede(rs, QString::fromUtf8("CITROË"), QString(), Tutte)
                .value_or(QList<archivio::VoceElenco>())
                .size();
    stato.counters["cards"] = double(n);
}

void ConfermaTargaPresa(benchmark::State& stato)
{
    platform::Recordset& rs = Base().Tabella();
    const int i = 54321;
    for (auto _ : stato) {
        if (archivio::CercoScheda(rs, Targa(i).toLower(), QString::fromUtf8(Marche[i % NumeroMarche]),
                                   QStringLiteral("MODELLO %1").arg(i / NumeroMarche % 300))
            != archivio::Ricerca::Trovata)
            stato.SkipWithError("not found");
    }
}

void ConfermaTargaNuova(benchmark::State& stato)
{
    platform::Recordset& rs = Base().Tabella();
    for (auto _ : stato) {
        if (archivio::CercoScheda(rs, QStringLiteral("ZZ999XX"), QStringLiteral("FIAT"), QStringLiteral("PUNTO"))
            != archivio::Ricerca::Assente)
            stato.SkipWithError("found, or no search");
    }
}

}  // namespace

BENCHMARK(ElencoArchivioIntero)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaCompleta)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaMarca)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaMarcaAccentata)->Unit(benchmark::kMillisecond);
BENCHMARK(ConfermaTargaPresa)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConfermaTargaNuova)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // Qt Sql needs an application object
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
