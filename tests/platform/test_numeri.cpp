/*
 * Checks conversions between text, numbers, hex digits and bytes, mostly through tables: a
 * function ending in _data fills rows, and Qt Test runs the function of the same name once for
 * each row, which fetches the columns by name. The lenient and the strict readers are held apart:
 * Val keeps whatever number a text begins with, while IsNumeric accepts a text only if all of it
 * is a number. The functions share no state and can run in any order.
 */
#include <Numeri.h>
#include <TestoByte.h>

#include <QtTest>

using namespace platform;

class TestNumeri : public QObject {
    Q_OBJECT
private slots:
    void val_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<double>("atteso");
        QTest::newRow("vuoto") << "" << 0.0;
        QTest::newRow("intero") << "42" << 42.0;
        QTest::newRow("blanchi intorno") << "  2 " << 2.0;
        // Blanks are skipped even between digits, so the three digits join into one number.
        QTest::newRow("blanchi fra cifre") << "1 2 3" << 123.0;
        QTest::newRow("decimale") << "4.4" << 4.4;
        QTest::newRow("negativo") << "-17" << -17.0;
        QTest::newRow("si ferma al testo") << "12abc" << 12.0;
        QTest::newRow("solo testo") << "abc" << 0.0;
        QTest::newRow("esponente") << "1.5E2" << 150.0;
        // An exponent mark with no digits after it is dropped here, while IsNumeric refuses the
        // same shape ("1E").
        QTest::newRow("esponente senza cifre") << "3E" << 3.0;
        QTest::newRow("secondo punto") << "1.2.3" << 1.2;
        // 1 * 16 + 15 = 31; the octal row below is 1 * 8 + 7 = 15.
        QTest::newRow("esadecimale") << "&H1F" << 31.0;
        QTest::newRow("ottale") << "&O17" << 15.0;
    }
    void val()
    {
        QFETCH(QString, testo);
        QFETCH(double, atteso);
        // QCOMPARE allows doubles a tiny relative difference, so 4.4 need not match to the last
        // bit; an expected 0 must be met exactly.
        QCOMPARE(Val(testo), atteso);
    }

    void isNumeric_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("atteso");
        QTest::newRow("vuoto") << "" << false;
        QTest::newRow("blanchi") << "   " << false;
        QTest::newRow("intero") << "4" << true;
        QTest::newRow("blanchi intorno") << " 2 " << true;
        QTest::newRow("decimale") << "1.0" << true;
        QTest::newRow("punto iniziale") << ".5" << true;
        QTest::newRow("segno") << "-3" << true;
        QTest::newRow("esponente") << "1E3" << true;
        QTest::newRow("esponente monco") << "1E" << false;
        QTest::newRow("testo") << "abc" << false;
        QTest::newRow("cifre e testo") << "12a" << false;
        QTest::newRow("solo punto") << "." << false;
        QTest::newRow("esadecimale") << "&H1F" << true;
        // Well formed, but beyond the range of a double, hence not numeric.
        QTest::newRow("esponente enorme") << "1E999" << false;
    }
    void isNumeric()
    {
        QFETCH(QString, testo);
        QFETCH(bool, atteso);
        QCOMPARE(IsNumeric(testo), atteso);
    }

    void arrotondamenti_data()
    {
        QTest::addColumn<double>("valore");
        // The two roundings differ on halves: this column goes to the even neighbour, the text
        // column away from zero, so 2.5 gives 2 and "3".
        QTest::addColumn<qint64>("pari");
        QTest::addColumn<QString>("formato");
        QTest::newRow("0.5") << 0.5 << qint64(0) << "1";
        QTest::newRow("1.5") << 1.5 << qint64(2) << "2";
        QTest::newRow("2.5") << 2.5 << qint64(2) << "3";
        QTest::newRow("-2.5") << -2.5 << qint64(-2) << "-3";
        QTest::newRow("2.4") << 2.4 << qint64(2) << "2";
        // A negative value that rounds to zero must not leave a minus sign in the text.
        QTest::newRow("-0.4") << -0.4 << qint64(0) << "0";
        QTest::newRow("1999.6") << 1999.6 << qint64(2000) << "2000";
    }
    void arrotondamenti()
    {
        QFETCH(double, valore);
        QFETCH(qint64, pari);
        QFETCH(QString, formato);
        QCOMPARE(ArrotondoPari(valore), pari);
        QCOMPARE(FormatoZero(valore), formato);
    }

    void allineamenti()
    {
        QCOMPARE(AllineoDestra("500", 8), QString("     500"));
        // A text that is too long loses its end, even when aligned to the right.
        QCOMPARE(AllineoDestra("123456789", 8), QString("12345678"));
        QCOMPARE(AllineoSinistra("COM1", 5), QString("COM1 "));
        QCOMPARE(AllineoSinistra("384000", 5), QString("38400"));
    }

    void valoreHex_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("atteso");
        QTest::newRow("vuoto") << "" << 0;
        QTest::newRow("FF") << "FF" << 255;
        QTest::newRow("01F4") << "01F4" << 500;
        // Digits are taken in pairs from the left, the last one alone: AB is 171 and C is 12, so
        // 171 * 256 + 12 = 43788, not 0xABC.
        QTest::newRow("dispari") << "ABC" << 43788;
        // A pair that is not hexadecimal counts as 0 and the reading goes on.
        QTest::newRow("coppia non esadecimale") << "ZZ01" << 1;
        QTest::newRow("minuscole") << "ff" << 255;
        QTest::newRow("otto cifre") << "7FFFFFFF" << 2147483647;
        // All 32 bits set is -1 in a signed int.
        QTest::newRow("otto cifre alte") << "FFFFFFFF" << -1;
    }
    void valoreHex()
    {
        QFETCH(QString, testo);
        QFETCH(int, atteso);
        QCOMPARE(ValoreHex(testo), atteso);
    }

    void esadecimali()
    {
        QCOMPARE(HexByte(10), QString("0A"));
        QCOMPARE(HexByte(0x1FF), QString("FF"));
        QCOMPARE(HexDaByte(QByteArray("\x01\xAB", 2)), QString("01AB"));
        QCOMPARE(ByteDaHex("01ab"), QByteArray("\x01\xAB", 2));
        // Unlike ValoreHex, ByteDaHex gives nothing at all for an odd count of digits or a bad
        // digit.
        QVERIFY(ByteDaHex("0").isEmpty());
        QVERIFY(ByteDaHex("0G").isEmpty());
        QVERIFY(!SoloHex(""));
        QVERIFY(SoloHex("09afAF"));
    }

    void unByteUnCarattere()
    {
        const QString testo = QStringLiteral("Città \u20AC");
        const QByteArray b = aByte(testo);
        QCOMPARE(b.size(), testo.size());
        // The euro sign has no byte in this encoding and becomes a question mark, which keeps the
        // sizes equal.
        QCOMPARE(b, QByteArray("Citt\xE0 ?"));
        QCOMPARE(daByte(QByteArray("\xE0")), QStringLiteral("à"));
    }
};

QTEST_APPLESS_MAIN(TestNumeri)
#include "test_numeri.moc"
