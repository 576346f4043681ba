/*
 * Checks the decoding of a 512-byte EEPROM image into the parameter tables and a short summary of
 * the ECU. An Immagine is built from a base image, changed byte by byte through chained setters,
 * turned into an ImmagineEE and passed by decodifico() to the decoder together with the tables to
 * fill. Kind and family are settled from the image itself and decide which addresses the records
 * use, so many tests change one identifying byte and watch the results move. Tables live as long
 * as the test that declares them, and some tests decode twice into the same ones to see what
 * survives. Expected bounds come from limitiAttesi(), which holds for the base values set in
 * aftm().
 */
#include "RecordTabelle.h"

#include <CodiceEE.h>
#include <DecodificoEEPROM.h>
#include <MappaEE.h>

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builder of a 512-byte image. The base is a valid image of an AFTM ECU of
// the main family with every parameter set to a recognisable value.
class Immagine {
public:
    Immagine() : m_b(DimensioneEEPROM, '\0') {}

    // Overwrites one byte in place, so the address must lie between 0 and 511. Like the other
    // setters it returns the object itself, which allows chaining; a later call on the same
    // address wins.
    Immagine& byte(int a, int v)
    {
        m_b[a] = char(v);
        return *this;
    }
    Immagine& parola(int a, int v)
    {
        // High byte first: 720 is 0x02D0, so address 6 gets 0x02 and address 7 gets 0xD0.
        return byte(a, v >> 8).byte(a + 1, v & 0xFF);
    }
    Immagine& testo(int a, const QByteArray& t)
    {
        for (int i = 0; i < t.size(); ++i)
            byte(a + i, static_cast<unsigned char>(t[i]));
        return *this;
    }
    // The identifier code goes into its eight scattered bytes.
    Immagine& codice(const QByteArray& c)
    {
        // Characters 1 and 2 go to 46 and 47, the next three to 182-184, then two to 250 and 251,
        // and the last to 368. The code must have at least eight characters, because eight are
        // read without a check.
        const int posizioni[] = {46, 47, 182, 183, 184, 250, 251, 368};
        for (int i = 0; i < 8; ++i)
            byte(posizioni[i], static_cast<unsigned char>(c[i]));
        return *this;
    }
    // The result is dereferenced without a check, which relies on the array still having its full
    // size; the setters replace bytes and do not add any.
    ImmagineEE costruisco() const { return *ImmagineEE::DaByte(m_b); }

private:
    QByteArray m_b;
};

// The values are chosen to differ where a mix-up between neighbouring records should show. Bytes
// not set here stay 0, among them 319, which leaves the image in the main family. Changing a value
// here also means changing limitiAttesi() and the rows that quote it.
Immagine aftm()
{
    Immagine i;
    i.byte(0, 0x00).byte(1, 0x00);
    i.byte(2, 1).parola(6, 720).byte(10, 1).byte(16, 1);
    i.byte(18, 20).byte(19, 230);  // TPS minimum and maximum
    i.byte(20, 40).byte(21, 205).byte(22, 210).byte(23, 190).byte(24, 45).byte(25, '1');
    i.byte(32, 2);                 // lambda sensor: 1600 mV
    i.byte(34, 10).byte(35, 200);  // lambda minimum and maximum
    i.parola(36, 1000).parola(38, 2000).parola(40, 5);
    i.byte(49, 3);
    i.parola(52, 6000).parola(54, 3000).parola(56, 1800).parola(58, 2000).parola(60, 900).parola(62, 1400);
    i.byte(64, 120);
    i.byte(80, 60).byte(81, 140).byte(82, 70).byte(83, 130).byte(84, 50).byte(85, 180);
    i.byte(87, 147).byte(88, 100).byte(89, 101);
    i.testo(112, QByteArray::fromHex("323C5C7FA2D3C8"));
    i.parola(122, 4).parola(124, 2).parola(126, 3);
    // Eight points of four bytes each: a word for the speed, then two single bytes. Point 7 holds
    // 1000 + 500 * 7 = 4500 and, in its last byte, 30 + 7 = 37, the values looked up in
    // valori_data().
    for (int p = 0; p < 8; ++p)
        i.parola(128 + 4 * p, 1000 + 500 * p).byte(130 + 4 * p, 10 + 20 * p).byte(131 + 4 * p, 30 + p);
    i.byte(191, 46).byte(192, 0xAA).byte(193, 5).byte(194, 6).byte(195, 7).byte(196, 9);
    i.byte(200, 10).byte(201, 11).parola(202, 300).parola(204, 400).parola(206, 500);
    for (int p = 0; p < 5; ++p)
        i.byte(208 + 2 * p, 12 + p).byte(209 + 2 * p, 5 + p);
    i.byte(220, 20).byte(221, 100).parola(222, 300);
    i.byte(224, 50).byte(226, 100).byte(227, 25).byte(228, 1).byte(229, 0);
    i.byte(232, 10).byte(233, 20).byte(237, 1).byte(238, 10).byte(239, 8);
    i.byte(255, 0);                // lambda control type stored inverted
    i.testo(256, "S0012345");      // identification area programmed
    i.testo(268, "GEM00001");      // product code
    i.testo(278, "07");            // software version
    i.codice("ABCDE12X");          // well formed, not OEM: AFTM
    // The lambda threshold map, read only for the other kinds.
    i.byte(320, 60).byte(321, 100).byte(322, 150);
    i.parola(323, 1500).parola(325, 2500).parola(327, 3500);
    // Each cell is a pair with the upper threshold first: cell 0 has 90 at 329 and 40 at 330, cell
    // 15 has 105 and 55.
    for (int k = 0; k < 16; ++k)
        i.byte(329 + 2 * k, 90 + k).byte(330 + 2 * k, 40 + k);
    return i;
}

Immagine oem()
{
    // The setter returns a reference to the temporary; returning by value copies it before the
    // temporary is destroyed. Only the last character of the code differs from the base, and that
    // alone changes the kind.
    return aftm().codice("ABCDE12R");
}

Immagine gemella()
{
    // Byte 319 = 11 selects the sibling family and a code made of S gives kind 1. Byte 32 is set
    // to 1, a value the main family would take as 1000 mV and this one must ignore.
    return aftm().byte(319, 11).codice("SSSSSSSS").testo(278, "00").byte(32, 1);
}

// Value of every bound the decoder does not set: the tables are filled with
// it before decoding.
constexpr double Tenuto = -7777;

void riempioLimiti(TabelleParametri& t)
{
    // The list holds pointers into t, so writing through r changes the tables even though the pair
    // is const. It must run before decoding, or it would wipe the bounds under test.
    for (const auto& [nome, r] : RecordTabelle(t)) {
        r->LimiteInf = Tenuto;
        r->LimiteSup = Tenuto;
    }
}

// Bounds of the base image (byte 18 = 20, 19 = 230, 21 = 205, 34 = 10,
// 35 = 200, word 52 = 6000) by record.
QPair<double, double> limitiAttesi(const QString& nome)
{
    // Splits a name such as "MappaPC(7,2)" into base "MappaPC", i = 7 and j = 2. A missing index
    // reads as 0, so "Lambda(5)" has j = 0 and "FattoreGiri" has both at 0.
    const QString base = nome.section(u'(', 0, 0);
    const int i = nome.section(u'(', 1).section(u')', 0, 0).section(u',', 0, 0).toInt();
    const int j = nome.section(u',', 1).section(u')', 0, 0).toInt();
    const double K = Tenuto;
    // One pair of lower and upper bound per index, with K where the decoder must leave the bound
    // alone. Some follow the image: CutOff(4) runs from 22 to 227, which is 2 above the TPS
    // minimum of 20 and 3 below the maximum of 230.
    static const QHash<QString, QList<QPair<double, double>>> perIndice = {
        {"Lambda", {{10, K}, {K, 200}, {3, 100}, {1, 100}, {40, 190}, {K, K}}},
        {"CutOff", {{K, K}, {0, 200}, {K, 10000}, {K, K}, {22, 227}, {K, 228}}},
        {"Minimo", {{500, K}, {10, K}, {K, 200}, {1, 10}, {1, 50}}},
        {"PienoCarico", {{K, K}, {K, K}, {22, 230}, {21, K}, {10, K}, {K, 200}}},
        {"Pompata", {{0, 255}, {0, 40}, {0, 543}, {0, 1}}},
        {"FuoriGiri", {{4500, 10000}, {1500, K}}},
        {"Commutazione", {{22, 220}, {1500, 3000}, {0, 20}, {1, 240}, {1, 240}}},
        {"Serbatoio", {{0, K}, {K, K}, {K, K}, {K, K}, {K, K}, {K, K}, {K, 255}}},
        {"EmuLambda", {{0, 1}, {0, 100}}},
        {"ConfTPS", {{0, 1}, {48, 49}}},
        {"RientroCO", {{0, 1}}},
    };
    if (perIndice.contains(base))
        return perIndice[base].at(i);
    if (base == "MappaLamInf" || base == "MappaLamSup")
        return {10, 200};
    if (base == "AsseTPS")
        return {20, 205};
    if (base == "AsseGiri")
        return {0, 6000};
    // Column 0 is a speed and has the wide bound; the other columns are single bytes.
    if (base == "MappaPC")
        return {0, j == 0 ? 10000 : 255};
    if (base == "MappaPompata")
        return {0, j == 0 ? 10000 : 40};
    if (base == "Frequenza" || base == "Inibizione")
        return {0, 65535};
    if (base == "Stechiometria")
        return {0, 255};
    if (base == "Autoadatt")
        return {0, (i == 2 || i == 4 || i == 6) ? 65535 : 255};
    if (base == "FattoreGiri")
        return {0, 12};
    // Differs both from the held value and from any bound listed above, so a record added to the
    // tables without an entry here fails the comparison.
    return {K - 1, K - 1};  // a record this table forgot
}

QString codici(QTemporaryDir& dir, const QByteArray& contenuto)
{
    const QString percorso = dir.filePath(QStringLiteral("CODICI.INI"));
    // The file object is destroyed on return, which flushes and closes the file before the decoder
    // opens the path.
    QFile f(percorso);
    f.open(QIODevice::WriteOnly);
    f.write(contenuto);
    return percorso;
}

DecodificaEE decodifico(const Immagine& i, TabelleParametri& t, const QString& codici = QString())
{
    return DecodificoEEPROM(i.costruisco(), t, codici);
}

}  // namespace

// Lets Immagine be a data column and be fetched back by QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Immagine)

class TestDecodificoEEPROM : public QObject {
    Q_OBJECT
private slots:
    // Kind, family, version and validity of each fixture.
    void fixture_data()
    {
        QTest::addColumn<Immagine>("immagine");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("gemella");
        QTest::addColumn<int>("versione");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<bool>("presente");
        QTest::addColumn<QString>("codice");  // null: absent
        QTest::addColumn<QString>("archivio");

        QTest::newRow("AFTM") << aftm() << 0 << 0 << 7 << true << true << "ABCDE12X" << "AFTM";
        QTest::newRow("OEM") << oem() << 2 << 0 << 7 << true << true << "ABCDE12R" << "OEM";
        QTest::newRow("gemella D_OEM") << gemella() << 1 << 1 << 0 << true << true << "SSSSSSSS" << "Q_D_OEM";
        // With 0xFF or 0x00 in byte 256 the identification counts as absent. The kind then falls
        // back to 0 even though the scattered bytes hold an S code here and an OEM code in the
        // next row, and no code is reported.
        QTest::newRow("identificazione FF") << Immagine(oem()).byte(256, 0xFF).codice("SSSSSSSS") << 0 << 0 << 7
                                            << true << false << QString() << "AFTM";
        QTest::newRow("identificazione 00") << Immagine(oem()).byte(256, 0x00) << 0 << 0 << 7 << true << false
                                            << QString() << "AFTM";
        // Only 00 00 in the first two bytes is accepted as valid in these rows. An image that is
        // not valid is still decoded, with the same kind, version and code.
        QTest::newRow("non valida FF FF") << Immagine(aftm()).byte(0, 0xFF).byte(1, 0xFF) << 0 << 0 << 7 << false
                                          << true << "ABCDE12X" << "AFTM";
        QTest::newRow("non valida 00 01") << Immagine(aftm()).byte(1, 0x01) << 0 << 0 << 7 << false << true
                                          << "ABCDE12X" << "AFTM";
    }
    void fixture()
    {
        QFETCH(Immagine, immagine);
        QFETCH(int, tipo);
        QFETCH(int, gemella);
        QFETCH(int, versione);
        QFETCH(bool, valida);
        QFETCH(bool, presente);
        QFETCH(QString, codice);
        QFETCH(QString, archivio);

        TabelleParametri t;
        const DecodificaEE d = decodifico(immagine, t);
        QCOMPARE(int(d.TipoCentralina), tipo);
        QCOMPARE(int(d.CentralinaGemella), gemella);
        QCOMPARE(int(d.VersioneSW), versione);
        QCOMPARE(d.EEPROMValida, valida);
        QCOMPARE(d.IdentificativoPresente, presente);
        // A null string in the row means no code at all, which is different from an empty one. The
        // code and its validity flag are present or absent together, so the flag may be read only
        // when the code is there.
        QCOMPARE(d.CodiceIdentificativo.has_value(), !codice.isNull());
        QCOMPARE(d.CodiceNonValido.has_value(), !codice.isNull());
        if (!codice.isNull()) {
            QCOMPARE(*d.CodiceIdentificativo, codice);
            QCOMPARE(*d.CodiceNonValido, false);
        }
        // Each family has a block of five descriptions: kind 1 of the sibling family is 5 * 1 + 1
        // = 6, "Q_D_OEM".
        QCOMPARE(DescrTipoEE(5 * d.CentralinaGemella + d.TipoCentralina), archivio);
        QCOMPARE(d.SogliaGiriCommutazione, 2000.0);
        // The layout follows the kind: Commutazione(0) runs at RAM 552 or 519.
        QCOMPARE(int(t.Commutazione[0].IndirizzoRAM), tipo == 0 ? 552 : 519);
        // The head alone, as the off-line editor reads it, says the same.
        const TestataEE testa = DecodificoTestata(immagine.costruisco());
        QCOMPARE(testa.TipoCentralina, d.TipoCentralina);
        QCOMPARE(testa.CentralinaGemella, d.CentralinaGemella);
        QCOMPARE(testa.VersioneSW, d.VersioneSW);
    }

    void identificazione_data()
    {
        QTest::addColumn<QByteArray>("byteCodice");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<bool>("nonValido");
        // Positions are counted from 1. A code of the wrong shape is flagged and its last letter
        // is then ignored: this one ends in R, as an OEM code does, but stays kind 0. Lower-case
        // letters are accepted.
        QTest::newRow("cifra in 5") << QByteArray("ABCD112R") << 0 << "ABCD112R" << true;
        QTest::newRow("spazio in 3") << QByteArray("AB DE12R") << 0 << "AB DE12R" << true;
        // A short code padded with blanks and an erased one are not flagged, yet neither counts as
        // OEM. The erased bytes come back as eight characters of value 0xFF.
        QTest::newRow("corto") << QByteArray("ABC     ") << 0 << "ABC     " << false;
        QTest::newRow("spazio in testa") << QByteArray(" ABCD12H") << 0 << "ABCD12H" << true;
        QTest::newRow("H") << QByteArray("abcde34H") << 2 << "abcde34H" << false;
        QTest::newRow("cancellato nel codice") << QByteArray(8, '\xFF') << 0 << QString(8, QChar(0xFF)) << false;
    }
    void identificazione()
    {
        QFETCH(QByteArray, byteCodice);
        QFETCH(int, tipo);
        QFETCH(QString, codice);
        QFETCH(bool, nonValido);
        TabelleParametri t;
        const DecodificaEE d = decodifico(aftm().codice(byteCodice), t);
        QCOMPARE(int(d.TipoCentralina), tipo);
        QCOMPARE(d.CodiceIdentificativo.value_or(QString()), codice);
        QCOMPARE(d.CodiceNonValido.value_or(false), nonValido);
    }

    void versione_data()
    {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<int>("versione");
        QTest::newRow("07") << QByteArray("07") << 7;
        QTest::newRow("12") << QByteArray("12") << 12;
        // Text that is not a number gives version 0, the same as a real "00". A single digit
        // counts with the blank on either side of it.
        QTest::newRow("A1") << QByteArray("A1") << 0;
        QTest::newRow("FF FF") << QByteArray("\xFF\xFF") << 0;
        QTest::newRow("spazio e cifra") << QByteArray(" 4") << 4;
        QTest::newRow("cifra e spazio") << QByteArray("4 ") << 4;
        QTest::newRow("zeri") << QByteArray(2, '\0') << 0;
    }
    void versione()
    {
        QFETCH(QByteArray, byte);
        QFETCH(int, versione);
        TabelleParametri t;
        QCOMPARE(int(decodifico(aftm().testo(278, byte), t).VersioneSW), versione);
    }

    void indirizziRAM_data()
    {
        QTest::addColumn<Immagine>("immagine");
        QTest::addColumn<QList<int>>("indirizzi");
        // The columns are the lower and upper lambda threshold, the cut-off, and the two bounds of
        // the minimum. In the main family any kind other than AFTM moves four of them down by 10
        // and the cut-off by 7, from 424 to 417. The sibling family uses one set for both kinds
        // tried here.
        QTest::newRow("principale AFTM") << aftm() << QList<int>{381, 382, 424, 157, 158};
        QTest::newRow("principale OEM") << oem() << QList<int>{371, 372, 417, 147, 148};
        QTest::newRow("principale D_OEM") << aftm().codice("SSSSSSSS") << QList<int>{371, 372, 417, 147, 148};
        QTest::newRow("gemella AFTM") << aftm().byte(319, 11) << QList<int>{381, 382, 423, 157, 158};
        QTest::newRow("gemella OEM") << oem().byte(319, 11) << QList<int>{381, 382, 423, 157, 158};
        // A neighbouring value of byte 319 must not select the sibling family.
        QTest::newRow("319 = 10") << aftm().byte(319, 10) << QList<int>{381, 382, 424, 157, 158};
    }
    void indirizziRAM()
    {
        QFETCH(Immagine, immagine);
        QFETCH(QList<int>, indirizzi);
        TabelleParametri t;
        const DecodificaEE d = decodifico(immagine, t);
        QCOMPARE((QList<int>{d.IndRAMSogliaLamInf, d.IndRAMSogliaLamSup, d.IndRAMCutOff, d.IndRAMMinimoInf,
                             d.IndRAMMinimoSup}),
                 indirizzi);
    }

    // The sibling family finds its lambda range in CODICI.INI by product
    // code; the main family reads byte 32.
    void scalaLambda_data()
    {
        QTest::addColumn<Immagine>("immagine");
        QTest::addColumn<QByteArray>("ini");  // null: no CODICI.INI
        QTest::addColumn<int>("mV");
        const QByteArray elenco = "[CODICI_GEMELLA]\r\nGEM00001=1\r\nGEM00002=2\r\n";
        // In the main family 1 means 1000 mV and 2 means 1600 mV, and the other values fall back
        // to 5000. The list is supplied in these rows too, to show that it has no effect there.
        QTest::newRow("principale 0") << aftm().byte(32, 0) << elenco << 5000;
        QTest::newRow("principale 1") << aftm().byte(32, 1) << elenco << 1000;
        QTest::newRow("principale 2") << aftm().byte(32, 2) << elenco << 1600;
        QTest::newRow("principale 3") << aftm().byte(32, 3) << elenco << 5000;
        QTest::newRow("principale 4") << aftm().byte(32, 4) << elenco << 5000;
        // Byte 32 would give 5000 here, so the 1000 can come only from the list.
        QTest::newRow("gemella elencata") << gemella().byte(32, 4) << elenco << 1000;
        QTest::newRow("gemella minuscole") << gemella() << QByteArray("[codici_gemella]\r\ngem00001 = 1\r\n") << 1000;
        // For the sibling family only a listed value of 1 has an effect: 2 gives 5000, not the
        // 1600 it means in byte 32.
        QTest::newRow("gemella valore 2") << gemella().testo(268, "GEM00002") << elenco << 5000;
        QTest::newRow("gemella non elencata") << gemella().testo(268, "GEM00003") << elenco << 5000;
        QTest::newRow("gemella senza file") << gemella() << QByteArray() << 5000;
        QTest::newRow("gemella sezione vuota") << gemella() << QByteArray("[CODICI_GEMELLA]\r\n") << 5000;
        QTest::newRow("gemella con byte 32 = 1") << gemella().testo(268, "GEM00003").byte(32, 1) << elenco << 5000;
        // Product codes that cannot name an INI key count as missing, even
        // where a line of the file would match them.
        QTest::newRow("punto e virgola") << gemella().testo(268, "GEM;0001")
                                         << QByteArray("[CODICI_GEMELLA]\r\nGEM;0001=1\r\n") << 5000;
        QTest::newRow("uguale") << gemella().testo(268, "GEM=0001")
                                << QByteArray("[CODICI_GEMELLA]\r\nGEM=1\r\n") << 5000;
        QTest::newRow("parentesi") << gemella().testo(268, "[GEM0001")
                                   << QByteArray("[CODICI_GEMELLA]\r\n[GEM0001=1\r\n") << 5000;
        // The length is passed explicitly because the text contains NUL bytes, at which the
        // constructor would otherwise stop.
        QTest::newRow("NUL in coda") << gemella().testo(268, QByteArray("GEM\0\0\0\0\0", 8))
                                     << QByteArray("[CODICI_GEMELLA]\r\nGEM=1\r\n") << 5000;
        QTest::newRow("FF") << gemella().testo(268, QByteArray(8, '\xFF'))
                            << QByteArray("[CODICI_GEMELLA]\r\n\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF=1\r\n") << 5000;
        QTest::newRow("tutti spazi") << gemella().testo(268, "        ")
                                     << QByteArray("[CODICI_GEMELLA]\r\n=1\r\n") << 5000;
    }
    void scalaLambda()
    {
        QFETCH(Immagine, immagine);
        QFETCH(QByteArray, ini);
        QFETCH(int, mV);
        QTemporaryDir dir;
        // A null array leaves the path pointing at a file that was not created, while an array
        // with no entries still writes a file, so the two cases stay apart. The folder is removed
        // when dir goes out of scope, after the decoding.
        const QString percorso = ini.isNull() ? dir.filePath(QStringLiteral("CODICI.INI")) : codici(dir, ini);
        TabelleParametri t;
        QCOMPARE(decodifico(immagine, t, percorso).FondoScalaLambda, mV);
    }

    void chiaveCodici()
    {
        QCOMPARE(ChiaveCodiciGemella(gemella().costruisco()), std::optional<QString>(QStringLiteral("GEM00001")));
        // Blanks inside the code are allowed. The checks below change byte 275, the last of the
        // eight, so a test of the first characters alone would not be enough to refuse a tab, a
        // delete character or a bracket.
        QCOMPARE(ChiaveCodiciGemella(gemella().testo(268, "AB 12 CD").costruisco()),
                 std::optional<QString>(QStringLiteral("AB 12 CD")));
        QCOMPARE(ChiaveCodiciGemella(gemella().byte(275, '\t').costruisco()), std::nullopt);
        QCOMPARE(ChiaveCodiciGemella(gemella().byte(275, 0x7F).costruisco()), std::nullopt);
        QCOMPARE(ChiaveCodiciGemella(gemella().byte(275, ']').costruisco()), std::nullopt);
    }

    // Every bound of every record, against the table the decoder follows;
    // bounds it does not set keep what they held.
    void limiti_data()
    {
        QTest::addColumn<QString>("nome");
        TabelleParametri t;
        // One row per record, taken from the tables themselves, so a new record is tested without
        // adding a row by hand.
        for (const auto& [nome, r] : RecordTabelle(t))
            QTest::addRow("%s", qPrintable(nome)) << nome;
    }
    void limiti()
    {
        QFETCH(QString, nome);
        for (const Immagine& i : {aftm(), oem(), gemella()}) {
            // Fresh tables for each image, since a bound left by the previous one would hide a
            // bound that was not set. The same expected pair serves all three images, because they
            // share the bytes the bounds come from.
            TabelleParametri t;
            riempioLimiti(t);
            decodifico(i, t);
            const DescrIndirizzo* r = RecordTabella(t, nome);
            const auto [inf, sup] = limitiAttesi(nome);
            QCOMPARE(r->LimiteInf, inf);
            QCOMPARE(r->LimiteSup, sup);
        }
    }

    void valori_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("grezzo");
        QTest::newRow("1 byte") << "Lambda(0)" << "      60" << 60;
        QTest::newRow("2 byte") << "CutOff(2)" << "    1800" << 1800;
        QTest::newRow("mappa PC giri") << "MappaPC(7,0)" << "    4500" << 4500;
        QTest::newRow("mappa PC passo") << "MappaPC(7,2)" << "      37" << 37;
        // The text holds the converted value and the raw number holds the byte as stored: lambda
        // type 0 is shown as 1, and a pump speed of 12 as 12 * 256 = 3072. Anything that writes
        // back to the ECU needs the second form.
        QTest::newRow("tipo lambda 0 -> 1") << "Lambda(5)" << "       1" << 0;
        QTest::newRow("autoadattivita' AA -> 1") << "Autoadatt(0)" << "       1" << 0xAA;
        QTest::newRow("autoadattivita' 2 byte") << "Autoadatt(6)" << "     500" << 500;
        QTest::newRow("giri pompata x 256") << "MappaPompata(0,0)" << "    3072" << 12;
        QTest::newRow("passi pompata") << "MappaPompata(4,1)" << "       9" << 9;
        QTest::newRow("soglia fuori giri") << "FuoriGiri(0)" << "    6000" << 6000;
        QTest::newRow("frequenza = minimo(3)") << "Frequenza(2)" << "       5" << 5;
        QTest::newRow("commutazione tempo grezzo") << "Commutazione(2)" << "     720" << 720;
        QTest::newRow("TPS autoadattivo carattere") << "ConfTPS(1)" << "      49" << int('1');
        QTest::newRow("serbatoio") << "Serbatoio(1)" << "     200" << 200;
        QTest::newRow("fattore giri") << "FattoreGiri" << "       3" << 3;
        QTest::newRow("inibizione") << "Inibizione(1)" << "       3" << 3;
    }
    void valori()
    {
        QFETCH(QString, nome);
        QFETCH(QString, testo);
        QFETCH(int, grezzo);
        TabelleParametri t;
        decodifico(aftm(), t);
        const auto record = RecordTabelle(t);
        int i = 0;
        // The search has no end check, so each name in the rows must exist in the tables.
        while (record[i].first != nome)
            ++i;
        // Parameters and settings are different types in one list; ComeParametro returns null for
        // a setting. After decoding, both copies in a record are equal: EEPROM and RAM for a
        // parameter, initial and current for a setting.
        if (auto* p = ComeParametro(record, i)) {
            QCOMPARE(p->ValoreEE, testo);
            QCOMPARE(p->ValoreRAM, testo);
            QCOMPARE(p->GrezzoEE, std::optional<std::int32_t>(grezzo));
            QCOMPARE(p->GrezzoRAM, std::optional<std::int32_t>(grezzo));
        } else {
            auto* s = ComeImpostazione(record, i);
            QCOMPARE(s->ValoreIniziale, testo);
            QCOMPARE(s->ValoreAttuale, testo);
            QCOMPARE(s->GrezzoIniziale, std::optional<std::int32_t>(grezzo));
            QCOMPARE(s->GrezzoAttuale, std::optional<std::int32_t>(grezzo));
        }
    }

    void tipoAutoadattivita_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("testo");
        // 0xAA is shown as 1 and 0xFF as 2; the other two values tried are shown as 0. Since
        // several bytes share one text, the raw value is checked as well.
        QTest::newRow("AA") << 0xAA << "       1";
        QTest::newRow("FF") << 0xFF << "       2";
        QTest::newRow("00") << 0x00 << "       0";
        QTest::newRow("55") << 0x55 << "       0";
    }
    void tipoAutoadattivita()
    {
        QFETCH(int, byte);
        QFETCH(QString, testo);
        TabelleParametri t;
        decodifico(aftm().byte(192, byte), t);
        QCOMPARE(t.Autoadatt[0].ValoreEE, testo);
        QCOMPARE(t.Autoadatt[0].GrezzoEE, std::optional<std::int32_t>(byte));
    }

    void tipoLambda()
    {
        TabelleParametri t;
        // The type is stored inverted as a condition, not bit by bit: 0 is shown as 1, while 0x01
        // and 0xFF are both shown as 0.
        decodifico(aftm().byte(255, 0x01), t);
        QCOMPARE(t.Lambda[5].ValoreEE, QStringLiteral("       0"));
        QCOMPARE(t.Lambda[5].ValoreRAM, QStringLiteral("       0"));
        decodifico(aftm().byte(255, 0xFF), t);
        QCOMPARE(t.Lambda[5].ValoreEE, QStringLiteral("       0"));
        QCOMPARE(t.Lambda[5].GrezzoEE, std::optional<std::int32_t>(0xFF));
    }

    // Only the other kinds read the threshold map; the OEM layout puts the
    // two lambda thresholds on its first cell.
    void mappaSoglie()
    {
        TabelleParametri t;
        decodifico(oem(), t);
        QCOMPARE(t.Lambda[0].ValoreEE, QStringLiteral("      40"));
        QCOMPARE(t.Lambda[1].ValoreEE, QStringLiteral("      90"));
        // The two records overlap on purpose: in this layout Lambda(0) is read at 330 and
        // Lambda(1) at 329, the first pair of the map.
        QCOMPARE(t.MappaLamInf[0].ValoreEE, t.Lambda[0].ValoreEE);
        QCOMPARE(t.MappaLamSup[0].ValoreEE, t.Lambda[1].ValoreEE);
        QCOMPARE(t.MappaLamInf[15].ValoreRAM, QStringLiteral("      55"));
        QCOMPARE(t.MappaLamSup[15].ValoreRAM, QStringLiteral("     105"));
        // The ends of the axes come from other places than the map: the last speed is word 52
        // (6000), and the TPS axis starts at byte 20 (40) and ends at byte 21 (205).
        QCOMPARE(t.AsseGiri[0].ValoreEE, QStringLiteral("    1500"));
        QCOMPARE(t.AsseGiri[3].ValoreEE, QStringLiteral("    6000"));
        QCOMPARE(t.AsseTPS[0].ValoreEE, QStringLiteral("      40"));
        QCOMPARE(t.AsseTPS[2].ValoreEE, QStringLiteral("     100"));
        QCOMPARE(t.AsseTPS[4].ValoreEE, QStringLiteral("     205"));

        // An AFTM ECU next on the same run: the map keeps the earlier texts,
        // its bounds come from the new image.
        decodifico(aftm().byte(34, 15).byte(35, 190), t);
        QCOMPARE(t.MappaLamInf[15].ValoreRAM, QStringLiteral("      55"));
        QCOMPARE(t.AsseGiri[0].ValoreEE, QStringLiteral("    1500"));
        QCOMPARE(t.MappaLamInf[15].LimiteInf, 15.0);
        QCOMPARE(t.MappaLamSup[3].LimiteSup, 190.0);
        QCOMPARE(t.Lambda[0].ValoreEE, QStringLiteral("      60"));

        // Tables that have seen nothing but an AFTM image have empty texts and no raw value in the
        // map, so code that reads it must allow for both.
        TabelleParametri nuove;
        decodifico(aftm(), nuove);
        QVERIFY(nuove.MappaLamInf[0].ValoreEE.isEmpty());
        QVERIFY(!nuove.MappaLamInf[0].GrezzoEE);
        QVERIFY(nuove.AsseTPS[1].ValoreEE.isEmpty());
    }

    // Every record the decoder fills holds an 8-character right-aligned text.
    void testiCompleti()
    {
        TabelleParametri t;
        // An OEM image is needed here, because an AFTM one would leave the threshold map with
        // empty texts.
        decodifico(oem(), t);
        const auto record = RecordTabelle(t);
        for (int i = 0; i < record.size(); ++i) {
            // The list holds all parameters first and the settings after them, so the index alone
            // tells which conversion applies.
            const QString testo = i < NumeroRecordParametro ? ComeParametro(record, i)->ValoreEE
                                                            : ComeImpostazione(record, i)->ValoreAttuale;
            QVERIFY2(testo.size() == LunghezzaValore && !testo.endsWith(u' '), qPrintable(record[i].first));
        }
    }

    void defaults()
    {
        TabelleParametri t;
        decodifico(aftm(), t);
        // Defaults are left-aligned in eight characters, unlike the values. The order is that of
        // the loops below: five for the switch-over, seven for the tank, then the single records,
        // 20 in all.
        const QStringList attesi = {"27      ", "2000    ", "6       ", "10      ", "4       ",
                                    "50      ", "200     ", "57      ", "92      ", "127     ",
                                    "162     ", "211     ", "0       ", "46      ", "0       ",
                                    "49      ", "0       ", "2       ", "3       ", "1       "};
        QStringList letti;
        for (const auto& r : t.Commutazione)
            letti << r.ValoreDefault;
        for (const auto& r : t.Serbatoio)
            letti << r.ValoreDefault;
        letti << t.EmuLambda[0].ValoreDefault << t.EmuLambda[1].ValoreDefault << t.ConfTPS[0].ValoreDefault
              << t.ConfTPS[1].ValoreDefault << t.RientroCO[0].ValoreDefault << t.Inibizione[0].ValoreDefault
              << t.Inibizione[1].ValoreDefault << t.FattoreGiri.ValoreDefault;
        QCOMPARE(letti, attesi);
    }

    // Default TPS threshold of the switch-over: 7 steps from the TPS
    // minimum, towards the maximum, when the sensor spans more than half
    // its range (exactly half rounds to no step).
    void defaultCommutazione_data()
    {
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("massimo");
        QTest::addColumn<QString>("atteso");
        // 20 + 7 = 27. A span of 128 (30 to 158) adds nothing, while 129 gives 37. With the sensor
        // reversed the steps are subtracted, as in 200 - 7 = 193.
        QTest::newRow("20-230") << 20 << 230 << "27      ";
        QTest::newRow("30-158 meta'") << 30 << 158 << "30      ";
        QTest::newRow("30-159") << 30 << 159 << "37      ";
        QTest::newRow("10-200") << 10 << 200 << "17      ";
        QTest::newRow("200-10") << 200 << 10 << "193     ";
        QTest::newRow("158-30 meta'") << 158 << 30 << "158     ";
        QTest::newRow("0-0") << 0 << 0 << "0       ";
        QTest::newRow("255-0") << 255 << 0 << "248     ";
    }
    void defaultCommutazione()
    {
        QFETCH(int, minimo);
        QFETCH(int, massimo);
        QFETCH(QString, atteso);
        TabelleParametri t;
        decodifico(aftm().byte(18, minimo).byte(19, massimo), t);
        QCOMPARE(t.Commutazione[0].ValoreDefault, atteso);
    }

    void defaultFattoreGiri_data()
    {
        QTest::addColumn<Immagine>("immagine");
        QTest::addColumn<QString>("atteso");
        // The default is 2 for old software and 1 from version 4 on, but the sibling family
        // already changes at version 1. A version that is not a number counts as 0 and so gets 2.
        QTest::newRow("principale 3") << aftm().testo(278, "03") << "2       ";
        QTest::newRow("principale 4") << aftm().testo(278, "04") << "1       ";
        QTest::newRow("principale non numerica") << aftm().testo(278, "A1") << "2       ";
        QTest::newRow("gemella 0") << gemella().testo(278, "00") << "2       ";
        QTest::newRow("gemella 1") << gemella().testo(278, "01") << "1       ";
    }
    void defaultFattoreGiri()
    {
        QFETCH(Immagine, immagine);
        QFETCH(QString, atteso);
        TabelleParametri t;
        decodifico(immagine, t);
        QCOMPARE(t.FattoreGiri.ValoreDefault, atteso);
    }

    // An image that is not whole is refused before anything is decoded:
    // the tables keep what they held.
    void immagineRifiutata()
    {
        TabelleParametri t;
        decodifico(oem(), t);
        const QString testo = aftm().costruisco().Testo();
        QVERIFY(ImmagineEE::DaTesto(testo));
        // The text has two hexadecimal digits per byte, 1024 in all. The three broken copies are
        // one byte short, one byte long, and of the right length with a character that is not a
        // digit.
        for (const QString& rotto : {testo.left(1022), testo + "00", QString(testo).replace(700, 1, u'X')}) {
            const auto imm = ImmagineEE::DaTesto(rotto);
            QVERIFY(!imm);
        }
        // Both the value and the address are those of the OEM image: 40 at 330.
        QCOMPARE(t.Lambda[0].ValoreEE, QStringLiteral("      40"));
        QCOMPARE(int(t.Lambda[0].IndirizzoEE), 330);
    }

    // An archived image of 100 bytes opens all the same: the head and every
    // record beyond byte 99 read 0, the others their bytes.
    void immagineCorta()
    {
        // 200 digits are bytes 0 to 99. Byte 256 then reads 0, so the identification is absent and
        // the OEM image is taken as AFTM, while word 58 is still inside and gives 2000.
        const ImmagineEE imm = ImmagineEE::DaTestoLibero(oem().costruisco().Testo().left(200));
        const TestataEE testa = DecodificoTestata(imm);
        QCOMPARE(int(testa.TipoCentralina), 0);
        QCOMPARE(testa.IdentificativoPresente, false);
        QCOMPARE(int(testa.VersioneSW), 0);
        QCOMPARE(int(testa.CentralinaGemella), 0);
        QCOMPARE(testa.SogliaGiriCommutazione, 2000.0);

        TabelleParametri t;
        // The records get their addresses here, from kind and family, so this has to come before
        // any value is read through them.
        CostruiscoMappaEE(t, testa.TipoCentralina, testa.CentralinaGemella);
        QCOMPARE(imm.Valore(t.FuoriGiri[0]), 6000);
        QCOMPARE(imm.Valore(t.Lambda[0]), 60);
        QCOMPARE(imm.Valore(t.Autoadatt[2]), 0);
        QCOMPARE(imm.Valore(t.Lambda[5]), 0);

        const DecodificaEE d = DecodificoEEPROM(imm, t, QString());
        QCOMPARE(int(d.TipoCentralina), 0);
        QCOMPARE(t.CutOff[2].ValoreEE, QStringLiteral("    1800"));
        // Lies beyond the cut, unlike the cut-off above it, so it reads 0 and still gets a full
        // eight-character text.
        QCOMPARE(t.Pompata[2].ValoreEE, QStringLiteral("       0"));
        QCOMPARE(t.Commutazione[1].ValoreAttuale, QStringLiteral("    2000"));
        QCOMPARE(t.Inibizione[1].ValoreAttuale, QStringLiteral("       0"));
        QCOMPARE(t.RientroCO[0].ValoreAttuale, QStringLiteral("       0"));
    }

    void sogliaGiri()
    {
        TabelleParametri t;
        QCOMPARE(decodifico(aftm().parola(58, 0x07D0), t).SogliaGiriCommutazione, 2000.0);
        // The word is read as unsigned: 0xFFFF is 65535, not -1.
        QCOMPARE(decodifico(aftm().parola(58, 0xFFFF), t).SogliaGiriCommutazione, 65535.0);
    }
};


// No application object is created: decoding works directly on images, tables and files and needs
// no event loop.
QTEST_APPLESS_MAIN(TestDecodificoEEPROM)
#include "test_decodificoeeprom.moc"
