// The chart files: record layout, batches, and the replay from the file or
// from the ring of recent samples.
#include <DatiVivi.h>
#include <FileGrafici.h>
#include <Ridisegno.h>
#include <ScritturaFile.h>

#include "Guasto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The rpm text is the same number in both units, padded to 4 characters for the ECU and 8 for the
// physical value. The physical TPS stays at 784 whatever tps says, unless tps is the unreadable
// mark, which makes both texts asterisks.
CampioneDati campione(int n, const QString& giri, const QString& tps = QStringLiteral(" 40"))
{
    CampioneDati c;
    c.NumCampione = n;
    c.ValoreUC[0] = giri.trimmed().rightJustified(4, u' ');
    c.ValoreFisico[0] = giri.trimmed().rightJustified(8, u' ');
    c.ValoreUC[2] = tps.rightJustified(4, u' ');
    c.ValoreFisico[2] = tps.trimmed() == u"****" ? QStringLiteral("********") : QStringLiteral("     784");
    c.ValoreFisico[5] = QStringLiteral("NORMALE ");
    c.ValoreUC[5] = QStringLiteral("   0");
    return c;
}

QByteArray leggo(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A source over a list of records, newest last in the list.
class SorgenteLista : public SorgenteRecord {
public:
    explicit SorgenteLista(QList<QByteArray> r) : record_(std::move(r)) {}
    // Records handed out so far, which lets a test see exactly where a replay stopped reading.
    int letti = 0;
    // Takes from the end of the list, so the newest record comes first, as RipercorroRecord()
    // needs. At the end it returns false and leaves r as it was.
    bool Precedente(QByteArray& r) override
    {
        if (record_.isEmpty())
            return false;
        r = record_.takeLast();
        ++letti;
        return true;
    }

private:
    QList<QByteArray> record_;
};

}  // namespace

// Covers the chart records from end to end: a sample becomes a fixed-length record, batches of
// records are appended to two files, one for each unit, and a replay walks them backwards into
// lines and points. The replay reads through SorgenteRecord, so the list, file and ring sources
// can stand in for one another as long as they give the newest record first.
class TestFileGrafici : public QObject {
    Q_OBJECT
private slots:
    void record();
    void campi_data();
    void campi();
    void lotto241();
    void scritturaImpossibile_data();
    void scritturaImpossibile();
    void cancello();
    void ripercorroFinestra();
    void valoreIlleggibileSpezzaLaLinea();
    void codaParzialeIgnorata();
    void fileLettoABlocchi();
    void anelloComeIlFile();
};

void TestFileGrafici::record()
{
    CampioneDati c = campione(1234, QStringLiteral("850"));
    const QByteArray fisico = RecordGrafico(c, 0);
    const QByteArray uc = RecordGrafico(c, 1);
    QCOMPARE(fisico.size(), LunghezzaRecord);
    QCOMPARE(uc.size(), LunghezzaRecord);
    QCOMPARE(fisico.left(8), QByteArray("    1234"));
    QCOMPARE(fisico.mid(8, 8), QByteArray("     850"));
    QCOMPARE(uc.mid(8, 8), QByteArray("     850"));
    // The field of channel k starts at 8 + 8k, after the sample number: channel 2 at 24, channel 5
    // at 48. With 16 fields and CR LF a record takes 8 + 128 + 2 = 138 bytes.
    QCOMPARE(fisico.mid(8 + 16, 8), QByteArray("     784"));
    QCOMPARE(uc.mid(8 + 16, 8), QByteArray("      40"));
    QCOMPARE(fisico.mid(8 + 40, 8), QByteArray("NORMALE "));
    QCOMPARE(uc.mid(8 + 40, 8), QByteArray("       0"));
    QCOMPARE(fisico.right(2), QByteArray("\r\n"));
    // A zone name outside ASCII is one byte per character.
    c.ValoreFisico[5] = QStringLiteral("RALENTÍ ");
    QCOMPARE(RecordGrafico(c, 0).size(), LunghezzaRecord);
    // In UTF-8 the accented letter would take two bytes and shift every later field, breaking the
    // fixed record length.
    QCOMPARE(RecordGrafico(c, 0).mid(48, 8), QByteArray("RALENT\xCD "));
}

void TestFileGrafici::campi_data()
{
    // A field holds 8 bytes: physical texts stand at its left, ECU texts
    // and the sample number at its right; longer ones are cut after 8.
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("fisico");
    QTest::addColumn<QByteArray>("uc");
    QTest::newRow("short") << 7 << "12" << QByteArray("12      ") << QByteArray("      12");
    QTest::newRow("exactly 8") << 12345678 << "ABCDEFGH" << QByteArray("ABCDEFGH") << QByteArray("ABCDEFGH");
    // The number is cut as well, keeping its first 8 digits: 123456789 is stored as 12345678.
    QTest::newRow("longer than 8") << 123456789 << "123456789" << QByteArray("12345678") << QByteArray("12345678");
    QTest::newRow("beyond Latin-1") << -5 << QStringLiteral("\u03A91") << QByteArray("?1      ") << QByteArray("      ?1");
    QTest::newRow("empty") << 0 << "" << QByteArray("        ") << QByteArray("        ");
}

void TestFileGrafici::campi()
{
    QFETCH(int, numero);
    QFETCH(QString, testo);
    QFETCH(QByteArray, fisico);
    QFETCH(QByteArray, uc);
    CampioneDati c;
    c.NumCampione = numero;
    // Channel 15 is the last field, right before CR LF, so a text that ran over would damage the
    // line end or the record length. The blank channel 14 checked below shows that nothing spills
    // to the left either.
    c.ValoreFisico[15] = testo;
    c.ValoreUC[15] = testo;
    const QByteArray numeroAtteso = QByteArray::number(numero).rightJustified(8, ' ', true);
    for (int unita = 0; unita < 2; ++unita) {
        const QByteArray r = RecordGrafico(c, unita);
        QCOMPARE(r.size(), LunghezzaRecord);
        QCOMPARE(r.left(8), numeroAtteso);
        QCOMPARE(r.mid(8 + 15 * 8, 8), unita == 0 ? fisico : uc);
        QCOMPARE(r.mid(8 + 14 * 8, 8), QByteArray(8, ' '));
        QCOMPARE(r.right(2), QByteArray("\r\n"));
    }
}

void TestFileGrafici::lotto241()
{
    QTemporaryDir dir;
    std::vector<CampioneDati> lotto;
    for (int i = 1; i <= DimCoda; ++i)
        lotto.push_back(campione(i, QString::number(800 + i)));
    QVERIFY(AccodoFileGrafici(dir.path(), lotto.data(), int(lotto.size()), nullptr));
    for (int u = 0; u < 2; ++u) {
        const QByteArray f = leggo(dir.filePath(NomeFileGrafici(u)));
        QCOMPARE(f.size(), qsizetype(241) * 138);
        // Record 241 starts after 240 whole records, at byte 240 x 138 = 33120.
        QCOMPARE(f.mid(240 * 138, 8), QByteArray("     241"));
    }
    // A second batch appends.
    QVERIFY(AccodoFileGrafici(dir.path(), lotto.data(), 3, nullptr));
    QCOMPARE(leggo(dir.filePath(QStringLiteral("DATI_GRAF.GRF"))).size(), qsizetype(244) * 138);
    QCOMPARE(leggo(dir.filePath(QStringLiteral("DATI_GRAFU.GRF"))).size(), qsizetype(244) * 138);
}

void TestFileGrafici::scritturaImpossibile_data()
{
    QTest::addColumn<int>("guasto");
    QTest::addColumn<int>("condizione");
    QTest::newRow("a file where the folder must be") << int(Guasto::CartellaOccupata)
                                                     << int(platform::ErroreFile::AccessoPercorso);
    QTest::newRow("full disk") << int(Guasto::DiscoPieno) << int(platform::ErroreFile::DiscoPieno);
    QTest::newRow("name taken by a folder") << int(Guasto::NomeOccupato) << int(platform::ErroreFile::AccessoPercorso);
}

void TestFileGrafici::scritturaImpossibile()
{
    QFETCH(int, guasto);
    QFETCH(int, condizione);
    QTemporaryDir dir;
    // Only one of the two files is blocked by the disk and name faults, yet the whole call must
    // report failure.
    QVERIFY(Guasto::Preparo(Guasto::Tipo(guasto), dir.path(), QStringLiteral("DATI_GRAFU.GRF")));
    const CampioneDati c = campione(1, QStringLiteral("850"));
    platform::ErroreSistema errore;
    QVERIFY(!AccodoFileGrafici(dir.path(), &c, 1, &errore));
    // This prefix is common to both names, so the check holds whichever file is reported first.
    QVERIFY(errore.File.contains(QStringLiteral("DATI_GRAF")));
    QCOMPARE(int(errore.Condizione()), condizione);
    Guasto::Tolgo(dir.path());
}

void TestFileGrafici::cancello()
{
    QTemporaryDir dir;
    // Having no files to delete counts as success.
    QVERIFY(CancelloFileGrafici(dir.path(), nullptr));  // nothing to delete
    // Old files are found without regard to case.
    QFile(dir.filePath(QStringLiteral("dati_graf.grf"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("DATI_GRAFU.GRF"))).open(QIODevice::WriteOnly);
    QVERIFY(CancelloFileGrafici(dir.path(), nullptr));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestFileGrafici::ripercorroFinestra()
{
    // Samples 1..120, window start 50: the replay draws back to sample 49,
    // the first one older than the window, and stops there.
    QList<QByteArray> r;
    for (int i = 1; i <= 120; ++i)
        r << RecordGrafico(campione(i, QString::number(1000 + i)), 1);
    SorgenteLista s(r);
    std::array<TracciaGrafico, 4> t;
    t[0].Canale = 0;
    t[2].Canale = 5;  // a channel whose ECU text is a number
    RipercorroRecord(s, 50, 0, t);
    // Samples 120 down to 49 make 72 records. Reading on to the oldest would also draw correctly
    // but would count 120 here.
    QCOMPARE(s.letti, 120 - 49 + 1);
    QCOMPARE(t[0].Punti.size(), 1);  // the newest has no newer record
    // x is the sample number less the window start: 120 - 50 = 70.
    QCOMPARE(t[0].Punti.first(), QPointF(70, 1120));
    QCOMPARE(t[0].Linee.size(), 120 - 49);
    // Lines run from the newer sample to the older one. This last one joins sample 50 at x = 0 to
    // sample 49 at x = -1, so the curve enters from the left edge instead of starting inside the
    // chart.
    QCOMPARE(t[0].Linee.last(), QLineF(0, 1050, -1, 1049));
    QCOMPARE(t[2].Linee.size(), 120 - 49);
    // A trace whose Canale was never set gets nothing drawn.
    QVERIFY(t[1].Linee.isEmpty() && t[1].Punti.isEmpty());
}

void TestFileGrafici::valoreIlleggibileSpezzaLaLinea()
{
    QList<QByteArray> r;
    r << RecordGrafico(campione(1, QStringLiteral("800")), 0);
    r << RecordGrafico(campione(2, QStringLiteral("810"), QStringLiteral("****")), 0);
    r << RecordGrafico(campione(3, QStringLiteral("820")), 0);
    r << RecordGrafico(campione(4, QStringLiteral("830")), 0);
    // A record whose number field is not a number is neither drawn nor able
    // to stop the replay.
    QByteArray guasto = RecordGrafico(campione(5, QStringLiteral("840")), 0);
    // Overwrites only the 8 bytes of the number; the rpm field still reads 840, so the record is
    // rejected for its number alone.
    guasto.replace(0, 8, "********");
    r << guasto;
    SorgenteLista s(r);
    std::array<TracciaGrafico, 4> t;
    t[0].Canale = 2;  // TPS: unreadable in sample 2
    t[1].Canale = 0;
    RipercorroRecord(s, 0, 0, t);
    // The window starts at 0, so no sample is older than it and the replay reads to the end.
    QCOMPARE(s.letti, 5);
    // TPS: 4 alone (its newer record has no number), 3 joined to 4, 2 not
    // drawn, 1 alone since its newer neighbour was unreadable.
    QCOMPARE(t[0].Linee, (QVector<QLineF>{QLineF(4, 784, 3, 784)}));
    QCOMPARE(t[0].Punti, (QVector<QPointF>{QPointF(4, 784), QPointF(1, 784)}));
    // The rpm is readable in samples 1 to 4, so sample 2 does not break this trace: 4 to 3, 3 to 2
    // and 2 to 1.
    QCOMPARE(t[1].Linee.size(), 3);
    QCOMPARE(t[1].Punti, (QVector<QPointF>{QPointF(4, 830)}));
}

void TestFileGrafici::codaParzialeIgnorata()
{
    QTemporaryDir dir;
    std::vector<CampioneDati> lotto;
    for (int i = 1; i <= 5; ++i)
        lotto.push_back(campione(i, QString::number(800 + i)));
    QVERIFY(AccodoFileGrafici(dir.path(), lotto.data(), 5, nullptr));
    QFile f(dir.filePath(QStringLiteral("DATI_GRAFU.GRF")));
    QVERIFY(f.open(QIODevice::Append));
    // The file is now 5 x 138 + 12 = 702 bytes long. Counting back from its very end would start
    // inside record 5, so the reader must begin at the last whole record, which ends at byte 690.
    f.write("     6     8");  // a record cut short
    f.close();
    SorgenteFile s(f.fileName());
    QVERIFY(s.Aperta());
    QByteArray r;
    QVERIFY(s.Precedente(r));
    QCOMPARE(NumeroRecord(r), 5);
}

void TestFileGrafici::fileLettoABlocchi()
{
    // More records than one block: every record comes back, newest first.
    QTemporaryDir dir;
    std::vector<CampioneDati> lotto;
    for (int i = 1; i <= 700; ++i)
        lotto.push_back(campione(i, QString::number(i)));
    QVERIFY(AccodoFileGrafici(dir.path(), lotto.data(), 700, nullptr));
    SorgenteFile s(dir.filePath(QStringLiteral("DATI_GRAF.GRF")));
    QByteArray r;
    int atteso = 700;
    while (s.Precedente(r)) {
        QCOMPARE(NumeroRecord(r), atteso);
        QCOMPARE(CampoRecord(r, 0).trimmed(), QByteArray::number(atteso));
        --atteso;
    }
    // Reaching 0 proves that the walk got to sample 1; a record lost or repeated where two blocks
    // meet would already have failed in the loop.
    QCOMPARE(atteso, 0);
}

void TestFileGrafici::anelloComeIlFile()
{
    // The ring, walked from its newest slot backwards across slot 0, gives
    // the same records the file would.
    DatiVivi dati;
    for (int i = 1; i <= 700; ++i) {
        // Advances before storing, so IndiceAnello is the newest slot; after the last slot it
        // returns to 0 and overwrites the oldest sample.
        dati.IndiceAnello = dati.IndiceAnello >= DimAnello - 1 ? 0 : dati.IndiceAnello + 1;
        dati.AnelloCampioni[size_t(dati.IndiceAnello)] = campione(i, QString::number(i));
    }
    // Fewer than 700 slots lie behind index 78, so the walk has to pass from slot 0 to the last
    // slot to reach the older samples.
    QCOMPARE(dati.IndiceAnello, 78);
    SorgenteAnello s(dati, 1);
    QByteArray r;
    int atteso = 700;
    while (s.Precedente(r)) {
        QCOMPARE(r, RecordGrafico(campione(atteso, QString::number(atteso)), 1));
        --atteso;
    }
    // The ring gives back exactly DimAnello records, and the walk must stop before coming round to
    // the newest slot again.
    QCOMPARE(atteso, 700 - DimAnello);
}

QTEST_GUILESS_MAIN(TestFileGrafici)
#include "test_filegrafici.moc"
