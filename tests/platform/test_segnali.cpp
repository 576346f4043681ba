// A request to end from outside reaches the program as a call on its event
// loop, and the process goes on until that call ends it.
#include <Segnali.h>

#include <QtTest>

#include <csignal>

class TestSegnali : public QObject {
    Q_OBJECT
private slots:
    void richiestaDiFine_data()
    {
        QTest::addColumn<int>("segnale");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void richiestaDiFine()
    {
        QFETCH(int, segnale);
        int chiamate = 0;
        platform::AllaRichiestaDiFine([&chiamate] { ++chiamate; });
        QVERIFY(::raise(segnale) == 0);
        QCOMPARE(chiamate, 0);  // not from inside the handler
        QTRY_COMPARE(chiamate, 1);
        QVERIFY(::raise(segnale) == 0);
        QTRY_COMPARE(chiamate, 2);
        platform::AllaRichiestaDiFine({});
    }
};

QTEST_GUILESS_MAIN(TestSegnali)
#include "test_segnali.moc"
