// The start of either program before its main window: the program folder,
// the one-copy rule, and what the user is told.
#include <Applicazione.h>
#include <AvvioProgramma.h>
#include <Immagini.h>
#include <Testi.h>

#include <Avvisi.h>

#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString TabellaVork = QStringLiteral(":/testi/TESTI_VORK.TSV");
const QString TabellaUtilita = QStringLiteral(":/testi/TESTI_UTILITA.TSV");

}  // namespace

Q_DECLARE_METATYPE(DatiAvvio)

class TestAvvioProgramma : public QObject {
    Q_OBJECT
    QStringList scatole_;  // the system boxes shown: title|text

private slots:
    void initTestCase()
    {
        platform::ImpostoBeep([] {});
        platform::ImpostoMessaggioSistema([this](const QString& testo, const QString& titolo, int) {
            scatole_ << titolo + u'|' + testo;
            return 1;
        });
    }
    void init() { scatole_.clear(); }
    void cleanup()
    {
        ImpostoTabellaTesti(TabellaVork);
        ImpostoTabellaImmagini(TabellaImmagini::Vork);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Nothing writable (the program's folder cannot be written and the
    // per-user folder cannot be made, as for a user without a home folder):
    // the program says so, with the reason, and one copy runs all the same.
    void nienteScrivibile_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<DatiAvvio>("dati");
        QTest::newRow("Vork") << TabellaVork << DatiAvvio{{"CODICI.INI"}, "VORK.LCK", 712, 480};
        QTest::newRow("Utilita_VORK") << TabellaUtilita << DatiAvvio{{}, "UTILITA.LCK", 204, 198};
    }
    void nienteScrivibile()
    {
        QFETCH(QString, tabella);
        QFETCH(DatiAvvio, dati);
        ImpostoTabellaTesti(tabella);
        ImpostoTabellaImmagini(tabella == TabellaVork ? TabellaImmagini::Vork : TabellaImmagini::Utilita);
        QTemporaryDir t;
        {
            QFile f(t.filePath("FILE"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(t.path()).mkdir("run"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(t.filePath("run")));
        // A file where folders must be: neither root nor anyone can write there.
        const QString eseguibile = t.filePath("FILE/bin");
        const QString personale = t.filePath("FILE/home/.local/share/Vork");

        Applicazione app;
        app.LinguaCorrente = 4;
        const QString avviso = app.Testo(170) + u'|' + app.Testo(dati.TestoCartella) + u'\n' + personale + u'\n'
                               + app.Testo(dati.PrimoMotivo + 5);
        auto prima = PreparoAvvio(app, dati, eseguibile, personale);
        QVERIFY(prima);
        QCOMPARE(app.DirProgramma, personale);
        QCOMPARE(app.LinguaCorrente, 4);
        QCOMPARE(scatole_, QStringList{avviso});

        // A second copy is told that one runs, and nothing else.
        scatole_.clear();
        Applicazione seconda;
        QVERIFY(!PreparoAvvio(seconda, dati, eseguibile, personale));
        QCOMPARE(scatole_, QStringList{app.Testo(170) + u'|' + app.Testo(102)});

        // Once the first has ended, a new one starts (and is told again).
        prima.reset();
        scatole_.clear();
        Applicazione terza;
        QVERIFY(PreparoAvvio(terza, dati, eseguibile, personale));
        QCOMPARE(scatole_, QStringList{avviso});
    }

    // A writable program folder: nothing to say.
    void cartellaScrivibile()
    {
        QTemporaryDir t;
        Applicazione app;
        auto istanza = PreparoAvvio(app, {{}, "VORK.LCK", 712, 480}, t.path(), t.filePath("dati"));
        QVERIFY(istanza);
        QCOMPARE(app.DirProgramma, t.path());
        QVERIFY(QFile::exists(t.filePath("VORK.LCK")));
        QVERIFY(scatole_.isEmpty());
    }

    // The temporaries of saves killed before their end go at the start: in
    // the program folder and in the archive's make and model folders; one
    // that the other program is still writing (its lock held) stays, and
    // so does every file that is no temporary.
    void temporaneiLasciati()
    {
        QTemporaryDir t;
        const QStringList lasciati{".CONFIG.INI.~scrittura-aaaaaa",
                                   "ARCHIVI/EEPROM/FIAT/PUNTO/.PAFTM.VRK.~scrittura-bbbbbb",
                                   "ARCHIVI/DIR_DATI/FIAT/PUNTO/.PAFTM.DAT.~scrittura-cccccc"};
        const QString inCorso = ".VORK.INI.~scrittura-dddddd";
        const QStringList restano{"CONFIG.INI", "ARCHIVI/EEPROM/FIAT/PUNTO/PAFTM.VRK", inCorso};
        for (const QString& nome : lasciati + restano) {
            QVERIFY(QDir(t.path()).mkpath(QFileInfo(t.filePath(nome)).path()));
            QFile f(t.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const int fd = ::open(QFile::encodeName(t.filePath(inCorso)).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        Applicazione app;
        auto istanza = PreparoAvvio(app, {{}, "VORK.LCK", 712, 480}, t.path(), t.filePath("dati"));
        ::close(fd);
        QVERIFY(istanza);
        for (const QString& nome : lasciati)
            QVERIFY2(!QFileInfo::exists(t.filePath(nome)), qPrintable(nome));
        for (const QString& nome : restano)
            QVERIFY2(QFileInfo::exists(t.filePath(nome)), qPrintable(nome));
    }
};

QTEST_MAIN(TestAvvioProgramma)
#include "test_avvioprogramma.moc"
