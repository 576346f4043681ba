// Whole-file replacement and appends: a failed write leaves the file as it
// was and tells why, whatever the size of the write. Saves killed in the
// middle (a worker killed by the size limit inside a write, or at random):
// the file is one save's whole, and the temporary a kill left goes with the
// next save into the folder.
#include <ScritturaFile.h>

#include "DiscoPieno.h"
#include "Uccisioni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::ErroreFile;
using platform::ErroreSistema;

namespace {

QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry of the folder, hidden ones included, sorted.
QStringList voci(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

// A file written as it stands, for a leftover or a stranger.
void scrivo(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(dati), dati.size());
}

// Two saves that tell apart at every byte, larger than one write of the disk.
QByteArray salvataggio(char c)
{
    return QByteArray(2 * 1024 * 1024, c);
}

// The worker: "ciclo <file>" saves A and B in turn until killed; "troncato
// <file>" saves with a size limit that the system enforces by killing the
// process inside its write.
int lavoro(const QStringList& argomenti)
{
    const QString file = argomenti.value(1);
    if (argomenti.value(0) == QLatin1String("troncato")) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit senzaCore{0, 0};
        setrlimit(RLIMIT_CORE, &senzaCore);
        rlimit limite{};
        getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limite);
        platform::ScrivoFileIntero(file, salvataggio('C'));
        return 2;  // not reached: the limit ends the process
    }
    for (int i = 0;; ++i)
        if (!platform::ScrivoFileIntero(file, salvataggio(i % 2 ? 'B' : 'A')))
            return 1;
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
    void permessiELink();
    void fileNuovo_data();
    void fileNuovo();
    void temporanei_data();
    void temporanei();
    void temporaneoInUso();
    void nomiTemporanei_data();
    void nomiTemporanei();
    void sottoCartelle();
    void uccisaNellaScrittura();
    void uccisaACaso();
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
    QCOMPARE(voci(dir.path()), QStringList{QStringLiteral("VORK.INI")});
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
    QCOMPARE(voci(dir.path()), QStringList{QStringLiteral("CONFIG.INI")});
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

void TestScritturaFile::permessiELink()
{
    // The new file keeps the old one's permissions; a link keeps standing
    // and the file it names takes the bytes.
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("VORK.INI"));
    scrivo(p, "uno");
    QVERIFY(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QFileDevice::Permissions prima = QFile::permissions(p);
    QVERIFY(platform::ScrivoFileIntero(p, "due"));
    QCOMPARE(QFile::permissions(p), prima);
    const QString link = dir.filePath(QStringLiteral("CONFIG.INI"));
    QVERIFY(QFile::link(p, link));
    QVERIFY(platform::ScrivoFileIntero(link, "tre"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contenuto(p), QByteArray("tre"));
    QCOMPARE(voci(dir.path()), (QStringList{"CONFIG.INI", "VORK.INI"}));
}

void TestScritturaFile::fileNuovo_data()
{
    // What stands at the name (or the disk that is full), and the error.
    QTest::addColumn<QString>("guasto");
    QTest::addColumn<int>("numero");
    QTest::newRow("nothing there") << "" << 0;
    QTest::newRow("a file") << "file" << EEXIST;
    QTest::newRow("a link that points nowhere") << "link" << EEXIST;
    QTest::newRow("a folder") << "cartella" << EEXIST;
    QTest::newRow("no growth allowed") << "limite" << EFBIG;
}

// A new file is made whole or not at all, with the mode of any new file,
// never over anything that stands at its name; no temporary stays.
void TestScritturaFile::fileNuovo()
{
    QFETCH(QString, guasto);
    QFETCH(int, numero);
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("ZZ99.VRK"));
    const QString altrove = dir.filePath(QStringLiteral("ALTROVE"));
    if (guasto == u"file")
        scrivo(p, "vecchia");
    else if (guasto == u"link")
        QVERIFY(QFile::link(altrove, p));
    else if (guasto == u"cartella")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ZZ99.VRK")));
    const QStringList prima = voci(dir.path());
    ErroreSistema errore;
    bool fatto = false;
    {
        std::unique_ptr<DiscoPieno> pieno;
        if (guasto == u"limite")
            pieno = std::make_unique<DiscoPieno>();
        fatto = platform::CreoFileIntero(p, salvataggio('N'), &errore);
    }
    QCOMPARE(fatto, numero == 0);
    if (fatto) {
        QCOMPARE(contenuto(p), salvataggio('N'));
        QCOMPARE(voci(dir.path()), QStringList{QStringLiteral("ZZ99.VRK")});
        scrivo(altrove, "x");
        QCOMPARE(QFile::permissions(p), QFile::permissions(altrove));
        return;
    }
    QCOMPARE(errore.Numero, numero);
    QCOMPARE(errore.File, p);
    QCOMPARE(voci(dir.path()), prima);
    if (guasto == u"file")
        QCOMPARE(contenuto(p), QByteArray("vecchia"));
    QVERIFY(!QFileInfo::exists(altrove));
}

void TestScritturaFile::temporanei_data()
{
    // Beside the image, what a killed save left (goes) and what is no
    // temporary of a save (stays, whatever it looks like).
    QTest::addColumn<QStringList>("lasciati");
    QTest::addColumn<QStringList>("restano");
    QTest::newRow("left by a killed save") << QStringList{".PAFTM.VRK.~scrittura-k3x9q0"} << QStringList();
    QTest::newRow("two, of two files") << QStringList{".PAFTM.VRK.~scrittura-000000", ".AB12.VRK.~scrittura-zzzzzz"}
                                       << QStringList();
    QTest::newRow("a name like Qt's own temporaries")
        << QStringList() << QStringList{"PAFTM.VRK.AbC123"};
    QTest::newRow("the mark without its letters") << QStringList() << QStringList{".PAFTM.VRK.~scrittura-"};
    QTest::newRow("capitals after the mark") << QStringList() << QStringList{".PAFTM.VRK.~scrittura-ABCDEF"};
    QTest::newRow("not hidden") << QStringList() << QStringList{"PAFTM.VRK.~scrittura-abcdef"};
    QTest::newRow("a backup's copy") << QStringList() << QStringList{".PAFTM.VRK.~copia-abc123"};
}

void TestScritturaFile::temporanei()
{
    QFETCH(QStringList, lasciati);
    QFETCH(QStringList, restano);
    QTemporaryDir dir;
    const QString immagine = dir.filePath(QStringLiteral("PAFTM.VRK"));
    scrivo(immagine, "vecchia");
    for (const QString& nome : lasciati + restano)
        scrivo(dir.filePath(nome), "mezza");
    QVERIFY(!QTest::currentTestFailed());
    // The next save into the folder.
    QVERIFY(platform::ScrivoFileIntero(immagine, "nuova"));
    QCOMPARE(contenuto(immagine), QByteArray("nuova"));
    QStringList attese = restano;
    attese << QStringLiteral("PAFTM.VRK");
    attese.sort();
    QCOMPARE(voci(dir.path()), attese);
    for (const QString& nome : restano)
        QCOMPARE(contenuto(dir.filePath(nome)), QByteArray("mezza"));
}

void TestScritturaFile::temporaneoInUso()
{
    // A temporary another save is still writing (its lock held, here by
    // another open of the file, as another process would hold it) stays;
    // once its writer is gone it goes.
    QTemporaryDir dir;
    const QString immagine = dir.filePath(QStringLiteral("CONFIG.INI"));
    const QString altro = dir.filePath(QStringLiteral(".CONFIG.INI.~scrittura-abc123"));
    scrivo(immagine, "[A]\r\n");
    scrivo(altro, "[B]");
    const int fd = ::open(QFile::encodeName(altro).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    QVERIFY(platform::ScrivoFileIntero(immagine, "[C]\r\n"));
    QCOMPARE(platform::PuliscoTemporanei(dir.path()), 0);
    QCOMPARE(voci(dir.path()), (QStringList{".CONFIG.INI.~scrittura-abc123", "CONFIG.INI"}));
    ::close(fd);
    QCOMPARE(platform::PuliscoTemporanei(dir.path()), 1);
    QCOMPARE(voci(dir.path()), QStringList{"CONFIG.INI"});
    QCOMPARE(contenuto(immagine), QByteArray("[C]\r\n"));
}

void TestScritturaFile::nomiTemporanei_data()
{
    // Things named as a temporary that are no file a save left: a folder,
    // a link (to a file and to nowhere), a pipe.
    QTest::addColumn<QString>("cosa");
    QTest::newRow("folder") << "cartella";
    QTest::newRow("link to a file") << "link";
    QTest::newRow("link to nowhere") << "nessuno";
    QTest::newRow("pipe") << "fifo";
}

void TestScritturaFile::nomiTemporanei()
{
    QFETCH(QString, cosa);
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral(".PAFTM.VRK.~scrittura-abc123"));
    const QString bersaglio = dir.filePath(QStringLiteral("ALTRO.TXT"));
    scrivo(bersaglio, "altro");
    if (cosa == u"cartella")
        QVERIFY(QDir(dir.path()).mkdir(QFileInfo(nome).fileName()));
    else if (cosa == u"link")
        QVERIFY(QFile::link(bersaglio, nome));
    else if (cosa == u"nessuno")
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("VIA")), nome));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(nome).constData(), 0600), 0);
    QVERIFY(platform::ScrivoFileIntero(dir.filePath(QStringLiteral("PAFTM.VRK")), "nuova"));
    QCOMPARE(voci(dir.path()), (QStringList{".PAFTM.VRK.~scrittura-abc123", "ALTRO.TXT", "PAFTM.VRK"}));
    QCOMPARE(contenuto(bersaglio), QByteArray("altro"));
}

void TestScritturaFile::sottoCartelle()
{
    // The start's clean-up: the folder and its folders down to the levels
    // asked, and no deeper.
    QTemporaryDir dir;
    const QString lasciato = QStringLiteral(".PAFTM.VRK.~scrittura-abc123");
    const QStringList cartelle{"", "A", "A/B", "A/B/C", "A/B/C/D"};
    for (const QString& c : cartelle) {
        QVERIFY(QDir(dir.path()).mkpath(c.isEmpty() ? QStringLiteral(".") : c));
        scrivo(QDir(dir.filePath(c)).filePath(lasciato), "mezza");
    }
    QCOMPARE(platform::PuliscoTemporaneiSotto(dir.path(), 3), 4);
    for (const QString& c : cartelle)
        QCOMPARE(QFileInfo::exists(QDir(dir.filePath(c)).filePath(lasciato)), c == u"A/B/C/D");
}

void TestScritturaFile::uccisaNellaScrittura()
{
    // Killed inside its write: the image as it was, the temporary left
    // beside it; the next save into the folder removes it (also a save
    // killed in its turn, which leaves only its own).
    QTemporaryDir base;
    const QString cartella = base.filePath("ARCHIVI/EEPROM/FIAT/PUNTO");
    QVERIFY(QDir().mkpath(cartella));
    const QString immagine = cartella + "/PAFTM.VRK";
    QVERIFY(platform::ScrivoFileIntero(immagine, salvataggio('A')));
    for (int volta = 0; volta < 2; ++volta) {
        QProcess worker;
        worker.start(QCoreApplication::applicationFilePath(), {"--lavoro", "troncato", immagine});
        QVERIFY(worker.waitForFinished());
        QCOMPARE(worker.exitStatus(), QProcess::CrashExit);
    }
    QCOMPARE(contenuto(immagine), salvataggio('A'));
    const QStringList lasciate = voci(cartella);
    QCOMPARE(lasciate.size(), 2);
    QVERIFY2(platform::FileTemporaneo(lasciate[0]), qPrintable(lasciate[0]));
    QCOMPARE(lasciate[1], "PAFTM.VRK");
    // Another file's save into the folder.
    QVERIFY(platform::ScrivoFileIntero(cartella + "/AB12.VRK", salvataggio('D')));
    QCOMPARE(voci(cartella), (QStringList{"AB12.VRK", "PAFTM.VRK"}));
}

void TestScritturaFile::uccisaACaso()
{
    // Killed anywhere: A or B whole, and nothing but the files once the
    // folder has had another save.
    QTemporaryDir base;
    const QString immagine = base.filePath("PAFTM.VRK");
    const QString guasto = UccidoACaso(
        {"ciclo", immagine}, 12,
        [&] {
            for (char c : {'A', 'B'})
                if (!platform::ScrivoFileIntero(immagine, salvataggio(c)))
                    return 1;
            return 0;
        },
        [&]() -> QString {
            const QByteArray dati = contenuto(immagine);
            if (dati != salvataggio('A') && dati != salvataggio('B'))
                return "the image is neither save whole";
            if (!platform::ScrivoFileIntero(base.filePath("AB12.VRK"), "altra"))
                return "the next save failed";
            if (voci(base.path()) != QStringList{"AB12.VRK", "PAFTM.VRK"})
                return "left in the folder: " + voci(base.path()).join(' ');
            return {};
        });
    QVERIFY2(guasto.isEmpty(), qPrintable(guasto));
}

UCCISIONI_MAIN(TestScritturaFile, lavoro)
#include "test_scritturafile.moc"
