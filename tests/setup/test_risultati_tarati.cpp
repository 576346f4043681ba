// The windows of the stored calibration results on a recording line: the
// reads they send, what each reply shows, the time-out and the keys.
#include "Falsi.h"

#include <AutoTarOff.h>
#include <ManTarOff.h>
#include <RiquadriTaratura.h>
#include <Testi.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Starts each test with the text table set and Connessa(0) done, because the windows are built
// afterwards and the tests compare their texts. The flag picks the sibling family, for which the
// lambda range is shown as dashes.
struct BancoRisultati : Banco {
    BancoRisultati(bool gemella = false)
    {
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_VORK.TSV"));
        Connessa(0);
        c->CentralinaGemella = gemella ? 1 : 0;
    }
    // Each reply body gets the "l" prefix and the framing, then goes to Ricevo in list order.
    // Order matters, because a reply carries no address and is matched to its request by position
    // alone.
    void Rispondo(const QList<QByteArray>& risposte)
    {
        for (const QByteArray& r : risposte)
            Ricevo(trame::Incornicio("l" + r));
    }
    // Drops the first and last character of every written frame, so that requests compare as plain
    // bodies such as "L017003".
    QList<QByteArray> Richieste() const
    {
        QList<QByteArray> r;
        for (const QByteArray& t : linea.scritte)
            r << t.mid(1, t.size() - 2);
        return r;
    }
};

QStringList Testi(const QList<QLabel*>& etichette)
{
    QStringList r;
    for (QLabel* l : etichette)
        r << l->text();
    return r;
}

}  // namespace

class TestRisultatiTarati : public QObject {
    Q_OBJECT
private slots:
    void autoTarOff_data()
    {
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<QString>("amplificazione");
        QTest::newRow("main family") << false << "0-1V";
        QTest::newRow("sibling family") << true << "----";
    }
    void autoTarOff()
    {
        QFETCH(bool, gemella);
        BancoRisultati b(gemella);
        AutoTarOff w(b.app, *b.c, nullptr);
        QCOMPARE(b.c->StatoComandi, StatoLetturaAutoTarOff);
        // The window stays disabled until the last reply has arrived.
        QVERIFY(!w.isEnabled());
        // Direction 1 (inverted), minimum 20, maximum 230: shown as stored.
        b.Rispondo({"0114E6", "0352", "01000CF0", "26"});
        // The number ending each request equals the bytes in its reply: L017003 is answered by the
        // three bytes 01 14 E6, L004001 by the single byte 26. The values are hexadecimal, so 0352
        // shows as 850 and 26 as 38.
        QCOMPARE(b.Richieste(), (QList<QByteArray>{"L017003", "L050002", "L032004", "L004001"}));
        RisultatiAutomatici& r = *w.Risultati;
        QCOMPARE(Testi(r.TPSTar), (QStringList{"      20", "     230", "INVERT."}));
        QCOMPARE(Testi(r.GiriTar), QStringList{"     850"});
        QTEST(r.LambdaTar[2]->text(), "amplificazione");
        QCOMPARE(r.LambdaTar[3]->text(), QString("NORMALE"));
        // The third reply, 01 00 0C F0, holds range, sensor type, minimum and maximum, while the
        // labels put minimum and maximum first: 0C is 12 and F0 is 240.
        QCOMPARE(Testi(r.LambdaTar).mid(0, 2), (QStringList{"      12", "     240"}));
        QCOMPARE(Testi(r.MotorinoTar), QStringList{"      38"});
        QVERIFY(w.isEnabled());
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(b.c->TimeOutDati.isActive());
        QVERIFY(w.EtichettaSegnalazione->text().isEmpty());
        QCOMPARE(w.windowTitle(), QString("Parametri prima acquisizione"));
        QCOMPARE(r.BoxTar[2]->title(), QString(" SONDA LAMBDA "));
    }

    void autoTarOffTimeOut()
    {
        // Two answers, then silence: what came stays, the rest stays empty.
        BancoRisultati b;
        AutoTarOff w(b.app, *b.c, nullptr);
        b.Rispondo({"0014E6", "0352"});
        // Calls the time-out handler directly, so the test doesn't wait for a real timer.
        b.c->TimeOutComandi_Timer();
        RisultatiAutomatici& r = *w.Risultati;
        QCOMPARE(r.TPSTar[2]->text(), QString("NORMALE"));
        QCOMPARE(r.GiriTar[0]->text(), QString("     850"));
        QVERIFY(r.LambdaTar[0]->text().isEmpty());
        QVERIFY(r.MotorinoTar[0]->text().isEmpty());
        QCOMPARE(w.EtichettaSegnalazione->text(), QString("Lettura parametri prima acquisizione interrotta!"));
        QVERIFY(w.isEnabled());
        QCOMPARE(b.beep, 1);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
    }

    // The overlap arrives in hexadecimal: 0258 is 600 and shows 5, 0294 is 660 and must show 6.
    // The second row fails if the conversion truncates.
    void manTarOff_data()
    {
        QTest::addColumn<QByteArray>("sovrapposizione");
        QTest::addColumn<QString>("tempo");
        QTest::newRow("600") << QByteArray("0258") << "       5";
        QTest::newRow("660 rounds up") << QByteArray("0294") << "       6";
    }
    void manTarOff()
    {
        QFETCH(QByteArray, sovrapposizione);
        BancoRisultati b;
        ManTarOff w(b.app, *b.c, nullptr);
        QCOMPARE(b.c->StatoComandi, StatoLetturaManTarOff);
        b.Rispondo({"14", "C8", "0352", "01", sovrapposizione, "0100"});
        QCOMPARE(b.Richieste(),
                 (QList<QByteArray>{"L113001", "L118001", "L058002", "L002001", "L006002", "L016002"}));
        // Slot 4 stays empty here and takes the time of the current row below. The last reply,
        // 0100, fills two labels: 01 gives ON-OFF and 00 gives NORMALE.
        QStringList atteso{"      20", "     200", "     850", "NC12", "", "ON-OFF", "NORMALE"};
        QFETCH(QString, tempo);
        atteso[4] = tempo;
        QCOMPARE(Testi(w.Risultati->DatiTar), atteso);
        QVERIFY(w.isEnabled());
        QCOMPARE(w.windowTitle(), QString("Taratura manuale"));
    }

    void tasti()
    {
        BancoRisultati b;
        ManTarOff w(b.app, *b.c, nullptr);
        w.show();
        // While the read runs the window cannot be closed.
        w.close();
        QVERIFY(w.isVisible());
        b.Rispondo({"14", "C8", "0352", "01", "0258", "0100"});
        // The sixth reply has ended the read, so only the modifier can keep the window open here;
        // plain Escape then closes it.
        QTest::keyClick(&w, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestRisultatiTarati)
#include "test_risultati_tarati.moc"
