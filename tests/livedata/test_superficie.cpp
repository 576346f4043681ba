// Offscreen pictures of the chart surface and of the axis boxes: what is
// drawn lands where the scale puts it, a shift moves the drawing by whole
// divisions and leaves the background, grids and axes as laid out.
#include <BoxScala.h>
#include <SuperficieGrafico.h>

#include <QTest>

namespace {

// The pixel shows the colour, at least at a quarter of its strength (a
// smoothed line shares its strength between neighbouring pixels).
bool vicino(QRgb a, const QColor& b)
{
    const int massimo = qMax(b.red(), qMax(b.green(), b.blue()));
    const double k = double(qMax(qRed(a), qMax(qGreen(a), qBlue(a)))) / massimo;
    if (k < 0.25 || k > 1.05)
        return false;
    return qAbs(qRed(a) - k * b.red()) < 30 && qAbs(qGreen(a) - k * b.green()) < 30
           && qAbs(qBlue(a) - k * b.blue()) < 30;
}

// Pixels of that colour in a column (x) or a row (y) of the picture.
int colonna(const QImage& img, int x, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        n += vicino(img.pixel(x, y), c) ? 1 : 0;
    return n;
}
int riga(const QImage& img, int y, const QColor& c, int da = 0, int a = -1)
{
    if (a < 0)
        a = img.width() - 1;
    int n = 0;
    for (int x = da; x <= a; ++x)
        n += vicino(img.pixel(x, y), c) ? 1 : 0;
    return n;
}
bool soloSfondo(const QImage& img, const QRect& zona)
{
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (img.pixel(x, y) != QColor(Qt::black).rgb())
                return false;
    return true;
}

}  // namespace

class TestSuperficie : public QObject {
    Q_OBJECT
private slots:
    void scalaUtente();
    void scorro();
    void scorroImpossibile_data();
    void scorroImpossibile();
    void griglie();
    void griglieDisegnate();
    void scalaY();
    void scalaYValoriUguali();
    void scalaX();
};

void TestSuperficie::scalaUtente()
{
    SuperficieGrafico g;
    g.resize(600, 300);
    g.ColoreDisegno = QColor(255, 0, 0);
    g.PreparoGrafico(-100, 100, 0, 300);
    QCOMPARE(g.Pixel(0, 100), QPointF(0, 0));
    QCOMPARE(g.Pixel(300, -100), QPointF(600, 300));
    QCOMPARE(g.Pixel(150, 0), QPointF(300, 150));
    g.Linea(0, 50, 300, 50);  // y 50 is a quarter from the top
    QImage img = g.Immagine();
    QVERIFY(riga(img, 75, Qt::red) + riga(img, 74, Qt::red) > 590);
    QCOMPARE(riga(img, 150, Qt::red), 0);
    // Cleared: only the background.
    g.PreparoGrafico(0, 10, 0, 300);
    QVERIFY(soloSfondo(g.Immagine(), QRect(0, 0, 600, 300)));
}

void TestSuperficie::scorro()
{
    // 601 pixels in 6 divisions: 100 pixels per division.
    SuperficieGrafico g;
    g.resize(601, 200);
    g.ColoreDisegno = QColor(0, 192, 0);
    g.PreparoGrafico(0, 100, 0, 300);
    const double campione = 150.0 * 300 / 601;  // pixel column 150
    g.Linea(campione, 0, campione, 100);
    g.Punto(290, 50);
    QImage prima = g.Immagine();
    QVERIFY(colonna(prima, 150, QColor(0, 192, 0)) > 190);

    g.ScorroGrafico(0, 300, 6, 50, 0);
    QImage dopo = g.Immagine();
    QVERIFY(colonna(dopo, 50, QColor(0, 192, 0)) > 190);
    QCOMPARE(colonna(dopo, 150, QColor(0, 192, 0)), 0);
    // The freed strip on the right is background; the user scale is kept.
    QVERIFY(soloSfondo(dopo, QRect(501, 0, 100, 200)));
    QCOMPARE(g.ScaleLeft(), 0.0);
    QCOMPARE(g.ScaleWidth(), 300.0);
    QCOMPARE(g.ScaleTop(), 100.0);
    QCOMPARE(g.ScaleHeight(), -100.0);
    // The same window start copies the picture onto itself.
    g.ScorroGrafico(0, 300, 6, 50, 50);
    QCOMPARE(g.Immagine(), dopo);
    // Two divisions at once: the point drawn at pixel 581 goes to 281.
    g.ScorroGrafico(0, 300, 6, 150, 50);
    QVERIFY(soloSfondo(g.Immagine(), QRect(0, 0, 270, 200)));
    QVERIFY(!soloSfondo(g.Immagine(), QRect(279, 95, 4, 10)));
    QVERIFY(soloSfondo(g.Immagine(), QRect(300, 0, 301, 200)));
}

void TestSuperficie::scorroImpossibile_data()
{
    QTest::addColumn<int>("divisioni");
    QTest::addColumn<double>("fine");
    QTest::addColumn<int>("nuovo");
    QTest::newRow("no divisions") << 0 << 300.0 << 50;
    QTest::newRow("step of 0") << 6 << 2.0 << 50;
    QTest::newRow("backwards") << 6 << 300.0 << -50;
    QTest::newRow("beyond the width") << 6 << 300.0 << 300;
}

void TestSuperficie::scorroImpossibile()
{
    QFETCH(int, divisioni);
    QFETCH(double, fine);
    QFETCH(int, nuovo);
    SuperficieGrafico g;
    g.resize(600, 100);
    g.PreparoGrafico(0, 100, 0, 300);
    g.Linea(0, 50, 300, 50);
    const QImage prima = g.Immagine();
    g.ScorroGrafico(0, fine, divisioni, nuovo, 0);
    QCOMPARE(g.Immagine(), prima);
}

void TestSuperficie::griglie()
{
    SuperficieGrafico g;
    g.resize(300, 200);
    g.PreparoGrafico(0, 100, 0, 300);
    g.GrigliaOrizzontale(1, Qt::white);
    QCOMPARE(g.LineeVisibili(Qt::Horizontal), 0);
    g.CaricoGriglie(6, 10);
    g.GrigliaVerticale(6, 0, 300, Qt::white);
    g.GrigliaOrizzontale(10, Qt::white);
    QCOMPARE(g.LineeVisibili(Qt::Vertical), 5);
    QCOMPARE(g.LineeVisibili(Qt::Horizontal), 9);
    g.GrigliaOrizzontale(17, Qt::white);
    QCOMPARE(g.LineeVisibili(Qt::Horizontal), 16);
    // Rebuilt for fewer bands (the unit switch): the extra lines go.
    g.TolgoGrigliaOrizzontale();
    g.GrigliaOrizzontale(10, Qt::white);
    QCOMPARE(g.LineeVisibili(Qt::Horizontal), 9);
    QCOMPARE(g.LineeVisibili(Qt::Vertical), 5);
    // A chart that loses its channel keeps only the first line of each set.
    g.TolgoGriglie();
    QCOMPARE(g.LineeVisibili(Qt::Horizontal), 1);
    QCOMPARE(g.LineeVisibili(Qt::Vertical), 1);
}

void TestSuperficie::griglieDisegnate()
{
    // The grid lies over the picture: dotted white lines at whole bands.
    SuperficieGrafico g;
    g.resize(600, 300);
    g.PreparoGrafico(0, 100, 0, 300);
    g.CaricoGriglie(6, 10);
    g.GrigliaVerticale(6, 0, 300, Qt::white);
    g.GrigliaOrizzontale(10, Qt::white);
    const QImage img = g.grab().toImage();
    // Dotted: a good part of each line is white, not all of it.
    for (int i = 1; i <= 9; ++i) {
        const int bianchi = riga(img, 30 * i, Qt::white);
        QVERIFY2(bianchi > 600 / 4 && bianchi < 600, qPrintable(QString::number(bianchi)));
    }
    for (int i = 1; i <= 5; ++i) {
        const int bianchi = colonna(img, 100 * i, Qt::white);
        QVERIFY2(bianchi > 300 / 4 && bianchi < 300, qPrintable(QString::number(bianchi)));
    }
    QCOMPARE(riga(img, 45, Qt::white, 101, 199), 0);
    // The picture itself holds no grid.
    QVERIFY(soloSfondo(g.Immagine(), QRect(0, 0, 600, 300)));

    // Lines taken away, or a new size, show at once: nothing stale is drawn.
    g.TolgoGrigliaOrizzontale();
    QCOMPARE(riga(g.grab().toImage(), 60, Qt::white, 101, 199), 0);
    QVERIFY(riga(g.grab().toImage(), 30, Qt::white) > 600 / 4);  // the first line stays
    g.resize(600, 400);
    g.GrigliaOrizzontale(4, Qt::white);
    const QImage grande = g.grab().toImage();
    QVERIFY(riga(grande, 200, Qt::white) > 600 / 4);
    QCOMPARE(riga(grande, 150, Qt::white, 101, 199), 0);
}

void TestSuperficie::scalaY()
{
    BoxScala box;
    box.resize(60, 400);
    const double x = 55;
    box.ImpostoLinea(QLineF(x, 380, x, 20));  // given bottom first: the upper end is the top
    const QColor arancio(255, 128, 0);
    box.DisegnoScalaY(0, 100, arancio, 10, 5, QStringLiteral("#0"));
    QCOMPARE(box.Etichette(),
             (QStringList{"100", "90", "80", "70", "60", "50", "40", "30", "20", "10", "0"}));
    QCOMPARE(box.ColoreLinea(), arancio);
    const QImage img = box.Immagine();
    const double lunga = box.Pixel(100), corta = box.Pixel(50), testo = box.Pixel(150);
    for (int g = 0; g <= 10; ++g) {
        const int y = 20 + g * 36;
        // The major tick runs 100 twips to the left of the line.
        QVERIFY2(riga(img, y, arancio, int(x - lunga), int(x) - 1) >= int(lunga) - 1, qPrintable(QString::number(g)));
        // Its label lies left of x - 150 twips, around its tick.
        int etichetta = 0;
        for (int dy = -4; dy <= 4; ++dy)
            etichetta += riga(img, y + dy, arancio, 0, int(x - testo));
        QVERIFY2(etichetta > 3, qPrintable(QString::number(g)));
        QCOMPARE(riga(img, y, arancio, int(x - testo) + 1, int(x - lunga) - 2), 0);
    }
    // Minor ticks: 4 between two major ticks, 50 twips long.
    const int yMinore = 20 + 36 / 5 * 2;  // about 2/5 of the first division
    QVERIFY(riga(img, 20 + int(2 * 36.0 / 5), arancio, int(x - corta), int(x) - 1) >= 2);
    QCOMPARE(riga(img, yMinore, arancio, int(x - lunga), int(x - corta) - 2), 0);
}

void TestSuperficie::scalaYValoriUguali()
{
    BoxScala box;
    box.resize(60, 300);
    box.ImpostoLinea(QLineF(55, 20, 55, 280));
    box.DisegnoScalaY(100, 100, Qt::red, 17, 3, QStringLiteral("#0"));
    QCOMPARE(box.Etichette(), QStringList{QStringLiteral("100")});
}

void TestSuperficie::scalaX()
{
    BoxScala box;
    box.resize(640, 40);
    box.ImpostoLinea(QLineF(20, 2, 620, 2));
    const QColor blu(0, 0, 255);
    box.DisegnoScalaX(50, 350, blu, 6, 10, QStringLiteral("#0"));
    QCOMPARE(box.Etichette(), (QStringList{"50", "100", "150", "200", "250", "300", "350"}));
    const QImage img = box.Immagine();
    const int lunga = int(box.Pixel(100));
    for (int i = 0; i <= 6; ++i) {
        const int x = 20 + 100 * i;
        QVERIFY(colonna(img, x, blu) >= lunga);
        // Minor ticks every 10 pixels, shorter than the major ones.
        if (i < 6) {
            QVERIFY(colonna(img, x + 10, blu) >= int(box.Pixel(50)) - 1);
            QVERIFY(colonna(img, x + 10, blu) < lunga);
        }
    }
    // Labels start 150 twips below the line, under the ends of the ticks.
    int sotto = 0, traTaccaEtichetta = 0;
    for (int y = int(2 + box.Pixel(100)) + 1; y < int(2 + box.Pixel(150)); ++y)
        traTaccaEtichetta += riga(img, y, blu, 111, 129);
    for (int y = int(2 + box.Pixel(150)); y < 40; ++y)
        sotto += riga(img, y, blu, 111, 129);
    QCOMPARE(traTaccaEtichetta, 0);
    QVERIFY(sotto > 5);
}

QTEST_MAIN(TestSuperficie)
#include "test_superficie.moc"
