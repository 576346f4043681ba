/*
 * Exercises the serial port class against pseudo terminals, so no hardware is needed. A test links
 * a terminal under a COM name in a temporary directory, gives that directory to PortaComm, sets
 * number and settings, opens the port, and then plays the device at the other end. Received bytes
 * are followed along two paths: with a receive threshold the port signals their arrival, with a
 * threshold of 0 the program has to poll. The remaining tests cover opening that must fail,
 * exclusive use of the device, and a line that hangs up while open.
 */
#include <PortaComm.h>

#include "PseudoTerminale.h"

#include <QSignalSpy>
#include <QtTest>

using namespace platform;

namespace {

// Counts the wake-ups that descriptor notifiers cause in this process.
class ContoRisvegli : public QObject {
public:
    // A filter on the application object sees the events of the other objects in the main thread,
    // so the port's inner notifiers are counted without access to them. Qt drops the filter when
    // this object is destroyed, which limits the count to the scope of one test.
    ContoRisvegli() { QCoreApplication::instance()->installEventFilter(this); }
    int risvegli = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // SockAct is the event Qt sends to a socket notifier when its descriptor is ready.
        if (e->type() == QEvent::SockAct)
            ++risvegli;
        // The event has to go on to its receiver; swallowing it here would stop the port from
        // receiving.
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

// The tests that link into the shared directory mostly use different COM numbers, so that one does
// not find the terminal of another. Where a number comes back, collego has to succeed again on the
// same name.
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
        // Accepted as a setting, although opening the port with it fails; see unoEMezzoBitDiStop.
        QTest::newRow("uno e mezzo") << "19200,N,8,1.5" << true;
        QTest::newRow("tre campi") << "38400,8,1" << false;
        // A well formed number is not enough: the speed must be one the port knows.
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
        // A refused text leaves the earlier settings in force, here the initial ones.
        QCOMPARE(p.settings(), accettato ? testo : QString("9600,N,8,1"));
    }

    void risoluzioneDelNome()
    {
        PortaComm p(dir_.path());
        // With no matching name in the directory, port n falls back to ttyS(n-1), so 3 gives
        // ttyS2. This must be asked before the link below exists.
        QCOMPARE(p.dispositivo(3), QString("/dev/ttyS2"));
        PseudoTerminale pty;
        QVERIFY(pty.valido());
        QVERIFY(pty.collego(dir_.path(), "com3"));  // found without regard to case
        // The name found in the directory wins over the fallback and keeps its spelling on disk.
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
        // The literal is split because the D after the escape is itself a hex digit. One byte,
        // four characters and one byte make the 6 expected below.
        pty.scrivo("\x02" "D123\x03");
        QVERIFY(ricevuto.wait(2000));
        // The signal may come when only part of the bytes has arrived, so the count is awaited
        // before reading.
        QTRY_COMPARE(p.inBufferCount(), 6);
        QCOMPARE(p.input(), QByteArray("\x02" "D123\x03"));

        QVERIFY(p.output("\x02L000016\x03"));
        QByteArray scritto;
        // The macro evaluates its expression again at each try, so the bytes pile up in scritto
        // even if they arrive in pieces.
        QTRY_COMPARE(scritto += pty.leggo(), QByteArray("\x02L000016\x03"));

        pty.scrivo("stale");
        // The bytes must have arrived before the discard, or they could turn up after it and spoil
        // the next check.
        QTRY_COMPARE(p.inBufferCount(), 5);
        p.discardInput();
        QCOMPARE(p.inBufferCount(), 0);
        QCOMPARE(p.input(), QByteArray());

        p.setPortOpen(false);
        QVERIFY(!p.portOpen());
        QVERIFY(!p.output("x"));
    }

    // The receive event, or none: with a threshold of 0 what arrives waits in
    // the line, wakes no one, and is taken whole when the program polls.
    void sogliaDiRicezione_data()
    {
        QTest::addColumn<int>("soglia");
        QTest::newRow("receive event") << 1;
        QTest::newRow("no receive event") << 0;
    }
    void sogliaDiRicezione()
    {
        QFETCH(int, soglia);
        PseudoTerminale pty;
        QVERIFY(pty.collego(dir_.path(), "COM8"));
        PortaComm p(dir_.path());
        p.setCommPort(8);
        p.setSettings("38400,N,8,1");
        p.setRThreshold(soglia);
        QVERIFY2(p.setPortOpen(true), qPrintable(p.errorString()));
        QSignalSpy ricevuto(&p, &PortaComm::ricevuto);
        // Created after the opening, so that only wake-ups caused by the data sent below are
        // counted.
        ContoRisvegli conto;

        // The pieces are 4, 3 and 2 bytes long: one whole message in two parts and the start of
        // another, 9 bytes in all.
        for (const QByteArray& pezzo : {QByteArray("\x02" "D12"), QByteArray("34\x03"), QByteArray("\x02" "l")}) {
            pty.scrivo(pezzo);
            // Without a threshold no signal would come, and the wait would run out and fail.
            if (soglia > 0)
                QVERIFY(ricevuto.wait(2000));
        }
        QTRY_COMPARE(p.inBufferCount(), 9);
        // Gives a pending notifier the chance to fire; without these rounds the absence of events
        // would prove nothing.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // One comparison serves both rows: signals must be present with a threshold and absent
        // without it. The next line asks the same of the wake-ups.
        QCOMPARE(ricevuto.isEmpty(), soglia == 0);
        QCOMPARE(conto.risvegli == 0, soglia == 0);
        QCOMPARE(p.input(), QByteArray("\x02" "D1234\x03" "\x02" "l"));
        QCOMPARE(p.input(), QByteArray());
        QCOMPARE(p.inBufferCount(), 0);

        pty.scrivo("stale");
        // With a threshold of 0 these bytes still wait in the line, so both the count and the
        // discard have to reach them there.
        QTRY_COMPARE(p.inBufferCount(), 5);
        p.discardInput();
        QCOMPARE(p.inBufferCount(), 0);
        QCOMPARE(p.input(), QByteArray());
        // Bytes sent after a discard must still get through.
        pty.scrivo("ok");
        QByteArray letto;
        QTRY_COMPARE(letto += p.input(), QByteArray("ok"));
    }

    // The threshold changes on an open port, and holds through a new opening.
    void sogliaCambiata()
    {
        PseudoTerminale pty;
        QVERIFY(pty.collego(dir_.path(), "COM8"));
        PortaComm p(dir_.path());
        p.setCommPort(8);
        p.setSettings("38400,N,8,1");
        QVERIFY(p.setPortOpen(true));
        QSignalSpy ricevuto(&p, &PortaComm::ricevuto);
        // Switched off while the port is open: the byte is now found only by asking.
        p.setRThreshold(0);
        pty.scrivo("a");
        QTRY_COMPARE(p.inBufferCount(), 1);
        QCOMPARE(p.input(), QByteArray("a"));
        // Switching it on again must set the watching going on the same open port, without a new
        // opening.
        p.setRThreshold(1);
        pty.scrivo("b");
        QVERIFY(ricevuto.wait(2000));
        QCOMPARE(p.input(), QByteArray("b"));

        p.setRThreshold(0);
        p.setPortOpen(false);
        // No threshold is set after this opening, so the 0 given before the closing must still
        // hold.
        QVERIFY(p.setPortOpen(true));
        // Drops the signal left by "b", so that any entry from here on belongs to "c".
        ricevuto.clear();
        ContoRisvegli conto;
        pty.scrivo("c");
        QTRY_COMPARE(p.inBufferCount(), 1);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QVERIFY(ricevuto.isEmpty());
        QCOMPARE(conto.risvegli, 0);
        QCOMPARE(p.input(), QByteArray("c"));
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
        // The device is held by the first port; once that one closes, the same second object opens
        // without being set up again.
        QVERIFY(!seconda.setPortOpen(true));
        prima.setPortOpen(false);
        QVERIFY(seconda.setPortOpen(true));

        PortaComm nessuna(dir_.path());
        nessuna.setCommPort(9);  // /dev/ttyS8 is not a usable port here
        // The check does not depend on the machine: either the opening fails, or the name must
        // have resolved to the system device.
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
        // The waiting macro runs the event loop, through which the port learns of the hang-up.
        QTRY_VERIFY(!p.portOpen());
        QCOMPARE(caduta.size(), 1);
        // A hung-up descriptor goes on reporting itself as ready, so a port still watching it
        // would signal again in these rounds.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(caduta.size(), 1);
        QVERIFY(!p.output("x"));

        PseudoTerminale nuovo;
        QVERIFY(nuovo.collego(dir_.path(), "COM5"));
        // Number and settings are not given again: they outlast the hang-up.
        QVERIFY2(p.setPortOpen(true), qPrintable(p.errorString()));
        QVERIFY(p.output("\x02L000016\x03"));
        QByteArray scritto;
        QTRY_COMPARE(scritto += nuovo.leggo(), QByteArray("\x02L000016\x03"));
        QCOMPARE(caduta.size(), 1);
    }

    // With no receive event nothing watches the line: the program's poll
    // notices the hang-up, once, and the port closes.
    void lineaCadutaSenzaEvento()
    {
        auto pty = std::make_unique<PseudoTerminale>();
        QVERIFY(pty->collego(dir_.path(), "COM5"));
        PortaComm p(dir_.path());
        p.setCommPort(5);
        p.setSettings("38400,N,8,1");
        p.setRThreshold(0);
        QVERIFY(p.setPortOpen(true));
        QSignalSpy caduta(&p, &PortaComm::lineaCaduta);
        pty->chiudo();
        // The comma operator polls first and then looks at the state, at each try. The inner
        // parentheses keep the macro from taking the comma as a separator of arguments.
        QTRY_VERIFY((p.input(), !p.portOpen()));
        QCOMPARE(caduta.size(), 1);
        // Polling goes on after the closing, as a program would do, and must yield nothing and
        // raise no second signal.
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(p.input(), QByteArray());
            QCoreApplication::processEvents();
        }
        QCOMPARE(caduta.size(), 1);

        PseudoTerminale nuovo;
        QVERIFY(nuovo.collego(dir_.path(), "COM5"));
        QVERIFY2(p.setPortOpen(true), qPrintable(p.errorString()));
        nuovo.scrivo("ok");
        QByteArray letto;
        QTRY_COMPARE(letto += p.input(), QByteArray("ok"));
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
        // Builds the chain backwards from FINE. With 3, ANELLO1 leads to FINE, ANELLO2 to ANELLO1
        // and COM6 to ANELLO2; with 1 the loop does not run and COM6 leads straight to FINE.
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

        // A second name reaching the same terminal by another route: the hold is on the device,
        // not on the name used to open it.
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
        // The settings are accepted and only the opening fails, so a caller must check both
        // results.
        QVERIFY(p.setSettings("38400,N,8,1.5"));
        QVERIFY(!p.setPortOpen(true));
        QVERIFY(!p.portOpen());
    }
};

QTEST_GUILESS_MAIN(TestPortaComm)
#include "test_portacomm.moc"
