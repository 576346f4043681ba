// The live frame: its length rules, its fields in ECU and physical units,
// the running ranges and axes, the queues for the chart and recording files,
// the ring of recent samples, and what it does to the watchdog and to a
// calibration mode.
#include "Falsi.h"

#include <QtTest>

namespace {
// Given an explicit length of one, so each adds exactly one character when the rows below splice
// frames together and count their length.
const QByteArray STX(1, '\x02');
const QByteArray ETX(1, '\x03');
}  // namespace

// The tests that send frames each build their own Banco, so sample numbers, running ranges and
// queue indexes start afresh and no test depends on another. Results are read from the object in
// b.c and from the lists that b.principale and b.grafici fill as they are called; a test that
// wants to see just the later calls clears or measures those lists first.
class TestDatiLive : public QObject {
    Q_OBJECT

private slots:
    // The cut rows shorten t and put ETX back as the last character, so t.left(26) + ETX is 27
    // characters long, the shortest length accepted here. In these rows only the 30-character
    // frame has its own feed, switch and LED read (2, 1 and 5). The accepted frames of 27, 28 and
    // 32 characters get 3, 1 and 1 instead, whatever stood in those places.
    void lunghezza_data()
    {
        QTest::addColumn<QByteArray>("trama");
        QTest::addColumn<bool>("buona");
        QTest::addColumn<QString>("alimentazione");
        QTest::addColumn<QString>("commutatore");
        QTest::addColumn<QString>("led");
        QTest::addColumn<QString>("passi");
        const QByteArray t = TramaViva();  // feed 2, switch 1, LED 5
        QTest::newRow("26 caratteri") << QByteArray(t.left(25) + ETX) << false << "" << "" << "" << "";
        QTest::newRow("27 caratteri") << QByteArray(t.left(26) + ETX) << true << "3   " << "1   " << "   1" << " 100";
        QTest::newRow("28 caratteri") << QByteArray(t.left(27) + ETX) << true << "3   " << "1   " << "   1" << " 100";
        QTest::newRow("30 caratteri") << t << true << "2   " << "1   " << "   5" << " 100";
        QTest::newRow("32 caratteri") << QByteArray(t.left(29) + "98" + ETX) << true << "3   " << "1   " << "   1"
                                      << " 100";
        // The 17 characters after STX end just before the steps field, so the first three of the
        // nine filler digits are read as the steps, 777. The total is 1 + 17 + 9 + 1 = 28
        // characters.
        QTest::newRow("corta senza passi") << QByteArray(STX + "D0850128000040200" + QByteArray(9, '7') + ETX)
                                           << true << "3   " << "1   " << "   1" << " 777";
    }
    void lunghezza()
    {
        QFETCH(QByteArray, trama);
        QFETCH(bool, buona);
        QFETCH(QString, alimentazione);
        QFETCH(QString, commutatore);
        QFETCH(QString, led);
        QFETCH(QString, passi);
        Banco b;
        b.Connessa();
        // Started by hand so that the timer is already running when the frame arrives. A rejected
        // frame must leave it running, and after an accepted one it must be running too.
        b.c->TimeOutDati.start();
        b.c->ElaboroDati(trama);
        const auto& s = b.c->DatiAttuali[0];
        if (!buona) {
            // Only the indicators change; the watchdog keeps running.
            QCOMPARE(b.principale.spie.last(), std::make_pair(ColoreSpia::Bianco, ColoreSpia::Rosso));
            // Nothing was decoded: the sample number is still 0, the text is still its four
            // blanks, and -1 is the index of an empty chart queue.
            QCOMPARE(s.NumCampione, 0);
            QCOMPARE(s.ValoreUC[0], QString("    "));
            QVERIFY(b.c->TimeOutDati.isActive());
            QCOMPARE(b.c->IndiceBufferGrafici, -1);
            return;
        }
        QCOMPARE(s.NumCampione, 1);
        QCOMPARE(s.ValoreUC[8], alimentazione);
        QCOMPARE(s.ValoreUC[9], commutatore);
        QCOMPARE(s.ValoreUC[10], led);
        QCOMPARE(s.ValoreUC[4], passi);
        QVERIFY(b.c->FlussoDatiAttivo);
        QVERIFY(b.c->NuoviDati);
        QVERIFY(b.c->TimeOutDati.isActive());
    }

    // Feed state and switch position replace only the first character of
    // what the texts held.
    void alimentazioneSoloPrimoCarattere()
    {
        Banco b;
        b.Connessa();
        b.c->DatiAttuali[0].ValoreUC[8] = "xABC";
        b.c->DatiAttuali[0].ValoreUC[9] = "y";
        b.c->ElaboroDati(TramaViva());
        // The old text is brought to four characters, right-aligned, before its first one is
        // replaced. "xABC" becomes "2ABC", while "y" is first padded to "   y" and then becomes "1
        // y".
        QCOMPARE(b.c->DatiAttuali[0].ValoreUC[8], QString("2ABC"));
        QCOMPARE(b.c->DatiAttuali[0].ValoreUC[9], QString("1  y"));
    }

    // Each sample keeps its own frame's texts, whichever fields changed from
    // the frame before and whichever came back to an earlier value.
    void campiDaUnaTramaAllAltra()
    {
        Banco b;
        b.Connessa();
        const QByteArray a = TramaViva("0850", "128", "255", "000", "100", '0', '0', '1', '2', '1', '5');
        const QByteArray c = TramaViva("0850", "064", "255", "00A", "101", '3', '0', 'R', '0', '1', '4');
        // The order matters: the second frame changes some fields and keeps others, the third
        // brings back the first frame's values, and the fourth repeats the third unchanged. A text
        // reused from the wrong frame would show up in one of the last three samples.
        for (const QByteArray& t : {a, c, a, a})
            b.c->ElaboroDati(t);
        const QStringList uc[] = {
            {" 850", " 128", " 255", " 000", " 100", "   0", "   0", "   1", "2   ", "1   ", "   5"},
            {" 850", " 064", " 255", "****", " 101", "   3", "   0", "   R", "0   ", "1   ", "   4"},
        };
        // Row of uc expected for each of the four samples, in the order sent: a, c, a, a.
        const int quale[] = {0, 1, 0, 0};
        for (int n = 0; n < 4; ++n)
            for (int k = 0; k < 11; ++k)
                QCOMPARE(b.c->BufferGrafici[size_t(n)].ValoreUC[k], uc[quale[n]][k]);
        // Entry 0 of DatiAttuali is the newest sample, so it must match the last one queued.
        QCOMPARE(b.c->DatiAttuali[0].ValoreUC, b.c->BufferGrafici[3].ValoreUC);
    }

    void campi_data()
    {
        QTest::addColumn<QByteArray>("trama");
        QTest::addColumn<float>("fondoLambda");
        QTest::addColumn<QStringList>("uc");       // channels 0 to 7
        QTest::addColumn<QStringList>("fisico");   // channels 0 to 7
        // Channels 1 to 3 are scaled as raw * full scale / 255 and rounded to a whole number: 128
        // * 5000 / 255 = 2509.8 gives 2510. Speed and steps pass through unscaled. The speed text
        // loses its leading zeros ("0850" becomes " 850"), while the three-digit fields keep
        // theirs ("000" becomes " 000").
        QTest::newRow("normale")
            << TramaViva("0850", "128", "255", "000", "100", '0', '0', '1') << 5000.f
            << QStringList{" 850", " 128", " 255", " 000", " 100", "   0", "   0", "   1"}
            << QStringList{"     850", "    2510", "    5000", "       0", "     100", "T520    ", "        ",
                           "   1    "};
        // The lambda full scale changes channel 1 alone: raw 255 gives 1000, while channel 2 still
        // uses 5000, so raw 1 gives 19.6, rounded to 20. A field that cannot be read spoils just
        // its own channel.
        QTest::newRow("giri non numerici, lambda 1000 mV")
            << TramaViva("ABCD", "255", "001", "002", "003", '5', '1', 'R') << 1000.f
            << QStringList{"****", " 255", " 001", " 002", " 003", "   5", "   1", "   R"}
            << QStringList{"********", "    1000", "      20", "      39", "       3", "T525    ", "T526    ",
                           "   R    "};
        // A leading blank in a numeric field is accepted, as " 125" shows. Codes with no known
        // text, here 6 and 2, become eight dashes in the physical column, while the raw column
        // still shows the character received.
        QTest::newRow("lambda 1600 mV, zona e pompa sconosciute")
            << TramaViva(" 125", "100", "128", "128", "255", '6', '2', ' ') << 1600.f
            << QStringList{" 125", " 100", " 128", " 128", " 255", "   6", "   2", "    "}
            << QStringList{"     125", "     627", "    2510", "    2510", "     255", "--------", "--------",
                           "        "};
        // A leading minus is accepted and scaled like any other number: -12 * 5000 / 255 = -235.3
        // gives -235. An all-blank field and one with a plus sign are marked with asterisks.
        QTest::newRow("campi non numerici")
            << TramaViva("0000", "1A2", "   ", "-12", "+5 ", 'x', 'x', '0') << 5000.f
            << QStringList{"   0", "****", "****", " -12", "****", "   x", "   x", "   0"}
            << QStringList{"       0", "********", "********", "    -235", "********", "--------", "--------",
                           "   0    "};
        // Both lists hold one entry, so campi() checks channel 0 alone for this row.
        QTest::newRow("giri negativi con zeri") << TramaViva("-050") << 5000.f << QStringList{" -50"}
                                               << QStringList{"     -50"};
    }

    // One rule for a live number, on the raw field: a field in any other
    // form (an exponent, hexadecimal, a decimal point, a sign, a blank
    // inside) is marked, and neither moves the running range nor the axis.
    void campoNonNumero_data()
    {
        QTest::addColumn<int>("canale");
        QTest::addColumn<QByteArray>("campo");
        QTest::newRow("giri 1E10") << 0 << QByteArray("1E10");
        QTest::newRow("giri 9E+5") << 0 << QByteArray("9E+5");
        QTest::newRow("giri 9E99") << 0 << QByteArray("9E99");
        QTest::newRow("giri &H1F") << 0 << QByteArray("&H1F");
        QTest::newRow("giri 12.5") << 0 << QByteArray("12.5");
        QTest::newRow("giri +850") << 0 << QByteArray("+850");
        QTest::newRow("giri 12 5") << 0 << QByteArray("12 5");
        QTest::newRow("lambda 9E9") << 1 << QByteArray("9E9");
        QTest::newRow("lambda 1.5") << 1 << QByteArray("1.5");
        QTest::newRow("TPS 1E2") << 2 << QByteArray("1E2");
        QTest::newRow("TPS &H1") << 2 << QByteArray("&H1");
        QTest::newRow("gas 1D2") << 3 << QByteArray("1D2");
        QTest::newRow("passi +5") << 4 << QByteArray("+5 ");
    }
    void campoNonNumero()
    {
        QFETCH(int, canale);
        QFETCH(QByteArray, campo);
        Banco b;
        b.Connessa();
        b.c->ElaboroDati(TramaViva());
        // Taken as a copy, not a reference: the next frame updates Canali in place, and a
        // reference would compare the channel with itself.
        const DescrCanale prima = b.c->Canali[size_t(canale)];
        QList<QByteArray> f{"0850", "128", "040", "200", "100"};
        // The list follows the order of the first five channels, so the channel number picks the
        // field to spoil. Each bad field is as wide as the one it replaces, which keeps the frame
        // length valid.
        f[canale] = campo;
        b.c->ElaboroDati(TramaViva(f[0], f[1], f[2], f[3], f[4]));
        const auto& s = b.c->DatiAttuali[0];
        // The frame itself is still good: it is counted as sample 2 even though one of its
        // channels is marked.
        QCOMPARE(s.NumCampione, 2);
        QCOMPARE(s.ValoreUC[canale], QString("****"));
        QCOMPARE(s.ValoreFisico[canale], QString("********"));
        const DescrCanale& dopo = b.c->Canali[size_t(canale)];
        // Index 0 holds the physical units and index 1 the raw ones; both must stay as they were.
        for (int m = 0; m < 2; ++m) {
            QCOMPARE(dopo.ValoreMin[m], prima.ValoreMin[m]);
            QCOMPARE(dopo.ValoreMax[m], prima.ValoreMax[m]);
            QCOMPARE(dopo.InizioScala[m], prima.InizioScala[m]);
            QCOMPARE(dopo.FineScala[m], prima.FineScala[m]);
        }
    }
    void campi()
    {
        QFETCH(QByteArray, trama);
        QFETCH(float, fondoLambda);
        QFETCH(QStringList, uc);
        QFETCH(QStringList, fisico);
        Banco b;
        b.Connessa();
        // Set before the frame is sent, because the physical text is made when the frame is
        // decoded.
        b.c->Conversioni[1].MaxFisico = fondoLambda;
        b.c->ElaboroDati(trama);
        const auto& s = b.c->DatiAttuali[0];
        for (int k = 0; k < uc.size(); ++k) {
            QCOMPARE(s.ValoreUC[k], uc[k]);
            QCOMPARE(s.ValoreFisico[k], fisico[k]);
        }
    }

    // A field that is not numeric does not move the running range.
    void intervalloEAsse()
    {
        Banco b;
        b.Connessa();
        // A reference on purpose, so each check below reads the channel as the latest frame left
        // it.
        const auto& lambda = b.c->Canali[1];
        auto invio = [&](const QByteArray& v) { b.c->ElaboroDati(TramaViva("0850", v)); };
        invio("100");
        QCOMPARE(lambda.ValoreMin[1], 100.0);
        QCOMPARE(lambda.ValoreMax[1], 100.0);
        // A single value still gets an axis with some width: 109 - 92 = 17, one unit for each of
        // 17 divisions.
        QCOMPARE(lambda.InizioScala[1], 92);
        QCOMPARE(lambda.FineScala[1], 109);
        invio("095");  // below the minimum, inside the axis
        QCOMPARE(lambda.ValoreMin[1], 95.0);
        QCOMPARE(lambda.InizioScala[1], 92);
        invio("1A2");
        QCOMPARE(lambda.ValoreMin[1], 95.0);
        QCOMPARE(lambda.ValoreMax[1], 100.0);
        invio("090");  // past the axis start: recomputed
        QCOMPARE(lambda.ValoreMin[1], 90.0);
        // The range is now 90 to 100 and the axis is computed again for both ends, not just
        // stretched downwards: 113 - 79 = 34, two units for each of 17 divisions. The later 105
        // fits inside it, so the axis stays put.
        QCOMPARE(lambda.InizioScala[1], 79);
        QCOMPARE(lambda.FineScala[1], 113);
        invio("105");
        QCOMPARE(lambda.ValoreMax[1], 105.0);
        QCOMPARE(lambda.FineScala[1], 113);
        // Physical units: 100 raw is 1961 mV.
        QCOMPARE(lambda.ValoreMax[0], 2059.0);
        // The physical range holds values already rounded: 90 * 5000 / 255 = 1764.7 is kept as
        // 1765.
        QCOMPARE(lambda.ValoreMin[0], 1765.0);
    }

    void calcoloScala_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("margine");
        QTest::addColumn<int>("divisioni");
        QTest::addColumn<int>("inizio");
        QTest::addColumn<int>("fine");
        // The axis is always as wide as the number of divisions times a whole step. Here 273 + 16
        // = 289 = 17 * 17, so it reaches past the data on both sides.
        QTest::newRow("scala UC intera") << 0.0 << 255.0 << 2 << 17 << -16 << 273;
        QTest::newRow("un solo valore") << 850.0 << 850.0 << 2 << 10 << 846 << 856;
        // Halves round to the even number. A step of 2.5 becomes 2, which gives an axis 10 * 2 =
        // 20 wide from -2 to 18; in the next row 3.5 becomes 4, which gives 40, from -7 to 33.
        QTest::newRow("passo 2,5 al pari") << 0.0 << 15.0 << 0 << 10 << -2 << 18;
        QTest::newRow("passo 3,5 al pari") << 0.0 << 25.0 << 0 << 10 << -7 << 33;
        QTest::newRow("negativi") << -10.0 << -5.0 << 0 << 5 << -12 << -2;
        QTest::newRow("fuori da 32 bit: invariato") << 0.0 << 9e9 << 2 << 10 << 111 << 222;
    }
    void calcoloScala()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, margine);
        QFETCH(int, divisioni);
        QFETCH(int, inizio);
        QFETCH(int, fine);
        // Recognisable starting values: the row whose result does not fit in 32 bits expects to
        // find both of them untouched.
        std::int32_t i = 111, f = 222;
        CalcoloScala(min, max, margine, divisioni, i, f);
        QCOMPARE(i, inizio);
        QCOMPARE(f, fine);
    }

    void convertoValore_data()
    {
        QTest::addColumn<float>("valore");
        QTest::addColumn<int>("canale");
        QTest::addColumn<QString>("testo");
        QTest::newRow("giri") << 9999.f << 0 << "    9999";
        QTest::newRow("lambda 128") << 128.f << 1 << "    2510";
        QTest::newRow("TPS mezzo passo") << 51.f << 2 << "    1000";
        QTest::newRow("passi") << 200.f << 4 << "     200";
        // Channel 5 has no numeric conversion and 16 lies beyond the table. Both give the asterisk
        // text, so a caller may pass either number and still get eight characters back.
        QTest::newRow("voce vuota") << 10.f << 5 << "********";
        QTest::newRow("canale fuori tabella") << 10.f << 16 << "********";
    }
    void convertoValore()
    {
        QFETCH(float, valore);
        QFETCH(int, canale);
        QFETCH(QString, testo);
        DatiVivi d;
        // The conversion table must be filled first, since ConvertoValore reads the full scale of
        // the channel from it: 51 * 5000 / 255 = 1000.
        InizializzoConversioni(d);
        QCOMPARE(ConvertoValore(d, valore, canale), testo);
    }

    // A live frame during an exchange: indicator good, watchdog stopped,
    // nothing decoded or queued.
    void durante_uno_scambio()
    {
        Banco b;
        b.Connessa();
        // Leaves a known sample 1 with speed 100, so that decoding the second frame by mistake
        // would show in the text, the number and the queue index.
        b.c->ElaboroDati(TramaViva("0100"));
        QVERIFY(b.c->AvvioScambio(StatoLetturaIdent, trame::Lettura('L', 256, 12), nullptr, {false, true, false}));
        b.c->TimeOutDati.start();
        const auto spie = b.principale.spie.size();
        b.c->ElaboroDati(TramaViva("0200"));
        QVERIFY(!b.c->TimeOutDati.isActive());
        QCOMPARE(b.c->ConteggioSpie, 1);
        QCOMPARE(b.principale.spie.size(), spie);
        QCOMPARE(b.c->DatiAttuali[0].ValoreUC[0], QString(" 100"));
        QCOMPARE(b.c->DatiAttuali[0].NumCampione, 1);
        QCOMPARE(b.c->IndiceBufferGrafici, 0);
    }

    // A live frame ends a calibration mode: back to the main view, the next
    // frame starts a new connection, the charts are cleared, and the frame is
    // decoded as sample 1.
    void fineTaratura()
    {
        Banco b;
        b.Connessa();
        b.c->EEPROMValida = true;
        // Moves the sample number, ring and queue well past their starting values, so the checks
        // for 1 and 0 below prove a real restart.
        for (int i = 0; i < 5; ++i)
            b.c->ElaboroDati(TramaViva());
        b.c->ModoDati = 3;
        b.grafici.chiamate.clear();
        b.c->ElaboroDati(TramaViva("0444"));
        QCOMPARE(b.principale.chiusure, 1);
        QCOMPARE(b.principale.menu, QStringList{"1,0,1"});
        QVERIFY(b.c->LetturaIniziale);
        QCOMPARE(b.c->ModoDati, -1);
        QCOMPARE(b.grafici.chiamate, (QStringList{"AzzeroGrafici", "AzzeroGrafici"}));
        QCOMPARE(b.c->DatiAttuali[0].NumCampione, 1);
        QCOMPARE(b.c->DatiAttuali[0].ValoreUC[0], QString(" 444"));
        QCOMPARE(b.c->IndiceAnello, 0);
        QCOMPARE(b.c->IndiceBufferGrafici, 0);
        QCOMPARE(b.c->Canali[0].ValoreMin[1], 444.0);
    }

    // 241 samples wait for the chart files; the next frame writes them out
    // before it is queued as the first of a new block. The recording queue
    // runs only while a recording file is named.
    void code()
    {
        Banco b;
        b.Connessa();
        b.grafici.chiamate.clear();
        for (int i = 1; i <= 241; ++i)
            b.c->ElaboroDati(TramaViva());
        // The queue has 241 places, 0 to 240. Filling the last one writes nothing; the write waits
        // for the next frame, which then takes place 0.
        QCOMPARE(b.c->IndiceBufferGrafici, 240);
        QCOMPARE(b.c->IndiceBufferDati, -1);
        QVERIFY(b.grafici.chiamate.isEmpty());
        QCOMPARE(b.c->BufferGrafici[240].NumCampione, 241);
        b.c->ElaboroDati(TramaViva("0999"));
        QCOMPARE(b.grafici.chiamate, QStringList{"ScrivoFileGrafici"});
        QCOMPARE(b.c->IndiceBufferGrafici, 0);
        QCOMPARE(b.c->BufferGrafici[0].NumCampione, 242);
        QCOMPARE(b.c->BufferGrafici[0].ValoreUC[0], QString(" 999"));

        b.c->NomeFileDati = b.cartella.filePath("REG.TXT");
        b.grafici.chiamate.clear();
        // One sample is already waiting for the charts, so that queue is full after 240 of these
        // frames and is written on the 241st. The recording queue starts empty, fills after 241
        // and is written on the 242nd, hence the order of the two calls.
        for (int i = 1; i <= 242; ++i)
            b.c->ElaboroDati(TramaViva());
        QCOMPARE(b.grafici.chiamate, (QStringList{"ScrivoFileGrafici", "ScrivoFileDati"}));
        // The recording was written with last index 240, that is all 241 places. The frame that
        // caused the write is the first of the new block, sample 484.
        QCOMPARE(b.grafici.indiciDati, QList<int>{240});
        QCOMPARE(b.c->IndiceBufferDati, 0);
        QCOMPARE(b.c->BufferFileDati[0].NumCampione, 242 + 242);
    }

    void anello()
    {
        Banco b;
        b.Connessa();
        // Fills the ring exactly once: it has 621 places, 0 to 620, and sample n sits in place n -
        // 1.
        for (int i = 1; i <= 621; ++i)
            b.c->ElaboroDati(TramaViva());
        QCOMPARE(b.c->IndiceAnello, 620);
        QCOMPARE(b.c->AnelloCampioni[0].NumCampione, 1);
        b.c->ElaboroDati(TramaViva("0622"));
        QCOMPARE(b.c->IndiceAnello, 0);
        QCOMPARE(b.c->AnelloCampioni[0].NumCampione, 622);
        QCOMPARE(b.c->AnelloCampioni[0].ValoreUC[0], QString(" 622"));
        // Only the oldest sample was overwritten; the one just before the turn is still in the
        // last place.
        QCOMPARE(b.c->AnelloCampioni[620].NumCampione, 621);
        // A reset empties the whole ring once it has gone round, and after
        // a few new samples, the slots they took.
        b.c->AzzeroGrafici();
        for (const CampioneDati& c : b.c->AnelloCampioni)
            QCOMPARE(c.NumCampione, 0);
        for (int i = 1; i <= 5; ++i)
            b.c->ElaboroDati(TramaViva());
        b.c->AzzeroGrafici();
        for (const CampioneDati& c : b.c->AnelloCampioni)
            QCOMPARE(c.NumCampione, 0);
    }

    // Clearing the charts: samples blank, numbers 0 and -1, queue and ring
    // empty, axes back to their limits; a running recording is written out
    // by the window and then forgotten.
    void azzeroGrafici()
    {
        Banco b;
        b.Connessa();
        b.c->NomeFileDati = "REG.TXT";
        // Three samples with a recording named leave both queues and the ring with something to
        // clear.
        for (int i = 0; i < 3; ++i)
            b.c->ElaboroDati(TramaViva("0850", "100"));
        b.grafici.chiamate.clear();
        b.c->AzzeroGrafici();
        QCOMPARE(b.grafici.chiamate, QStringList{"AzzeroGrafici"});
        QCOMPARE(b.c->DatiAttuali[0].NumCampione, 0);
        // The previous sample gets -1 and not 0, so the two cleared entries carry different
        // numbers.
        QCOMPARE(b.c->DatiAttuali[1].NumCampione, -1);
        QCOMPARE(b.c->DatiAttuali[0].ValoreUC[0], QString(4, u' '));
        QCOMPARE(b.c->DatiAttuali[0].ValoreFisico[1], QString(8, u' '));
        QCOMPARE(b.c->IndiceBufferGrafici, -1);
        QCOMPARE(b.c->IndiceBufferDati, -1);
        QCOMPARE(b.c->IndiceAnello, -1);
        QCOMPARE(b.c->AnelloCampioni[1].NumCampione, 0);
        QCOMPARE(b.c->NomeFileDati, QString());
        QCOMPARE(b.c->Canali[1].InizioScala[1], 0);
        QCOMPARE(b.c->Canali[1].FineScala[1], 255);
        QCOMPARE(b.c->Canali[1].FineScala[0], 1000);
        QCOMPARE(b.c->Canali[1].ValoreMax[1], 0.0);
    }
};

// Creates a core application without a GUI, which provides the event dispatcher that Qt timers
// need in order to start.
QTEST_GUILESS_MAIN(TestDatiLive)
#include "test_datilive.moc"
