/*
 * Checks how the serial port is opened from the program's configuration: the settings text built
 * from it, a successful opening and reopening, and the refusals. A pseudo-terminal linked as COM1
 * in a temporary folder plays the device, and PortaComm is given that folder to look for its
 * ports. The beep and the system message are redirected into members, so a refusal can be checked
 * as a result of -1 with its signals to the user.
 */
#include <Applicazione.h>
#include <AproSeriale.h>
#include <Impostazioni.h>

#include <Avvisi.h>
#include <PortaComm.h>

#include "PseudoTerminale.h"

#include <QtTest>

class TestAproSeriale : public QObject {
    Q_OBJECT
    int beep_ = 0;
    // The system messages shown, as title|text.
    QStringList messaggi_;

    // Writes the configuration fields directly, without any file. Texts are passed with their
    // padding, as in "COM1 ", so that the code under test has to trim them.
    void configuro(Applicazione& app, const QTemporaryDir& d, const QString& com, const QString& baud,
                   const QString& parita, int bitDati, const QString& bitStop)
    {
        app.DirProgramma = d.path();
        app.Config.Com = com;
        app.Config.BaudRate = baud;
        app.Config.Parita = parita;
        app.Config.BitDati = std::int16_t(bitDati);
        app.Config.BitStop = bitStop;
    }

private slots:
    // Runs before each test function and each data row, so beeps and messages are counted for one
    // row alone.
    void init()
    {
        beep_ = 0;
        messaggi_.clear();
        platform::ImpostoBeep([this] { ++beep_; });
        platform::ImpostoMessaggioSistema(
            [this](const QString& t, const QString& ti) { messaggi_ << ti + u'|' + t; });
    }

    void testoImpostazioni_data()
    {
        QTest::addColumn<QString>("parita");
        QTest::addColumn<QString>("bitStop");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("nessuna") << "Nessuna" << "1" << "38400,N,8,1";
        // Parity is matched without regard to case or blanks around it: "PARI   " gives E. The
        // stop bits are trimmed too, as the next row shows.
        QTest::newRow("pari") << "PARI   " << "2" << "38400,E,8,2";
        QTest::newRow("dispari") << "dispari" << " 1.5 " << "38400,O,8,1.5";
        // A parity outside the table adds no letter, and its comma goes as well: three fields
        // instead of four.
        QTest::newRow("ignota") << "MARK" << "1" << "38400,8,1";
    }
    void testoImpostazioni()
    {
        QFETCH(QString, parita);
        QFETCH(QString, bitStop);
        QTemporaryDir d;
        Applicazione app;
        configuro(app, d, "COM1 ", "38400", parita, 8, bitStop);
        QTEST(TestoImpostazioni(app), "atteso");
    }

    void apreLaPortaDiDefault()
    {
        QTemporaryDir d;
        PseudoTerminale pty;
        QVERIFY(pty.collego(d.path(), "COM1"));
        Applicazione app;
        app.DirProgramma = d.path();
        // The test sets no Config field itself, so port 1 and 38400,N,8,1 checked below are the
        // defaults.
        CreoConfSeriale(app);
        platform::PortaComm porta(d.path());
        QCOMPARE(AproSeriale(app, porta), 0);
        QVERIFY(porta.portOpen());
        QCOMPARE(porta.commPort(), 1);
        QCOMPARE(porta.settings(), QString("38400,N,8,1"));
        QCOMPARE(beep_, 0);
        // A second call closes and reopens with the new settings.
        app.Config.BaudRate = "9600 ";
        // The port is still open at this point, and the blank after "9600 " must not reach the
        // settings.
        QCOMPARE(AproSeriale(app, porta), 0);
        QCOMPARE(porta.settings(), QString("9600,N,8,1"));
    }

    void fallimenti_data()
    {
        QTest::addColumn<QString>("com");
        QTest::addColumn<QString>("parita");
        QTest::addColumn<QString>("bitStop");
        QTest::addColumn<int>("bitDati");
        QTest::newRow("parita' fuori tabella") << "COM1 " << "MARK" << "1" << 8;
        // The settings text itself is built for 1.5 stop bits, as testoImpostazioni shows; with 8
        // data bits the refusal comes when the port is opened.
        QTest::newRow("uno e mezzo") << "COM1 " << "Nessuna" << "1.5" << 8;
        QTest::newRow("porta zero") << "COM0 " << "Nessuna" << "1" << 8;
        QTest::newRow("nome senza numero") << "XYZ  " << "Nessuna" << "1" << 8;
        QTest::newRow("porta inesistente") << "COM7 " << "Nessuna" << "1" << 8;
        QTest::newRow("bit dati non numero") << "COM1 " << "Nessuna" << "1" << 0;
    }
    void fallimenti()
    {
        QFETCH(QString, com);
        QFETCH(QString, parita);
        QFETCH(QString, bitStop);
        QFETCH(int, bitDati);
        QTemporaryDir d;
        PseudoTerminale pty;
        QVERIFY(pty.collego(d.path(), "COM1"));
        QFile::link(d.filePath("nessuno"), d.filePath("COM7"));  // a dangling link: no such device
        Applicazione app;
        configuro(app, d, com, "38400", parita, bitDati, bitStop);
        // Language 1 selects the Italian texts, which the message below is compared with.
        app.LinguaCorrente = 1;
        platform::PortaComm porta(d.path());
        QCOMPARE(AproSeriale(app, porta), -1);
        QVERIFY(!porta.portOpen());
        QCOMPARE(beep_, 1);
        QCOMPARE(messaggi_, QStringList{"ERRORE!|Errore nella configurazione della porta seriale"});
    }

    void portaOccupataPoiLibera()
    {
        QTemporaryDir d;
        PseudoTerminale pty;
        QVERIFY(pty.collego(d.path(), "COM1"));
        Applicazione app;
        configuro(app, d, "COM1 ", "38400", "Nessuna", 8, "1");
        // Two PortaComm objects in one process play two programs, so the port has to be exclusive
        // between openings and not just between processes.
        platform::PortaComm altroProgramma(d.path());
        QVERIFY(altroProgramma.setSettings("38400,N,8,1") && altroProgramma.setPortOpen(true));

        platform::PortaComm porta(d.path());
        QCOMPARE(AproSeriale(app, porta), -1);
        QCOMPARE(beep_, 1);
        QCOMPARE(messaggi_.size(), 1);

        altroProgramma.setPortOpen(false);
        // The same object is tried again: a failed opening must leave it usable, and the success
        // adds no beep to the one already counted.
        QCOMPARE(AproSeriale(app, porta), 0);
        QVERIFY(porta.portOpen());
        QCOMPARE(beep_, 1);
    }
};

// Runs without a QApplication, so no widget can be created here; messages are seen only through
// the redirected handler.
QTEST_GUILESS_MAIN(TestAproSeriale)
#include "test_aproseriale.moc"
