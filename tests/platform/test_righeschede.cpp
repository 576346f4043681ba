// Tabs in rows above a tabbed control: every shown tab inside the control's
// width, in order, none over another, the rows filling the width; hidden
// tabs without a button; the pages below the rows; a click shows its page;
// the rows hide, show and disable with the control.
#include <RigheSchede.h>

#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

class TestRigheSchede : public QObject {
    Q_OBJECT
private slots:
    void righe_data()
    {
        QTest::addColumn<int>("schede");
        QTest::addColumn<int>("larghezza");
        QTest::newRow("one tab") << 1 << 400;
        QTest::newRow("nineteen, wide") << 19 << 4000;
        QTest::newRow("nineteen, window") << 19 << 777;
        QTest::newRow("nineteen, narrow") << 19 << 200;
    }
    void righe()
    {
        QFETCH(int, schede);
        QFETCH(int, larghezza);
        QWidget finestra;
        finestra.resize(larghezza + 40, 600);
        auto* cartelle = new QTabWidget(&finestra);
        for (int i = 0; i < schede; ++i)
            cartelle->addTab(new QWidget, QStringLiteral("Scheda numero %1").arg(i));
        if (schede > 6)
            cartelle->setTabVisible(6, false);
        RigheSchede righe(cartelle, &finestra);
        righe.Aggiorno();
        const QRect area(20, 30, larghezza, 500);
        righe.Colloco(area);

        QRect precedente;
        int spazio = 0;
        for (int i = 0; i < schede; ++i) {
            QToolButton* t = righe.Tasto(i);
            QCOMPARE(t->isHidden(), i == 6 && schede > 6);
            if (t->isHidden())
                continue;
            const QRect g = t->geometry();
            QVERIFY(g.left() >= 0 && g.right() < larghezza);
            QVERIFY(!g.intersects(precedente));
            // Row by row, left to right.
            if (!precedente.isNull())
                QVERIFY(g.top() > precedente.top() || (g.top() == precedente.top() && g.left() > precedente.left()));
            if (g.right() == larghezza - 1)
                ++spazio;
            precedente = g;
        }
        // Each row fills the width; the pages start under the last row.
        QCOMPARE(spazio, righe.Righe());
        QCOMPARE(cartelle->geometry().top(), area.top() + righe.height());
        QCOMPARE(cartelle->geometry().bottom(), area.bottom());
        QCOMPARE(righe.geometry().top(), area.top());
        if (larghezza >= 4000)
            QCOMPARE(righe.Righe(), 1);
    }

    void stato()
    {
        QWidget finestra;
        auto* cartelle = new QTabWidget(&finestra);
        for (int i = 0; i < 3; ++i)
            cartelle->addTab(new QWidget, QStringLiteral("P%1").arg(i));
        cartelle->setTabEnabled(2, false);
        RigheSchede righe(cartelle, &finestra);
        righe.Aggiorno();
        righe.Colloco(QRect(0, 0, 300, 200));
        finestra.show();
        QVERIFY(righe.Tasto(0)->isChecked());
        QVERIFY(!righe.Tasto(2)->isEnabled());

        righe.Tasto(1)->click();
        QCOMPARE(cartelle->currentIndex(), 1);
        QVERIFY(righe.Tasto(1)->isChecked() && !righe.Tasto(0)->isChecked());
        cartelle->setCurrentIndex(0);
        QVERIFY(righe.Tasto(0)->isChecked() && !righe.Tasto(1)->isChecked());

        cartelle->hide();
        QVERIFY(righe.isHidden());
        cartelle->show();
        QVERIFY(!righe.isHidden());
        cartelle->setEnabled(false);
        QVERIFY(!righe.isEnabled());
    }
};

QTEST_MAIN(TestRigheSchede)
#include "test_righeschede.moc"
