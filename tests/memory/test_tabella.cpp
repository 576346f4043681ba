// The label table without windows: images in and out, the value texts of
// both modes, the digits an entry stores, and the width rule.
#include <TabellaVariabili.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// An image whose byte j is j mod 256.
QByteArray ByteProva()
{
    // The cast keeps the low eight bits, so the bytes run from 00 to FF and start again: cell 300
    // holds 2C and cell 511 holds FF. An expected value in the tests can therefore be worked out
    // from the cell's address alone.
    QByteArray b;
    for (int j = 0; j < NumCelle; ++j)
        b.append(char(j));
    return b;
}

// Opened without the Text flag, so CR LF reaches the disk as given on every platform. QFile
// flushes and closes when it goes out of scope, so the path can be read at once, but only while
// the caller's QTemporaryDir lives.
QString Scrivo(const QTemporaryDir& d, const QByteArray& testo)
{
    const QString p = d.filePath("IMG.APP");
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(testo);
    return p;
}

// Raw bytes again, without the Text flag, so that a comparison also sees the line ends.
QByteArray Leggo(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

// Qt Test calls a slot ending in _data first and then its partner once per row. The partners that
// need a table or a directory create their own, so no row sees what another one left.
class TestTabella : public QObject {
    Q_OBJECT
private slots:
    // Only 32 lines of 32 hexadecimal digits and CR LF are an image; a bad
    // file leaves the table without values, also those loaded before.
    void immagini_data()
    {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<bool>("valida");
        const QByteArray buona = TestoImmagine(ByteProva());
        QTest::newRow("buona") << buona << true;
        QTest::newRow("minuscole") << buona.toLower() << true;
        // A whole image is 32 * (32 + 2) = 1088 bytes; this row and the next miss that by one on
        // either side.
        QTest::newRow("1087 byte") << buona.left(1087) << false;
        QTest::newRow("1089 byte") << buona + "0" << false;
        QTest::newRow("vuota") << QByteArray() << false;
        QByteArray lf = buona;
        // Two characters replace two, so the length stays 1088 and only a check of the line ends
        // themselves can refuse this file.
        lf.replace("\r\n", "\n ");
        QTest::newRow("LF e spazio") << lf << false;
        QByteArray nonHex = buona;
        nonHex[40] = 'G';
        QTest::newRow("non esadecimale") << nonHex << false;
        QByteArray spostata = buona;
        spostata.remove(33, 1);
        spostata.insert(100, 'A');
        QTest::newRow("riga corta e riga lunga") << spostata << false;
    }
    void immagini()
    {
        QFETCH(QByteArray, testo);
        QFETCH(bool, valida);
        QTemporaryDir d;
        TabellaVariabili t;
        // A value from before the load: a good file must overwrite it with 07, a refused one must
        // blank it to eight spaces rather than leave AA standing.
        t.Valore[7] = QStringLiteral("      AA");
        QCOMPARE(CaricoImmagine(NumCelle, Scrivo(d, testo), t), valida);
        QCOMPARE(t.Valore[7], valida ? QStringLiteral("      07") : QString(8, u' '));
        QCOMPARE(t.Valore[511], valida ? QStringLiteral("      FF") : QString(8, u' '));
    }

    // Cell n is always address n: hand-edited widths never shift the
    // values of later cells, and a span past byte 511 holds the bytes that
    // exist.
    void larghezzeScorrette_data()
    {
        // Code n makes a variable of n + 1 bytes, so 0 is 8 bit and 3 is 32 bit; -1 marks a cell
        // covered by a variable that starts before it.
        QTest::addColumn<QList<int>>("codici");  // pairs cell, code
        QTest::addColumn<int>("cella");
        QTest::addColumn<QString>("valore");
        QTest::newRow("16 bit") << QList<int>{10, 1, 11, -1} << 10 << "0A0B";
        QTest::newRow("coperta") << QList<int>{10, 1, 11, -1} << 11 << "";
        QTest::newRow("dopo la variabile") << QList<int>{10, 1, 11, -1} << 12 << "0C";
        // Cell 20 is marked as covered although no wide variable reaches it. Cell 21 must still
        // show its own byte, 21 = 15 hexadecimal.
        QTest::newRow("-1 non coperto") << QList<int>{20, -1} << 21 << "15";
        // The variable at 30 spans 30 to 33, yet cell 31 has a code of its own inside it and shows
        // its own byte 1F. Cell 34 is the first one after the span and shows 22.
        QTest::newRow("codice dentro una variabile") << QList<int>{30, 3, 31, 0} << 31 << "1F";
        QTest::newRow("dopo il codice dentro") << QList<int>{30, 3, 31, 0} << 34 << "22";
        // Code 3 would need bytes 510 to 513; only FE and FF exist, so the text has four digits
        // instead of eight.
        QTest::newRow("oltre 511") << QList<int>{510, 3} << 510 << "FEFF";
        QTest::newRow("32 bit") << QList<int>{100, 3} << 100 << "64656667";
    }
    void larghezzeScorrette()
    {
        QFETCH(QList<int>, codici);
        QFETCH(int, cella);
        QFETCH(QString, valore);
        QTemporaryDir d;
        TabellaVariabili t;
        // The codes go in before the load, because the load builds the value texts from the widths
        // it finds in the table.
        for (int i = 0; i < codici.size(); i += 2)
            t.NByte[size_t(codici[i])] = qint16(codici[i + 1]);
        QVERIFY(CaricoImmagine(NumCelle, Scrivo(d, TestoImmagine(ByteProva())), t));
        QCOMPARE(t.Valore[size_t(cella)].trimmed(), valore);
    }

    void decimali_data()
    {
        // The number of digits decides the sign: 4 and 8 digits are read as two's complement, 2
        // and 6 as unsigned. So FFFF gives -1, while 0000FFFF, with the same value in 8 digits,
        // gives 65535.
        QTest::addColumn<QString>("cifre");
        QTest::addColumn<QString>("decimale");
        QTest::newRow("FF") << "FF" << "255";
        QTest::newRow("FFFF") << "FFFF" << "-1";
        QTest::newRow("7FFF") << "7FFF" << "32767";
        QTest::newRow("8000") << "8000" << "-32768";
        QTest::newRow("0100") << "0100" << "256";
        QTest::newRow("FFFFFF") << "FFFFFF" << "16777215";
        QTest::newRow("800000") << "800000" << "8388608";
        QTest::newRow("80000000") << "80000000" << "-2147483648";
        QTest::newRow("FFFFFFFF") << "FFFFFFFF" << "-1";
        QTest::newRow("0000FFFF") << "0000FFFF" << "65535";
        QTest::newRow("vuoto") << "" << "";
    }
    void decimali()
    {
        QFETCH(QString, cifre);
        QFETCH(QString, decimale);
        QCOMPARE(DecimaleDaHex(cifre), decimale);
    }

    // Box texts and lengths: hexadecimal takes the cell's digits, decimal
    // 11 characters (a negative 4-byte value needs them).
    void caselle()
    {
        TabellaVariabili t;
        t.NByte[0] = 3;
        t.Valore[0] = QStringLiteral("80000000");
        t.NByte[1] = -1;
        const auto hex = TestoValore(t, 0, ModoEsadecimale);
        QCOMPARE(hex->Testo, QString("80000000"));
        QCOMPARE(hex->Lunghezza, 8);
        const auto dec = TestoValore(t, 0, ModoDecimale);
        QCOMPARE(dec->Testo, QString("-2147483648"));
        QCOMPARE(dec->Lunghezza, 11);
        // A covered cell still gets a result, with an empty text; an unknown mode, as in the next
        // line, gets no result at all.
        QCOMPARE(TestoValore(t, 1, ModoEsadecimale)->Testo, QString());
        QVERIFY(!TestoValore(t, 0, 2));
    }

    // What an entry stores: a value that does not fit its bytes is refused,
    // never cut to the cell.
    void cifre_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("modo");
        // Here the width is a count of bytes, not the code of NByte, which is one less. Mode 0
        // reads the text as hexadecimal, mode 1 as decimal.
        QTest::addColumn<int>("numByte");
        QTest::addColumn<QString>("cifre");  // "" refused
        QTest::newRow("hex 7 in 2 byte") << "7" << 0 << 2 << "0007";
        QTest::newRow("hex ab") << "ab" << 0 << 1 << "AB";
        QTest::newRow("hex troppo lungo") << "123" << 0 << 1 << "";
        QTest::newRow("hex non esadecimale") << "1G" << 0 << 1 << "";
        QTest::newRow("dec 60") << "60" << 1 << 1 << "3C";
        QTest::newRow("dec 300 in 1 byte") << "300" << 1 << 1 << "";
        QTest::newRow("dec 255") << "255" << 1 << 1 << "FF";
        // A decimal entry may lie between the signed minimum and the unsigned maximum of its
        // width: -128 to 255 for one byte, -32768 to 65535 for two. Both -1 and 65535 are
        // therefore stored as FFFF, which DecimaleDaHex shows as -1.
        QTest::newRow("dec -128") << "-128" << 1 << 1 << "80";
        QTest::newRow("dec -129") << "-129" << 1 << 1 << "";
        QTest::newRow("dec -1 in 2 byte") << "-1" << 1 << 2 << "FFFF";
        QTest::newRow("dec 65535") << "65535" << 1 << 2 << "FFFF";
        QTest::newRow("dec 65536") << "65536" << 1 << 2 << "";
        QTest::newRow("dec -32768") << "-32768" << 1 << 2 << "8000";
        QTest::newRow("dec 4294967295") << "4294967295" << 1 << 4 << "FFFFFFFF";
        QTest::newRow("dec 4294967296") << "4294967296" << 1 << 4 << "";
        QTest::newRow("dec -2147483648") << "-2147483648" << 1 << 4 << "80000000";
        QTest::newRow("dec -2147483649") << "-2147483649" << 1 << 4 << "";
        QTest::newRow("dec blank intorno") << "  42 " << 1 << 1 << "2A";
        QTest::newRow("dec vuoto") << "" << 1 << 1 << "";
        QTest::newRow("dec solo meno") << "-" << 1 << 1 << "";
        QTest::newRow("dec lettere") << "1A" << 1 << 1 << "";
        QTest::newRow("dec meno in mezzo") << "1-2" << 1 << 2 << "";
    }
    void cifre()
    {
        QFETCH(QString, testo);
        QFETCH(int, modo);
        QFETCH(int, numByte);
        QFETCH(QString, cifre);
        const auto r = CifreDaTesto(testo, modo, numByte);
        // A refusal is a result without a value; value_or turns it into the empty string that the
        // rows use for it.
        QCOMPARE(r.value_or(QString()), cifre);
    }

    // A 2-byte value at 15 changes characters 31-32 of line 1 and 1-2 of
    // line 2 and nothing else, lower-case digits elsewhere included.
    void scritturaImmagine()
    {
        QTemporaryDir d;
        // Lower case throughout, so that a write which rebuilt the whole file with upper-case
        // digits would show in the comparison.
        const QByteArray prima = TestoImmagine(ByteProva()).toLower();
        const QString p = Scrivo(d, prima);
        TabellaVariabili t;
        t.NByte[15] = 1;
        QVERIFY(ScrivoVariabile(p, 15, QStringLiteral("ABCD"), t, true));
        QByteArray attesa = prima;
        // The digits of cell n start at 34 * (n / 16) + 2 * (n % 16): 30 for cell 15 and 34 for
        // cell 16. The CR LF at 32 and 33 lies between the two bytes and must survive.
        attesa.replace(30, 2, "AB");
        attesa.replace(34, 2, "CD");
        QCOMPARE(Leggo(p), attesa);
        QCOMPARE(t.Valore[15], QStringLiteral("    ABCD"));
    }

    // A file that cannot take the value: a file edit changes nothing; after
    // the ECU took the value the table takes it anyway.
    void scritturaFallita_data()
    {
        QTest::addColumn<bool>("soloConFile");
        QTest::newRow("modifica del file") << true;
        QTest::newRow("dopo la centralina") << false;
    }
    void scritturaFallita()
    {
        QFETCH(bool, soloConFile);
        QTemporaryDir d;
        // The digits of cell 3, at offsets 6 and 7, are present in these 500 bytes. The write must
        // fail all the same, because the file as a whole is not an image.
        const QString p = Scrivo(d, TestoImmagine(ByteProva()).left(500));
        TabellaVariabili t;
        QVERIFY(!ScrivoVariabile(p, 3, QStringLiteral("AA"), t, soloConFile));
        QCOMPARE(Leggo(p).size(), 500);
        // The return value is false in both rows; only the table tells them apart.
        QCOMPARE(t.Valore[3].trimmed(), soloConFile ? QString() : QString("AA"));
        // A missing file is a failure too, and the attempt must not create it.
        QVERIFY(!ScrivoVariabile(d.filePath("MANCA.APP"), 3, QStringLiteral("AA"), t, true));
        QVERIFY(!QFile::exists(d.filePath("MANCA.APP")));
    }

    // The width rule on the table, across pages and at the memory's end.
    void larghezze_data()
    {
        QTest::addColumn<QList<int>>("prima");  // pairs cell, code
        QTest::addColumn<QList<int>>("cambi");  // pairs cell, code, in order
        QTest::addColumn<QList<int>>("celle");
        QTest::addColumn<QList<int>>("attesi");
        QTest::newRow("32 bit su 46 copre la pagina dopo")
            << QList<int>{} << QList<int>{46, 3} << QList<int>{46, 47, 48, 49, 50} << QList<int>{3, -1, -1, -1, 0};
        // Going back to 8 bit must release cells 47 to 49 to 0; left at -1 they would be covered
        // by nothing.
        QTest::newRow("32 bit e ritorno a 8")
            << QList<int>{} << QList<int>{46, 3, 46, 0} << QList<int>{46, 47, 48, 49} << QList<int>{0, 0, 0, 0};
        // The new variable at 10 takes cell 11, where the 24 bit one started. Its remaining cells
        // 12 and 13 have lost their start and return to 8 bit.
        QTest::newRow("16 bit su un 24 bit")
            << QList<int>{11, 2, 12, -1, 13, -1} << QList<int>{10, 1} << QList<int>{10, 11, 12, 13, 14}
            << QList<int>{1, -1, 0, 0, 0};
        // The new span is 47 to 50 and swallows the start of the old one at 49, so the old one's
        // cells 51 and 52 are released.
        QTest::newRow("32 bit su un 32 bit oltre la pagina")
            << QList<int>{49, 3, 50, -1, 51, -1, 52, -1} << QList<int>{47, 3}
            << QList<int>{47, 48, 49, 50, 51, 52, 53} << QList<int>{3, -1, -1, -1, 0, 0, 0};
        // CambioLarghezza keeps code 3 here and marks only the cell that exists. Whether a width
        // fits is a separate question, answered by LarghezzaAmmessa.
        QTest::newRow("fine memoria") << QList<int>{} << QList<int>{510, 3} << QList<int>{509, 510, 511}
                                      << QList<int>{0, 3, -1};
    }
    void larghezze()
    {
        QFETCH(QList<int>, prima);
        QFETCH(QList<int>, cambi);
        QFETCH(QList<int>, celle);
        QFETCH(QList<int>, attesi);
        TabellaVariabili t;
        // Written directly, without CambioLarghezza, to set up the state from which the changes
        // start.
        for (int i = 0; i < prima.size(); i += 2)
            t.NByte[size_t(prima[i])] = qint16(prima[i + 1]);
        // Cell 48 becomes covered in three of the five rows, so a name lost with its cell would
        // show here.
        t.Nome[48] = QStringLiteral("TENUTO  ");
        for (int i = 0; i < cambi.size(); i += 2)
            CambioLarghezza(t, NumCelle, cambi[i], cambi[i + 1]);
        QList<int> visti;
        for (int c : celle)
            visti << t.NByte[size_t(c)];
        QCOMPARE(visti, attesi);
        QCOMPARE(t.Nome[48], QStringLiteral("TENUTO  "));  // widths never change names
    }

    void larghezzeAmmesse_data()
    {
        QTest::addColumn<int>("cella");
        QTest::addColumn<int>("codice");
        QTest::addColumn<bool>("ammessa");
        // A width fits when cell + code is at most 511, the last address: 508 + 3 = 511 passes,
        // 509 + 3 = 512 does not.
        QTest::newRow("32 bit su 508") << 508 << 3 << true;
        QTest::newRow("32 bit su 509") << 509 << 3 << false;
        QTest::newRow("24 bit su 510") << 510 << 2 << false;
        QTest::newRow("16 bit su 511") << 511 << 1 << false;
        QTest::newRow("8 bit su 511") << 511 << 0 << true;
    }
    void larghezzeAmmesse()
    {
        QFETCH(int, cella);
        QFETCH(int, codice);
        QFETCH(bool, ammessa);
        QCOMPARE(LarghezzaAmmessa(NumCelle, cella, codice), ammessa);
    }
};

// Starts a QCoreApplication only, so the test runs without a display; a test here that created a
// widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestTabella)
#include "test_tabella.moc"
