// The simulator program's command interface.
#include <ecusim/Centralina.h>
#include <ecusim/Comandi.h>

#include <QtTest>

using namespace ecusim;

// Runs command lines through Comandi::Eseguo and checks both the answer text and the state of the
// Centralina behind it. The table in risposte_data covers answers alone, with a new simulator for
// each row; the other tests keep one simulator across several commands, so the order of their
// lines matters. In the answers, a leading "?" marks a command that is unknown or badly formed,
// and a leading "!" one that was understood but could not be carried out.
class TestComandi : public QObject {
    Q_OBJECT

private slots:
    void risposte_data()
    {
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("inizio");  // the answer begins with this
        // An empty prefix stands for an empty answer; risposte() tests it apart, because
        // startsWith("") is true of any string.
        QTest::newRow("vuota") << "   " << "";
        QTest::newRow("ignoto") << "frobnicate" << "?";
        QTest::newRow("help") << "help" << "status";
        QTest::newRow("status") << "status" << "kind: AFTM";
        QTest::newRow("guasto") << "fault no-reply on" << "faults: no-reply";
        QTest::newRow("guasto contato") << "fault late on after 2 times 3" << "faults: late (after 2, 3 times)";
        QTest::newRow("guasto ignoto") << "fault fire on" << "?";
        QTest::newRow("guasto senza on") << "fault short maybe" << "?";
        QTest::newRow("dopo negativo") << "fault short on after -1" << "?";
        QTest::newRow("off con contatori") << "fault short off times 2" << "?";
        QTest::newRow("taratura") << "calibrate manual" << "calibration started";
        QTest::newRow("taratura ignota") << "calibrate brakes" << "?";
        QTest::newRow("tipo") << "kind q_oem" << "kind: Q_OEM";
        QTest::newRow("tipo ignoto") << "kind DIESEL" << "?";
        QTest::newRow("immagine mancante") << "image /nonexistent/X.VRK" << "!";
        QTest::newRow("record") << "records" << "0 records";
        // The arguments are a decimal address and a byte count; two bytes come back as four hex
        // digits.
        QTest::newRow("peek") << "peek ee 0 2" << "0000";
        QTest::newRow("peek fuori") << "peek ram 999 2" << "?";
        QTest::newRow("peek indirizzo") << "peek ee x" << "?";
        QTest::newRow("poke") << "poke ram 156 2A" << "poked 1 bytes";
        QTest::newRow("poke dispari") << "poke ram 156 2A0" << "?";
        QTest::newRow("poke non esadecimale") << "poke ee 10 ZZ" << "?";
        // The EEPROM has 512 bytes, 0 to 511, so the second of these two would land at 512; the
        // whole command is refused.
        QTest::newRow("poke fuori") << "poke ee 511 0102" << "?";
        QTest::newRow("adapt") << "adapt off" << "adapt: off";
        QTest::newRow("adapt ignoto") << "adapt maybe" << "?";
        QTest::newRow("power") << "power" << "powered up again";
        QTest::newRow("zona") << "zone 4" << "zone: 4";
        QTest::newRow("zona libera") << "zone free" << "zone: free";
        QTest::newRow("zona ignota") << "zone 6" << "?";
        QTest::newRow("invio") << "send T6" << "sent 4 characters";
        // The spaces inside the body are kept: 2 + 5 + 3 + 1 + 1 = 12 characters, plus the STX and
        // ETX of the frame, give 14.
        QTest::newRow("invio con spazi") << "send T1     210 A" << "sent 14 characters";
        QTest::newRow("invio vuoto") << "send" << "?";
    }
    void risposte()
    {
        QFETCH(QString, riga);
        QFETCH(QString, inizio);
        Centralina c;
        Comandi comandi(c);
        // Starts true so that the last check proves Eseguo clears the flag itself on ordinary
        // commands, refused ones included.
        bool esci = true;
        const QString r = comandi.Eseguo(riga, &esci);
        QVERIFY2(inizio.isEmpty() ? r.isEmpty() : r.startsWith(inizio), qPrintable(r));
        QVERIFY(!esci);
    }

    void memoria()
    {
        Centralina c;
        Comandi comandi(c);
        bool esci = false;
        QCOMPARE(comandi.Eseguo("poke ee 25 31", &esci), QStringLiteral("poked 1 bytes"));
        // Addresses are decimal but data is hex: 31 is the character '1'.
        QCOMPARE(c.Eeprom().at(25), '1');
        comandi.Eseguo("poke ram 990 0A0B", &esci);
        QCOMPARE(comandi.Eseguo("peek ram 990 2", &esci), QStringLiteral("0A0B"));
        // Power up again: the RAM takes the stored copies afresh.
        comandi.Eseguo("poke ram 156 99", &esci);
        comandi.Eseguo("power", &esci);
        // RAM 156 is the running copy of EEPROM 64, so the poked 99 is gone.
        QCOMPARE(quint8(c.Ram().at(156)), quint8(c.Eeprom().at(64)));
        // Cell 990 has no stored copy to take, so it falls back to zero and the poked 0A is lost.
        QCOMPARE(quint8(c.Ram().at(990)), quint8(0));
    }

    void adattamento()
    {
        // The stepper reset is nudged every 5 s; the TPS thresholds follow
        // time only while EEPROM byte 25 is "1"; adapt off freezes both.
        qint64 ms = 0;
        Centralina c;
        // The clock reads ms by reference, so ms has to be declared before c and outlive it.
        c.ImpostoOrologio([&ms] { return ms; });
        // Moves the false clock in steps of 10 ms and runs Passo after each, so 5000 means 500
        // calls and no real waiting.
        auto avanzo = [&](int durata) {
            for (int t = 0; t < durata; t += 10) {
                ms += 10;
                c.Passo();
            }
        };
        const int reset = quint8(c.Ram().at(156));
        const int soglia = quint8(c.Eeprom().at(20));
        c.Scrivo(true, 25, "0");
        avanzo(5000);
        QCOMPARE(int(quint8(c.Ram().at(156))), reset + 1);
        QCOMPARE(int(quint8(c.Ram().at(366))), soglia);
        c.Scrivo(true, 25, "1");
        QStringList visti;
        // Readings at 10, 15 and 20 s of simulated time; the third is back at the stored value.
        for (int k = 0; k < 3; ++k) {
            avanzo(5000);
            visti << QString::number(quint8(c.Ram().at(366)) - soglia);
        }
        QCOMPARE(visti.join(u' '), QStringLiteral("1 2 0"));
        QCOMPARE(int(quint8(c.Ram().at(156))), reset);  // +1, 0, -1, 0
        c.ImpostoAdattamento(false);
        // The whole RAM is compared, not just cells 156 and 366, over a time in which three more
        // nudges would fall due.
        const QByteArray prima = c.Ram();
        avanzo(15000);
        QCOMPARE(c.Ram(), prima);
    }

    void effetti()
    {
        Centralina c;
        Comandi comandi(c);
        bool esci = false;
        comandi.Eseguo("fault stream-stop on", &esci);
        // A fault with counters already counts as active before its first skipped request.
        comandi.Eseguo("fault not-ok on after 1 times 1", &esci);
        QVERIFY(c.guasti().Attivo(Guasto::FlussoFermo));
        QVERIFY(c.guasti().Attivo(Guasto::NonOk));
        comandi.Eseguo("fault stream-stop off", &esci);
        QVERIFY(!c.guasti().Attivo(Guasto::FlussoFermo));
        QVERIFY(c.guasti().Attivo(Guasto::NonOk));
        // Without a name, "off" clears whatever faults are still on.
        comandi.Eseguo("fault off", &esci);
        QVERIFY(!c.guasti().Attivo(Guasto::NonOk));

        comandi.Eseguo("kind D_OEM", &esci);
        QCOMPARE(c.GenereAttuale(), (Genere{1, false}));
        QCOMPARE(c.Eeprom(), ImmagineCampione(Genere{1, false}));

        QCOMPARE(comandi.Eseguo("calibrate first", &esci), QString("calibration started"));
        QVERIFY(c.TaraturaInCorso());
        // The calibration started just above is still running, so a second one is turned down.
        QVERIFY(comandi.Eseguo("calibrate tps", &esci).startsWith(u'!'));

        comandi.Eseguo("QUIT", &esci);
        QVERIFY(esci);
    }

    void salvoECarico()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath("PROVA.VRK");
        Centralina c;
        Comandi comandi(c);
        bool esci = false;
        comandi.Eseguo("kind OEM", &esci);
        QCOMPARE(comandi.Eseguo("save " + percorso, &esci), "saved " + percorso);
        // Changing kind in between replaces the EEPROM, so the OEM image found afterwards can only
        // come from the file.
        comandi.Eseguo("kind AFTM", &esci);
        QCOMPARE(comandi.Eseguo("image " + percorso, &esci), QString("kind: OEM"));
        QCOMPARE(c.Eeprom(), ImmagineCampione(Genere{2, false}));
        QVERIFY(comandi.Eseguo("save /nonexistent/folder/X.VRK", &esci).startsWith(u'!'));
    }
};

QTEST_GUILESS_MAIN(TestComandi)
#include "test_ecusim_comandi.moc"
