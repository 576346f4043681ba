// The simulator program's command interface.
#include <ecusim/Centralina.h>
#include <ecusim/Comandi.h>

#include <QtTest>

using namespace ecusim;

class TestComandi : public QObject {
    Q_OBJECT

private slots:
    void risposte_data()
    {
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("inizio");  // the answer begins with this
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
    }
    void risposte()
    {
        QFETCH(QString, riga);
        QFETCH(QString, inizio);
        Centralina c;
        Comandi comandi(c);
        bool esci = true;
        const QString r = comandi.Eseguo(riga, &esci);
        QVERIFY2(inizio.isEmpty() ? r.isEmpty() : r.startsWith(inizio), qPrintable(r));
        QVERIFY(!esci);
    }

    void effetti()
    {
        Centralina c;
        Comandi comandi(c);
        bool esci = false;
        comandi.Eseguo("fault stream-stop on", &esci);
        comandi.Eseguo("fault not-ok on after 1 times 1", &esci);
        QVERIFY(c.guasti().Attivo(Guasto::FlussoFermo));
        QVERIFY(c.guasti().Attivo(Guasto::NonOk));
        comandi.Eseguo("fault stream-stop off", &esci);
        QVERIFY(!c.guasti().Attivo(Guasto::FlussoFermo));
        QVERIFY(c.guasti().Attivo(Guasto::NonOk));
        comandi.Eseguo("fault off", &esci);
        QVERIFY(!c.guasti().Attivo(Guasto::NonOk));

        comandi.Eseguo("kind D_OEM", &esci);
        QCOMPARE(c.GenereAttuale(), (Genere{1, false}));
        QCOMPARE(c.Eeprom(), ImmagineCampione(Genere{1, false}));

        QCOMPARE(comandi.Eseguo("calibrate first", &esci), QString("calibration started"));
        QVERIFY(c.TaraturaInCorso());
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
        comandi.Eseguo("kind AFTM", &esci);
        QCOMPARE(comandi.Eseguo("image " + percorso, &esci), QString("kind: OEM"));
        QCOMPARE(c.Eeprom(), ImmagineCampione(Genere{2, false}));
        QVERIFY(comandi.Eseguo("save /nonexistent/folder/X.VRK", &esci).startsWith(u'!'));
    }
};

QTEST_GUILESS_MAIN(TestComandi)
#include "test_ecusim_comandi.moc"
