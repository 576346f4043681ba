// The software catalogue: created once and kept, names listed trimmed and
// upper case in index order, one row per name whatever its case, a damaged
// file repaired once, names that cannot be files refused.
#include "CatalogoProva.h"

#include <AltroStrumento.h>

#include <QTemporaryDir>
#include <QTest>

// Exercises the catalogo functions on files in a temporary folder that each test makes for itself,
// so the tests share no state. Rows go in through RigheCatalogo and come back through ElencoS19 as
// names, or through LeggoSchedaS19 as one whole row. The damaged files and the file names come
// from _data slots, which Qt Test calls before the test slot they are named after.
class TestCatalogoS19 : public QObject {
    Q_OBJECT
private slots:
    void creoEConservo()
    {
        QTemporaryDir dir;
        QVERIFY(catalogo::CreoArchivioS19(dir.path(), "SOFTWARE.MDB"));
        const QString mdb = catalogo::PercorsoCatalogo(dir.path());
        QVERIFY(QFileInfo(mdb).isFile());
        // Starts as true so that the check below shows the call clearing it: an empty catalogue is
        // a good answer, not an error.
        bool errore = true;
        QVERIFY(catalogo::ElencoS19(mdb, &errore).isEmpty());
        QVERIFY(!errore);
        QVERIFY(RigheCatalogo(dir.path(), {{"abc", "1.0", "prima"}}));
        // The second creation must succeed and leave the row alone; a file made anew here would
        // list nothing.
        QVERIFY(catalogo::CreoArchivioS19(dir.path(), "SOFTWARE.MDB"));
        QCOMPARE(catalogo::ElencoS19(mdb), QStringList{"ABC"});
    }

    void elenco()
    {
        QTemporaryDir dir;
        // Five rows go in and four names come out: the null name and the empty one leave a single
        // "" between them.
        QVERIFY(RigheCatalogo(dir.path(), {{"zeta", "2", QVariant()},
                                           {" x ", QVariant(), "n"},
                                           {QVariant(), "9", "senza nome"},
                                           {"abc", "1.0", "prima"},
                                           {"", "0", ""}}));
        QCOMPARE(catalogo::ElencoS19(catalogo::PercorsoCatalogo(dir.path())),
                 (QStringList{"", "ABC", "X", "ZETA"}));  // blanks around " x " do not count in the order
    }

    void unNomeSenzaRiguardoAlleMaiuscole()
    {
        QTemporaryDir dir;
        QVERIFY(RigheCatalogo(dir.path(), {{"Abc", "1.0", "prima"}}));
        QVERIFY(!RigheCatalogo(dir.path(), {{"ABC", "2.0", "doppia"}}));
        // The key is trimmed and compared without case, yet the row keeps the spelling it was
        // stored with, "Abc", where ElencoS19 would give "ABC".
        const auto scheda = catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(dir.path()), " aBC ");
        QVERIFY(scheda);
        QCOMPARE(scheda->Nome.toString(), QString("Abc"));
        QCOMPARE(scheda->Versione.toString(), QString("1.0"));
        QVERIFY(!catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(dir.path()), "AB"));
        // Longer than its column: refused, never cut.
        QVERIFY(!RigheCatalogo(dir.path(), {{QString(21, 'N'), "1", ""}}));
    }

    // A catalogue whose index another tool dropped (a dump reloaded with
    // the sqlite3 tool) lists its names and finds each again.
    void indicePerso()
    {
        QTemporaryDir dir;
        // "zeta" goes in first, so a list in insertion order would fail once the index is gone.
        QVERIFY(RigheCatalogo(dir.path(), {{"zeta", "2", ""}, {"Abc", "1.0", "prima"}}));
        const QString mdb = catalogo::PercorsoCatalogo(dir.path());
        QCOMPARE(ConAltroStrumento(mdb, {"DROP INDEX PER_NOME"}), QString());
        bool errore = true;
        QCOMPARE(catalogo::ElencoS19(mdb, &errore), (QStringList{"ABC", "ZETA"}));
        QVERIFY(!errore);
        const auto scheda = catalogo::LeggoSchedaS19(mdb, "ABC");
        QVERIFY(scheda);
        QCOMPARE(scheda->Versione.toString(), QString("1.0"));
    }

    void illeggibile_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::newRow("not a database") << QByteArray("this is no database at all");
        QTest::newRow("empty file") << QByteArray();
    }
    void illeggibile()
    {
        QFETCH(QByteArray, contenuto);
        QTemporaryDir dir;
        FileProva(dir.filePath("SOFTWARE/SOFTWARE.MDB"), contenuto);
        // An unreadable file and an empty catalogue both give an empty list, so errore alone tells
        // them apart. It starts as false here to show the call setting it.
        bool errore = false;
        QVERIFY(catalogo::ElencoS19(catalogo::PercorsoCatalogo(dir.path()), &errore).isEmpty());
        QVERIFY(errore);
        QVERIFY(!catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(dir.path()), "X"));
    }

    void baseMancante()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath("manca");
        // The base folder itself has to exist already, and the refusal leaves nothing behind.
        QVERIFY(!catalogo::CreoArchivioS19(base, "SOFTWARE.MDB"));
        QVERIFY(!QFileInfo::exists(base));
    }

    void fileDelNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("ammesso");
        QTest::newRow("plain") << "V105" << true;
        QTest::newRow("other case on disk") << "v105" << true;
        QTest::newRow("parent folder") << ".." << false;
        QTest::newRow("separator") << "../ARCHIVI/X" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("colon") << "C:X" << false;
        QTest::newRow("21 characters") << QString(21, 'A') << false;
        QTest::newRow("empty") << "" << false;
    }
    void fileDelNome()
    {
        QFETCH(QString, nome);
        QFETCH(bool, ammesso);
        QTemporaryDir dir;
        FileProva(dir.filePath("SOFTWARE/FILES19/V105.S19"), "x");
        // An empty string is the refusal. For "v105" the path has to carry the spelling found on
        // disk, V105.S19, which matters where file names are case sensitive.
        const QString file = catalogo::FileS19(dir.path(), nome);
        QCOMPARE(!file.isEmpty(), ammesso);
        if (ammesso)
            QCOMPARE(file, dir.filePath("SOFTWARE/FILES19/V105.S19"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogoS19)
#include "test_catalogos19.moc"
