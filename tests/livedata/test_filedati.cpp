// The recording file: header, sample lines, batches, and what happens when
// the file cannot be written.
#include <DatiVivi.h>
#include <FileDati.h>
#include <ScritturaFile.h>

#include "Guasto.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Descriptors for the two header lines: 0 to 15 are the channels, 16 is the sample counter, which
// the file puts in its first column. Names are padded to 20 characters and units to 6, so the
// tests also see how the writer cuts or widens them to its 8-character cells.
std::array<DescrCanale, 17> canali()
{
    std::array<DescrCanale, 17> c;
    const char* nomi[17] = {"Giri motore", "Sonda Lambda", "T.P.S.", "Livello gas", "Step motorino",
                            "Zona di lavoro", "Pompata", "RiccoMagro", "Alimentazione", "Commutatore",
                            "Stato led", "Libero", "Libero", "Libero", "Libero", "Libero", "Campioni"};
    for (int k = 0; k < 17; ++k) {
        c[size_t(k)].Nome = QString::fromLatin1(nomi[k]).leftJustified(20);
        c[size_t(k)].UnitaFisica = QStringLiteral("-").leftJustified(6);
        c[size_t(k)].UnitaUC = QStringLiteral("-").leftJustified(6);
    }
    c[0].UnitaFisica = c[0].UnitaUC = QStringLiteral("1/min ");
    c[1].UnitaFisica = QStringLiteral("mV    ");
    c[1].UnitaUC = QStringLiteral("U.C.  ");
    c[16].UnitaFisica = c[16].UnitaUC = QStringLiteral("N.    ");
    return c;
}

// One sample with a number, an unreadable value (asterisks) and a zone name. Channels not set here
// keep the defaults of CampioneDati; celle() relies on channel 15 being four blanks.
CampioneDati campione(int n)
{
    CampioneDati c;
    c.NumCampione = n;
    c.ValoreUC[0] = QStringLiteral(" 850");
    c.ValoreFisico[0] = QStringLiteral("     850");
    c.ValoreUC[2] = QStringLiteral("****");
    c.ValoreFisico[2] = QStringLiteral("********");
    c.ValoreFisico[5] = QStringLiteral("NORMALE ");
    c.ValoreUC[5] = QStringLiteral("   0");
    return c;
}

// Splits the file into lines without their ends. A file that cannot be opened gives an empty list,
// and a wrong line end gives a single explanatory entry, so the callers' size checks fail in both
// cases.
QList<QByteArray> righe(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray tutto = f.readAll();
    if (!tutto.endsWith("\r\n"))
        return {"(no CR LF at the end)"};
    // Without this the split would add an empty last entry and every line count would be one too
    // high.
    tutto.chop(2);
    // Every line ends with CR LF; a lone CR or LF would show here.
    const qsizetype finiRiga = tutto.count("\r\n");
    if (tutto.count('\n') != finiRiga || tutto.count('\r') != finiRiga)
        return {"(a line end other than CR LF)"};
    return tutto.replace("\r\n", "\n").split('\n');
}

}  // namespace

// Drives ScritturaDati against real files in a temporary folder that is deleted when each test
// ends. Each test creates its own writer, because the writer keeps unwritten lines between calls
// and one test's leftovers would otherwise reach the next.
class TestFileDati : public QObject {
    Q_OBJECT
private slots:
    void dieciCampioni();
    void celle();
    void treLotti();
    void fileCancellatoRinasce();
    void guasto_data();
    void guasto();
};

void TestFileDati::dieciCampioni()
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("AB123CD.DAT"));
    std::vector<CampioneDati> c;
    for (int i = 1; i <= 10; ++i)
        c.push_back(campione(i));
    ScritturaDati s;
    QVERIFY(s.Scrivo(p, canali(), c.data(), 10, nullptr));
    const QList<QByteArray> r = righe(p);
    // Names, units and ten samples make 12 lines. Each has 33 cells, the counter plus two for each
    // of 16 channels, so 32 separators and none at the end.
    QCOMPARE(r.size(), 12);
    for (const QByteArray& riga : r)
        QCOMPARE(riga.count(';'), 32);
}

void TestFileDati::celle()
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("X.DAT"));
    const CampioneDati c = campione(7);
    ScritturaDati s;
    QVERIFY(s.Scrivo(p, canali(), &c, 1, nullptr));
    const QList<QByteArray> r = righe(p);
    QCOMPARE(r.size(), 3);
    // Channel k has its physical value in cell 1 + 2k and its ECU value in cell 2 + 2k: channel 5
    // is in cells 11 and 12, channel 15 in 31 and 32. The name stands only over the first cell of
    // the pair, so cell 2 is empty.
    const QList<QByteArray> nomi = r[0].split(';');
    const QList<QByteArray> unita = r[1].split(';');
    const QList<QByteArray> valori = r[2].split(';');
    QCOMPARE(nomi.size(), 33);
    QCOMPARE(nomi[0], QByteArray("Campioni"));
    QCOMPARE(nomi[1], QByteArray("Giri mot"));
    QCOMPARE(nomi[2], QByteArray(""));
    QCOMPARE(nomi[5], QByteArray("T.P.S.  "));
    QCOMPARE(nomi[31], QByteArray("Libero  "));
    QCOMPARE(unita[0], QByteArray("N.      "));
    QCOMPARE(unita[1], QByteArray("1/min   "));
    QCOMPARE(unita[3], QByteArray("mV      "));
    QCOMPARE(unita[4], QByteArray("U.C.    "));
    QCOMPARE(valori[0], QByteArray("       7"));
    QCOMPARE(valori[1], QByteArray("     850"));
    QCOMPARE(valori[2], QByteArray(" 850"));
    QCOMPARE(valori[5], QByteArray("********"));
    QCOMPARE(valori[6], QByteArray("****"));
    QCOMPARE(valori[11], QByteArray("NORMALE "));
    QCOMPARE(valori[32], QByteArray("    "));  // channel 15: blank, not trimmed
}

void TestFileDati::treLotti()
{
    // 500 samples in batches of 241, 241 and 18: one header, 500 lines in order.
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("R.DAT"));
    ScritturaDati s;
    std::vector<CampioneDati> c;
    for (int i = 1; i <= 500; ++i)
        c.push_back(campione(i));
    QVERIFY(s.Scrivo(p, canali(), c.data(), 241, nullptr));
    QCOMPARE(righe(p).size(), 2 + 241);
    QVERIFY(s.Scrivo(p, canali(), c.data() + 241, 241, nullptr));
    QVERIFY(s.Scrivo(p, canali(), c.data() + 482, 18, nullptr));
    const QList<QByteArray> r = righe(p);
    QCOMPARE(r.size(), 502);
    // Two header lines come first, so sample i is at index i + 1; its number fills the first 8
    // characters.
    for (int i = 1; i <= 500; ++i)
        QCOMPARE(r[i + 1].left(8).trimmed().toInt(), i);
}

void TestFileDati::fileCancellatoRinasce()
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("R.DAT"));
    ScritturaDati s;
    const CampioneDati a = campione(1), b = campione(2);
    QVERIFY(s.Scrivo(p, canali(), &a, 1, nullptr));
    QFile::remove(p);
    // The same writer has already written a header to this path, yet it must write one again
    // because the file is gone. Sample 1 is lost with the old file, which leaves two header lines
    // and sample 2.
    QVERIFY(s.Scrivo(p, canali(), &b, 1, nullptr));
    const QList<QByteArray> r = righe(p);
    QCOMPARE(r.size(), 3);
    QVERIFY(r[0].startsWith("Campioni;"));
    QVERIFY(r[2].startsWith("       2;"));
}

void TestFileDati::guasto_data()
{
    QTest::addColumn<int>("guasto");
    QTest::addColumn<int>("condizione");
    QTest::newRow("a file where the folder must be") << int(Guasto::CartellaOccupata)
                                                     << int(platform::ErroreFile::AccessoPercorso);
    QTest::newRow("full disk") << int(Guasto::DiscoPieno) << int(platform::ErroreFile::DiscoPieno);
    QTest::newRow("name taken by a folder") << int(Guasto::NomeOccupato) << int(platform::ErroreFile::AccessoPercorso);
}

void TestFileDati::guasto()
{
    // A batch that cannot be written is kept; once the file can be written
    // again the kept lines go first, in order, with no line twice and one
    // header.
    QFETCH(int, guasto);
    QFETCH(int, condizione);
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("R.DAT"));
    ScritturaDati s;
    std::vector<CampioneDati> c;
    for (int i = 1; i <= 30; ++i)
        c.push_back(campione(i));
    // Samples 1 to 10 reach the disk before the fault is set up.
    QVERIFY(s.Scrivo(p, canali(), c.data(), 10, nullptr));
    // With the folder moved aside the file stays, as it would in a folder
    // that cannot be written; the other faults take its place.
    if (Guasto::Tipo(guasto) != Guasto::CartellaOccupata)
        QFile::remove(p);
    QVERIFY(Guasto::Preparo(Guasto::Tipo(guasto), dir.path(), QStringLiteral("R.DAT")));
    platform::ErroreSistema errore;
    QVERIFY(!s.Scrivo(p, canali(), c.data() + 10, 10, &errore));
    QVERIFY(errore.File.contains(QStringLiteral("R.DAT")));
    QCOMPARE(int(errore.Condizione()), condizione);
    QCOMPARE(s.RigheSospese(), 10);
    // A second failure adds to what is held: 10 + 5 = 15 lines, samples 11 to 25. The error
    // argument may be null.
    QVERIFY(!s.Scrivo(p, canali(), c.data() + 20, 5, nullptr));
    QCOMPARE(s.RigheSospese(), 15);

    // Tolgo() only acts when the folder was moved aside. For the other two faults the link or the
    // folder standing in the file's place is removed below; removing the link leaves /dev/full
    // alone.
    Guasto::Tolgo(dir.path());
    if (QFileInfo(p).isSymLink())
        QFile::remove(p);
    else if (QFileInfo(p).isDir())
        QDir(p).removeRecursively();
    // One good call writes the 15 held lines and then its own five, samples 26 to 30.
    QVERIFY(s.Scrivo(p, canali(), c.data() + 25, 5, nullptr));
    QCOMPARE(s.RigheSospese(), 0);
    const QList<QByteArray> r = righe(p);
    // Only the moved folder still has the file with samples 1 to 10, giving 2 + 30 = 32 lines. In
    // the other cases that file was deleted, so the new one starts at 11 and has 2 + 20 = 22
    // lines.
    const int primo = Guasto::Tipo(guasto) == Guasto::CartellaOccupata ? 1 : 11;
    QCOMPARE(r.size(), 2 + 30 - primo + 1);
    QVERIFY(r[0].startsWith("Campioni;"));
    for (int i = primo; i <= 30; ++i)
        QCOMPARE(r[i - primo + 2].left(8).trimmed().toInt(), i);

    // When the recording ends, what could not be written is given up.
    Guasto::Preparo(Guasto::DiscoPieno, dir.path(), QStringLiteral("R.DAT"));
    QVERIFY(!s.Scrivo(p, canali(), c.data(), 3, nullptr));
    // Held lines survive a failed call until they are written or dropped here; without this they
    // would go out with the writer's next successful batch.
    s.Dimentico();
    QCOMPARE(s.RigheSospese(), 0);
}

QTEST_GUILESS_MAIN(TestFileDati)
#include "test_filedati.moc"
