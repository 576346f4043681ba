// The settings window on the real link against the ECU simulator: the page
// shows the ECU's bytes, what the installer changes ends up in the ECU's
// EEPROM, and the TPS box captures the live reading as the minimum.
#include "ImpiantoImposta.h"
#include "RispostaModale.h"

#include <CampoValore.h>
#include <ComboValore.h>
#include <Imposta.h>
#include <Marcatori.h>
#include <Serbatoio.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

struct BancoFinestra : ImpiantoImposta {
    std::unique_ptr<Imposta> w;

    bool Apro(int pagina)
    {
        app.PaginaCorrente = pagina;
        w = std::make_unique<Imposta>(app, *c, nullptr);
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w.get()) && FinoAFine();
    }

    void Scrivo(CampoValore* campo, const QString& testo)
    {
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(campo, Qt::Key_Space);
        QTest::keyClicks(campo, testo);
        w->Esci()->setFocus(Qt::TabFocusReason);
    }
};

}  // namespace

class TestImpostaFinestraEcusim : public QObject {
    Q_OBJECT

private slots:
    // When the read ends the page's first control has the focus, whatever
    // the page; on the tank page the empty level typed there goes to the
    // ECU with Enter and F1, by keys alone.
    void fuocoDopoLettura_data()
    {
        QTest::addColumn<int>("pagina");
        for (int p = 0; p < 7; ++p)
            QTest::addRow("page %d", p) << p;
    }
    void fuocoDopoLettura()
    {
        QFETCH(int, pagina);
        BancoFinestra b;
        QString errore;
        QVERIFY2(b.Connetto("AFTM", {}, &errore), qPrintable(errore));
        QVERIFY(b.Apro(pagina));
        QWidget* fuoco = QApplication::focusWidget();
        QVERIFY(fuoco);
        QCOMPARE(fuoco, b.w->Controllo(0));
        if (pagina != 3)
            return;
        QTest::keyClick(fuoco, Qt::Key_Space);
        QTest::keyClicks(fuoco, QStringLiteral("20"));
        QTest::keyClick(fuoco, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(b.FinoAFine());
        QCOMPARE(b.w->EtichettaSegnalazione()->text(), QString("T513"));
        QCOMPARE(b.EE(112), 20);
    }

    // A value typed in a field and sent by its key: once the ECU has
    // answered the field has the focus again, and a second value typed
    // there goes to the ECU's EEPROM with F1, by keys alone.
    void fuocoDopoScrittura_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("indirizzo");
        QTest::addColumn<int>("tasto");  // the key that sends the first value
        QTest::newRow("empty level, apply") << 0 << 112 << int(Qt::Key_F1);
        QTest::newRow("full level, apply") << 1 << 118 << int(Qt::Key_F1);
        QTest::newRow("empty level, apply back") << 0 << 112 << int(Qt::Key_F2);
        QTest::newRow("empty level, defaults") << 0 << 112 << int(Qt::Key_F5);
    }
    void fuocoDopoScrittura()
    {
        QFETCH(int, campo);
        QFETCH(int, indirizzo);
        QFETCH(int, tasto);
        BancoFinestra b;
        QString errore;
        QVERIFY2(b.Connetto("AFTM", {}, &errore), qPrintable(errore));
        QVERIFY(b.Apro(3));
        for (int k = 0; k < campo; ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* fuoco = QApplication::focusWidget();
        QCOMPARE(fuoco, b.w->Controllo(campo));
        const int primo = campo == 0 ? 20 : 200;
        const int secondo = primo + 5;
        QTest::keyClick(fuoco, Qt::Key_Space);
        QTest::keyClicks(fuoco, QString::number(primo));
        QTest::keyClick(fuoco, Qt::Key(tasto));
        QVERIFY(!b.w->isEnabled());
        QVERIFY(b.FinoAFine());
        QVERIFY(b.w->isEnabled());
        QCOMPARE(QApplication::focusWidget(), fuoco);
        QTest::keyClick(fuoco, Qt::Key_Space);
        QTest::keyClicks(fuoco, QString::number(secondo));
        QTest::keyClick(fuoco, Qt::Key_F1);
        QVERIFY(b.FinoAFine());
        QCOMPARE(b.w->EtichettaSegnalazione()->text(), QString("T513"));
        QCOMPARE(b.EE(indirizzo), secondo);
    }

    // The tank page shows the ECU's levels and markers; a new empty and full
    // level recompute the rest, F1 writes all seven, and the ECU holds them.
    void serbatoio()
    {
        BancoFinestra b;
        QString errore;
        QVERIFY2(b.Connetto("AFTM", {}, &errore), qPrintable(errore));
        QVERIFY(b.Apro(3));
        const std::array<int, 7> indirizzi{112, 118, 113, 114, 115, 116, 117};
        for (int k = 0; k < 7; ++k)
            QCOMPARE(b.w->Campo(k)->text().trimmed().toInt(), b.EE(indirizzi[size_t(k)]));
        QCOMPARE(b.w->Indicatore()->Top(0), PosizioneLivello(float(b.EE(113))));

        b.Scrivo(b.w->Campo(0), "20");
        b.Scrivo(b.w->Campo(1), "200");
        QTest::keyClick(b.w.get(), Qt::Key_F1);
        QVERIFY(b.FinoAFine());
        const std::array<int, 7> attesi{20, 200, 29, 72, 115, 158, 211};
        for (int k = 0; k < 7; ++k) {
            QCOMPARE(b.EE(indirizzi[size_t(k)]), attesi[size_t(k)]);
            QCOMPARE(b.w->Campo(k)->AspettoAttuale(), Aspetto::Bianco);
        }
        QCOMPARE(b.w->EtichettaSegnalazione()->text(), QString("T513"));
        QCOMPARE(b.timeOut, 0);
    }

    // A D_OEM ECU in RZT: the live TPS from the ECU's stream is captured as
    // the new minimum and the thresholds follow it in the ECU.
    void catturaTPS()
    {
        BancoFinestra b;
        QString errore;
        QVERIFY2(b.Connetto("D_OEM", {{60, 0xFF}, {61, 0xFF}}, &errore), qPrintable(errore));
        QVERIFY(b.Apro(1));
        QVERIFY(b.w->TimerTPS()->isActive());
        b.w->TimerTPS_Timer();
        const QString letto = b.w->TpsVis()->text();
        QVERIFY(!letto.trimmed().isEmpty());
        const int lettura = letto.toInt();
        const int minimo = b.EE(18), soglia = b.EE(20);
        b.c->TabelleOn.Lambda[5].ValoreRAM = TestoValore(0);
        b.w->MemorTPS()->click();
        QVERIFY(!b.w->isEnabled());
        QVERIFY(b.FinoAFine());
        QVERIFY(b.w->isEnabled());
        QCOMPARE(b.EE(18), lettura);
        QCOMPARE(b.EE(20), soglia + lettura - minimo);
        QCOMPARE(b.w->Segnalazione1()->text(), QString("T513"));
    }

    // F1 writes what the page shows: a stored code outside its list goes
    // back as the code of the fallback entry the page shows; a code in its
    // list, and the overlap the page shows in whole tenths, keep their bytes.
    void codiciFuoriLista_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("indirizzo");
        QTest::addColumn<int>("memorizzato");
        QTest::addColumn<QByteArray>("versione");
        QTest::addColumn<int>("scritto");
        QTest::newRow("TPS kind 2") << 1 << 16 << 2 << QByteArray("05") << 0;
        QTest::newRow("TPS kind 1") << 1 << 16 << 1 << QByteArray("05") << 1;
        QTest::newRow("self-adapting 33") << 1 << 25 << 0x33 << QByteArray("05") << 0x31;
        QTest::newRow("self-adapting 32") << 1 << 25 << 0x32 << QByteArray("05") << 0x32;
        QTest::newRow("relay 2") << 2 << 2 << 2 << QByteArray("05") << 0;
        QTest::newRow("relay 1") << 2 << 2 << 1 << QByteArray("05") << 1;
        QTest::newRow("short rpm factor 9") << 6 << 49 << 9 << QByteArray("03") << 2;
        QTest::newRow("short rpm factor 4") << 6 << 49 << 4 << QByteArray("03") << 4;
        QTest::newRow("long rpm factor 14") << 6 << 49 << 14 << QByteArray("05") << 1;
        QTest::newRow("long rpm factor 0") << 6 << 49 << 0 << QByteArray("05") << 1;
        QTest::newRow("overlap 100") << 0 << 7 << 100 << QByteArray("05") << 100;
    }
    void codiciFuoriLista()
    {
        QFETCH(int, pagina);
        QFETCH(int, indirizzo);
        QFETCH(int, memorizzato);
        QFETCH(QByteArray, versione);
        QFETCH(int, scritto);
        BancoFinestra b;
        QString errore;
        QList<std::pair<int, int>> byte{{indirizzo, memorizzato}, {278, versione[0]}, {279, versione[1]}};
        if (indirizzo == 7)
            byte.append({6, 0});
        QVERIFY2(b.Connetto("AFTM", byte, &errore), qPrintable(errore));
        QVERIFY(b.Apro(pagina));
        QTest::keyClick(b.w.get(), Qt::Key_F1);
        QVERIFY(b.FinoAFine());
        QCOMPARE(b.w->EtichettaSegnalazione()->text(), QString("T513"));
        QCOMPARE(b.EE(indirizzo), scritto);
        if (indirizzo == 7)
            QCOMPARE(b.EE(6), 0);
    }

    // The simulator's built-in image of every kind passes every settings
    // page's check: F1 writes each page (where the kind lets it) and the
    // ECU keeps every byte; leaving asks nothing.
    void campioni_data()
    {
        QTest::addColumn<QString>("genere");
        for (const char* g : {"AFTM", "D_OEM", "OEM", "Q_AFTM", "Q_D_OEM", "Q_OEM"})
            QTest::newRow(g) << QString::fromLatin1(g);
    }
    void campioni()
    {
        QFETCH(QString, genere);
        BancoFinestra b;
        QString errore;
        QVERIFY2(b.Connetto(genere, {}, &errore), qPrintable(errore));
        const QByteArray campione = b.ecu.Eeprom();
        for (int pagina = 0; pagina < 7; ++pagina) {
            QVERIFY(b.Apro(pagina));
            if (b.w->Applica(0)->isEnabled()) {
                QTest::keyClick(b.w.get(), Qt::Key_F1);
                QVERIFY(b.FinoAFine());
                QCOMPARE(b.w->EtichettaSegnalazione()->text(), QString("T513"));
            }
            RispostaModale domanda([](QWidget* m) { m->close(); });
            QTest::keyClick(b.w.get(), Qt::Key_Escape);
            QCOMPARE(domanda.aperte, 0);
            QVERIFY(!b.w->isVisible());
        }
        QCOMPARE(b.ecu.Eeprom(), campione);
    }

    // The rpm factor of a sibling-family ECU stored as 13, out of its list:
    // shown "x 1", and F2 puts the 13 back.
    void fattoreFuoriLista()
    {
        BancoFinestra b;
        QString errore;
        QVERIFY2(b.Connetto("Q_AFTM", {{49, 13}}, &errore), qPrintable(errore));
        QVERIFY(b.Apro(6));
        QCOMPARE(b.w->Lista(0)->count(), 12);
        QCOMPARE(b.w->Lista(0)->currentText(), QString("x 1"));
        b.ecu.CaricoImmagine([&] {
            QByteArray ee = b.ecu.Eeprom();
            ee[49] = 5;
            return ee;
        }());
        QTest::keyClick(b.w.get(), Qt::Key_F2);
        QVERIFY(b.FinoAFine());
        QCOMPARE(b.EE(49), 13);
    }
};

QTEST_MAIN(TestImpostaFinestraEcusim)
#include "test_imposta_finestra_ecusim.moc"
