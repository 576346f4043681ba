// The ecusim program as a person (or tools/setup-and-run) starts it.
#include "LatoPC.h"
#include "PseudoTerminale.h"

#include <ecusim/Immagini.h>

#include <QtTest>

class TestProgramma : public QObject {
    Q_OBJECT

    // Starts ecusim and waits for its first line; empty when it did not start
    // or ended without one. The waits for a process have no limit of their
    // own, as a busy machine may take any time to start or end one; the
    // test's time-out stops one that hangs.
    static QString avvio(QProcess& p, const QStringList& argomenti)
    {
        p.setProgram(QStringLiteral(ECUSIM_BIN));
        p.setArguments(argomenti);
        p.start();
        if (!p.waitForStarted(-1))
            return {};
        while (!p.canReadLine())
            if (!p.waitForReadyRead(-1))
                return {};
        return QString::fromLocal8Bit(p.readLine()).trimmed();
    }
    static bool finito(QProcess& p)
    {
        return p.state() == QProcess::NotRunning || p.waitForFinished(-1);
    }

private slots:
    void conCollegamento()
    {
        QTemporaryDir dir;
        const QString com1 = dir.filePath("COM1");
        const QString log = dir.filePath("frame.log");
        QProcess p;
        const QString prima = avvio(p, {"--link", com1, "--kind", "OEM", "--log", log});
        QVERIFY2(prima.contains("linked as " + com1), qPrintable(prima + p.readAllStandardError()));
        QVERIFY(QFileInfo(com1).isSymLink());

        LatoPC pc(com1);
        QVERIFY(pc.valido());
        QTRY_VERIFY_WITH_TIMEOUT(!pc.trame().isEmpty(), 10000);
        QCOMPARE(trame::Lettera(pc.trame().first()), 'D');

        const QByteArray ee = ecusim::ImmagineCampione(ecusim::Genere{2, false});
        pc.scrivo(trame::Lettura('L', 0, 16));
        QTRY_COMPARE_WITH_TIMEOUT(pc.risposte(), QList<QByteArray>{trame::Incornicio("l" + ee.left(16).toHex().toUpper())},
                                  10000);

        // A fault switched at run time from standard input.
        p.write("fault not-ok on\n");
        QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine(), 10000);
        QCOMPARE(p.readLine().trimmed(), QByteArray("faults: not-ok"));
        pc.scrivo(trame::Scrittura('I', 240, QByteArray(1, char(0xAA))));
        QTRY_COMPARE_WITH_TIMEOUT(pc.risposte().size(), 2, 10000);
        QCOMPARE(pc.risposte().last(), trame::Incornicio("iko"));

        p.write("quit\n");
        QVERIFY(p.waitForFinished(-1));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!QFileInfo(com1).isSymLink());  // the link goes with the simulator

        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray testo = f.readAll();
        QVERIFY(testo.contains("RX  <STX>L000016<ETX>"));
        QVERIFY(testo.contains("TX  <STX>iko<ETX>"));
    }

    void terminatoTogliendoIlCollegamento()
    {
        QTemporaryDir dir;
        const QString com1 = dir.filePath("COM1");
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());  // started in the background
        QVERIFY(avvio(p, {"--link", com1}).contains("linked as"));
        // The end of standard input does not stop it: it goes on streaming.
        LatoPC pc(com1);
        QVERIFY(pc.valido());
        QTRY_VERIFY_WITH_TIMEOUT(pc.trame().size() >= 3, 10000);
        QCOMPARE(p.state(), QProcess::Running);
        p.terminate();
        QVERIFY(p.waitForFinished(-1));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!QFileInfo(com1).isSymLink());
    }

    void rifiutaUnCOM1Vero()
    {
        QTemporaryDir dir;
        const QString com1 = dir.filePath("COM1");
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), com1));  // the user's own adapter
        QProcess p;
        avvio(p, {"--link", com1});
        QVERIFY(finito(p));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().contains("remove it first"));
        QCOMPARE(QFileInfo(com1).symLinkTarget(), QStringLiteral("/dev/null"));
    }

    void opzioniSbagliate_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::newRow("tipo") << QStringList{"--kind", "DIESEL"};
        QTest::newRow("immagine") << QStringList{"--image", "/nonexistent.VRK"};
        QTest::newRow("guasto") << QStringList{"--fault", "fire"};
    }
    void opzioniSbagliate()
    {
        QFETCH(QStringList, argomenti);
        QProcess p;
        avvio(p, argomenti);
        QVERIFY(finito(p));
        QCOMPARE(p.exitCode(), 2);
    }

    // What the set-up command may take for the simulator's link and replace:
    // the link of a simulator that runs, or one whose pseudo-terminal is
    // gone; never a file, a device's link, or another program's live
    // pseudo-terminal, also while a simulator runs beside it (with its own
    // link, and /dev/null as its standard input).
    void collegamentoSostituibile_data()
    {
        QTest::addColumn<QString>("cosa");
        QTest::addColumn<bool>("accanto");
        QTest::addColumn<bool>("sostituibile");
        QTest::newRow("a running simulator's link") << "simulator" << false << true;
        QTest::newRow("a pseudo-terminal that is gone") << "gone" << false << true;
        QTest::newRow("another program's live pseudo-terminal") << "other" << false << false;
        QTest::newRow("another program's live pseudo-terminal beside a simulator") << "other" << true << false;
        QTest::newRow("a device") << "device" << false << false;
        QTest::newRow("a device a running simulator holds") << "device" << true << false;
        QTest::newRow("an unplugged adapter") << "unplugged" << false << false;
        QTest::newRow("a file") << "file" << false << false;
        QTest::newRow("nothing") << "nothing" << false << false;
    }
    void collegamentoSostituibile()
    {
        QFETCH(QString, cosa);
        QFETCH(bool, accanto);
        QFETCH(bool, sostituibile);
        QTemporaryDir dir;
        const QString com1 = dir.filePath("COM1");
        QProcess simulatore;
        PseudoTerminale altro;
        if (cosa == "simulator" || accanto) {
            simulatore.setStandardInputFile(QProcess::nullDevice());
            QVERIFY(avvio(simulatore, {"--link", accanto ? dir.filePath("COM2") : com1}).contains("linked as"));
        }
        if (cosa == "gone") {
            // Past the system's highest number, so no other pseudo-terminal takes it meanwhile.
            QVERIFY(QFile::link("/dev/pts/999999", com1));
        } else if (cosa == "other") {
            QVERIFY(altro.valido());
            QVERIFY(QFile::link(altro.slave(), com1));
        } else if (cosa == "device") {
            QVERIFY(QFile::link("/dev/null", com1));
        } else if (cosa == "unplugged") {
            QVERIFY(QFile::link("/dev/ttyUSB-unplugged", com1));
        } else if (cosa == "file") {
            QFile f(com1);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QProcess prova;
        prova.start(QStringLiteral(VORK_SORGENTI "/tools/ecusim/replaceable-link"), {com1});
        QVERIFY(prova.waitForFinished(-1));
        QCOMPARE(prova.exitStatus(), QProcess::NormalExit);
        QCOMPARE(prova.exitCode(), sostituibile ? 0 : 1);
        if (simulatore.state() != QProcess::NotRunning) {
            simulatore.kill();
            finito(simulatore);
        }
    }
};

QTEST_GUILESS_MAIN(TestProgramma)
#include "test_ecusim_programma.moc"
