// The three read-only tabs, straight from the image.
#include "ImmagineProva.h"

#include <Applicazione.h>
#include <PagineOff.h>

#include <QtTest>

// Checks how an EEPROM image becomes the strings that the read-only tabs show. A test starts from
// a fresh fixture image, alters it, hands it to `vista`, which builds the context and decodes, and
// then compares fields of the returned view. Nothing passes from one test to the next but `app_`,
// whose language is fixed in `initTestCase` before the first row runs. The slots go in pairs by
// the Qt Test rule: the `_data` half fills a table and the other half runs once for each row of
// it.
class TestSolaLetturaOff : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app_.LinguaCorrente = 1;
        QVERIFY(!app_.Testo(369).isEmpty());  // the string table is linked in
    }

    void areaCancellata_data();
    void areaCancellata();
    void informazioniLunghe_data();
    void informazioniLunghe();
    void codici_data();
    void codici();
    void sovrapposizione_data();
    void sovrapposizione();
    void targaECodice_data();
    void targaECodice();

private:
    VistaSolaLettura vista(const ImmagineProva& i, bool rzt = false)
    {
        const ImmagineEE imm = i.Immagine();
        ContestoOff c = ContestoImmagine(imm, rzt, false, false);
        // The application goes into the context before decoding, because some fields are language
        // strings looked up by number, such as 369. The image was taken above, at the call, so a
        // test must finish altering its fixture before it calls this.
        c.app = &app_;
        return DecodificoSolaLettura(imm, c);
    }
    Applicazione app_;
};

void TestSolaLetturaOff::areaCancellata_data()
{
    QTest::addColumn<bool>("gemella");
    QTest::addColumn<QString>("etichetta");
    QTest::newRow("main family") << false << "   (AFTM)";
    QTest::newRow("sibling family") << true << "   (Q_AFTM)";
}

void TestSolaLetturaOff::areaCancellata()
{
    QFETCH(bool, gemella);
    QFETCH(QString, etichetta);
    ImmagineProva i;
    // Addresses below 256 keep the fixture's values. `Gemella` is called after the loop, so that
    // the loop cannot write over anything it sets.
    for (int a = 256; a < DimensioneEEPROM; ++a)
        i.b(a, 0xFF);
    if (gemella)
        i.Gemella();
    const VistaSolaLettura v = vista(i, true);
    const QChar ff(0xFF);
    QCOMPARE(v.InfCentra[0], QString(8, ff));
    QCOMPARE(v.InfCentra[1], QString(4, ff));
    QCOMPARE(v.InfCentra[2], QString(8, ff));  // no "-" part
    // Seven erased characters take the short 2.2.3 form: eight 0xFF are neither eight S nor an OEM
    // code, so the long form does not apply.
    QCOMPARE(v.InfCentra[3], QString(2, ff) + u'.' + QString(2, ff) + u'.' + QString(3, ff) + etichetta);
    QCOMPARE(v.InfCentra[4], QString(1, ff));
    // The view was decoded with `rzt` true, so the edition alone is not enough to show the plate
    // or the code.
    QVERIFY(!v.targaVisibile);
    QVERIFY(!v.codiceVisibile);
}

void TestSolaLetturaOff::informazioniLunghe_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<bool>("lunga");
    QTest::newRow("eight S") << "SSSSSSSS" << true;
    QTest::newRow("OEM code") << "ABCDE12H" << true;
    // Only the last letter differs from the row above, and that is enough to fall back to the
    // short form.
    QTest::newRow("other content") << "ABCDE12X" << false;
}

void TestSolaLetturaOff::informazioniLunghe()
{
    QFETCH(QString, codice);
    QFETCH(bool, lunga);
    ImmagineProva i;
    // Seven characters from 276 end at 282, so the code at 283 follows at once and the two read as
    // one run of fifteen.
    i.testo(276, "1234567");
    i.testo(283, codice.toLatin1().constData());
    const QString s = QStringLiteral("1234567") + codice;
    // The long form cuts the fifteen characters 2.2.3.2.3.2.1: ABCDE12H gives
    // 12.34.567.AB.CDE.12.H. The short form leaves the code out.
    const QString atteso = lunga ? s.mid(0, 2) + u'.' + s.mid(2, 2) + u'.' + s.mid(4, 3) + u'.' + s.mid(7, 2) + u'.'
                                       + s.mid(9, 3) + u'.' + s.mid(12, 2) + u'.' + s.mid(14, 1)
                                 : QStringLiteral("12.34.567");
    QCOMPARE(vista(i).InfCentra[3], atteso + QStringLiteral("   (AFTM)"));
}

void TestSolaLetturaOff::codici_data()
{
    QTest::addColumn<int>("indirizzo");
    QTest::addColumn<int>("valore");
    QTest::addColumn<bool>("gemella");
    QTest::addColumn<QString>("tab16");  // the label it sets on tab 16, or 17
    QTest::addColumn<int>("etichetta");
    QTest::addColumn<QString>("atteso");  // a string number as "#n"

    // This row and the next set the same byte: one value feeds a label on each of two tabs, and
    // both must agree.
    QTest::newRow("TPS inverted, tab 16") << 17 << 1 << false << "TPSTar" << 2 << "#369";
    QTest::newRow("TPS inverted, tab 17") << 17 << 1 << false << "DatiTar" << 6 << "#369";
    QTest::newRow("TPS direction 2") << 17 << 2 << false << "TPSTar" << 2 << "--------";
    QTest::newRow("amplifier 4") << 32 << 4 << false << "LambdaTar" << 2 << "0-5V";
    // The same value as the row above; only the family changes, and the text becomes dashes.
    QTest::newRow("amplifier 4, sibling") << 32 << 4 << true << "LambdaTar" << 2 << "----";
    QTest::newRow("amplifier 16") << 32 << 16 << false << "LambdaTar" << 2 << "----";
    QTest::newRow("sensor resistive") << 33 << 2 << false << "LambdaTar" << 3 << "#469";
    QTest::newRow("relay NC12") << 2 << 1 << false << "DatiTar" << 3 << "NC12";
    QTest::newRow("relay 7") << 2 << 7 << false << "DatiTar" << 3 << "----";
    QTest::newRow("TPS kind on-off") << 16 << 1 << false << "DatiTar" << 5 << "#367";
    // Plain numbers are padded on the left to eight characters: 88 comes after six blanks.
    QTest::newRow("reset position") << 4 << 88 << false << "Motorino" << 0 << "      88";
    QTest::newRow("reserve") << 113 << 41 << false << "DatiTar" << 0 << "      41";
}

void TestSolaLetturaOff::codici()
{
    QFETCH(int, indirizzo);
    QFETCH(int, valore);
    QFETCH(bool, gemella);
    QFETCH(QString, tab16);
    QFETCH(int, etichetta);
    QFETCH(QString, atteso);
    ImmagineProva i;
    i.b(indirizzo, valore);
    if (gemella)
        i.Gemella();
    const VistaSolaLettura v = vista(i);
    QString t;
    // `DatiTar` is the fallback, so a row with a mistyped array name would read from there.
    // `MotorinoTar` is a single string and ignores the index.
    if (tab16 == u"TPSTar")
        t = v.TPSTar[etichetta];
    else if (tab16 == u"LambdaTar")
        t = v.LambdaTar[etichetta];
    else if (tab16 == u"Motorino")
        t = v.MotorinoTar;
    else
        t = v.DatiTar[etichetta];
    // "#369" is looked up in the same `app_` that the decoder used, so the comparison holds
    // whatever the language.
    QCOMPARE(t, atteso.startsWith(u'#') ? app_.Testo(atteso.mid(1).toInt()) : atteso);
}

void TestSolaLetturaOff::sovrapposizione_data()
{
    QTest::addColumn<int>("parola");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("240") << 240 << "2";
    QTest::newRow("200") << 200 << "2";
    QTest::newRow("130") << 130 << "1";
}

void TestSolaLetturaOff::sovrapposizione()
{
    QFETCH(int, parola);
    QFETCH(QString, atteso);
    ImmagineProva i;
    i.w(6, parola);
    QCOMPARE(vista(i).DatiTar[4], atteso.rightJustified(8));
}

void TestSolaLetturaOff::targaECodice_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("rzt");
    QTest::addColumn<bool>("targa");
    QTest::addColumn<bool>("codice");
    // Between them the rows show that the plate depends on the kind alone, while the code needs
    // both RZT and a kind other than AFTM.
    QTest::newRow("D_OEM in RZT") << 1 << true << true << true;
    QTest::newRow("D_OEM standard") << 1 << false << true << false;
    QTest::newRow("OEM in RZT") << 2 << true << false << true;
    QTest::newRow("AFTM in RZT") << 0 << true << false << false;
}

void TestSolaLetturaOff::targaECodice()
{
    QFETCH(int, tipo);
    QFETCH(bool, rzt);
    QFETCH(bool, targa);
    QFETCH(bool, codice);
    ImmagineProva i;
    // Kind 0 calls neither function and keeps the fixture's default, which is AFTM.
    if (tipo == 1)
        i.DOEM();
    else if (tipo == 2)
        i.OEM();
    i.testo(291, "AB123CD\x01\x02X");
    i.testo(304, "0123");
    const VistaSolaLettura v = vista(i, rzt);
    QCOMPARE(v.targaVisibile, targa);
    QCOMPARE(v.codiceVisibile, codice);
    if (targa)
        QCOMPARE(v.InfCentra[5], QStringLiteral("AB123CD  X"));  // control codes as blanks
    // The eight characters ABCDE12R are shown split 1-1-3-2-1. The D_OEM row checks only that the
    // code is visible.
    if (codice && tipo == 2)
        QCOMPARE(v.DatiCentr, (std::array<QString, 5>{"A", "B", "CDE", "12", "R"}));
    // Holds in each row: the text at 304 follows a hyphen whatever the kind. In `areaCancellata`
    // the erased area gives no such part.
    QVERIFY(v.InfCentra[2].endsWith(QStringLiteral("-0123")));
}

// No GUI application is started: the decoder is tested on strings alone, and a widget could not be
// created here.
QTEST_GUILESS_MAIN(TestSolaLetturaOff)
#include "test_solaletturaoff.moc"
