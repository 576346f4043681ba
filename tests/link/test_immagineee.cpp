/*
 * Checks how a 512-byte EEPROM image is built from hexadecimal text, raw bytes and files, and how
 * values are read back from it. The tests share one reference image in which a byte holds its own
 * address modulo 256, so an expected value can be worked out from the address it was read at. The
 * strict constructors return an empty optional on bad input, while the lenient one returns an
 * image whatever the text. Qt Test runs a slot such as daTesto once per row of its daTesto_data
 * partner, and the tests keep no state between them.
 */
#include <ImmagineEE.h>
#include <TabelleParametri.h>

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Bytes 0..511 holding their address modulo 256.
QByteArray contatore()
{
    QByteArray b(DimensioneEEPROM, '\0');
    // The mask makes the pattern restart at 256: address 300 holds 44 and address 301 holds 45,
    // the values expected further down.
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i & 0xFF);
    return b;
}

// The image text cut into lines of `lunghezza` digits, each ended by `fine`.
QByteArray righe(const QByteArray& testo, int lunghezza, const QByteArray& fine)
{
    // The last piece may be shorter than the others and still gets its ending: 1023 digits cut by
    // 32 give 31 full lines and one of 31 digits. An empty text gives no line at all.
    QByteArray f;
    for (int i = 0; i < testo.size(); i += lunghezza)
        f += testo.mid(i, lunghezza) + fine;
    return f;
}

}  // namespace

class TestImmagineEE : public QObject {
    Q_OBJECT
private slots:
    void daTesto_data()
    {
        const QString buono = QString::fromLatin1(contatore().toHex().toUpper());
        QTest::addColumn<QString>("testo");
        QTest::addColumn<DifettoImmagine>("difetto");
        const auto lunghezza = DifettoImmagine::Lunghezza;
        const auto cifre = DifettoImmagine::Cifre;
        QTest::newRow("1024 cifre") << buono << DifettoImmagine::Nessuno;
        QTest::newRow("minuscole") << buono.toLower() << DifettoImmagine::Nessuno;
        QTest::newRow("1022 cifre") << buono.left(1022) << lunghezza;
        QTest::newRow("1023 cifre") << buono.left(1023) << lunghezza;
        QTest::newRow("1025 cifre") << buono + "0" << lunghezza;
        QTest::newRow("1026 cifre") << buono + "00" << lunghezza;
        QTest::newRow("vuoto") << QString() << lunghezza;
        // Two digits make a byte, so digit 600 is the high half of byte 300. The length stays
        // 1024, which leaves the digit itself as the fault.
        QTest::newRow("non esadecimale") << QString(buono).replace(600, 1, u'G') << cifre;
        QTest::newRow("spazio") << QString(buono).replace(0, 1, u' ') << cifre;
        // Two characters are replaced by a single G, leaving 1023 with a bad digit among them.
        // Both faults are present and the length is the one reported.
        QTest::newRow("corta e non esadecimale") << QString(buono).replace(0, 2, u'G') << lunghezza;
    }
    void daTesto()
    {
        QFETCH(QString, testo);
        QFETCH(DifettoImmagine, difetto);
        QCOMPARE(DifettoTesto(testo), difetto);
        const auto imm = ImmagineEE::DaTesto(testo);
        // DaTesto must accept exactly the texts in which DifettoTesto finds no fault, so the two
        // are checked against each other on the same row.
        QCOMPARE(imm.has_value(), difetto == DifettoImmagine::Nessuno);
        if (imm) {
            QCOMPARE(imm->Dati(), contatore());
            QCOMPARE(imm->Testo(), testo.toUpper());
        }
        // The message names the fault: a wrong size, or a damaged text.
        if (difetto != DifettoImmagine::Nessuno)
            QCOMPARE(MessaggioDifetto(difetto), difetto == DifettoImmagine::Lunghezza ? 314 : 713);
    }

    void daByte()
    {
        QVERIFY(ImmagineEE::DaByte(contatore()));
        QVERIFY(!ImmagineEE::DaByte(contatore().left(511)));
        QVERIFY(!ImmagineEE::DaByte(contatore() + '\0'));
    }

    void letturaValori()
    {
        const auto imm = ImmagineEE::DaByte(contatore());
        QCOMPARE(imm->Byte(0), 0);
        QCOMPARE(imm->Byte(255), 255);
        QCOMPARE(imm->Byte(256), 0);
        QCOMPARE(imm->Parola(52), 52 * 256 + 53);  // big-endian
        // The word straddles the point where the pattern restarts: high byte 255, low byte 0,
        // hence 65280.
        QCOMPARE(imm->Parola(255), 255 * 256 + 0);
        QCOMPARE(imm->Valore(511, 2), 255);  // a value cut by the end reads the byte present
        QCOMPARE(imm->Carattere(65), QChar(u'A'));
        QCOMPARE(imm->Carattere(200), QChar(200));
        QCOMPARE(imm->Caratteri(65, 3), QStringLiteral("ABC"));
        DescrParametro r;
        r.IndirizzoEE = 128;
        r.NumByte = 2;
        QCOMPARE(imm->Valore(r), 128 * 256 + 129);
        r.NumByte = 1;
        QCOMPARE(imm->Valore(r), 128);
    }

    // An archived image is read whatever its text holds: a short text reads
    // 0 beyond its end, a value cut by the end reads the bytes present, a
    // pair that is not hexadecimal reads 0 without shifting the others, and
    // a final single digit is read alone.
    void daTestoLibero_data()
    {
        const QString intero = QString::fromLatin1(contatore().toHex().toUpper());
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("indirizzo");
        QTest::addColumn<int>("numByte");
        QTest::addColumn<int>("valore");
        QTest::newRow("intero") << intero << 52 << 2 << 52 * 256 + 53;
        QTest::newRow("vuoto") << QString() << 0 << 1 << 0;
        QTest::newRow("corto, byte presente") << QStringLiteral("0102") << 1 << 1 << 2;
        QTest::newRow("corto, oltre la fine") << QStringLiteral("0102") << 2 << 1 << 0;
        // One byte is present from address 1, so the result is 2 and not 2 * 256: the missing low
        // byte is not filled in with a zero.
        QTest::newRow("corto, parola tagliata") << QStringLiteral("0102") << 1 << 2 << 2;
        QTest::newRow("cento byte") << intero.left(200) << 99 << 1 << 99;
        QTest::newRow("cento byte, oltre") << intero.left(200) << 256 << 1 << 0;
        // AB is 171 and the lone C is 12, not 192, so the word is 171 * 256 + 12 = 43788.
        QTest::newRow("cifra sola in coda") << QStringLiteral("ABC") << 0 << 2 << 171 * 256 + 12;
        QTest::newRow("coppia non esadecimale") << QStringLiteral("ZZ01") << 0 << 2 << 1;
        QTest::newRow("non esadecimale in mezzo") << QString(intero).replace(600, 1, u'G') << 300 << 1 << 0;
        // Byte 300 is spoiled by the G, yet byte 301 still reads 45: the pairs keep their
        // positions.
        QTest::newRow("dopo il non esadecimale") << QString(intero).replace(600, 1, u'G') << 301 << 1 << 45;
        QTest::newRow("minuscole") << QStringLiteral("ab") << 0 << 1 << 171;
    }
    void daTestoLibero()
    {
        QFETCH(QString, testo);
        QFETCH(int, indirizzo);
        QFETCH(int, numByte);
        QFETCH(int, valore);
        const ImmagineEE imm = ImmagineEE::DaTestoLibero(testo);
        QCOMPARE(imm.Valore(indirizzo, numByte), valore);
    }

    void daFile_data()
    {
        const QByteArray testo = contatore().toHex().toUpper();
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<bool>("accettato");
        QTest::newRow("32 righe CR LF") << righe(testo, 32, "\r\n") << true;
        QTest::newRow("solo LF") << righe(testo, 32, "\n") << true;
        QTest::newRow("senza fine riga") << testo << true;
        QTest::newRow("riga vuota in coda") << righe(testo, 32, "\r\n") + "\r\n" << true;
        // 992 digits are 31 lines of 32, one short of the 32 lines that make 1024 digits.
        QTest::newRow("una riga in meno") << righe(testo.left(992), 32, "\r\n") << false;
        QTest::newRow("una riga in piu'") << righe(testo + testo.left(32), 32, "\r\n") << false;
        QTest::newRow("riga corta") << righe(testo.left(1023), 32, "\r\n") << false;
        // Line endings are dropped but a space before them is not, so it counts as content and the
        // file is refused.
        QTest::newRow("spazio in coda di riga") << righe(testo, 32, " \r\n") << false;
        QTest::newRow("vuoto") << QByteArray() << false;
        // A megabyte of valid digits: the size alone has to refuse it.
        QTest::newRow("grande") << QByteArray(1 << 20, '0') << false;
    }
    void daFile()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(bool, accettato);
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("FILEEE.APP"));
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        // Closing flushes the buffered bytes to disk; without it DaFile could read an incomplete
        // file.
        f.close();
        const auto imm = ImmagineEE::DaFile(percorso);
        QCOMPARE(imm.has_value(), accettato);
        if (accettato)
            QCOMPARE(imm->Dati(), contatore());
    }

    void fileMancante()
    {
        QTemporaryDir dir;
        QVERIFY(!ImmagineEE::DaFile(dir.filePath(QStringLiteral("FILEEE.APP"))));
    }
};

// These tests need no event loop, so no application object is created. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestImmagineEE)
#include "test_immagineee.moc"
