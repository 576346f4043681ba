#include <PortaComm.h>

#include "PseudoTerminale.h"

#include <QSignalSpy>
#include <QtTest>

using namespace platform;

class TestPortaComm : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void impostazioni_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("accettato");
        QTest::newRow("normali") << "38400,N,8,1" << true;
        QTest::newRow("pari") << "9600,E,7,2" << true;
        QTest::newRow("uno e mezzo") << "19200,N,8,1.5" << true;
        QTest::newRow("tre campi") << "38400,8,1" << false;
        QTest::newRow("velocita' strana") << "12345,N,8,1" << false;
        QTest::newRow("parita' ignota") << "38400,X,8,1" << false;
        QTest::newRow("bit dati") << "38400,N,9,1" << false;
        QTest::newRow("bit stop") << "38400,N,8,3" << false;
        QTest::newRow("vuoto") << "" << false;
    }
    void impostazioni()
    {
        QFETCH(QString, testo);
        QFETCH(bool, accettato);
        PortaComm p(dir_.path());
        QCOMPARE(p.setSettings(testo), accettato);
        QCOMPARE(p.settings(), accettato ? testo : QString("9600,N,8,1"));
    }

    void risoluzioneDelNome()
    {
        PortaComm p(dir_.path());
        QCOMPARE(p.dispositivo(3), QString("/dev/ttyS2"));
        PseudoTerminale pty;
        QVERIFY(pty.valido());
        QVERIFY(pty.collego(dir_.path(), "com3"));  // found without regard to case
        QCOMPARE(p.dispositivo(3), dir_.filePath("com3"));
    }

    void scambioSuPseudoTerminale()
    {
        PseudoTerminale pty;
        QVERIFY(pty.valido());
        QVERIFY(pty.collego(dir_.path(), "COM1"));
        PortaComm p(dir_.path());
        QVERIFY(p.setCommPort(1));
        QVERIFY(p.setSettings("38400,N,8,1"));
        QVERIFY2(p.setPortOpen(true), qPrintable(p.errorString()));
        QVERIFY(!p.setCommPort(2));  // not while open

        QSignalSpy ricevuto(&p, &PortaComm::ricevuto);
        pty.scrivo("\x02" "D123\x03");
        QVERIFY(ricevuto.wait(2000));
        QTRY_COMPARE(p.inBufferCount(), 6);
        QCOMPARE(p.input(), QByteArray("\x02" "D123\x03"));

        QVERIFY(p.output("\x02L000016\x03"));
        QByteArray scritto;
        QTRY_COMPARE(scritto += pty.leggo(), QByteArray("\x02L000016\x03"));

        pty.scrivo("stale");
        QTRY_COMPARE(p.inBufferCount(), 5);
        p.discardInput();
        QCOMPARE(p.inBufferCount(), 0);
        QCOMPARE(p.input(), QByteArray());

        p.setPortOpen(false);
        QVERIFY(!p.portOpen());
        QVERIFY(!p.output("x"));
    }

    void portaOccupataOInesistente()
    {
        PseudoTerminale pty;
        QVERIFY(pty.collego(dir_.path(), "COM2"));
        PortaComm prima(dir_.path());
        prima.setCommPort(2);
        prima.setSettings("38400,N,8,1");
        QVERIFY(prima.setPortOpen(true));
        PortaComm seconda(dir_.path());
        seconda.setCommPort(2);
        seconda.setSettings("38400,N,8,1");
        QVERIFY(!seconda.setPortOpen(true));
        prima.setPortOpen(false);
        QVERIFY(seconda.setPortOpen(true));

        PortaComm nessuna(dir_.path());
        nessuna.setCommPort(9);  // /dev/ttyS8 is not a usable port here
        QVERIFY(!nessuna.setPortOpen(true) || nessuna.dispositivo(9) == "/dev/ttyS8");
    }

    // The line hangs up under the open port (an adapter pulled out): the
    // port closes, says so once, and opens again on the next line.
    void lineaCaduta()
    {
        auto pty = std::make_unique<PseudoTerminale>();
        QVERIFY(pty->collego(dir_.path(), "COM5"));
        PortaComm p(dir_.path());
        p.setCommPort(5);
        p.setSettings("38400,N,8,1");
        QVERIFY(p.setPortOpen(true));
        QSignalSpy caduta(&p, &PortaComm::lineaCaduta);
        pty->chiudo();
        QTRY_VERIFY(!p.portOpen());
        QCOMPARE(caduta.size(), 1);
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(caduta.size(), 1);
        QVERIFY(!p.output("x"));

        PseudoTerminale nuovo;
        QVERIFY(nuovo.collego(dir_.path(), "COM5"));
        QVERIFY2(p.setPortOpen(true), qPrintable(p.errorString()));
        QVERIFY(p.output("\x02L000016\x03"));
        QByteArray scritto;
        QTRY_COMPARE(scritto += nuovo.leggo(), QByteArray("\x02L000016\x03"));
        QCOMPARE(caduta.size(), 1);
    }

    // The port follows a chain of links to the device, and holds the device:
    // a second port on it is refused.
    void catenaDiCollegamenti_data()
    {
        QTest::addColumn<int>("anelli");
        QTest::newRow("one link") << 1;
        QTest::newRow("a link to a link") << 2;
        QTest::newRow("three links") << 3;
    }
    void catenaDiCollegamenti()
    {
        QFETCH(int, anelli);
        QTemporaryDir d;
        PseudoTerminale pty;
        QVERIFY(pty.collego(d.path(), "FINE"));
        QString verso = d.filePath("FINE");
        for (int i = 1; i < anelli; ++i) {
            const QString anello = d.filePath(QStringLiteral("ANELLO%1").arg(i));
            QVERIFY(QFile::link(verso, anello));
            verso = anello;
        }
        QVERIFY(QFile::link(verso, d.filePath("COM6")));
        PortaComm p(d.path());
        p.setCommPort(6);
        p.setSettings("38400,N,8,1");
        QVERIFY2(p.setPortOpen(true), qPrintable(p.errorString()));
        QVERIFY(p.output("ok"));
        QByteArray scritto;
        QTRY_COMPARE(scritto += pty.leggo(), QByteArray("ok"));

        QVERIFY(QFile::link(d.filePath("FINE"), d.filePath("COM7")));
        PortaComm seconda(d.path());
        seconda.setCommPort(7);
        seconda.setSettings("38400,N,8,1");
        QVERIFY(!seconda.setPortOpen(true));
    }

    void unoEMezzoBitDiStop()
    {
        // The terminal layer has no 1.5 stop bits: opening must fail cleanly.
        PseudoTerminale pty;
        QVERIFY(pty.collego(dir_.path(), "COM4"));
        PortaComm p(dir_.path());
        p.setCommPort(4);
        QVERIFY(p.setSettings("38400,N,8,1.5"));
        QVERIFY(!p.setPortOpen(true));
        QVERIFY(!p.portOpen());
    }
};

QTEST_GUILESS_MAIN(TestPortaComm)
#include "test_portacomm.moc"
