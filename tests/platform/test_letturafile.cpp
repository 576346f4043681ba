// Reading a small file whole: the bytes, or why not, and nothing that waits
// or reads without end.
#include <LetturaFile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>

// Each row names a thing to put at one path; the test makes it, reads it with LeggoFile and checks
// either the bytes or the number, path and text of the error.
class TestLetturaFile : public QObject {
    Q_OBJECT
private slots:
    void lettura_data()
    {
        QTest::addColumn<QString>("cosa");
        QTest::addColumn<qint64>("massimo");
        QTest::addColumn<QByteArray>("letti");  // null: refused
        QTest::addColumn<int>("numero");
        // A limit of -1 reads the whole file. With a limit of 4 the ten bytes are cut to 0123,
        // which is a success and not an error.
        QTest::newRow("a file") << "file" << qint64(-1) << QByteArray("0123456789") << 0;
        QTest::newRow("cut at the limit") << "file" << qint64(4) << QByteArray("0123") << 0;
        QTest::newRow("shorter than the limit") << "file" << qint64(11) << QByteArray("0123456789") << 0;
        // An empty array is not a null one: an empty file is read with success and gives no bytes.
        QTest::newRow("empty") << "vuoto" << qint64(-1) << QByteArray("") << 0;
        QTest::newRow("missing") << "niente" << qint64(-1) << QByteArray() << ENOENT;
        QTest::newRow("a link to nowhere") << "link" << qint64(-1) << QByteArray() << ENOENT;
        QTest::newRow("a file where a folder must be") << "sotto" << qint64(-1) << QByteArray() << ENOTDIR;
        QTest::newRow("a folder") << "cartella" << qint64(-1) << QByteArray() << EISDIR;
        // A plain blocking open of a pipe without a writer would wait for ever, and the device
        // below has no end to read up to; both must be refused instead.
        QTest::newRow("a pipe, which no one writes") << "fifo" << qint64(-1) << QByteArray() << ENXIO;
        QTest::newRow("a device that never ends") << "zero" << qint64(-1) << QByteArray() << ENXIO;
    }
    void lettura()
    {
        QFETCH(QString, cosa);
        QFETCH(qint64, massimo);
        QFETCH(QByteArray, letti);
        QFETCH(int, numero);
        QTemporaryDir dir;
        QString p = dir.filePath("AB12.VRK");
        if (cosa == "file" || cosa == "vuoto" || cosa == "sotto") {
            // The block closes the file, which puts its bytes on disk before they are read.
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cosa == "vuoto" ? "" : "0123456789");
        }
        // The path now goes through a regular file as if it were a folder.
        if (cosa == "sotto")
            p += "/X.VRK";
        else if (cosa == "link")
            QVERIFY(QFile::link(dir.filePath("VIA"), p));
        else if (cosa == "cartella")
            QVERIFY(QDir(dir.path()).mkdir("AB12.VRK"));
        else if (cosa == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        else if (cosa == "zero")
            QVERIFY(QFile::link("/dev/zero", p));
        platform::ErroreSistema errore;
        const auto dati = platform::LeggoFile(p, massimo, &errore);
        QCOMPARE(dati.has_value(), !letti.isNull());
        if (dati) {
            QCOMPARE(*dati, letti);
            return;
        }
        QCOMPARE(errore.Numero, numero);
        QCOMPARE(errore.File, p);
        QCOMPARE(errore.Testo.isEmpty(), numero == 0);
    }
};

QTEST_GUILESS_MAIN(TestLetturaFile)
#include "test_letturafile.moc"
