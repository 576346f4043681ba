// Whole-file replacement and appends: a failed write leaves the file as it
// was and tells why, whatever the size of the write.
#include <ScritturaFile.h>

#include "DiscoPieno.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

using platform::ErroreFile;
using platform::ErroreSistema;

namespace {

QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

class TestScritturaFile : public QObject {
    Q_OBJECT
private slots:
    void sostituzione();
    void sostituzioneFallita_data();
    void sostituzioneFallita();
    void accodoFallito_data();
    void accodoFallito();
    void condizioni_data();
    void condizioni();
};

void TestScritturaFile::sostituzione()
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("VORK.INI"));
    QVERIFY(platform::ScrivoFileIntero(p, "uno"));
    QVERIFY(platform::ScrivoFileIntero(p, "due"));
    QCOMPARE(contenuto(p), QByteArray("due"));
    QVERIFY(platform::AccodoFile(p, "+tre"));
    QCOMPARE(contenuto(p), QByteArray("due+tre"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("VORK.INI")});
}

void TestScritturaFile::sostituzioneFallita_data()
{
    // A small write stays in Qt's buffer until the commit, a large one does not.
    QTest::addColumn<int>("byte");
    QTest::newRow("small settings file") << 40;
    QTest::newRow("larger than the buffer") << 100000;
}

void TestScritturaFile::sostituzioneFallita()
{
    QFETCH(int, byte);
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("CONFIG.INI"));
    QVERIFY(platform::ScrivoFileIntero(p, "[SERIALE]\r\nCOM=COM1\r\n"));
    ErroreSistema errore;
    bool scritto = true;
    {
        DiscoPieno pieno;
        scritto = platform::ScrivoFileIntero(p, QByteArray(byte, 'x'), &errore);
    }
    QVERIFY(!scritto);
    QCOMPARE(contenuto(p), QByteArray("[SERIALE]\r\nCOM=COM1\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("CONFIG.INI")});
    QCOMPARE(errore.Numero, EFBIG);
    QCOMPARE(int(errore.Condizione()), int(ErroreFile::DiscoPieno));
    QCOMPARE(errore.File, p);
    QVERIFY(!errore.Testo.isEmpty());
    QVERIFY(!errore.Testo.contains(QStringLiteral("Unknown")));
}

void TestScritturaFile::accodoFallito_data()
{
    QTest::addColumn<QString>("guasto");
    QTest::addColumn<int>("numero");
    QTest::newRow("full disk (a link to /dev/full)") << "full" << ENOSPC;
    QTest::newRow("no growth allowed") << "limite" << EFBIG;
    QTest::newRow("a folder in the file's place") << "cartella" << EISDIR;
}

void TestScritturaFile::accodoFallito()
{
    QFETCH(QString, guasto);
    QFETCH(int, numero);
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("R.DAT"));
    if (guasto == u"full")
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), p));
    else if (guasto == u"cartella")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("R.DAT")));
    else
        QVERIFY(platform::AccodoFile(p, "righe\r\n"));
    ErroreSistema errore;
    bool scritto = true;
    {
        std::unique_ptr<DiscoPieno> pieno;
        if (guasto == u"limite")
            pieno = std::make_unique<DiscoPieno>();
        scritto = platform::AccodoFile(p, QByteArray(5000, 'x'), &errore);
    }
    QVERIFY(!scritto);
    QCOMPARE(errore.Numero, numero);
    if (guasto == u"limite")
        QCOMPARE(contenuto(p), QByteArray("righe\r\n"));  // nothing of the failed write stays
}

void TestScritturaFile::condizioni_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("posizione");
    QTest::newRow("ENOSPC") << ENOSPC << 0;
    QTest::newRow("EDQUOT") << EDQUOT << 0;
    QTest::newRow("EMFILE") << EMFILE << 1;
    QTest::newRow("EIO") << EIO << 2;
    QTest::newRow("EROFS") << EROFS << 3;
    QTest::newRow("EACCES") << EACCES << 3;
    QTest::newRow("ENOMEDIUM") << ENOMEDIUM << 4;
    QTest::newRow("ENOTDIR") << ENOTDIR << 5;
    QTest::newRow("EINVAL") << EINVAL << -1;
    QTest::newRow("none") << 0 << -1;
}

void TestScritturaFile::condizioni()
{
    QFETCH(int, numero);
    QFETCH(int, posizione);
    QCOMPARE(platform::PosizioneErrore(platform::ErroreDaErrno(numero)), posizione);
}

QTEST_GUILESS_MAIN(TestScritturaFile)
#include "test_scritturafile.moc"
