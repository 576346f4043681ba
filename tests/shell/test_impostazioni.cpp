/*
 * Checks how the VORK.INI and CONFIG.INI settings files are read, created and corrected, and how a
 * text code selects the edition flags. The file tests point DirProgramma at a fresh temporary
 * directory, call the functions under test, then compare the fields of the application object and,
 * where writing matters, the exact bytes left on disk. The table-driven tests take their rows from
 * the slot of the same name ending in _data. Nothing is shared between rows, so they can be
 * reordered or extended freely.
 */
#include <Applicazione.h>
#include <Impostazioni.h>

#include <QDir>
#include <QtTest>

namespace {

// A file that cannot be opened and an empty one both come back as an empty array, so a comparison
// with non-empty bytes fails in either case.
QByteArray leggo(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper alone: after a failed open the failure is recorded, but the
// calling test carries on. Leaving the function closes the file, so the bytes are flushed before
// the code under test opens it.
void scrivo(const QString& p, const QByteArray& b)
{
    QFile f(p);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

}  // namespace

class TestImpostazioni : public QObject {
    Q_OBJECT
private slots:
    // The order matters: reading comes first, to show that it leaves the empty directory alone,
    // and the two creation calls follow. The byte comparisons then fix the CRLF line ends and the
    // order of the keys as well as the values.
    void primoAvvioInCartellaVuota()
    {
        QTemporaryDir d;
        Applicazione app;
        app.DirProgramma = d.path();
        LeggoImpostazioni(app);
        QVERIFY(!QFile::exists(d.filePath("VORK.INI")));  // defaults are valid: nothing written
        CreoConfSeriale(app);
        CreoIniDefault(app);
        QCOMPARE(leggo(d.filePath("CONFIG.INI")),
                 QByteArray("[SERIALE]\r\nCOM=COM1\r\nBAUD_RATE=38400\r\nPARITA=Nessuna\r\nBIT_DATI=8\r\nBIT_STOP=1\r\n"));
        // Grafico_3 stands before Grafico_2 in the file, and the values run 0, 1, 2, 4; sorting
        // the keys would break this comparison.
        QCOMPARE(leggo(d.filePath("VORK.INI")),
                 QByteArray("[GRAFICI]\r\nGrafico_1=0\r\nGrafico_3=1\r\nGrafico_2=2\r\nGrafico_4=4\r\n"
                            "[SCHEMI]\r\nDirectory=\r\n"));
        QCOMPARE(app.LinguaCorrente, 4);
        QCOMPARE(app.TipoComputer, 1);
        // The port is held padded to five characters, so the file's COM1 becomes "COM1 " in
        // memory.
        QCOMPARE(app.Config.Com, QString("COM1 "));
        QCOMPARE(app.Config.BaudRate, QString("38400"));
        QCOMPARE(app.Config.Parita, QString("Nessuna"));
        QCOMPARE(int(app.Config.BitDati), 8);
        QCOMPARE(app.Config.BitStop, QString("1"));
    }

    // Each file holds a single key, so a creation function that filled in missing sections would
    // be caught. For CONFIG.INI the evidence is the port: COM3 survives, where a newly created
    // file would give COM1.
    void fileEsistentiNonRiscritti()
    {
        QTemporaryDir d;
        scrivo(d.filePath("vork.ini"), "[IMPOSTAZIONI]\r\nLingua=1\r\n");  // written by the utility
        scrivo(d.filePath("CONFIG.INI"), "[SERIALE]\r\nCOM=COM3\r\n");
        Applicazione app;
        app.DirProgramma = d.path();
        CreoConfSeriale(app);
        CreoIniDefault(app);
        QCOMPARE(leggo(d.filePath("vork.ini")), QByteArray("[IMPOSTAZIONI]\r\nLingua=1\r\n"));
        // Found whatever the case of its name: no second file beside it.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files, QDir::Name), QStringList({"CONFIG.INI", "vork.ini"}));
        QCOMPARE(app.Config.Com.trimmed(), QString("COM3"));
        QCOMPARE(app.Config.BaudRate, QString("19200"));  // missing key: 19200, not the creation value
        QCOMPARE(app.Config.Parita.trimmed(), QString("Nessuna"));
    }

    // Numbers need not be whole: a value that rounds into range is accepted and its text is left
    // as it was, while an unusable one is replaced in the file by the default, 4 for the language
    // and 1 for the computer.
    void impostazioni_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<int>("lingua");
        QTest::addColumn<int>("computer");
        QTest::addColumn<QByteArray>("dopo");  // file afterwards; empty: unchanged
        QTest::newRow("francese con blanchi") << QByteArray("[IMPOSTAZIONI]\r\nLingua= 2 \r\nComputer=0\r\n") << 2
                                              << 0 << QByteArray();
        QTest::newRow("lingua 7") << QByteArray("[IMPOSTAZIONI]\r\nLingua=7\r\n") << 4 << 1
                                  << QByteArray("[IMPOSTAZIONI]\r\nLingua=4\r\n");
        // 4.4 yields 4 like the default, yet the file is rewritten; compare 1.5 below, which is
        // read as 2 and keeps its text.
        QTest::newRow("lingua 4.4") << QByteArray("[IMPOSTAZIONI]\r\nLingua=4.4\r\n") << 4 << 1
                                    << QByteArray("[IMPOSTAZIONI]\r\nLingua=4\r\n");
        QTest::newRow("lingua 1.5 pari") << QByteArray("[IMPOSTAZIONI]\r\nLingua=1.5\r\n") << 2 << 1
                                         << QByteArray();
        QTest::newRow("lingua testo") << QByteArray("[IMPOSTAZIONI]\r\nLingua=abc\r\n") << 4 << 1
                                      << QByteArray("[IMPOSTAZIONI]\r\nLingua=4\r\n");
        QTest::newRow("lingua vuota") << QByteArray("[IMPOSTAZIONI]\r\nLingua=\r\n") << 4 << 1
                                      << QByteArray("[IMPOSTAZIONI]\r\nLingua=4\r\n");
        QTest::newRow("computer 1.0") << QByteArray("[IMPOSTAZIONI]\r\nComputer=1.0\r\n") << 4 << 1
                                      << QByteArray();
        // Only the wrong key is corrected: the language falls back to 4 in memory, but no Lingua
        // line is added to the file.
        QTest::newRow("computer 2") << QByteArray("[IMPOSTAZIONI]\r\nComputer=2\r\n") << 4 << 1
                                    << QByteArray("[IMPOSTAZIONI]\r\nComputer=1\r\n");
        QTest::newRow("spazzatura") << QByteArray("\xff\xfe\x00garbage[[\n") << 4 << 1 << QByteArray();
    }
    void impostazioni()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(int, lingua);
        QFETCH(int, computer);
        QFETCH(QByteArray, dopo);
        QTemporaryDir d;
        scrivo(d.filePath("VORK.INI"), contenuto);
        Applicazione app;
        app.DirProgramma = d.path();
        LeggoImpostazioni(app);
        QCOMPARE(app.LinguaCorrente, lingua);
        QCOMPARE(app.TipoComputer, computer);
        // With an empty dopo the file is compared with its own starting bytes, so even the blanks
        // in "Lingua= 2 " must survive.
        QCOMPARE(leggo(d.filePath("VORK.INI")), dopo.isEmpty() ? contenuto : dopo);
    }

    // Text values have fixed widths in memory: COM10 fills its five characters, 115200 is cut to
    // 11520, and pari is padded to seven. A missing key takes its default, as the first row shows
    // for all five fields.
    void confSeriale_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("com");
        QTest::addColumn<QString>("baud");
        QTest::addColumn<QString>("parita");
        QTest::addColumn<int>("bitDati");
        QTest::addColumn<QString>("bitStop");
        QTest::newRow("vuoto") << QByteArray("[SERIALE]\r\n") << "COM1 " << "19200" << "Nessuna" << 8 << "1";
        QTest::newRow("com10") << QByteArray("[SERIALE]\r\nCOM=COM10\r\n") << "COM10" << "19200"
                                        << "Nessuna" << 8 << "1";
        QTest::newRow("baud lungo") << QByteArray("[SERIALE]\r\nBAUD_RATE=115200\r\n") << "COM1 " << "11520"
                                    << "Nessuna" << 8 << "1";
        QTest::newRow("pari, 7, 1.5") << QByteArray("[SERIALE]\r\nPARITA=pari\r\nBIT_DATI=7\r\nBIT_STOP=1.5\r\n")
                                      << "COM1 " << "19200" << "pari   " << 7 << "1.5";
        // Text that is not a number gives 0, unlike a missing key, which gives 8.
        QTest::newRow("bit dati non numero") << QByteArray("[SERIALE]\r\nBIT_DATI=otto\r\n") << "COM1 "
                                             << "19200" << "Nessuna" << 0 << "1";
        // 7.5 is rounded to 8, where truncation would give 7.
        QTest::newRow("bit dati 7.5") << QByteArray("[SERIALE]\r\nBIT_DATI=7.5\r\n") << "COM1 " << "19200"
                                      << "Nessuna" << 8 << "1";
    }
    // QTEST looks up the expected value by column name, so only the input is fetched. The types
    // must match the columns, hence the int conversion of BitDati.
    void confSeriale()
    {
        QFETCH(QByteArray, contenuto);
        QTemporaryDir d;
        scrivo(d.filePath("CONFIG.INI"), contenuto);
        Applicazione app;
        app.DirProgramma = d.path();
        LeggoConfSeriale(app);
        QTEST(app.Config.Com, "com");
        QTEST(app.Config.BaudRate, "baud");
        QTEST(app.Config.Parita, "parita");
        QTEST(int(app.Config.BitDati), "bitDati");
        QTEST(app.Config.BitStop, "bitStop");
    }

    // The code is compared without regard to case or surrounding blanks, as "  kepa " shows, and
    // an unknown code leaves the four flags false.
    void edizione_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<bool>("kepa");
        QTest::addColumn<bool>("rzt");
        QTest::addColumn<bool>("oem");
        QTest::addColumn<bool>("vq");
        QTest::newRow("vuoto") << "" << false << false << false << false;
        QTest::newRow("kepa minuscolo") << "  kepa " << true << false << false << false;
        QTest::newRow("RZT") << "RZT" << false << true << false << false;
        QTest::newRow("OEM") << "OEM" << false << false << true << false;
        QTest::newRow("VQ") << "VQ" << false << false << false << true;
        QTest::newRow("altro") << "XYZ" << false << false << false << false;
    }
    void edizione()
    {
        QFETCH(QString, codice);
        Applicazione app;
        ImpostoEdizione(app, codice);
        QTEST(app.VersioneKepa, "kepa");
        QTEST(app.VersioneRZT, "rzt");
        QTEST(app.VersioneOEM, "oem");
        QTEST(app.VersioneVQ(), "vq");
    }
};

// No widget or window is used here, so the application object without a GUI is enough and the test
// needs no display.
QTEST_GUILESS_MAIN(TestImpostazioni)
#include "test_impostazioni.moc"
