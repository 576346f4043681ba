// A window kept in view beside the windows the installer works in: the
// place it takes among them, and when it moves.
#include <PostoLibero.h>
#include <TengoInVista.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QtTest>

Q_DECLARE_METATYPE(QList<QRect>)

namespace {

// The read's window, 412 x 91 with its frame, centred on a 1280 x 1024 screen.
const QSize Lettura(412, 91);
const QRect Schermo(0, 0, 1280, 1024);
const QPoint Centro(434, 466);
constexpr int Distacco = 8;

}  // namespace

class TestTengoInVista : public QObject {
    Q_OBJECT
private slots:
    void posto_data()
    {
        QTest::addColumn<QSize>("misura");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QList<QRect>>("occupati");
        QTest::addColumn<QPoint>("preferito");
        QTest::addColumn<QPoint>("atteso");

        QTest::newRow("nothing else open") << Lettura << Schermo << QList<QRect>{} << Centro << Centro;
        QTest::newRow("a window elsewhere") << Lettura << Schermo << QList<QRect>{{0, 0, 100, 100}} << Centro
                                            << Centro;
        // The off-line editor centred: above it is nearer than below.
        QTest::newRow("the editor centred") << Lettura << Schermo << QList<QRect>{{246, 225, 790, 577}} << Centro
                                            << QPoint(434, 225 - Distacco - 91);
        QTest::newRow("a window down to the bottom")
            << Lettura << Schermo << QList<QRect>{{246, 400, 790, 624}} << Centro << QPoint(434, 400 - Distacco - 91);
        // Too little room on its left: beside it on the right.
        QTest::newRow("a window from top to bottom")
            << Lettura << Schermo << QList<QRect>{{400, 0, 400, 1024}} << Centro << QPoint(800 + Distacco, 466);
        // The serial dialog and its question, which runs past it on both sides.
        QTest::newRow("a dialog and its question")
            << Lettura << Schermo << QList<QRect>{{496, 420, 291, 213}, {473, 465, 335, 99}} << Centro
            << QPoint(434, 420 - Distacco - 91);
        QTest::newRow("a window where the gap would be")
            << Lettura << Schermo << QList<QRect>{{246, 225, 790, 577}, {434, 100, 412, 20}} << Centro
            << QPoint(434, 802 + Distacco);
        // No room anywhere: the strip left at the bottom, the rest covered.
        QTest::newRow("no room") << Lettura << QRect(0, 0, 800, 600) << QList<QRect>{{0, 0, 800, 550}}
                                 << QPoint(194, 254) << QPoint(194, 600 - 91);
        QTest::newRow("half off the screen")
            << Lettura << Schermo << QList<QRect>{} << QPoint(1000, 1000) << QPoint(1280 - 412, 1024 - 91);
        QTest::newRow("larger than the screen")
            << QSize(900, 700) << QRect(0, 0, 800, 600) << QList<QRect>{} << QPoint(-50, 40) << QPoint(0, 0);
        QTest::newRow("a screen that does not start at 0")
            << Lettura << QRect(1280, 0, 1024, 768) << QList<QRect>{{1380, 100, 824, 568}} << QPoint(1586, 338)
            << QPoint(1586, 100 - Distacco - 91);
    }
    void posto()
    {
        QFETCH(QSize, misura);
        QFETCH(QRect, area);
        QFETCH(QList<QRect>, occupati);
        QFETCH(QPoint, preferito);
        QTEST(PostoLibero(misura, area, occupati, preferito, Distacco), "atteso");
    }

    // Beside a window that stays: a window (or its question) coming over it
    // moves it clear; one that closes, or a list dropped down over it,
    // leaves it where it is.
    void spostamenti()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow principale;
        principale.setGeometry(area);
        principale.show();
        QDialog lettura(&principale);
        lettura.setFixedSize(400, 80);
        new TengoInVista(&lettura, &principale);
        lettura.move(area.center() - QPoint(200, 40));
        lettura.show();
        QCOMPARE(lettura.pos(), area.center() - QPoint(200, 40));  // over the main window alone

        // A window shown over it: it moves clear before anything else is done.
        QDialog editor(&principale);
        editor.setFixedSize(area.width() / 2, area.height() / 2);
        editor.move(area.center() - editor.rect().center());
        editor.show();
        QTRY_VERIFY(!lettura.frameGeometry().intersects(editor.frameGeometry()));
        QVERIFY(area.contains(lettura.frameGeometry()));
        const QPoint accanto = lettura.pos();

        // A list dropped down over it: not one of the windows it keeps clear of.
        QComboBox lista(&editor);
        lista.addItems({"COM1", "COM2", "COM3"});
        lista.move(editor.width() / 2, 0);
        lista.showPopup();
        QWidget* tendina = lista.view()->window();
        QTRY_VERIFY(tendina->isVisible());
        tendina->move(lettura.pos());
        QCoreApplication::processEvents();
        QCOMPARE(lettura.pos(), accanto);
        lista.hidePopup();

        // A window moved over it; then closed: it stays clear, and stays put.
        QDialog domanda(&editor);
        domanda.setFixedSize(300, 100);
        domanda.move(area.topLeft());
        domanda.show();
        QCoreApplication::processEvents();
        domanda.move(lettura.pos());
        QTRY_VERIFY(!lettura.frameGeometry().intersects(domanda.frameGeometry()));
        QVERIFY(!lettura.frameGeometry().intersects(editor.frameGeometry()));
        const QPoint dopo = lettura.pos();
        domanda.hide();
        editor.hide();
        QCoreApplication::processEvents();
        QCOMPARE(lettura.pos(), dopo);
    }
};

QTEST_MAIN(TestTengoInVista)
#include "test_tengoinvista.moc"
