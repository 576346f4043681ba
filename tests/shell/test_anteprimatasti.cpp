// The window's own keys: its handler sees each key once, at the control
// that takes it first, however far the key then travels up the parents, and
// also when the handler opens a modal window before the key goes on.
#include <AnteprimaTasti.h>

#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

class TestAnteprimaTasti : public QObject {
    Q_OBJECT

    struct Finestra {
        QDialog finestra;
        QFrame* riquadro = new QFrame(&finestra);
        QLineEdit* box = new QLineEdit(riquadro);
        QList<int> visti;
        Finestra(std::function<void(int)> azione = {})
        {
            (new QVBoxLayout(riquadro))->addWidget(box);
            (new QVBoxLayout(&finestra))->addWidget(riquadro);
            // Left to the controls: the line edit ignores F8, which goes on
            // to the frame and the window.
            new AnteprimaTasti(&finestra, [this, azione](QKeyEvent* k) {
                visti << k->key();
                if (azione)
                    azione(k->key());
                return false;
            });
        }
    };

private slots:
    void unaVoltaPerTasto()
    {
        Finestra f;
        QTest::keyClick(f.box, Qt::Key_F8);
        QCOMPARE(f.visti, QList<int>{Qt::Key_F8});
    }

    // Keys sent one after the other without the event loop running between
    // them are separate presses, though each is built at the same place:
    // with their releases, to any control or to the window itself, and
    // presses alone to one control (a key held down).
    void tastiDiFila()
    {
        Finestra f;
        QTest::keyClick(f.box, Qt::Key_F8);
        QTest::keyClick(f.box, Qt::Key_F8);
        QTest::keyClick(&f.finestra, Qt::Key_F8);
        QTest::keyClick(f.box, Qt::Key_F5);
        QTest::keyPress(f.box, Qt::Key_F1);
        QTest::keyPress(f.box, Qt::Key_F1);
        QCOMPARE(f.visti, (QList<int>{Qt::Key_F8, Qt::Key_F8, Qt::Key_F8, Qt::Key_F5, Qt::Key_F1, Qt::Key_F1}));
    }

    // A modal window opened by the handler runs the event loop before the
    // key goes on to the parents: the key is not taken a second time.
    void finestraModaleNelMezzo()
    {
        int aperte = 0;
        Finestra* pf = nullptr;
        Finestra f([&](int) {
            ++aperte;
            QDialog d(&pf->finestra);
            QTimer::singleShot(0, &d, &QDialog::reject);
            d.exec();
        });
        pf = &f;
        QTest::keyClick(f.box, Qt::Key_F8);
        QCOMPARE(aperte, 1);
        QTest::keyClick(f.box, Qt::Key_F8);
        QCOMPARE(aperte, 2);
    }
};

QTEST_MAIN(TestAnteprimaTasti)
#include "test_anteprimatasti.moc"
