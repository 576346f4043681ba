// The checks of the settings pages, at and past their limits.
#include <ControlliImposta.h>
#include <DecodificoEEPROM.h>

#include <QtTest>

namespace {

// The tables of an erased AFTM image: their bounds as the decoding sets them.
TabelleParametri Tabelle()
{
    // The buffer has the full DimensioneEEPROM size and is zero but for bytes 18 and 19. The
    // result of DaByte is dereferenced without a test, so a buffer it did not accept would break
    // every row here.
    TabelleParametri t;
    QByteArray ee(DimensioneEEPROM, '\0');
    ee[18] = 20;   // TPS minimum
    ee[19] = 230;  // TPS maximum
    DecodificoEEPROM(*ImmagineEE::DaByte(ee), t, QString());
    return t;
}

}  // namespace

// One table drives one check: a row names the page, the twin flag and the page's values, then the
// field and message number CtrlPagina has to return. The values are positional, from one to seven
// by page, so their order in a row must follow the page's own.
class TestControlliImposta : public QObject {
    Q_OBJECT

private slots:
    void controlli_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<QList<double>>("valori");
        // Index into valori of the field refused, with -1 for a page accepted. For 30, 3001, 6,
        // 10, 4 it is 1, the 3001. An accepted page also expects message 0.
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("stringa");
        // Switch-over: TPS 22..220, rpm 1500..3000, overlap 0..20, waits 1..240.
        QTest::newRow("commutazione ai limiti bassi") << 0 << false << QList<double>{22, 1500, 0, 1, 1} << -1 << 0;
        QTest::newRow("commutazione ai limiti alti") << 0 << false << QList<double>{220, 3000, 20, 240, 240} << -1 << 0;
        QTest::newRow("commutazione TPS sotto") << 0 << false << QList<double>{21, 2000, 6, 10, 4} << 0 << 515;
        QTest::newRow("commutazione giri sopra") << 0 << false << QList<double>{30, 3001, 6, 10, 4} << 1 << 515;
        QTest::newRow("commutazione attesa 0") << 0 << false << QList<double>{30, 2000, 6, 0, 4} << 3 << 515;
        QTest::newRow("TPS scelto") << 1 << false << QList<double>{1, 49} << -1 << 0;
        // A choice of -1 stands for nothing selected and is refused at field 0, before the second
        // value matters.
        QTest::newRow("TPS senza scelta") << 1 << false << QList<double>{-1, 49} << 0 << 517;
        QTest::newRow("TPS adatta non controllato") << 1 << false << QList<double>{0, 47} << -1 << 0;
        QTest::newRow("emulazione NP duty 100") << 2 << false << QList<double>{0, 100} << -1 << 0;
        QTest::newRow("emulazione NP duty 101") << 2 << false << QList<double>{0, 101} << 1 << 516;
        QTest::newRow("emulazione senza rele") << 2 << false << QList<double>{-1, 50} << 0 << 516;
        // The same duty of 101 is refused with choice 0 and accepted with choice 1, so the limit
        // of 100 holds only where the duty applies.
        QTest::newRow("emulazione NC1/NC2 duty nascosto") << 2 << false << QList<double>{1, 101} << -1 << 0;
        // With the twin flag a missing relay choice is no error, but the duty is still checked:
        // field 1 is reported, not field 0.
        QTest::newRow("emulazione gemella duty") << 2 << true << QList<double>{-1, 101} << 1 << 516;
        QTest::newRow("emulazione gemella senza rele") << 2 << true << QList<double>{-1, 46} << -1 << 0;
        QTest::newRow("serbatoio in ordine") << 3 << false << QList<double>{20, 200, 29, 72, 115, 158, 211} << -1 << 0;
        // The last five values must rise. Here 120 at index 3 is followed by 115, and the first of
        // the pair is the one reported.
        QTest::newRow("serbatoio fuori ordine") << 3 << false << QList<double>{20, 200, 29, 120, 115, 158, 211}
                                                << 3 << 518;
        QTest::newRow("rientro 1") << 4 << false << QList<double>{1} << -1 << 0;
        QTest::newRow("rientro 2") << 4 << false << QList<double>{2} << 0 << 647;
        QTest::newRow("inibizione 65535") << 5 << false << QList<double>{0, 65535} << -1 << 0;
        // 65535 is the largest value two bytes hold; one more is refused.
        QTest::newRow("inibizione seconda oltre") << 5 << false << QList<double>{2, 65536} << 1 << 652;
        QTest::newRow("giri ultima voce") << 6 << false << QList<double>{12} << -1 << 0;
        QTest::newRow("giri senza scelta") << 6 << false << QList<double>{-1} << 0 << 519;
    }
    void controlli()
    {
        QFETCH(int, pagina);
        QFETCH(bool, gemella);
        QFETCH(QList<double>, valori);
        QFETCH(int, campo);
        QFETCH(int, stringa);
        const TabelleParametri t = Tabelle();
        const EsitoImposta e = CtrlPagina(pagina, t, ValoriPagina(valori.cbegin(), valori.cend()), gemella);
        QCOMPARE(e.Campo, campo);
        QCOMPARE(e.Stringa, stringa);
    }
};

// No widget is created, so the checks run without a GUI application.
QTEST_GUILESS_MAIN(TestControlliImposta)
#include "test_controlliimposta.moc"
