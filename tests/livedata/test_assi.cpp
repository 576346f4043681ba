// Axis ranges, the scrolling time window and the panel layout, by table.
#include <DatiVivi.h>
#include <Disposizione.h>
#include <NomeCanale.h>
#include <Scorrimento.h>

#include <QTest>

// Checks the arithmetic behind the charts: value axis bounds, time window start, panel rectangles
// and channel captions. Slots with a _data partner run once for each row of its table, the others
// hold their cases inline, and no state is shared between them. Where a result is expected, the
// output variable starts from a value no row expects, so a function that leaves it unwritten
// fails.
class TestAssi : public QObject {
    Q_OBJECT
private slots:
    void calcoloScala_data();
    void calcoloScala();
    void calcoloScorrimento_data();
    void calcoloScorrimento();
    void scorrimentoImpossibile_data();
    void scorrimentoImpossibile();
    void pannelli_data();
    void pannelli();
    void posizioniDaFinestra();
    void nomeCanale();
};

// In every row the span is a whole multiple of the divisions and both bounds lie outside the data:
// 8166 + 164 = 8330 = 10 x 833. Equal ends still give an axis, one unit to a division, as in 796
// to 806.
void TestAssi::calcoloScala_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("margine");
    QTest::addColumn<int>("divisioni");
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("fine");
    QTest::newRow("rpm configured") << 0.0 << 8000.0 << 2 << 10 << -164 << 8166;
    QTest::newRow("ECU units 17 div") << 0.0 << 255.0 << 2 << 17 << -16 << 273;
    QTest::newRow("lambda mV") << 0.0 << 1000.0 << 2 << 10 << -24 << 1026;
    QTest::newRow("first sample 800 rpm") << 800.0 << 800.0 << 2 << 10 << 796 << 806;
    QTest::newRow("all zero") << 0.0 << 0.0 << 2 << 10 << -4 << 6;
    QTest::newRow("equal values 17 div") << 100.0 << 100.0 << 2 << 17 << 92 << 109;
}

void TestAssi::calcoloScala()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, margine);
    QFETCH(int, divisioni);
    std::int32_t inizio = 12345, fine = 12345;
    CalcoloScala(lo, hi, margine, divisioni, inizio, fine);
    QTEST(int(inizio), "inizio");
    QTEST(int(fine), "fine");
}

// The step is 300 / 6 = 50, and the position must fall in the last division: 349 gives the window
// 50 to 350, while 350 already opens the next one and gives 100.
void TestAssi::calcoloScorrimento_data()
{
    QTest::addColumn<double>("posizione");
    QTest::addColumn<int>("atteso");
    QTest::newRow("300") << 300.0 << 50;
    QTest::newRow("349") << 349.0 << 50;
    QTest::newRow("350") << 350.0 << 100;
    QTest::newRow("400") << 400.0 << 150;
    QTest::newRow("a long run") << 100000.0 << 99750;
}

void TestAssi::calcoloScorrimento()
{
    QFETCH(double, posizione);
    std::int32_t inizio = -7;
    QCOMPARE(CalcoloScorrimento(posizione, 0, 300, 6, inizio), 0);
    QTEST(int(inizio), "atteso");
}

// No usable step or start: zero divisions, 2 / 6 = 0.33 rounding to 0, and a start near 3e12, past
// the 2147483647 of a signed 32-bit integer.
void TestAssi::scorrimentoImpossibile_data()
{
    QTest::addColumn<double>("posizione");
    QTest::addColumn<double>("fine");
    QTest::addColumn<int>("divisioni");
    QTest::newRow("no divisions") << 300.0 << 300.0 << 0;
    QTest::newRow("step rounds to 0") << 300.0 << 2.0 << 6;
    QTest::newRow("start beyond 32 bits") << 3e12 << 300.0 << 6;
}

void TestAssi::scorrimentoImpossibile()
{
    QFETCH(double, posizione);
    QFETCH(double, fine);
    QFETCH(int, divisioni);
    std::int32_t inizio = 77;
    QCOMPARE(CalcoloScorrimento(posizione, 0, fine, divisioni, inizio), -1);
    // A refused call leaves the caller's start as it was.
    QCOMPARE(int(inizio), 77);
}

// Bits count charts from 0, the last row's name from 1: 0b1010 shows charts 1 and 3. Quarters go
// by column: 0 top left, 1 bottom left, 2 top right, 3 bottom right.
void TestAssi::pannelli_data()
{
    // Shown charts as a bit set of charts 0..3, then the expected rectangle
    // of each shown chart in chart order.
    QTest::addColumn<int>("mostrati");
    QTest::addColumn<QList<QRect>>("posti");
    const QRect intero(2100, 120, 9855, 6975);
    QTest::newRow("one chart fills the area") << 0b0100 << QList<QRect>{intero};
    QTest::newRow("two stacked, full width") << 0b0101
                                             << QList<QRect>{QRect(2100, 120, 9855, 3485), QRect(2100, 3610, 9855, 3485)};
    QTest::newRow("three in their quarters")
        << 0b0111
        << QList<QRect>{QRect(2100, 120, 4925, 3485), QRect(2100, 3610, 4925, 3485), QRect(7000, 120, 4925, 3485)};
    QTest::newRow("four quarters") << 0b1111
                                   << QList<QRect>{QRect(2100, 120, 4925, 3485), QRect(2100, 3610, 4925, 3485),
                                                   QRect(7000, 120, 4925, 3485), QRect(7000, 3610, 4925, 3485)};
    QTest::newRow("charts 2 and 4 stacked")
        << 0b1010 << QList<QRect>{QRect(2100, 120, 9855, 3485), QRect(2100, 3610, 9855, 3485)};
}

void TestAssi::pannelli()
{
    QFETCH(int, mostrati);
    QFETCH(QList<QRect>, posti);
    const TabellaPosizioni t = {2100, 120, 9855, 6975, 2100, 3610, 9855, 3485,
                                7000, 120,  4925, 3485, 7000, 3610, 4925, 3485};
    const int n = qPopulationCount(quint32(mostrati));
    QList<QRect> ottenuti;
    int ordine = 0;
    // ordine counts the shown charts, j is the chart's own number. With two charts the order
    // decides: in 0b1010 chart 3 comes second and gets the lower half.
    for (int j = 0; j < 4; ++j)
        if (mostrati & (1 << j))
            ottenuti << PosizionePannello(t, n, ordine++, j);
    QCOMPARE(ottenuti, posti);
}

void TestAssi::posizioniDaFinestra()
{
    // 1280 x 800 pixels at 96 dpi: 19200 x 12000 twips; halves go to even.
    const TabellaPosizioni t = CalcoloPosizioni(19200, 12000);
    // Four groups of left, top, width and height: 0.174 x 19200 = 3340.8 gives 3341, and 0.4656 x
    // 12000 = 5587.2 gives 5587.
    const TabellaPosizioni atteso = {3341, 192, 15686, 11184, 3341, 5784, 15686, 5587,
                                     11136, 192, 7834, 5587, 11136, 5784, 7834, 5587};
    QCOMPARE(t, atteso);
    // 0.4656 x 12500 = 5820 exactly; 0.174 x 12250 = 2131.5 goes to 2132.
    QCOMPARE(CalcoloPosizioni(12250, 12500)[0], 2132);
    QCOMPARE(CalcoloPosizioni(12250, 12500)[7], 5820);
}

void TestAssi::nomeCanale()
{
    DescrCanale c;
    c.Nome = QStringLiteral("Sonda Lambda        ");
    c.UnitaFisica = QStringLiteral("mV    ");
    c.UnitaUC = QStringLiteral("U.C.  ");
    QCOMPARE(NomeCanale(c, 0), QStringLiteral("Sonda Lambda (mV)"));
    QCOMPARE(NomeCanale(c, 1), QStringLiteral("Sonda Lambda (U.C.)"));
    // A unit made only of blanks drops the brackets as well as the padding.
    c.UnitaUC = QStringLiteral("      ");
    QCOMPARE(NomeCanale(c, 1), QStringLiteral("Sonda Lambda"));
}

QTEST_APPLESS_MAIN(TestAssi)
#include "test_assi.moc"
