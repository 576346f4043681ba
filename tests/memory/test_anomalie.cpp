// The fault list and the EEPROM initialisation on the link: the real
// windows, the link's reply branches and time-outs, a recording line.
#include "Falsi.h"

#include <Anomalie.h>
#include <InEEPROM.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
const QByteArray STX(1, '\x02');
const QByteArray ETX(1, '\x03');

QByteArray Trama(const QByteArray& corpo)
{
    return STX + corpo + ETX;
}

QStringList Righe(const Anomalie& a)
{
    QStringList r;
    for (int i = 0; i < a.ElencoAnomalie->rowCount(); ++i)
        r << a.ElencoAnomalie->item(i, 0)->text() + u'|' + a.ElencoAnomalie->item(i, 1)->text();
    while (!r.isEmpty() && r.last() == u"|")
        r.removeLast();
    return r;
}

QByteArray BloccoFF(int indirizzo)
{
    return Trama("I" + QByteArray::number(indirizzo).rightJustified(3, '0') + "016" + QByteArray(32, 'F'));
}
}  // namespace

class TestAnomalie : public QObject {
    Q_OBJECT
private slots:
    // The read goes out at load; each byte other than FF lists its fault,
    // packed from the first row in the table's order.
    void lettura_data()
    {
        QTest::addColumn<QByteArray>("dati");
        QTest::addColumn<QStringList>("righe");
        QTest::newRow("nessuna") << QByteArray("FFFFFFFFFF") << QStringList();
        QTest::newRow("00 e 12") << QByteArray("00FFFF12FF") << QStringList{"T347|T355", "T350|T358"};
        QTest::newRow("241 e 244") << QByteArray("FF05FFFF00") << QStringList{"T348|T356", "T351|T359"};
        QTest::newRow("tutte") << QByteArray("0000000000")
                               << QStringList{"T347|T355", "T348|T356", "T349|T357", "T350|T358", "T351|T359"};
        QTest::newRow("minuscole") << QByteArray("fffffffffe") << QStringList{"T351|T359"};
    }
    void lettura()
    {
        QFETCH(QByteArray, dati);
        QFETCH(QStringList, righe);
        Banco b;
        b.Connessa();
        b.c->TimeOutDati.start();
        Anomalie a(b.app, *b.c, nullptr);
        QCOMPARE(b.linea.scritte, QList<QByteArray>{Trama("L240005")});
        QCOMPARE(b.c->StatoComandi, StatoLetturaAnomalie);
        QVERIFY(!a.isEnabled());
        QVERIFY(!b.c->TimeOutDati.isActive());

        b.Ricevo(Trama("l" + dati));
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(a.isEnabled());
        QCOMPARE(Righe(a), righe);
        QVERIFY(a.EtichettaSegnalazione->text().isEmpty());
        QVERIFY(!b.c->TimeOutComandi.isActive());
        QVERIFY(!platform::ClessidraVisibile());
    }

    // A reply that is not ten hexadecimal digits is not taken: the read ends
    // at its time-out, with no row and string 231; a late good reply after
    // it changes nothing.
    void rispostaNonValida_data()
    {
        QTest::addColumn<QByteArray>("risposta");
        QTest::newRow("corta") << QByteArray("l00FF");
        QTest::newRow("lunga") << QByteArray("l00FFFFFFFFFF");
        QTest::newRow("non esadecimale") << QByteArray("l00FFZZFFFF");
    }
    void rispostaNonValida()
    {
        QFETCH(QByteArray, risposta);
        Banco b;
        b.Connessa();
        Anomalie a(b.app, *b.c, nullptr);
        b.Ricevo(Trama(risposta));
        QCOMPARE(b.c->StatoComandi, StatoLetturaAnomalie);
        b.c->TimeOutComandi_Timer();
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(a.isEnabled());
        QCOMPARE(a.EtichettaSegnalazione->text(), QString("T231"));
        QCOMPARE(b.beep, 1);
        QVERIFY(b.c->TimeOutDati.isActive());  // restored: live data were flowing
        b.Ricevo(Trama("l0000000000"));
        QCOMPARE(Righe(a), QStringList());
    }

    // The clear: one frame whatever the list shows; "ok" empties the list
    // and starts the watchdog; a refusal keeps the list; no reply gives 232.
    void cancellazione_data()
    {
        QTest::addColumn<QByteArray>("risposta");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<int>("righe");
        QTest::newRow("ok") << QByteArray("iok") << "T345" << 0;
        QTest::newRow("rifiutata") << QByteArray("iko") << "T346" << 2;
        QTest::newRow("senza ok") << QByteArray("i") << "T346" << 2;
        QTest::newRow("nessuna risposta") << QByteArray() << "T232" << 2;
    }
    void cancellazione()
    {
        QFETCH(QByteArray, risposta);
        QFETCH(QString, messaggio);
        QFETCH(int, righe);
        Banco b;
        b.Connessa();
        b.c->FlussoDatiAttivo = false;
        Anomalie a(b.app, *b.c, nullptr);
        b.Ricevo(Trama("l00FFFF12FF"));
        QTest::keyClick(&a, Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(b.linea.scritte.size(), 1);
        QTest::keyClick(&a, Qt::Key_F2);
        QCOMPARE(b.linea.scritte.last(), Trama("I240005FFFFFFFFFF"));
        QCOMPARE(b.c->StatoComandi, StatoCancellaAnomalie);
        QVERIFY(!a.isEnabled());
        if (risposta.isEmpty())
            b.c->TimeOutComandi_Timer();
        else
            b.Ricevo(Trama(risposta));
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(a.isEnabled());
        QCOMPARE(a.EtichettaSegnalazione->text(), messaggio);
        QCOMPARE(Righe(a).size(), righe);
        // A reply starts the watchdog; the time-out restores it (no live data).
        QCOMPARE(b.c->TimeOutDati.isActive(), !risposta.isEmpty());
    }

    // While the window waits for the ECU a close request is refused; once
    // the reply is in, Esc closes it.
    void chiusuraDuranteLoScambio()
    {
        Banco b;
        b.Connessa();
        Anomalie a(b.app, *b.c, nullptr);
        a.show();
        QVERIFY(!a.close());
        QVERIFY(a.isVisible());
        b.Ricevo(Trama("lFFFFFFFFFF"));
        QTest::keyClick(&a, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(a.isVisible());
        QTest::keyClick(&a, Qt::Key_Escape);
        QVERIFY(!a.isVisible());
    }
};

class TestInEEPROM : public QObject {
    Q_OBJECT
private slots:
    // 28 blocks of FF, 000 to 240 then 320 to 496, each sent after the
    // previous "ok"; the progress names each address; the end beeps and
    // leaves only Esci.
    void inizializzazione()
    {
        Banco b;
        b.Connessa();
        InEEPROM w(b.app, *b.c, nullptr);
        QTest::keyClick(&w, Qt::Key_F5);  // not before the warning is confirmed
        QVERIFY(b.linea.scritte.isEmpty());
        QTest::keyClick(&w, Qt::Key_F1);
        QCOMPARE(w.MessaggioSel->text(), QString("T324"));
        QVERIFY(b.linea.scritte.isEmpty());
        QTest::keyClick(&w, Qt::Key_F5);

        QList<QByteArray> attese;
        QStringList progressi;
        for (int a = 0; a < 512; a += 16) {
            if (a >= 256 && a < 320)
                continue;
            attese << BloccoFF(a);
            progressi << QStringLiteral("T457%1)").arg(a);
        }
        QStringList visti;
        for (int i = 0; i < 40 && b.c->StatoComandi == StatoInizializzaEE; ++i) {
            visti << w.EtichettaSegnalazione->text();
            QVERIFY(!w.isEnabled());
            b.Ricevo(Trama("iok"));
        }
        QCOMPARE(b.linea.scritte, attese);
        QCOMPARE(visti, progressi);
        QCOMPARE(w.EtichettaSegnalazione->text(), QString("T458"));
        QCOMPARE(b.beep, 1);
        QVERIFY(w.isEnabled());
        QVERIFY(!w.TastoSI->isEnabled());
        QVERIFY(!b.c->TimeOutDati.isActive());  // left to the next live frame
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(b.linea.scritte.size(), 28);
    }

    // A refusal stops at that block with 459; no reply gives 235. Either
    // way nothing more is sent and only Esci acts.
    void interruzione_data()
    {
        QTest::addColumn<int>("blocchiOk");
        QTest::addColumn<QByteArray>("risposta");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("rifiuto al blocco 10") << 10 << QByteArray("iko") << "T459";
        QTest::newRow("nessuna risposta al primo") << 0 << QByteArray() << "T235";
    }
    void interruzione()
    {
        QFETCH(int, blocchiOk);
        QFETCH(QByteArray, risposta);
        QFETCH(QString, messaggio);
        Banco b;
        b.Connessa();
        InEEPROM w(b.app, *b.c, nullptr);
        w.Inizializza->click();
        w.TastoSI->click();
        for (int i = 0; i < blocchiOk; ++i)
            b.Ricevo(Trama("iok"));
        if (risposta.isEmpty())
            b.c->TimeOutComandi_Timer();
        else
            b.Ricevo(Trama(risposta));
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QCOMPARE(b.linea.scritte.size(), blocchiOk + 1);
        QCOMPARE(w.EtichettaSegnalazione->text(), messaggio);
        QVERIFY(w.isEnabled());
        QVERIFY(!w.TastoSI->isEnabled());
        QVERIFY(b.c->TimeOutDati.isActive());
        b.Ricevo(Trama("iok"));  // late: ignored
        QCOMPARE(b.linea.scritte.size(), blocchiOk + 1);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestAnomalie a;
    TestInEEPROM i;
    return QTest::qExec(&a, argc, argv) | QTest::qExec(&i, argc, argv);
}
#include "test_anomalie.moc"
