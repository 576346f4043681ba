// Tabs in rows above a tabbed control: every shown tab inside the control's
// width, in order, none over another, the rows filling the width; hidden
// tabs without a button; the pages below the rows; a click shows its page;
// the rows hide, show and disable with the control; the control's Tab stop
// shows its focus on the current tab, whose neighbours Left and Right reach.
#include <RigheSchede.h>

#include <QLineEdit>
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

    // Moving by one page passes over the hidden and disabled tabs; round
    // the ends only when asked (Ctrl+Tab), never with the arrows.
    void scorro_data()
    {
        QTest::addColumn<int>("da");
        QTest::addColumn<int>("verso");
        QTest::addColumn<bool>("giro");
        QTest::addColumn<int>("a");
        QTest::newRow("over a disabled and a hidden tab") << 1 << 1 << false << 4;
        QTest::newRow("back over them") << 4 << -1 << false << 1;
        QTest::newRow("last, no way on") << 5 << 1 << false << 5;
        QTest::newRow("last, round to the first") << 5 << 1 << true << 0;
        QTest::newRow("first, round to the last") << 0 << -1 << true << 5;
        QTest::newRow("first, no way back") << 0 << -1 << false << 0;
    }
    void scorro()
    {
        QFETCH(int, da);
        QFETCH(int, verso);
        QFETCH(bool, giro);
        QFETCH(int, a);
        QWidget finestra;
        auto* cartelle = new QTabWidget(&finestra);
        for (int i = 0; i < 6; ++i)
            cartelle->addTab(new QWidget, QStringLiteral("P%1").arg(i));
        cartelle->setTabEnabled(2, false);
        cartelle->setTabVisible(3, false);
        RigheSchede righe(cartelle, &finestra);
        righe.Aggiorno();
        cartelle->setCurrentIndex(da);
        righe.Scorro(verso, giro);
        QCOMPARE(cartelle->currentIndex(), a);
    }

    void frecce()
    {
        QWidget finestra;
        auto* cartelle = new QTabWidget(&finestra);
        for (int i = 0; i < 3; ++i) {
            auto* pagina = new QWidget;
            new QLineEdit(pagina);
            cartelle->addTab(pagina, QStringLiteral("P%1").arg(i));
        }
        RigheSchede righe(cartelle, &finestra);
        righe.Aggiorno();
        righe.Colloco(QRect(0, 0, 300, 200));
        finestra.show();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        auto cornice = [&](int i) { return righe.Tasto(i)->property("fuoco").toBool(); };
        righe.Tasto(1)->click();
        QVERIFY(cartelle->hasFocus());
        QVERIFY(cornice(1) && !cornice(0));
        QTest::keyClick(cartelle, Qt::Key_Left);
        QCOMPARE(cartelle->currentIndex(), 0);
        QVERIFY(cornice(0) && !cornice(1));
        QTest::keyClick(cartelle, Qt::Key_Left);
        QCOMPARE(cartelle->currentIndex(), 0);
        // A field of the page keeps its own arrows, and the frame goes.
        QTest::keyClick(cartelle, Qt::Key_Tab);
        auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(campo && cartelle->widget(0)->isAncestorOf(campo));
        QVERIFY(!cornice(0));
        QTest::keyClick(campo, Qt::Key_Right);
        QCOMPARE(cartelle->currentIndex(), 0);
    }
};

QTEST_MAIN(TestRigheSchede)
#include "test_righeschede.moc"
