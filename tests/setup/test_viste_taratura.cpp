// The calibration views driven by progress and result frames: rows, scales,
// guide lines, the chart's points and scrolling, the manual view's crossed
// pair, and the only way they close.
#include "Falsi.h"

#include <AutoTar.h>
#include <BoxScala.h>
#include <ManTar.h>
#include <RiquadriTaratura.h>
#include <SuperficieGrafico.h>
#include <Taratura.h>
#include <Testi.h>
#include <VisteCalibrazione.h>

#include <QLabel>
#include <QtTest>

namespace {

QByteArray T(const char* corpo)
{
    return trame::Incornicio(QByteArray(corpo));
}

// Joins both directions by hand: the link reaches the calibration object through
// Servizio.Taratura, and that object reaches the views through Viste. Frames given to tar
// therefore open real windows.
struct BancoViste : Banco {
    Taratura tar{app, *c};
    VisteCalibrazione viste{app, *c, tar, nullptr};
    BancoViste()
    {
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_VORK.TSV"));
        Connessa(0);
        c->Servizio.Taratura = &tar;
        tar.Viste = &viste;
    }
    // The views have no Qt parent, so they are deleted here, before the members they use are
    // destroyed. A view that was never opened is a null pointer, which delete accepts.
    ~BancoViste()
    {
        delete viste.VistaAutomatica();
        delete viste.VistaManuale();
    }
    // Dereferences without a check, so a frame of type 1 to 4 must have been processed first.
    AutoTar& Auto() { return *viste.VistaAutomatica(); }
};

// Includes both ends and counts down when the step is negative: 255, 0, -15 gives 255, 240 and so
// on to 0. A step of zero would never end.
QStringList Numeri(int da, int a, int passo)
{
    QStringList r;
    for (int v = da; passo > 0 ? v <= a : v >= a; v += passo)
        r << QString::number(v);
    return r;
}

// Whether the chart has a drawn (green) pixel near the user point.
bool Disegnato(SuperficieGrafico* g, double x, double y)
{
    const QImage& img = g->Immagine();
    const QPoint p = g->Pixel(x, y).toPoint();
    // Looks at a square of 5 by 5 pixels, since a line may fall a pixel or two beside the computed
    // point. The rectangle test keeps points near the edge from reading outside the image.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint q = p + QPoint(dx, dy);
            if (img.rect().contains(q) && img.pixelColor(q).green() > 80 && img.pixelColor(q).red() < 60)
                return true;
        }
    return false;
}

}  // namespace

class TestVisteTaratura : public QObject {
    Q_OBJECT
private slots:
    void scalePerTipo_data()
    {
        QTest::addColumn<QByteArray>("trama");
        QTest::addColumn<QStringList>("etichetteY");
        QTest::addColumn<bool>("minimo");
        QTest::addColumn<bool>("massimo");
        QTest::addColumn<QStringList>("righe");
        QTest::newRow("TPS") << T("T1100050200" "00") << Numeri(255, 0, -15) << true << true
                             << QStringList{"T.P.S.", "T.P.S. Minimo", "T.P.S. Massimo", "Tipo"};
        QTest::newRow("rpm") << T("T20850xx") << Numeri(8000, 0, -800) << false << false << QStringList{"N. giri"};
        QTest::newRow("lambda") << T("T3085012300825521") << Numeri(255, 0, -15) << true << true
                                << QStringList{"N. giri", "Sonda Lambda", "S. Lambda Min", "S. Lambda Max",
                                               "Amplificazione", "Tipo sonda"};
        QTest::newRow("stepper") << T("T40900040120038") << Numeri(255, 0, -15) << true << false
                                 << QStringList{"N. giri", "T.P.S.", "Posiz. motorino", "Reset motorino"};
    }
    void scalePerTipo()
    {
        QFETCH(QByteArray, trama);
        QFETCH(QStringList, righe);
        BancoViste b;
        b.tar.ElaboroTaratura(trama);
        AutoTar& a = b.Auto();
        // isVisible() is false for every child of a hidden window, so the view must be shown
        // before rows and guide lines are checked.
        a.show();
        a.Vis_Dati();
        QTEST(a.BoxScalaY->Etichette(), "etichetteY");
        QCOMPARE(a.BoxScalaX->Etichette(), Numeri(0, 600, 100));
        QTEST(a.Minimo->isVisible(), "minimo");
        QTEST(a.Massimo->isVisible(), "massimo");
        QStringList viste;
        for (QLabel* l : a.LabAuto)
            if (l->isVisible())
                viste << l->text();
        QCOMPARE(viste, righe);
    }

    void righeLambda()
    {
        BancoViste b;
        // Set before the frame arrives. The frame carries range code 2, which would read 0.7-1.6V
        // in the main family.
        b.c->CentralinaGemella = 1;
        b.tar.ElaboroTaratura(T("T3085012300825521"));
        AutoTar& a = b.Auto();
        a.Vis_Dati();
        QCOMPARE(a.DatiAuto[1]->text(), QString("     123"));
        QCOMPARE(a.DatiAuto[4]->text(), QString("----"));  // sibling family: no range
        QCOMPARE(a.DatiAuto[5]->text(), QString("CON ASS."));
        QCOMPARE(a.Segnalazione->text(), QString("Mantenere il motore ad un regime di circa 3000 giri/min"));
    }

    void puntiELinee()
    {
        BancoViste b;
        b.tar.ElaboroTaratura(T("T1100050200" "00"));
        AutoTar& a = b.Auto();
        a.show();
        a.Vis_Dati();
        QVERIFY(Disegnato(a.GraficoA, 1, 100));   // the first point at X = 1
        // This point lies halfway between (1, 100) and the second sample (2, 120). It must be
        // blank now, so that finding it drawn later proves the joining line.
        QVERIFY(!Disegnato(a.GraficoA, 1.5, 110));
        b.tar.ElaboroTaratura(T("T1120050200" "00"));
        a.Vis_Dati();
        QVERIFY(Disegnato(a.GraficoA, 2, 120));
        QVERIFY(Disegnato(a.GraficoA, 1.5, 110));  // joined by a line
        // A guide line at the minimum.
        QCOMPARE(a.Minimo->y(), int(a.GraficoA->Pixel(0, 50).y()));
    }

    // In both rows the newest sample ends up 500 units from the left edge: 600 - 100 and 32800 -
    // 32300. The second row also goes past 32767, the largest signed 16-bit number.
    void scorrimento_data()
    {
        QTest::addColumn<double>("campioni");
        QTest::addColumn<int>("inizio");
        QTest::newRow("600 frames") << 599.0 << 100;
        QTest::newRow("32,800 frames") << 32799.0 << 32300;
    }
    void scorrimento()
    {
        QFETCH(double, campioni);
        QFETCH(int, inizio);
        BancoViste b;
        b.tar.ElaboroTaratura(T("T1100050200" "00"));
        AutoTar& a = b.Auto();
        a.show();
        a.Vis_Dati();
        // The counter is set directly instead of sending thousands of frames; the next frame
        // raises it by one. The view's own sample number is reset with it, as the two no longer
        // agree after the jump.
        b.tar.NumCampioneTar = campioni;
        a.CampionePrecTar = -1;
        b.tar.ElaboroTaratura(T("T1150050200" "00"));
        a.Vis_Dati();
        QCOMPARE(a.Inizio, inizio);
        QCOMPARE(a.BoxScalaX->Etichette(), Numeri(inizio, inizio + 600, 100));
        // X is measured from the start of the visible window, not from the first sample.
        QVERIFY(Disegnato(a.GraficoA, campioni + 1 - inizio, 150));  // still plotting
    }

    void cambioTipo()
    {
        // From TPS to rpm: the same window and its TPS results, the chart anew.
        BancoViste b;
        b.tar.ElaboroTaratura(T("T1100050200" "00"));
        b.tar.ElaboroValori(T("V10102500"));
        AutoTar* prima = b.viste.VistaAutomatica();
        b.tar.ElaboroTaratura(T("T20850xx"));
        QCOMPARE(b.viste.VistaAutomatica(), prima);
        QCOMPARE(prima->Risultati->TPSTar[0]->text(), QString(" 010"));
        // The new type restarts the count, so its first frame is sample 1 again.
        QCOMPARE(b.tar.NumCampioneTar, 1.0);
        QCOMPARE(prima->Inizio, 0);
    }

    void chiusura()
    {
        BancoViste b;
        b.tar.ElaboroTaratura(T("T1100050200" "00"));
        // QPointer turns null when the window is destroyed, which the last check relies on.
        QPointer<AutoTar> a = b.viste.VistaAutomatica();
        a->show();
        QTest::keyClick(a, Qt::Key_Escape);
        a->close();
        QVERIFY(a->isVisible());
        QCOMPARE(b.c->ModoDati, 1);
        // A live frame ends the mode; the registry closes the view.
        a->done(QDialog::Rejected);
        QCOMPARE(b.c->ModoDati, -1);
        // Deletion may wait for the event loop, so the check is repeated until it holds or times
        // out.
        QTRY_VERIFY(!a);
    }

    void manuale()
    {
        BancoViste b;
        b.tar.ElaboroTaratura(T("T5000800123060010"));
        ManTar* m = b.viste.VistaManuale();
        QVERIFY(m);
        m->Vis_Dati();
        QCOMPARE(m->LabAuto[0]->text(), QString("Sensore di livello"));
        // Values 0 and 1 are crossed with respect to the captions: 012, the second field of the
        // frame, belongs to the level sensor, while 0080 is in the other label.
        QCOMPARE(m->DatiAuto[1]->text(), QString("     012"));  // under the first caption
        QCOMPARE(m->DatiAuto[0]->text(), QString("    0080"));
        QCOMPARE(m->DatiAuto[2]->text(), QString("----"));  // relay code 3
        QCOMPARE(m->DatiAuto[3]->text(), QString("       5"));
        QCOMPARE(m->DatiAuto[4]->text(), QString("ON-OFF"));
        QCOMPARE(m->DatiAuto[5]->text(), QString("NORMALE"));
        QCOMPARE(m->windowTitle(), QString("Taratura manuale soglia di riserva"));
        b.tar.ElaboroValori(T("V5020200085010600" "1xx0"));
        // The result is padded to four characters, whereas the progress value of the same overlap
        // above has eight.
        QCOMPARE(m->Risultati->DatiTar[4]->text(), QString("   5"));
    }
};

// These tests create real windows, so they need the full application object that QTEST_MAIN sets
// up.
QTEST_MAIN(TestVisteTaratura)
#include "test_viste_taratura.moc"
