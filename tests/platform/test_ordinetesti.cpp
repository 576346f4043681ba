// The archives' order of texts.
#include <OrdineTesti.h>
#include <TestoByte.h>

#include <QtTest>

using platform::ChiaveTesto;
using platform::ConfrontoTesti;
using platform::ConfrontoTestiUtf8;
using platform::IniziaCome;

namespace {

// Decodes the accented literals as UTF-8, so this source has to stay saved in UTF-8 for the tables
// to hold.
QString L1(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Only the sign of a comparison is fixed by the tables; its size is left free.
int Segno(int n)
{
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

}  // namespace

// The two comparisons, the key and the prefix test must agree with one another, so most rows are
// checked through more than one of them.
class TestOrdineTesti : public QObject {
    Q_OBJECT
private slots:
    void confronto_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("segno");
        QTest::newRow("case") << "fiat" << "FIAT" << 0;
        QTest::newRow("blanks around") << "  Yota " << "YOTA" << 0;
        // Compared raw, a blank (32) would come before "A" (65); blanks around the text are
        // ignored, so Y against A decides.
        QTest::newRow("leading blanks do not sort first") << "  Yota" << "Audi" << 1;
        QTest::newRow("accented capital with its letter") << L1("ÉCLAIR") << "ZETA" << -1;
        // The accented capital counts as E, then C against A puts the longer text after.
        QTest::newRow("accented after E, before F") << L1("ÉCLAIR") << "EA" << 1;
        QTest::newRow("accented before F") << L1("éclair") << "F" << -1;
        // The letters are all equal, and only then does the accent count: the plain text goes
        // first.
        QTest::newRow("plain before accented") << "ECLAIR" << L1("Éclair") << -1;
        // The missing S decides before any accent is looked at.
        QTest::newRow("accents tie-break only") << L1("Éclair") << "ECLAIRS" << -1;
        QTest::newRow("accented case") << L1("CITROËN") << L1("citroën") << 0;
        // Expanded to STRASSE, which differs from STRASSF in the last letter, E before F.
        QTest::newRow("sharp s as ss") << L1("Straße") << "STRASSF" << -1;
        // Expanded to AERO, so E against F decides at the second letter.
        QTest::newRow("ae ligature") << L1("Æro") << "AF" << -1;
        QTest::newRow("o slash with o") << L1("Ørsta") << "OS" << -1;
        QTest::newRow("y diaeresis") << L1("ÿ") << "Z" << -1;
        QTest::newRow("1252 letters") << L1("Škoda") << "SL" << -1;
        QTest::newRow("digits") << "A1" << "A2" << -1;
        QTest::newRow("prefix first") << "AB" << "ABC" << -1;
        QTest::newRow("empty first") << "" << "A" << -1;
    }
    void confronto()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, segno);
        QCOMPARE(Segno(ConfrontoTesti(a, b)), segno);
        // Swapping the texts must flip the sign, or sorting and seeking would depend on the order
        // of the arguments.
        QCOMPARE(Segno(ConfrontoTesti(b, a)), -segno);
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        // Lengths are in bytes of UTF-8, not in characters: an accented letter counts two.
        QCOMPARE(Segno(ConfrontoTestiUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()))), segno);
        // Equal exactly when the single-byte comparison of cards says so.
        QCOMPARE(segno == 0, platform::UgualeByte(a, b));
    }

    // The database hands texts over as UTF-8; plain ASCII ones take a
    // shorter way that must give the order of the full one for every pair,
    // blanks, controls and the signs between the capitals and small letters
    // included.
    void utf8ComeUtf16()
    {
        // Some literals are split after a hex escape because the "c" or "C" that follows would be
        // read as one more hex digit.
        const QList<QByteArray> testi{"",      " ",     "\t",    "a",     "A",      "Z",     "z",     "[",
                                      "_",     "`",     "{",     "~",     "\x7f",  "\x01",  "0",     "9",
                                      " ab",   "AB\t",  "\vAb\r", "ab c",  "AB  C",  "a_b",   "A^B",   "Ab[",
                                      "fiat",  "FIAT ", "Fiat1", "\nfiat", "fi at", "f\x7fiat", "GH 123 KL",
                                      "gh123kl", "\xc3\x89" "clair", "Eclair", " \xc3\xa9" "CLAIR"};
        // Every ordered pair is tried, each text against itself included, so equality and both
        // directions are covered.
        for (const QByteArray& a : testi)
            for (const QByteArray& b : testi) {
                // The expected sign comes from the UTF-16 comparison, which the table above checks
                // on its own.
                const int atteso = Segno(ConfrontoTesti(QString::fromUtf8(a), QString::fromUtf8(b)));
                QCOMPARE(Segno(ConfrontoTestiUtf8(a.constData(), int(a.size()), b.constData(), int(b.size()))),
                         atteso);
            }
    }

    // A key sorts at or before every text that begins like it, so a seek
    // on the key of what was typed finds the first match.
    void laChiaveViePrima_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<bool>("inizia");
        QTest::newRow("plain") << "Fiat" << "fi" << true;
        QTest::newRow("accent typed") << "Citroen" << L1("citroë") << true;
        QTest::newRow("accent stored") << L1("Citroën C3") << "CITROEN" << true;
        QTest::newRow("whole accented") << L1("Éclair") << L1("Éclair") << true;
        QTest::newRow("blanks stored") << "  Yota" << "yo" << true;
        // The ligature becomes two letters in the key, so four typed letters match a stored text
        // of three.
        QTest::newRow("ligature") << L1("Ærø") << "aero" << true;
        QTest::newRow("sharp s") << L1("Maßa") << "mass" << true;
        QTest::newRow("other") << "Opel" << "fi" << false;
        QTest::newRow("longer typed") << "Fi" << "Fiat" << false;
    }
    void laChiaveViePrima()
    {
        QFETCH(QString, testo);
        QFETCH(QString, inizio);
        QFETCH(bool, inizia);
        QCOMPARE(IniziaCome(testo, inizio), inizia);
        // The prefix test and the keys must give the same answer for rows that do not match too.
        QCOMPARE(ChiaveTesto(testo).startsWith(ChiaveTesto(inizio)), inizia);
        // The key has no accents, so even for a text typed in full with its accent the key lands
        // before the stored one, not after it.
        if (inizia)
            QVERIFY(ConfrontoTesti(ChiaveTesto(inizio), testo) <= 0);
    }

    void chiave()
    {
        // Blanks at the ends go, those between words stay, and the sharp s becomes two letters.
        QCOMPARE(ChiaveTesto(L1("  Citroën Ærø ß ")), QString("CITROEN AERO SS"));
        // Making the key of a key changes nothing, so a key can be passed where a text is
        // expected.
        QCOMPARE(ChiaveTesto(ChiaveTesto(L1("Œuvre µ"))), ChiaveTesto(L1("Œuvre µ")));
    }
};

QTEST_GUILESS_MAIN(TestOrdineTesti)
#include "test_ordinetesti.moc"
