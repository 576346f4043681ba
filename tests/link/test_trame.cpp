/*
 * Checks the text frames of the link as plain bytes, with no link object: how requests are built,
 * how a frame is cut out of a receive buffer, and how its letter and data are read. A request is
 * STX, a letter, three digits of address, three of byte count, any data in hexadecimal, and ETX.
 * Cutting changes the buffer it is given, so those rows check what is left as well as what comes
 * out.
 */
#include <Trame.h>

#include <QtTest>

class TestTrame : public QObject {
    Q_OBJECT
private slots:
    void costruzione()
    {
        QCOMPARE(trame::Lettura('L', 0, 16), QByteArray("\x02L000016\x03"));
        QCOMPARE(trame::Lettura('R', 64, 2), QByteArray("\x02R064002\x03"));
        // Two raw bytes at address 291 give "291", "002" and "01F4".
        QCOMPARE(trame::Scrittura('I', 291, QByteArray("\x01\xF4", 2)), QByteArray("\x02I29100201F4\x03"));
        // The count comes from the digits, two of them making 001, and lower case goes out as
        // upper case.
        QCOMPARE(trame::ScritturaHex('W', 5, "0a"), QByteArray("\x02W005001" "0A\x03"));
    }

    // Three digits, zero-padded; a value past three digits keeps its last
    // three, a negative one its sign.
    void treCifre_data()
    {
        QTest::addColumn<int>("valore");
        QTest::addColumn<QByteArray>("cifre");
        QTest::newRow("0") << 0 << QByteArray("000");
        QTest::newRow("7") << 7 << QByteArray("007");
        QTest::newRow("496") << 496 << QByteArray("496");
        QTest::newRow("999") << 999 << QByteArray("999");
        QTest::newRow("1000") << 1000 << QByteArray("000");
        QTest::newRow("1234") << 1234 << QByteArray("234");
        QTest::newRow("-5") << -5 << QByteArray("0-5");
    }
    void treCifre()
    {
        QFETCH(int, valore);
        QFETCH(QByteArray, cifre);
        QCOMPARE(trame::TreCifre(valore), cifre);
        QCOMPARE(trame::Lettura('L', valore, 16), "\x02L" + cifre + "016\x03");
        QCOMPARE(trame::Lettura('R', 16, valore), "\x02R016" + cifre + "\x03");
    }

    void taglio_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<QByteArray>("trama");  // empty: nothing cut
        QTest::addColumn<QByteArray>("resto");
        QTest::newRow("vuoto") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("senza STX") << QByteArray("abc") << QByteArray() << QByteArray("abc");
        // Nothing is cut, yet the "xx" before the STX is dropped; the unfinished frame waits for
        // its ETX.
        QTest::newRow("senza ETX resta") << QByteArray("xx\x02l01") << QByteArray() << QByteArray("\x02l01");
        // The literal is split because D is a hex digit and would be read as part of the escape.
        QTest::newRow("intera") << QByteArray("\x02lok\x03\x02" "D") << QByteArray("\x02lok\x03")
                                << QByteArray("\x02" "D");
        // The frame begins at the last STX before the ETX, so the broken "D12" is lost with the
        // bytes before it.
        QTest::newRow("STX interno") << QByteArray("ab\x02" "D12\x02l01F4\x03rest")
                                     << QByteArray("\x02l01F4\x03") << QByteArray("rest");
    }
    void taglio()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QByteArray, trama);
        QFETCH(QByteArray, resto);
        const auto t = trame::TaglioTrama(buffer);
        // No frame and an empty one look alike here.
        QCOMPARE(t.value_or(QByteArray()), trama);
        QCOMPARE(buffer, resto);
    }

    void letteraEDati()
    {
        const QByteArray t("\x02l01F4\x03");
        QCOMPARE(trame::Lettera(t), 'l');
        QCOMPARE(trame::Dati(t), QByteArray("01F4"));
        // Too short to hold a letter: the result is 0.
        QCOMPARE(trame::Lettera(QByteArray("\x02")), char(0));
    }
};

QTEST_APPLESS_MAIN(TestTrame)
#include "test_trame.moc"
