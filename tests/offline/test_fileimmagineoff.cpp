// The image files of the off-line editor: lines joined whatever their
// length and ends, the file form, and a write that fails leaving the old
// file as it was.
#include "ProveDialoghi.h"

#include <FileImmagineOff.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestFileImmagineOff : public QObject {
    Q_OBJECT
private slots:
    void lettura_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("immagine");
        QTest::newRow("CR LF") << QByteArray("0A1B\r\n2C\r\n") << "0A1B2C";
        QTest::newRow("LF, last line open") << QByteArray("0A\n1B2C") << "0A1B2C";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("characters kept as they are") << QByteArray("zz 1\r\n") << "zz 1";
    }
    void lettura()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, immagine);
        QTemporaryDir d;
        Scrivo(d.filePath("A.VRK"), file);
        QCOMPARE(LeggoImmagineOff(d.filePath("A.VRK")), std::optional<QString>(immagine));
        QVERIFY(!LeggoImmagineOff(d.filePath("B.VRK")));
    }

    // 32 characters a line, each ended by CR LF: 1,088 bytes for a whole image.
    void formaFile()
    {
        const QString immagine(1024, u'F');
        const QByteArray file = TestoFileImmagine(immagine);
        QCOMPARE(file.size(), 1088);
        QCOMPARE(file.count("\r\n"), 32);
        QCOMPARE(file.left(34), QByteArray(32, 'F') + "\r\n");
        QCOMPARE(TestoFileImmagine("0A1B"), QByteArray("0A1B\r\n"));
    }

    // The work file first, then the archived file; a failure of either
    // leaves the archived file as it was.
    void salvataggio_data()
    {
        QTest::addColumn<bool>("lavoroBloccato");
        QTest::addColumn<bool>("cartellaMancante");
        QTest::addColumn<bool>("riuscito");
        QTest::newRow("both written") << false << false << true;
        QTest::newRow("a folder where the work file goes") << true << false << false;
        QTest::newRow("archive folder missing") << false << true << false;
    }
    void salvataggio()
    {
        QFETCH(bool, lavoroBloccato);
        QFETCH(bool, cartellaMancante);
        QFETCH(bool, riuscito);
        QTemporaryDir d;
        QDir(d.path()).mkpath("EE");
        const QString archiviato = d.filePath(cartellaMancante ? "NO/A.VRK" : "EE/A.VRK");
        if (!cartellaMancante)
            Scrivo(archiviato, "vecchio");
        if (lavoroBloccato)
            QDir(d.path()).mkpath("NUOVAEE.EEP");
        const QString immagine(1024, u'1');
        QCOMPARE(SalvoFileImmagine(d.path(), archiviato, immagine), riuscito);
        if (riuscito) {
            QCOMPARE(Contenuto(archiviato), TestoFileImmagine(immagine));
            QCOMPARE(Contenuto(d.filePath("NUOVAEE.EEP")), TestoFileImmagine(immagine));
        } else if (!cartellaMancante) {
            QCOMPARE(Contenuto(archiviato), QByteArray("vecchio"));
        }
        // No temporary file stays beside the archived one.
        QCOMPARE(QDir(d.filePath("EE")).entryList(QDir::Files | QDir::Hidden).size(), cartellaMancante ? 0 : 1);
    }
};

QTEST_MAIN(TestFileImmagineOff)
#include "test_fileimmagineoff.moc"
