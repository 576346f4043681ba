// The tank gauge: its scale, the levels recomputed from the empty and the
// full tank, the order of the levels and the bounds of a dragged marker.
#include <Serbatoio.h>
#include <TabelleParametri.h>

#include <Numeri.h>

#include <QtTest>

class TestSerbatoio : public QObject {
    Q_OBJECT

private slots:
    // The scale runs upside down: Top 3780 is level 0 and Top 2040 is level 255, about 6.82 units
    // a level. So 3098 gives 682 / 6.82, which rounds to 100. A Top below the tank isn't clamped:
    // 3800 gives -3.
    void scala_data()
    {
        QTest::addColumn<int>("posizione");
        QTest::addColumn<int>("livello");
        QTest::newRow("vuoto in fondo") << 3780 << 0;
        QTest::newRow("pieno in cima") << 2040 << 255;
        QTest::newRow("3098 mostra 100") << 3098 << 100;
        QTest::newRow("oltre il fondo") << 3800 << -3;
    }
    void scala()
    {
        QFETCH(int, posizione);
        QFETCH(int, livello);
        QCOMPARE(platform::FormatoZero(LivelloDaPosizione(posizione)), QString::number(livello));
    }

    // Level to Top and back lands on the same whole level across the scale.
    void andataRitorno()
    {
        QCOMPARE(PosizioneLivello(0), 3780.0);
        QCOMPARE(qRound(PosizioneLivello(255)), 2040);
        // One level spans more than six units, so rounding Top to a whole number shifts the level
        // by less than a tenth, and the return trip must give the same number.
        for (int v = 0; v <= 255; ++v) {
            const int top = int(platform::ArrotondoPari(PosizioneLivello(float(v))));
            QCOMPARE(platform::FormatoZero(LivelloDaPosizione(top)).toInt(), v);
        }
    }

    // The numbers follow from the span, full minus empty. For 20/200 the span is 180: reserve is
    // 20 + 5% = 29 and the step is (200 - 29) / 4 = 42.75. Each level adds the step to the
    // previous rounded one: 71.75 gives 72, 114.75 gives 115, 157.75 gives 158. Extra-full is 200
    // + 6% = 210.8, shown as 211 and capped at 255. With full below empty the span is negative and
    // the levels descend.
    void calcolo_data()
    {
        QTest::addColumn<double>("vuoto");
        QTest::addColumn<double>("pieno");
        QTest::addColumn<QList<int>>("attesi");  // reserve, level 1, 2, 3, extra-full
        QTest::newRow("20/200") << 20.0 << 200.0 << QList<int>{29, 72, 115, 158, 211};
        QTest::newRow("10/250 extra limitato") << 10.0 << 250.0 << QList<int>{22, 79, 136, 193, 255};
        QTest::newRow("30/180 su riserva arrotondata") << 30.0 << 180.0 << QList<int>{38, 74, 110, 146, 189};
        QTest::newRow("pieno sotto vuoto") << 100.0 << 50.0 << QList<int>{98, 86, 74, 62, 47};
    }
    void calcolo()
    {
        QFETCH(double, vuoto);
        QFETCH(double, pieno);
        QFETCH(QList<int>, attesi);
        const LivelliDerivati d = CalcoloLivelli(vuoto, pieno);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(d.Testi[size_t(i)], TestoValore(attesi[i]));
    }

    // The markers of the derived levels stand at the unrounded level.
    void calcoloMarcatori()
    {
        // Index 1 is level 1 and index 4 is extra-full. Their texts are 72 and 211, but the marker
        // keeps the fraction.
        const LivelliDerivati d = CalcoloLivelli(20, 200);
        QCOMPARE(d.Livelli[1], 71.75f);
        QCOMPARE(d.Livelli[4], 210.8f);
    }

    // Box numbers index the array used in ordine(): 0 empty, 1 full, 2 reserve, 3 to 5 the levels,
    // 6 extra-full. Bounds are inclusive. Level 3 is held against extra-full here and not against
    // full, which is why 211 passes with a full tank of 200.
    void ordine_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<double>("valore");
        QTest::addColumn<bool>("accettato");
        QTest::newRow("riserva al vuoto") << 2 << 20.0 << true;
        QTest::newRow("riserva sotto il vuoto") << 2 << 19.0 << false;
        QTest::newRow("riserva al livello 1") << 2 << 72.0 << true;
        QTest::newRow("livello 1 sopra il 2") << 3 << 116.0 << false;
        QTest::newRow("livello 3 al extra") << 5 << 211.0 << true;
        QTest::newRow("extra al pieno") << 6 << 200.0 << true;
        QTest::newRow("extra sotto il pieno") << 6 << 199.0 << false;
        QTest::newRow("extra al limite") << 6 << 255.0 << true;
        QTest::newRow("extra oltre il limite") << 6 << 256.0 << false;
    }
    void ordine()
    {
        QFETCH(int, box);
        QFETCH(double, valore);
        QFETCH(bool, accettato);
        const ValoriSerbatoio v{20, 200, 29, 72, 115, 158, 211};
        QCOMPARE(LivelloInOrdine(box, valore, v, 255), accettato);
    }

    // The result is the index of the value at fault, -1 when there is none. Equal neighbours pass.
    // When two values are crossed, one of them is named: reserve 29 under empty 30 gives 2, level
    // 2 at 160 over level 3 at 158 gives 4.
    void controllo_data()
    {
        QTest::addColumn<QList<double>>("valori");
        QTest::addColumn<int>("fallito");
        QTest::newRow("in ordine") << QList<double>{20, 200, 29, 72, 115, 158, 211} << -1;
        QTest::newRow("tutti uguali") << QList<double>{0, 255, 0, 0, 0, 0, 255} << -1;
        QTest::newRow("vuoto sotto il limite") << QList<double>{-1, 200, 29, 72, 115, 158, 211} << 0;
        QTest::newRow("extra oltre il limite") << QList<double>{20, 200, 29, 72, 115, 158, 256} << 6;
        QTest::newRow("pieno sotto il livello 3") << QList<double>{20, 150, 29, 72, 115, 158, 211} << 1;
        QTest::newRow("pieno sopra l'extra") << QList<double>{20, 220, 29, 72, 115, 158, 211} << 1;
        QTest::newRow("riserva sotto il vuoto") << QList<double>{30, 200, 29, 72, 115, 158, 211} << 2;
        QTest::newRow("livello 2 sopra il 3") << QList<double>{20, 200, 29, 72, 160, 158, 211} << 4;
    }
    void controllo()
    {
        QFETCH(QList<double>, valori);
        QFETCH(int, fallito);
        ValoriSerbatoio v{};
        // std::copy doesn't check the destination, so a row must hold exactly the seven values of
        // the array.
        std::copy(valori.cbegin(), valori.cend(), v.begin());
        QCOMPARE(CtrlSerbatoio(v, 0, 255).value_or(-1), fallito);
    }

    // Markers at reserve 29, levels 72, 115, 158, extra 211; empty 20, full 200.
    void trascino_data()
    {
        // Top grows downwards, so a positive move lowers the level. Each marker stops at its
        // neighbour; level 3 stops at full, not at extra-full, and extra-full moves between full
        // and the top of the scale.
        QTest::addColumn<int>("marcatore");
        QTest::addColumn<double>("spostamento");
        QTest::addColumn<QString>("arrivo");  // "vuoto", "pieno", "cima", "k<n>", or the plain move
        QTest::newRow("riserva giu fino al vuoto") << 0 << 500.0 << "vuoto";
        QTest::newRow("riserva su fino al livello 1") << 0 << -500.0 << "k1";
        QTest::newRow("riserva di poco") << 0 << -10.0 << "";
        QTest::newRow("livello 1 giu fino alla riserva") << 1 << 500.0 << "k0";
        QTest::newRow("livello 2 su fino al 3") << 2 << -500.0 << "k3";
        QTest::newRow("livello 3 su fino al pieno") << 3 << -1000.0 << "pieno";
        QTest::newRow("extra su fino in cima") << 4 << -1000.0 << "cima";
        QTest::newRow("extra giu fino al pieno") << 4 << 500.0 << "pieno";
    }
    void trascino()
    {
        QFETCH(int, marcatore);
        QFETCH(double, spostamento);
        QFETCH(QString, arrivo);
        std::array<double, 5> tops{};
        const std::array<float, 5> livelli{29, 72, 115, 158, 211};
        for (size_t i = 0; i < 5; ++i)
            tops[i] = PosizioneLivello(livelli[i]);
        const double pe = PosizioneLivello(20), pf = PosizioneLivello(200);
        const double top = tops[size_t(marcatore)];
        const double n = TrascinoMarcatore(marcatore, top, spostamento, tops, pe, pf);
        // The free move is narrowed to float first, as the expected result must carry the same
        // rounding: QCOMPARE on doubles tolerates only about one part in 10^12. For "k3" the digit
        // after the k indexes tops, giving the marker of level 3.
        double atteso = double(float(top + spostamento));
        if (arrivo == "vuoto")
            atteso = pe;
        else if (arrivo == "pieno")
            atteso = pf;
        else if (arrivo == "cima")
            atteso = 2040;
        else if (arrivo.startsWith('k'))
            atteso = tops[size_t(arrivo.mid(1).toInt())];
        QCOMPARE(n, atteso);
    }
};

// No widget is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSerbatoio)
#include "test_serbatoio.moc"
