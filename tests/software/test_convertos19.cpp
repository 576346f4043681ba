// The S-record conversion by table: what it accepts and refuses, the work
// file it writes, and that every byte reaches its own address.
#include "ModelloS19.h"

#include <ConvertoS19.h>
#include <RecordS19.h>
#include <VerificoLavoro.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using modello::RigaS1;
using modello::SoftwareInRighe;

namespace {

// The end line of the inputs: count 03, address 0000 and checksum FC, which is 0xFF less the sum
// 3.
const QByteArray Fine = "S9030000FC";

// The bytes step by 7 from a start set by `seme`, so that a byte landing at a wrong address can
// show up as a wrong value. Seed 1 starts 14, 21, 28 and seed 2 starts 27, 34, 41; within one call
// the values repeat only after 256 bytes.
QByteArray Byte(int n, int seme = 0)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char((i * 7 + seme * 13 + 1) & 0xFF));
    return b;
}

// 16-byte lines from `da` covering `n` bytes.
QByteArray Righe16(int da, int n, int seme = 0)
{
    QByteArray t;
    // The seed grows with the offset, so neighbouring lines differ in content. The last line is
    // shorter when `n` is no multiple of 16: 200 bytes give twelve full lines and one of 8.
    for (int i = 0; i < n; i += 16)
        t += RigaS1(da + i, Byte(qMin(16, n - i), seme + i)) + "\r\n";
    return t;
}

// Good records of `dimensione` bytes: a header line made as long as needed
// by its trailing blanks, then 16 KiB of data and the end line.
QByteArray Lungo(qsizetype dimensione)
{
    const QByteArray dati = Righe16(0x8000, 0x4000) + Fine + "\r\n";
    QByteArray intestazione = "S00600004844521B";
    // The data take 45068 characters, 1024 lines of 44 and an end line of 12. With the 16 of the
    // header and its line end that is 45086, so 1 MiB needs 1003490 blanks. `dimensione` must not
    // be below 45086, or the number of blanks goes negative.
    intestazione.append(QByteArray(dimensione - dati.size() - intestazione.size() - 2, ' ')).append("\r\n");
    return intestazione + dati;
}

QByteArray Testo(std::initializer_list<QByteArray> righe, const char* fineRiga = "\r\n")
{
    QByteArray t;
    for (const QByteArray& r : righe)
        t += r + fineRiga;
    return t;
}

// Works on its own copy, so the caller's line stays as it was. The checksum is not brought up to
// date with the change.
QByteArray Cambio(QByteArray riga, int pos, char c)
{
    riga[pos] = c;
    return riga;
}

// A work-file record line at `indirizzo`: 64 bytes, the first ones `dati`, 0xFF after them.
QByteArray RigaLavoro(int indirizzo, const QByteArray& dati = {})
{
    // The count 43 is 67 in decimal: 2 address bytes, 64 data bytes and the checksum. `dati` may
    // hold at most 64 bytes, since the filling takes 64 less its size.
    QByteArray riga = "S143" + QByteArray::number(indirizzo, 16).toUpper().rightJustified(4, '0')
                      + (dati + QByteArray(64 - dati.size(), char(0xFF))).toHex().toUpper();
    riga += QByteArray::number(CalcoloChecksum(riga.mid(2)), 16).toUpper().rightJustified(2, '0');
    return riga + "\r\n";
}

}  // namespace

// Feeds S-record text to ConvertoTestoS19 or, through files, to ConvertoS19, and reads the work
// file back with VerificoLavoro or LeggoLavoro. modello::Infedele then compares the records read
// with the input they came from. The result is 2 for converted, 0 for refused and 1 for an input
// file that is missing or empty. A work file is made of lines of equal size: records of 64 bytes
// at rising addresses, then one S9 line.
class TestConvertoS19 : public QObject {
    Q_OBJECT
private slots:
    void conversione_data();
    void conversione();
    void righeCorteComeLunghe_data();
    void righeCorteComeLunghe();
    void esempioByteEsatto();
    void righeLfComeCrLf();
    void file_data();
    void file();
    void fileRifiutatoNonToccaLavoro();
    void checksum_data();
    void checksum();
    void decodificoRiga_data();
    void decodificoRiga();
    void verificoRifiuta_data();
    void verificoRifiuta();
};

void TestConvertoS19::conversione_data()
{
    QTest::addColumn<QByteArray>("ingresso");
    QTest::addColumn<int>("esito");
    QTest::addColumn<int>("record");  // -1: not looked at
    // Start addresses of the first records, in order; an empty list checks none.
    QTest::addColumn<QList<int>>("indirizzi");

    const QByteArray s0 = "S00600004844521B";
    const QByteArray alto16 = RigaS1(0xFDC0, Byte(16, 9));

    QTest::newRow("four 16-byte lines make one record") << Righe16(0x8000, 64) + Fine + "\r\n" << 2 << 1
                                                        << QList<int>{0x8000};
    QTest::newRow("a last partial record is completed")
        << Righe16(0x8000, 80) + Fine + "\r\n" << 2 << 2 << QList<int>{0x8000, 0x8040};
    QTest::newRow("data ending on a record boundary: no padded record")
        << Righe16(0x8000, 128) + Fine + "\r\n" << 2 << 2 << QList<int>{0x8000, 0x8040};
    QTest::newRow("header before the data") << Testo({s0}) + Righe16(0x8000, 16) + Fine + "\r\n" << 2 << 1
                                            << QList<int>{0x8000};
    QTest::newRow("gap of 10 bytes")
        << Testo({RigaS1(0x8000, Byte(16, 1)), RigaS1(0x801A, Byte(16, 2)), Fine}) << 2 << 1 << QList<int>{0x8000};
    // The first run ends at 0x8027 and the second covers 0x9028 to 0x904F. In the main area the
    // records go on through the gap: 0x1050 bytes from 0x8000 make 65.25 records, hence 66.
    QTest::newRow("gap of 4 KiB keeps every byte at its address")
        << Testo({RigaS1(0x8000, Byte(40, 1)), RigaS1(0x9028, Byte(40, 2)), Fine}) << 2 << 66 << QList<int>{};
    QTest::newRow("line of 64 bytes, 138 characters") << Testo({RigaS1(0x8000, Byte(64)), Fine}) << 2 << 1
                                                      << QList<int>{0x8000};
    // A line of ten characters carries no data and still passes. It takes up no address, so the
    // next line may start at 0x8000 again.
    QTest::newRow("line without data") << Testo({RigaS1(0x8000, {}), RigaS1(0x8000, Byte(4)), Fine}) << 2 << 1
                                       << QList<int>{0x8000};
    // The top block is the 64 bytes from 0xFDC0 to 0xFDFF. The gap below it gets no records,
    // unlike a gap inside the main area, and the data above it start their records at their own
    // first address, here 0xFE10, not at a multiple of 64.
    QTest::newRow("top block of 16 bytes, then a later run")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFE10, Byte(16, 3)), Fine}) << 2 << 3
        << QList<int>{0x8000, 0xFDC0, 0xFE10};
    QTest::newRow("end line right after the top block") << Testo({RigaS1(0x8000, Byte(16)), alto16, Fine}) << 2 << 2
                                                        << QList<int>{0x8000, 0xFDC0};
    QTest::newRow("later run right after the top block")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFE00, Byte(16, 3)), Fine}) << 2 << 3
        << QList<int>{0x8000, 0xFDC0, 0xFE00};
    QTest::newRow("top block in short lines with a hole")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFDF0, Byte(16, 3)), Fine}) << 2 << 2
        << QList<int>{0x8000, 0xFDC0};
    QTest::newRow("top block in short lines, then a later run")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFDE0, Byte(16, 3)), RigaS1(0xFE20, Byte(16, 4)), Fine})
        << 2 << 3 << QList<int>{0x8000, 0xFDC0, 0xFE20};
    // The line at 0xFDF0 holds 32 bytes, 16 for the top block and 16 from 0xFE00 on. The last line
    // follows on at 0xFE10, and the 16 + 48 bytes fill one record at 0xFE00.
    QTest::newRow("top-block line running on past it")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFDF0, Byte(32, 3)), RigaS1(0xFE10, Byte(48, 4)), Fine})
        << 2 << 3 << QList<int>{0x8000, 0xFDC0, 0xFE00};
    QTest::newRow("data up to 0xFFFF") << Testo({RigaS1(0x8000, Byte(16)), RigaS1(0xFFF0, Byte(16)), Fine}) << 2
                                       << -1 << QList<int>{};
    // A run near the top of memory: its last record ends at 0xFFFF, over
    // the record before it or 0xFF where the input gives no byte.
    QTest::newRow("40 bytes at 0xFFD8 after the top block")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFFD8, Byte(40, 5)), Fine}) << 2 << 3
        << QList<int>{0x8000, 0xFDC0, 0xFFC0};
    // The input gives no byte for 0xFFFF, yet the record is still 0xFFC0 to 0xFFFF: 0xFFC0 is the
    // highest start that leaves room for 64 bytes.
    QTest::newRow("39 bytes at 0xFFD8, ending at 0xFFFE")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFFD8, Byte(39, 5)), Fine}) << 2 << 3
        << QList<int>{0x8000, 0xFDC0, 0xFFC0};
    QTest::newRow("reset vector at 0xFFFE after the top block")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFFFE, Byte(2, 5)), Fine}) << 2 << 3
        << QList<int>{0x8000, 0xFDC0, 0xFFC0};
    QTest::newRow("vectors at 0xFFE8 and reset vector at 0xFFFE")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFFE8, Byte(4, 5)), RigaS1(0xFFFE, Byte(2, 6)), Fine})
        << 2 << 3 << QList<int>{0x8000, 0xFDC0, 0xFFC0};
    // Records step by 64 from 0xFE01, and the one at 0xFF81 ends at 0xFFC0. A next one at 0xFFC1
    // would end at 0x10000, so it starts one byte lower and repeats the byte at 0xFFC0.
    QTest::newRow("later run off the record grid up to 0xFFFF")
        << Testo({RigaS1(0x8000, Byte(16)), alto16}) + Righe16(0xFE01, 0x1FF, 5) + Fine + "\r\n" << 2 << 10
        << QList<int>{0x8000, 0xFDC0, 0xFE01, 0xFE41, 0xFE81, 0xFEC1, 0xFF01, 0xFF41, 0xFF81, 0xFFC0};
    QTest::newRow("later run off the record grid up to 0xFFFE")
        << Testo({RigaS1(0x8000, Byte(16)), alto16}) + Righe16(0xFE01, 0x1FE, 5) + Fine + "\r\n" << 2 << 10
        << QList<int>{0x8000, 0xFDC0, 0xFE01, 0xFE41, 0xFE81, 0xFEC1, 0xFF01, 0xFF41, 0xFF81, 0xFFC0};
    // The record at 0xFF85 reaches 0xFFC4, though its data stop at 0xFF94. The last record starts
    // at 0xFFC0 and shares five bytes of filling with it, 0xFFC0 to 0xFFC4.
    QTest::newRow("later run off the grid with a gap below the last record")
        << Testo({RigaS1(0x8000, Byte(16)), alto16, RigaS1(0xFF85, Byte(16, 5)), RigaS1(0xFFD0, Byte(48, 6)), Fine})
        << 2 << 4 << QList<int>{0x8000, 0xFDC0, 0xFF85, 0xFFC0};
    QTest::newRow("blanks around lines") << "  " + RigaS1(0x8000, Byte(16)) + "  \r\n " + Fine + " \r\n" << 2 << 1
                                         << QList<int>{0x8000};
    QTest::newRow("no line end after the end line") << RigaS1(0x8000, Byte(16)) + "\r\n" + Fine << 2 << 1
                                                    << QList<int>{0x8000};
    // The header line is over a million characters long with its blanks, so the blanks have to go
    // before the limit on the line length is applied.
    QTest::newRow("1 MiB") << Lungo(1024 * 1024) << 2 << -1 << QList<int>{};

    // Refused.
    QTest::newRow("over 1 MiB") << Lungo(1024 * 1024 + 1) << 0 << -1 << QList<int>{};
    QTest::newRow("first data not at 0x8000") << Testo({RigaS1(0x8100, Byte(16)), Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("only a header and an end line") << Testo({s0, Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("header between data lines")
        << Testo({RigaS1(0x8000, Byte(16)), s0, RigaS1(0x8000, Byte(16)), Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("line of 139 characters") << Testo({RigaS1(0x8000, Byte(64)) + "0", Fine}) << 0 << -1
                                            << QList<int>{};
    QTest::newRow("line of 65 bytes") << Testo({RigaS1(0x8000, Byte(65)), Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("blank line") << Testo({RigaS1(0x8000, Byte(16)), "", Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("blank line after the end line") << Testo({RigaS1(0x8000, Byte(16)), Fine, ""}) << 0 << -1
                                                   << QList<int>{};
    QTest::newRow("data after the end line")
        << Testo({RigaS1(0x8000, Byte(16)), Fine, RigaS1(0x8010, Byte(16))}) << 0 << -1 << QList<int>{};
    QTest::newRow("second end line") << Testo({RigaS1(0x8000, Byte(16)), Fine, Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("no end line") << Testo({RigaS1(0x8000, Byte(16))}) << 0 << -1 << QList<int>{};
    // The kind is not part of the checksum, so each of these lines is good but for its first two
    // characters; "s1" shows that case counts there.
    for (const char* tipo : {"S2", "S3", "S5", "S7", "S8", "s1"}) {
        QByteArray riga = RigaS1(0x8010, Byte(4));
        riga.replace(0, 2, tipo);
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(QLatin1String(tipo))))
            << Testo({RigaS1(0x8000, Byte(16)), riga, Fine}) << 0 << -1 << QList<int>{};
    }
    QTest::newRow("other text") << Testo({RigaS1(0x8000, Byte(16)), "; comment", Fine}) << 0 << -1 << QList<int>{};
    const QByteArray riga = RigaS1(0x8000, Byte(16));
    // Character 41 is the last of the 42 in a line of 16 bytes, the second checksum digit.
    // Choosing between '0' and '1' makes sure that it really changes.
    QTest::newRow("wrong checksum") << Testo({Cambio(riga, 41, riga[41] == '0' ? '1' : '0'), Fine}) << 0 << -1
                                    << QList<int>{};
    QTest::newRow("wrong checksum of the end line") << Testo({RigaS1(0x8000, Byte(16)), "S9030000FD"}) << 0 << -1
                                                    << QList<int>{};
    QTest::newRow("not hexadecimal") << Testo({Cambio(RigaS1(0x8000, Byte(16)), 10, 'G'), Fine}) << 0 << -1
                                     << QList<int>{};
    QTest::newRow("odd digit count") << Testo({RigaS1(0x8000, Byte(16)).insert(12, '0'), Fine}) << 0 << -1
                                     << QList<int>{};
    // 16 data bytes give the count 0x13; the 4 makes it 0x14, one more than there is.
    QTest::newRow("count other than the bytes that follow")
        << Testo({Cambio(RigaS1(0x8000, Byte(16)), 3, '4'), Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("line shorter than 10 characters") << Testo({"S1038000", Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("line starting inside the data before it")
        << Testo({RigaS1(0x8000, Byte(16)), RigaS1(0x800F, Byte(16)), Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("line below the data before it")
        << Testo({RigaS1(0x8000, Byte(32)), RigaS1(0x8000, Byte(16)), Fine}) << 0 << -1 << QList<int>{};
    QTest::newRow("line below 0x8000") << Testo({RigaS1(0x8000, Byte(16)), RigaS1(0x7FF0, Byte(16)), Fine}) << 0
                                       << -1 << QList<int>{};
    QTest::newRow("data past 0xFFFF") << Testo({RigaS1(0x8000, Byte(16)), RigaS1(0xFFF8, Byte(16)), Fine}) << 0
                                      << -1 << QList<int>{};
    QTest::newRow("top-block line over the one before it")
        << Testo({RigaS1(0x8000, Byte(16)), RigaS1(0xFDC0, Byte(32)), RigaS1(0xFDD0, Byte(16)), Fine}) << 0 << -1
        << QList<int>{};
    QTest::newRow("second top block") << Testo({RigaS1(0x8000, Byte(16)), alto16, alto16, Fine}) << 0 << -1
                                      << QList<int>{};
    // The line at 0xFDB0 runs to 0xFDCF, so it already holds the first 16 bytes of the top block.
    QTest::newRow("top block over the data before it")
        << Testo({RigaS1(0x8000, Byte(16)), RigaS1(0xFDB0, Byte(32)), alto16, Fine}) << 0 << -1 << QList<int>{};
}

void TestConvertoS19::conversione()
{
    QFETCH(QByteArray, ingresso);
    QFETCH(int, esito);
    QFETCH(int, record);
    QFETCH(QList<int>, indirizzi);

    QByteArray lavoro;
    QCOMPARE(ConvertoTestoS19(ingresso, &lavoro), esito);
    if (esito != S19Convertito)
        return;
    QCOMPARE(lavoro.size() % s19::DimensioneRiga, 0);
    QVERIFY(lavoro.right(s19::DimensioneRiga).startsWith("S9"));
    const auto letti = VerificoLavoro(lavoro);
    QVERIFY(letti);
    if (record >= 0)
        QCOMPARE(letti->size(), record);
    // The address is stored high byte first. The casts are needed because a plain char may be
    // signed, and 0x80 or 0xFD would then come out negative.
    for (int i = 0; i < indirizzi.size(); ++i)
        QCOMPARE((std::uint8_t(letti->at(i)[0]) << 8) | std::uint8_t(letti->at(i)[1]), indirizzi[i]);
    const QString errore = modello::Infedele(ingresso, *letti);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
}

void TestConvertoS19::righeCorteComeLunghe_data()
{
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<bool>("poiAltraSerie");
    for (const int n : {16, 32}) {
        QTest::addRow("%d-byte lines", n) << n << false;
        QTest::addRow("%d-byte lines, then a later run", n) << n << true;
    }
}

void TestConvertoS19::righeCorteComeLunghe()
{
    // The main area up to 0xFDBF and the top block, in lines of `lunghezza`
    // bytes, give the work file of the same data in 64-byte lines.
    QFETCH(int, lunghezza);
    QFETCH(bool, poiAltraSerie);
    const QByteArray corte = SoftwareInRighe(lunghezza, poiAltraSerie);
    const QByteArray lunghe = SoftwareInRighe(64, poiAltraSerie);
    QByteArray daCorte, daLunghe;
    QCOMPARE(ConvertoTestoS19(lunghe, &daLunghe), 2);
    QCOMPARE(ConvertoTestoS19(corte, &daCorte), 2);
    QCOMPARE(daCorte, daLunghe);
    const auto letti = VerificoLavoro(daCorte);
    QVERIFY(letti);
    // The 0x7E00 bytes from 0x8000 to 0xFDFF make 504 records, 503 of the main area and the top
    // block; the later run adds one.
    QCOMPARE(letti->size(), (0xFE00 - 0x8000) / 64 + (poiAltraSerie ? 1 : 0));
    const QString errore = modello::Infedele(corte, *letti);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
}

void TestConvertoS19::esempioByteEsatto()
{
    // 64 bytes of 0xFF at 0x8000, and the top block of 16 bytes.
    const QByteArray ingresso =
        Testo({RigaS1(0x8000, QByteArray(64, char(0xFF))), RigaS1(0xFDC0, QByteArray::fromHex("00112233445566778899AABBCCDDEEFF")), Fine});
    QByteArray lavoro;
    QCOMPARE(ConvertoTestoS19(ingresso, &lavoro), 2);
    // The 96 digits are 48 bytes of filling after the 16 given. The checksum is worked out here
    // without CalcoloChecksum: the sum from the count on is 0x39C8, and 255 less 0xC8 gives 0x37.
    QByteArray alto = "S143FDC000112233445566778899AABBCCDDEEFF" + QByteArray(96, 'F');
    unsigned somma = 0;
    for (char c : QByteArray::fromHex(alto.mid(2)))
        somma += std::uint8_t(c);
    alto += QByteArray::number(255 - (somma & 0xFF), 16).toUpper().rightJustified(2, '0');
    // 0x43 + 0x80 + 64 times 0xFF is 0x4083, and 255 less 0x83 gives the 7C. The 128 blanks bring
    // the 10 characters of the end line to the 138 of a record line.
    const QByteArray atteso = "S1438000" + QByteArray(128, 'F') + "7C\r\n" + alto + "\r\n" + Fine
                              + QByteArray(128, ' ') + "\r\n";
    QCOMPARE(lavoro, atteso);
}

void TestConvertoS19::righeLfComeCrLf()
{
    const QByteArray crlf = Righe16(0x8000, 200) + Fine + "\r\n";
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray a, b;
    QCOMPARE(ConvertoTestoS19(crlf, &a), 2);
    QCOMPARE(ConvertoTestoS19(lf, &b), 2);
    QCOMPARE(b, a);
}

void TestConvertoS19::file_data()
{
    QTest::addColumn<QByteArray>("contenuto");  // "-" for no file
    QTest::addColumn<int>("esito");
    // Nothing to convert is told apart from a refusal: no file and a file of no bytes both give 1,
    // not 0.
    QTest::newRow("missing file") << QByteArray("-") << 1;
    QTest::newRow("empty file") << QByteArray() << 1;
    QTest::newRow("good file") << Righe16(0x8000, 100) + Fine + "\r\n" << 2;
    // Real software for this address space fits in well under 1 MiB.
    QTest::newRow("1 MiB, converted") << Lungo(1024 * 1024) << 2;
    QTest::newRow("over 1 MiB, refused unread") << Lungo(1024 * 1024 + 1) << 0;
}

void TestConvertoS19::file()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(int, esito);
    QTemporaryDir dir;
    const QString ingresso = dir.filePath(QStringLiteral("SW.S19"));
    const QString lavoro = dir.filePath(QStringLiteral("SWS19.ULP"));
    if (contenuto != "-") {
        // The inner block ends before the conversion, so QFile has closed the input and written
        // out its buffer by then.
        QFile f(ingresso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    QCOMPARE(ConvertoS19(ingresso, lavoro), esito);
    QCOMPARE(QFile::exists(lavoro), esito == 2);
    if (esito == 2)
        QVERIFY(LeggoLavoro(lavoro));
}

void TestConvertoS19::fileRifiutatoNonToccaLavoro()
{
    // A refused conversion leaves the previous work file whole, and a work
    // file folder that cannot take the file is a refusal, not a success.
    QTemporaryDir dir;
    const QString ingresso = dir.filePath(QStringLiteral("SW.S19"));
    const QString lavoro = dir.filePath(QStringLiteral("SWS19.ULP"));
    QFile f(ingresso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Righe16(0x8000, 64) + Fine + "\r\n");
    f.close();
    QCOMPARE(ConvertoS19(ingresso, lavoro), 2);
    QFile l(lavoro);
    QVERIFY(l.open(QIODevice::ReadOnly));
    const QByteArray prima = l.readAll();
    l.close();

    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Righe16(0x8100, 64) + Fine + "\r\n");
    f.close();
    QCOMPARE(ConvertoS19(ingresso, lavoro), 0);
    QVERIFY(l.open(QIODevice::ReadOnly));
    QCOMPARE(l.readAll(), prima);

    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Righe16(0x8000, 64) + Fine + "\r\n");
    f.close();
    // SW.S19 is a file, so a path that uses it as a folder cannot be written. The input is good
    // again, so the 0 comes from the target alone.
    QCOMPARE(ConvertoS19(ingresso, dir.filePath(QStringLiteral("SW.S19/SWS19.ULP"))), 0);
}

void TestConvertoS19::checksum_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("atteso");
    QTest::newRow("empty") << QByteArray() << 255;
    QTest::newRow("end line") << QByteArray("030000") << 0xFC;
    QTest::newRow("64 bytes FF at 8000") << "438000" + QByteArray(128, 'F') << 0x7C;
    QTest::newRow("lower case") << QByteArray("0a0b") << 255 - 0x15;
    // The sum is 512, whose low byte is 0, so the result is 255, the same as for an empty text.
    QTest::newRow("sum wraps past a byte") << QByteArray("FFFF02") << 255 - ((0xFF + 0xFF + 2) & 0xFF);
}

void TestConvertoS19::checksum()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, atteso);
    QCOMPARE(int(CalcoloChecksum(hex)), atteso);
}

void TestConvertoS19::decodificoRiga_data()
{
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<QByteArray>("atteso");
    // The checksum 7C belongs to 64 bytes of 0xFF, not to these, whose last is 0A:
    // DecodificoRigaS19 drops the final byte without comparing it. The next row shows the same
    // with 00 where 92 would fit.
    QTest::newRow("record line") << "S1438000" + QByteArray(126, 'F') + "0A7C"
                                 << QByteArray::fromHex("8000" + QByteArray(126, 'F') + "0A");
    QTest::newRow("address bytes first") << QByteArray("S105FDC0AB00") << QByteArray::fromHex("FDC0AB");
    QTest::newRow("end line") << "S9030000FC" + QByteArray(128, ' ') << QByteArray();
}

void TestConvertoS19::decodificoRiga()
{
    QFETCH(QByteArray, riga);
    QFETCH(QByteArray, atteso);
    QCOMPARE(DecodificoRigaS19(riga), atteso);
}

void TestConvertoS19::verificoRifiuta_data()
{
    QByteArray buono;
    // 200 bytes make four records, so `buono` has five lines of 140 characters. It has to be good
    // itself, or the rows made from it would be refused for another reason.
    QVERIFY(ConvertoTestoS19(Righe16(0x8000, 200) + Fine + "\r\n", &buono) == 2);
    QTest::addColumn<QByteArray>("lavoro");
    QTest::newRow("a data digit changed") << Cambio(buono, 20, buono[20] == '0' ? '1' : '0');
    QTest::newRow("cut short") << buono.left(buono.size() - 1);
    QTest::newRow("without its end line") << buono.left(buono.size() - s19::DimensioneRiga);
    QTest::newRow("only the end line") << buono.right(s19::DimensioneRiga);
    // Character 138 is the CR of the first line; a blank in its place keeps the size right.
    QTest::newRow("LF line end") << Cambio(buono, 138, ' ');
    QTest::newRow("records out of order") << buono.mid(s19::DimensioneRiga, s19::DimensioneRiga)
                                                 + buono.left(s19::DimensioneRiga) + buono.right(s19::DimensioneRiga);
    QTest::newRow("end line in the middle") << buono.right(s19::DimensioneRiga) + buono;
    QTest::newRow("empty") << QByteArray();
    const QByteArray fine = buono.right(s19::DimensioneRiga);
    QTest::newRow("a record past 0xFFFF") << RigaLavoro(0x8000) + RigaLavoro(0xFFD8) + fine;
    // 0xFF20 lies inside the record before it, which ends at 0xFF3F. The shared bytes agree, all
    // 0xFF, but an overlap is allowed just for a last record that ends at 0xFFFF.
    QTest::newRow("a record over the one before it, not ending at 0xFFFF")
        << RigaLavoro(0xFF00) + RigaLavoro(0xFF20) + fine;
    // Both records hold address 0xFFC0: the first ends there with 0xBA, the second starts there
    // with 0x28. An overlap passes only where the shared bytes agree.
    QTest::newRow("a last record over the one before it, other bytes")
        << RigaLavoro(0xFF81, Byte(64)) + RigaLavoro(0xFFC0, Byte(1, 3)) + fine;
    // Here the shared bytes agree and the record does end at 0xFFFF; the address still has to rise
    // from one record to the next.
    QTest::newRow("a last record at the address of the one before it")
        << RigaLavoro(0xFFC0) + RigaLavoro(0xFFC0) + fine;
}

void TestConvertoS19::verificoRifiuta()
{
    QFETCH(QByteArray, lavoro);
    QVERIFY(!VerificoLavoro(lavoro));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestConvertoS19)
#include "test_convertos19.moc"
