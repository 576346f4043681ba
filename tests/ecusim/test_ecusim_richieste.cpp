// Requests reaching the simulated ECU whole, in pieces, broken or among stray
// bytes, written by the PC's end of a real pseudo-terminal. The simulator cuts
// them with its own code; the frames here are the program's.
#include "Banco.h"

#include <QtTest>

using namespace ecusim;

namespace {

// Frames a body with the program's own code, so requests and expected answers do not depend on the
// simulator's framing.
QByteArray T(const QByteArray& corpo)
{
    return trame::Incornicio(corpo);
}

QByteArray esa(const QByteArray& byte)
{
    return byte.toHex().toUpper();
}

}  // namespace

// Each row gives the writes to make, the bodies expected in answer and the bytes the simulator
// should log as discarded. taglio() sends the writes one by one and compares the three results.
class TestRichieste : public QObject {
    Q_OBJECT

private slots:
    void taglio_data()
    {
        QTest::addColumn<QList<QByteArray>>("scritture");
        QTest::addColumn<QList<QByteArray>>("risposte");
        QTest::addColumn<QByteArray>("scarto");

        // Expected answers come from a default simulator's EEPROM, not from fixed digits, so they
        // follow the built-in sample.
        const QByteArray ee = Centralina().Eeprom();
        const QByteArray l0 = "l" + esa(ee.left(1));
        const QByteArray stx(1, '\x02');
        const QByteArray etx(1, '\x03');
        using L = QList<QByteArray>;
        QTest::newRow("whole") << L{T("L000001")} << L{l0} << QByteArray();
        QTest::newRow("stray bytes before") << L{"\xFF\r\n" + T("L000001")} << L{l0} << QByteArray("\xFF\r\n");
        QTest::newRow("lone ETX before") << L{etx + T("L000001")} << L{l0} << etx;
        // A new STX drops the unfinished frame: its four characters are logged as discarded and
        // the second request is answered.
        QTest::newRow("broken by a new one") << L{stx + "L00" + T("L000001")} << L{l0} << stx + "L00";
        QTest::newRow("in two pieces") << L{stx + "L000", "001" + etx} << L{l0} << QByteArray();
        QTest::newRow("two in one write") << L{T("L000001") + T("R087002")} << L{l0, "r0384"} << QByteArray();
        QTest::newRow("empty frame") << L{stx + etx} << L{} << QByteArray();
        // An unfinished frame is still waiting for its end, so it counts neither as answered nor
        // as discarded.
        QTest::newRow("no ETX yet") << L{stx + "L000001"} << L{} << QByteArray();
    }
    void taglio()
    {
        QFETCH(QList<QByteArray>, scritture);
        QFETCH(QList<QByteArray>, risposte);
        QFETCH(QByteArray, scarto);
        Banco b;
        QVERIFY2(b.pronto(), qPrintable(b.errore));
        for (const QByteArray& s : scritture)
            QVERIFY(b.scrivo(s));
        QList<QByteArray> attese;
        for (const QByteArray& r : risposte)
            attese << T(r);
        // What the simulator recorded as sent is checked first, then what crossed the
        // pseudo-terminal, which may take a moment to arrive.
        QCOMPARE(b.risposteInviate(), attese);
        QTRY_COMPARE(b.pc->risposte(), attese);
        // Joined into one array, because the discarded bytes may be spread over several log
        // entries.
        QByteArray scartati;
        for (const Voce& v : b.c.registro().filtro(Voce::ScartoRicevuto))
            scartati += v.dati;
        QCOMPARE(scartati, scarto);
    }
};

QTEST_GUILESS_MAIN(TestRichieste)
#include "test_ecusim_richieste.moc"
