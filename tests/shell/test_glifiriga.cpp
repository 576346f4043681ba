// A line drawn from the glyph pictures must give exactly the pixels that
// the glyphs drawn one by one give, wherever the line falls within a pixel.
#include <GlifiRiga.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QTest>

namespace {

// The glyphs laid out character by character, as a plain glyph run would
// draw them: the yardstick.
void DisegnoDiretto(QPainter& p, const QRawFont& font, const QPointF& origine, const QString& testo)
{
    QVector<quint32> indici;
    QVector<QPointF> posizioni;
    double x = 0;
    for (QChar c : testo) {
        // Looked up one character at a time, so no ligature or shaping can merge neighbours: the
        // "ff" of a test line stays two glyphs. A character with no index falls back to glyph 0
        // and still takes a slot, which keeps both lists the same length.
        const QVector<quint32> i = font.glyphIndexesForString(QString(c));
        const quint32 g = i.isEmpty() ? 0 : i.first();
        indici.append(g);
        posizioni.append(QPointF(x, 0));
        // Advances are added up unrounded and without kerning, so later glyphs may start at
        // fractions of a pixel.
        const QVector<QPointF> a = font.advancesForGlyphIndexes({g});
        x += a.isEmpty() ? 0 : a.first().x();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(indici);
    run.setPositions(posizioni);
    p.drawGlyphRun(origine, run);
}

// The same plain ground goes under both drawings. Its 320 by 40 pixels match the zone "tutta" of
// the test rows.
QImage Fondo(QImage::Format formato, const QColor& fondo)
{
    QImage img(QSize(320, 40), formato);
    img.fill(fondo);
    return img;
}

}  // namespace

// Both tests draw a line twice on equal grounds, through DisegnoDiretto and through GlifiRiga, and
// compare the whole images.
class TestGlifiRiga : public QObject {
    Q_OBJECT
private slots:
    void stessiPixel_data();
    void stessiPixel();
    void coloriCambiati();
};

void TestGlifiRiga::stessiPixel_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("punti");
    QTest::addColumn<bool>("grassetto");
    QTest::addColumn<bool>("corsivo");
    QTest::addColumn<QColor>("penna");
    QTest::addColumn<QColor>("fondo");
    // Travels as an int and is cast back to QImage::Format in stessiPixel.
    QTest::addColumn<int>("formato");
    QTest::addColumn<QPointF>("spostamento");  // painter translation
    QTest::addColumn<QRect>("zona");

    const QRect tutta(0, 0, 320, 40);
    const QColor verde(0, 255, 0), grigio(240, 240, 240);
    QTest::newRow("value box, bold digits") << "0123 4567" << 9.75 << true << false << verde << QColor(Qt::black)
                                            << int(QImage::Format_RGB32) << QPointF() << tutta;
    QTest::newRow("red box, a word") << "CUT-OFF" << 9.75 << true << false << verde << QColor(255, 0, 0)
                                     << int(QImage::Format_RGB32) << QPointF(3, 7) << tutta;
    // The literals are split after each control character because a hex escape takes in every hex
    // digit that follows: "\x02D2991" would read as one oversized escape.
    QTest::newRow("receive strip, control characters")
        << QString::fromLatin1("\x02" "D29910100000222180401000021" "\x03\x02" "D3") << 9.0 << false << false
        << QColor(Qt::black) << grigio << int(QImage::Format_RGB32) << QPointF() << tutta;
    QTest::newRow("glyphs reaching into each other") << "ffWAVAjj//" << 14.0 << false << true << QColor(Qt::black)
                                                     << grigio << int(QImage::Format_RGB32) << QPointF() << tutta;
    QTest::newRow("premultiplied picture") << "1500 rpm" << 9.75 << true << false << verde << QColor(Qt::black)
                                           << int(QImage::Format_ARGB32_Premultiplied) << QPointF(-2, 1) << tutta;
    // The fractions add to those of the origin: the first one, (4, 20), lands at (4.3, 20.6) on
    // the device.
    QTest::newRow("painter off the pixel grid") << "0815" << 9.75 << true << false << verde << QColor(Qt::black)
                                                << int(QImage::Format_RGB32) << QPointF(0.3, 0.6) << tutta;
    // The line is far wider than the 60 pixel zone, yet the yardstick draws it unclipped, so the
    // glyphs outside the zone must come out the same too.
    QTest::newRow("line beyond the ground") << "88888888888888888888888888888" << 9.75 << true << false << verde
                                            << QColor(Qt::black) << int(QImage::Format_RGB32) << QPointF()
                                            << QRect(10, 5, 60, 30);
}

void TestGlifiRiga::stessiPixel()
{
    QFETCH(QString, testo);
    QFETCH(double, punti);
    QFETCH(bool, grassetto);
    QFETCH(bool, corsivo);
    QFETCH(QColor, penna);
    QFETCH(QColor, fondo);
    QFETCH(int, formato);
    QFETCH(QPointF, spostamento);
    QFETCH(QRect, zona);

    QFont carattere = QGuiApplication::font();
    carattere.setPointSizeF(punti);
    carattere.setBold(grassetto);
    carattere.setItalic(corsivo);
    const QRawFont font = QRawFont::fromFont(carattere);
    // With an invalid raw font the yardstick would draw nothing and prove nothing.
    QVERIFY(font.isValid());
    // Built once, outside both loops: an object made anew for each pass would have no kept
    // pictures to draw from.
    GlifiRiga glifi(carattere);

    // Origins across a pixel, so that every position within one is met,
    // drawn twice: the second time from the pictures kept.
    for (int passo = 0; passo < 2; ++passo) {
        for (int k = 0; k < 23; ++k) {
            // x moves in steps of 1/23 from 4 to about 4.96 while y cycles through fifths: k = 7
            // gives about (4.30, 20.4).
            const QPointF origine(4 + k / 23.0, 20 + (k % 5) / 5.0);
            QImage atteso = Fondo(QImage::Format(formato), fondo);
            QImage ottenuto = atteso;
            {
                // The inner block ends the painter before the image is compared.
                QPainter p(&atteso);
                p.translate(spostamento);
                p.setPen(penna);
                DisegnoDiretto(p, font, origine, testo);
            }
            {
                QPainter p(&ottenuto);
                p.translate(spostamento);
                p.setPen(penna);
                glifi.DisegnoSuFondo(p, origine, testo, fondo, zona);
            }
            // The comparison is exact, with no tolerance for antialiased edges. QFAIL leaves the
            // function, so the first differing origin ends the row.
            if (ottenuto != atteso)
                QFAIL(qPrintable(QStringLiteral("pass %1, origin %2, %3: pixels differ").arg(passo).arg(origine.x()).arg(origine.y())));
        }
    }
}

void TestGlifiRiga::coloriCambiati()
{
    // A new pen or ground draws new pictures, never the old colours.
    QFont carattere = QGuiApplication::font();
    carattere.setPointSizeF(9.75);
    carattere.setBold(true);
    const QRawFont font = QRawFont::fromFont(carattere);
    // Shared by all the colour pairs, so pictures made for one pair are still around when the next
    // is drawn.
    GlifiRiga glifi(carattere);
    const QRect tutta(0, 0, 320, 40);
    // The second pair changes only the ground. The third returns to the black of the first with
    // another pen, so pictures told apart by ground alone would show green digits instead of
    // white.
    const struct {
        QColor penna, fondo;
    } colori[] = {{QColor(0, 255, 0), Qt::black}, {QColor(0, 255, 0), QColor(255, 0, 0)}, {Qt::white, Qt::black}};
    for (const auto& c : colori) {
        QImage atteso = Fondo(QImage::Format_RGB32, c.fondo);
        QImage ottenuto = atteso;
        {
            QPainter p(&atteso);
            p.setPen(c.penna);
            DisegnoDiretto(p, font, QPointF(5.25, 21), QStringLiteral("2991"));
        }
        {
            QPainter p(&ottenuto);
            p.setPen(c.penna);
            // Text and origin are the same for each pair, leaving colour as the only difference
            // between rounds.
            glifi.DisegnoSuFondo(p, QPointF(5.25, 21), QStringLiteral("2991"), c.fondo, tutta);
        }
        QCOMPARE(ottenuto, atteso);
    }
}

QTEST_MAIN(TestGlifiRiga)
#include "test_glifiriga.moc"
