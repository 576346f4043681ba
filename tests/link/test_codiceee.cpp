/*
 * Table-driven tests of the ECU identifier code: its classification, its extraction from an EEPROM
 * image, the label of an ECU type and the conversion of hex text to a character. Qt Test runs each
 * test slot once for every row that its _data slot adds. The images are built in memory, so no
 * link or simulator takes part.
 */
#include <CodiceEE.h>
#include <ImmagineEE.h>

#include <QtTest>

namespace {

// U+00FF is the Latin-1 reading of an erased EEPROM byte, so ff(8) is a fully erased code.
QString ff(int n)
{
    return QString(n, QChar(0xFF));
}

// An image whose eight identifier-code bytes hold `byte`, in code order.
ImmagineEE immagineConCodice(const QByteArray& byte)
{
    QByteArray dati(DimensioneEEPROM, '\0');
    // The code is scattered over the image: its first character lies at 46, its fourth at 183 and
    // its last at 368. The order of this array is the order of the characters.
    const int posizioni[] = {46, 47, 182, 183, 184, 250, 251, 368};
    for (int i = 0; i < 8; ++i)
        dati[posizioni[i]] = byte.at(i);
    return *ImmagineEE::DaByte(dati);
}

}  // namespace

class TestCodiceEE : public QObject {
    Q_OBJECT
private slots:
    void classifico_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<int>("conSegnalo");    // result with segnalo -1
        QTest::addColumn<int>("senzaSegnalo");  // result with segnalo 0
        QTest::addColumn<QString>("dopo");      // the code after the call

        QTest::newRow("D_OEM") << "SSSSSSSS" << 1 << 1 << "SSSSSSSS";
        QTest::newRow("una S") << "S" << 1 << 1 << "S";
        QTest::newRow("OEM R") << "ABCDE12R" << 2 << 2 << "ABCDE12R";
        QTest::newRow("OEM H minuscole") << "abcde34H" << 2 << 2 << "abcde34H";
        // A wrong eighth character alone gives 0 in both calls, while a wrong character among the
        // first seven of a full-length code gives 9, or 0 when segnalo is 0.
        QTest::newRow("ottava X") << "ABCDE12X" << 0 << 0 << "ABCDE12X";
        QTest::newRow("r minuscola") << "ABCDE12r" << 0 << 0 << "ABCDE12r";
        QTest::newRow("s minuscole") << "ssssssss" << 9 << 0 << "ssssssss";
        QTest::newRow("cifra in 5") << "ABCD112R" << 9 << 0 << "ABCD112R";
        QTest::newRow("lettera in 6") << "ABCDEF2R" << 9 << 0 << "ABCDEF2R";
        QTest::newRow("spazio in 4") << "ABC E12R" << 9 << 0 << "ABC E12R";
        QTest::newRow("S e cifra") << "SSSSSSS1" << 9 << 0 << "SSSSSSS1";
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // it would run on through E12.
        QTest::newRow("accentata") << QString::fromLatin1("ABC\xC8" "E12R") << 9 << 0
                                   << QString::fromLatin1("ABC\xC8" "E12R");
        // Short codes are padded with spaces to eight and give 0, although a space inside a
        // full-length code gives 9, as in the row "spazio in 4".
        QTest::newRow("corto") << "ABC" << 0 << 0 << "ABC     ";
        QTest::newRow("corto con cifra") << "ABCDE1" << 0 << 0 << "ABCDE1  ";
        QTest::newRow("lungo tagliato") << "ABCDE12RXY" << 2 << 2 << "ABCDE12R";
        QTest::newRow("vuoto") << "" << 0 << 0 << "";
        QTest::newRow("cancellato") << ff(8) << 0 << 0 << ff(8);
        // Only a wholly erased code counts as blank; a half-erased one is reported as malformed.
        QTest::newRow("FF e lettere") << ff(4) + "ABCD" << 9 << 0 << ff(4) + "ABCD";
        QTest::newRow("NUL") << QString(8, QChar(0)) << 9 << 0 << QString(8, QChar(0));
    }
    void classifico()
    {
        QFETCH(QString, codice);
        QFETCH(int, conSegnalo);
        QFETCH(int, senzaSegnalo);
        QFETCH(QString, dopo);

        QString c = codice;
        QCOMPARE(int(ClassificoCodice(c, -1)), conSegnalo);
        QCOMPARE(c, dopo);
        // ClassificoCodice may pad or cut its argument in place, so the second call starts again
        // from the original text. Otherwise "ABC" would reach it already padded.
        c = codice;
        QCOMPARE(int(ClassificoCodice(c, 0)), senzaSegnalo);
        QCOMPARE(c, dopo);
    }

    void estraggo_data()
    {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QString>("codice");
        // The bytes spell " ABCDE12": the leading space is dropped, leaving seven characters.
        QTest::newRow("spazio in testa") << QByteArray::fromHex("2041424344453132") << "ABCDE12";
        QTest::newRow("ordine dei byte") << QByteArray("ABCDE12R") << "ABCDE12R";
        QTest::newRow("spazi in coda") << QByteArray("AB      ") << "AB";
        // Trimming removes spaces but neither 0xFF nor NUL, so erased and zeroed codes keep all
        // eight characters.
        QTest::newRow("cancellato") << QByteArray(8, '\xFF') << ff(8);
        QTest::newRow("zeri") << QByteArray(8, '\0') << QString(8, QChar(0));
    }
    void estraggo()
    {
        QFETCH(QByteArray, byte);
        QFETCH(QString, codice);
        QCOMPARE(EstraggoCodiceEE(immagineConCodice(byte)), codice);
    }

    void descrTipo_data()
    {
        // A QVariant column lets one table mix null, integer, real and text values.
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QString>("etichetta");
        QTest::newRow("Null") << QVariant() << "AFTM";
        QTest::newRow("0") << QVariant(0) << "AFTM";
        QTest::newRow("testo 1") << QVariant(QStringLiteral("1")) << "D_OEM";
        QTest::newRow("2") << QVariant(2) << "OEM";
        QTest::newRow("3") << QVariant(3) << "AFTM";
        // Types 5, 6 and 7 take the labels of 0, 1 and 2 with Q_ in front.
        QTest::newRow("5") << QVariant(5) << "Q_AFTM";
        QTest::newRow("testo 6") << QVariant(QStringLiteral("6")) << "Q_D_OEM";
        QTest::newRow("7") << QVariant(7) << "Q_OEM";
        QTest::newRow("reale 7") << QVariant(7.0) << "Q_OEM";
        QTest::newRow("testo vuoto") << QVariant(QString()) << "AFTM";
        QTest::newRow("testo non numerico") << QVariant(QStringLiteral("X")) << "AFTM";
    }
    void descrTipo()
    {
        QFETCH(QVariant, tipo);
        QFETCH(QString, etichetta);
        QCOMPARE(DescrTipoEE(tipo), etichetta);
    }

    void convHexCar_data()
    {
        QTest::addColumn<QString>("esa");
        QTest::addColumn<QString>("carattere");
        QTest::newRow("41") << "41" << "A";
        QTest::newRow("minuscole") << "6a" << "j";
        QTest::newRow("00") << "00" << QString(QChar(0));
        QTest::newRow("FF") << "FF" << QString(QChar(0xFF));
        // Without a leading hex digit the value is 0, which gives a one-character string holding
        // NUL, not an empty string.
        QTest::newRow("ZZ") << "ZZ" << QString(QChar(0));
        QTest::newRow("vuoto") << "" << QString(QChar(0));
        QTest::newRow("fino al non esadecimale") << "4G1" << QString(QChar(4));
        // 0x100 is 256, one more than a single byte can hold, and the result is a space.
        QTest::newRow("100") << "100" << " ";
        QTest::newRow("FFFF negativo") << "FFFF" << " ";
        QTest::newRow("cinque cifre") << "00041" << "A";
        // The value is still 0x41, as in the row above, but eleven digits are too many and give a
        // space.
        QTest::newRow("troppe cifre") << "00000000041" << " ";
    }
    void convHexCar()
    {
        QFETCH(QString, esa);
        QFETCH(QString, carattere);
        QCOMPARE(ConvHexCar(esa), carattere);
    }
};

// No application object is created, so the functions tested here must work without one.
QTEST_APPLESS_MAIN(TestCodiceEE)
#include "test_codiceee.moc"
