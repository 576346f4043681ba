// The settings window on a recording line: what each page shows after its
// read, the keys, the writes it starts, the exit check, the tank gauge and
// the TPS box.
#include "Falsi.h"
#include "RispostaModale.h"

#include <CampoValore.h>
#include <ComboValore.h>
#include <DecodificoEEPROM.h>
#include <Imposta.h>
#include <Marcatori.h>
#include <MappaEE.h>
#include <Messaggio.h>
#include <PagineImposta.h>
#include <Serbatoio.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

struct Banco2 : Banco {
    std::unique_ptr<Imposta> w;

    // A connected ECU whose tables come from decoding an erased image.
    Banco2(int tipo = 0, bool gemella = false, int versione = 5)
    {
        QByteArray ee(DimensioneEEPROM, '\0');
        ee[18] = 20;
        ee[19] = 230;
        ee[256] = 'X';
        ee[278] = '0';
        ee[279] = char('0' + versione);
        if (gemella)
            ee[319] = 11;
        DecodificoEEPROM(*ImmagineEE::DaByte(ee), c->TabelleOn, QString());
        CostruiscoMappaEE(c->TabelleOn, tipo, gemella ? 1 : 0);
        Connessa(tipo);
        c->CentralinaGemella = gemella ? 1 : 0;
        c->VersioneSW = versione;
        c->IdentificativoPresente = true;
    }

    // Opens page `pagina` and answers its reads.
    void Apro(int pagina, const QList<QByteArray>& risposte)
    {
        app.PaginaCorrente = pagina;
        w = std::make_unique<Imposta>(app, *c, nullptr);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the settings window did not become active");
        for (const QByteArray& r : risposte)
            Ricevo(trame::Incornicio("l" + r));
    }

    void Riscontro(const QByteArray& esito = "ok") { Ricevo(trame::Incornicio("i" + esito)); }

    QByteArray Ultima() const { return linea.scritte.isEmpty() ? QByteArray() : trame::Dati(linea.scritte.last()).prepend(linea.scritte.last().at(1)); }

    void Tasto(QWidget* dove, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(dove, Qt::Key(tasto), m);
    }

    // Types into a box as a user would: focus in, keys, focus out.
    void Scrivo(CampoValore* c, const QString& testo)
    {
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, Qt::Key_Space);
        QTest::keyClicks(c, testo);
        w->Esci()->setFocus(Qt::TabFocusReason);
    }
};

const QList<QByteArray> Commutazione{"1E", "07D0", "0064", "0A", "0004"};
const QList<QByteArray> Livelli{"14", "C8", "1D", "48", "73", "9E", "D3"};  // 20 200 29 72 115 158 211

}  // namespace

class TestImpostaFinestra : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // The read fills the page; the window waits disabled until its end.
    void lettura()
    {
        Banco2 b;
        b.Apro(0, {});
        QVERIFY(!b.w->isEnabled());
        QVERIFY(!b.w->MP1()->isEnabled());
        for (const QByteArray& r : Commutazione)
            b.Ricevo(trame::Incornicio("l" + r));
        QVERIFY(b.w->isEnabled());
        QVERIFY(b.w->MP1()->isEnabled());
        QCOMPARE(b.w->Campo(2)->text(), QString("       1"));
        QCOMPARE(b.w->Campo(1)->text(), QString("    2000"));
        for (int i = 0; i < 2; ++i)
            QVERIFY(b.w->Applica(i)->isEnabled());
        QVERIFY(b.w->InMemor()->isEnabled());
        QCOMPARE(b.w->Campo(0)->toolTip(), QString("22 - 220"));
        QCOMPARE(b.w->Applica(0)->toolTip(), QString("F1"));
        QCOMPARE(b.w->InMemor()->toolTip(), QString("F3"));
    }

    // Keys act on their buttons only alone and only while enabled.
    void tasti_data()
    {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QByteArray>("inviata");
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << QByteArray("I024001" "1E");
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << QByteArray("I024001" "1E");
        QTest::newRow("F5 default") << int(Qt::Key_F5) << 0 << QByteArray("I024001" "1B");
        QTest::newRow("F3 nulla") << int(Qt::Key_F3) << 0 << QByteArray();
        QTest::newRow("Shift+F1 nulla") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << QByteArray();
        QTest::newRow("Ctrl+F5 nulla") << int(Qt::Key_F5) << int(Qt::ControlModifier) << QByteArray();
    }
    void tasti()
    {
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QByteArray, inviata);
        Banco2 b;
        b.Apro(0, Commutazione);
        const int prima = b.linea.scritte.size();
        b.Tasto(b.w->Campo(0), tasto, Qt::KeyboardModifiers(modificatori));
        if (inviata.isEmpty()) {
            QCOMPARE(b.linea.scritte.size(), prima);
        } else {
            QCOMPARE(b.Ultima(), inviata);
            QVERIFY(!b.w->isEnabled());
        }
    }

    // F1 writes the page; the acknowledged fields turn white, 513 at the end;
    // Esc then closes without a question.
    void applica()
    {
        Banco2 b;
        b.Apro(0, Commutazione);
        b.Scrivo(b.w->Campo(2), "6");
        QCOMPARE(b.w->Campo(2)->AspettoAttuale(), Aspetto::Rosso);
        b.Tasto(b.w.get(), Qt::Key_F1);
        QCOMPARE(b.Ultima(), QByteArray("I024001" "1E"));
        for (int i = 0; i < 5; ++i)
            b.Riscontro();
        QCOMPARE(trame::Dati(b.linea.scritte[b.linea.scritte.size() - 3]), QByteArray("006002" "02D0"));
        QCOMPARE(b.w->Campo(2)->AspettoAttuale(), Aspetto::Bianco);
        QCOMPARE(b.w->EtichettaSegnalazione()->text(), QString("T513"));
        QVERIFY(b.w->isEnabled());
        RispostaModale risposta([](QWidget* m) { m->close(); });
        b.Tasto(b.w.get(), Qt::Key_Escape);
        QCOMPARE(risposta.aperte, 0);
        QVERIFY(!b.w->isVisible());
    }

    // A value typed and applied without leaving the box counts as typed; a
    // value out of bounds is refused with the page's message.
    void controlloPagina_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("007 vale 7") << 3 << "007" << "";
        QTest::newRow("TPS 21 fuori") << 0 << "21" << "T515";
    }
    void controlloPagina()
    {
        QFETCH(int, campo);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        Banco2 b;
        b.Apro(0, Commutazione);
        CampoValore* c = b.w->Campo(campo);
        b.w->Campo(1)->setFocus(Qt::TabFocusReason);
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, Qt::Key_Space);
        QTest::keyClicks(c, testo);
        const int prima = b.linea.scritte.size();
        b.Tasto(c, Qt::Key_F1);
        if (messaggio.isEmpty()) {
            QCOMPARE(b.linea.scritte.size(), prima + 1);
            for (int i = 0; i < 3; ++i)
                b.Riscontro();
            QCOMPARE(b.Ultima(), QByteArray("I238001" "07"));
        } else {
            QCOMPARE(b.linea.scritte.size(), prima);
            QCOMPARE(b.w->EtichettaSegnalazione()->text(), messaggio);
            QCOMPARE(QApplication::focusWidget(), c);
        }
    }

    // Letters are discarded, Space empties, an empty box counts 0 and turns red.
    void tastiCampo()
    {
        Banco2 b;
        b.Apro(0, Commutazione);
        CampoValore* c = b.w->Campo(3);
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, Qt::Key_Space);
        QTest::keyClicks(c, "1a2-.3");
        QCOMPARE(c->text(), QString("123"));
        QTest::keyClick(c, Qt::Key_Space);
        b.w->Esci()->setFocus(Qt::TabFocusReason);
        QCOMPARE(c->text(), QString("       0"));
        QCOMPARE(c->AspettoAttuale(), Aspetto::Rosso);
    }

    // The exit check: a change asks 512; No keeps the window, Yes closes it.
    void uscita_data()
    {
        QTest::addColumn<bool>("si");
        QTest::newRow("no") << false;
        QTest::newRow("si") << true;
    }
    void uscita()
    {
        QFETCH(bool, si);
        Banco2 b;
        b.Apro(0, Commutazione);
        b.Scrivo(b.w->Campo(4), "9");
        QString testo;
        RispostaModale risposta([&](QWidget* m) {
            auto* box = qobject_cast<Messaggio*>(m);
            testo = box->Segnalazione->text();
            (si ? box->TastoYes : box->TastoNo)->click();
        });
        b.Tasto(b.w.get(), Qt::Key_Escape);
        QTRY_COMPARE(risposta.aperte, 1);
        QCOMPARE(testo, QString("T512"));
        QCOMPARE(b.w->isVisible(), !si);
        QCOMPARE(b.linea.scritte.size(), 5);
        QCOMPARE(b.beep, 1);
    }

    // The close box asks like Esc while `Esci` is enabled, and does nothing
    // while a write runs.
    void casellaChiusura()
    {
        Banco2 b;
        b.Apro(0, Commutazione);
        b.Scrivo(b.w->Campo(4), "9");
        RispostaModale risposta([](QWidget* m) { qobject_cast<Messaggio*>(m)->TastoNo->click(); });
        b.w->close();
        QTRY_COMPARE(risposta.aperte, 1);
        QVERIFY(b.w->isVisible());
        b.Tasto(b.w.get(), Qt::Key_F1);
        QVERIFY(!b.w->isEnabled());
        b.w->close();
        QVERIFY(b.w->isVisible());
        QCOMPARE(risposta.aperte, 1);
    }

    // An OEM ECU: black-green locked fields, only Esc, no question.
    void solaLettura()
    {
        Banco2 b(2);
        b.Apro(5, {"0002", "0003"});
        QVERIFY(b.w->Campo(0)->Bloccato());
        QVERIFY(!b.w->Applica(0)->isEnabled());
        QVERIFY(!b.w->InMemor()->isEnabled());
        QVERIFY(b.w->Esci()->isEnabled());
        QTest::keyClicks(b.w->Campo(0), "9");
        QCOMPARE(b.w->Campo(0)->text(), QString("       2"));
        b.w->Campo(0)->setText("5");
        RispostaModale risposta([](QWidget* m) { m->close(); });
        b.Tasto(b.w.get(), Qt::Key_Escape);
        QVERIFY(!b.w->isVisible());
        QCOMPARE(risposta.aperte, 0);
    }

    // A read cut by the time-out: 231, only the way out, Esc closes at once.
    void letturaInterrotta()
    {
        Banco2 b;
        b.Apro(3, Livelli.mid(0, 2));
        b.c->TimeOutComandi_Timer();
        QCOMPARE(b.w->EtichettaSegnalazione()->text(), QString("T231"));
        QVERIFY(b.w->isEnabled());
        QVERIFY(!b.w->MP1()->isEnabled());
        QVERIFY(!b.w->Applica(0)->isEnabled());
        QVERIFY(b.w->Esci()->isEnabled());
        QCOMPARE(b.w->Campo(1)->text(), QString("     200"));
        QCOMPARE(b.w->Campo(2)->text(), QString());
        RispostaModale risposta([](QWidget* m) { m->close(); });
        b.Tasto(b.w.get(), Qt::Key_Escape);
        QVERIFY(!b.w->isVisible());
        QCOMPARE(risposta.aperte, 0);
    }

    // The relay shows or hides the duty cycle; the sibling family has none.
    void emulazione_data()
    {
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<QByteArray>("rele");
        QTest::addColumn<bool>("releVisibile");
        QTest::addColumn<bool>("dutyVisibile");
        QTest::newRow("NC1/NC2") << false << QByteArray("01") << true << false;
        QTest::newRow("codice 5 NP") << false << QByteArray("05") << true << true;
        QTest::newRow("gemella") << true << QByteArray("01") << false << true;
    }
    void emulazione()
    {
        QFETCH(bool, gemella);
        QFETCH(QByteArray, rele);
        QFETCH(bool, releVisibile);
        QFETCH(bool, dutyVisibile);
        Banco2 b(0, gemella);
        b.Apro(2, {rele, "2E"});
        QCOMPARE(b.w->Lista(0)->isVisible(), releVisibile);
        QCOMPARE(b.w->Campo(1)->isVisible(), dutyVisibile);
        QCOMPARE(b.w->LabMP(11)->isVisible(), dutyVisibile);
        if (!gemella) {
            b.w->Lista(0)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b.w->Lista(0), rele == "01" ? Qt::Key_Up : Qt::Key_Down);
            emit b.w->Lista(0)->activated(b.w->Lista(0)->currentIndex());
            QCOMPARE(b.w->Campo(1)->isVisible(), !dutyVisibile);
        }
        b.Tasto(b.w.get(), Qt::Key_F1);
        QCOMPARE(b.linea.scritte.size(), 2 + 1);
    }

    // The rpm-factor lists and odd codes.
    void fattore_data()
    {
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<int>("versione");
        QTest::addColumn<QByteArray>("codice");
        QTest::addColumn<int>("voci");
        QTest::addColumn<QString>("mostrato");
        QTest::newRow("corta, codice 9") << false << 3 << QByteArray("09") << 5 << "x 1";
        QTest::newRow("lunga, codice 7") << false << 4 << QByteArray("07") << 13 << "x 5";
        QTest::newRow("gemella lunga fino a / 4") << true << 1 << QByteArray("0C") << 12 << "/ 4";
        QTest::newRow("gemella codice 13") << true << 1 << QByteArray("0D") << 12 << "x 1";
    }
    void fattore()
    {
        QFETCH(bool, gemella);
        QFETCH(int, versione);
        QFETCH(QByteArray, codice);
        QFETCH(int, voci);
        QFETCH(QString, mostrato);
        Banco2 b(0, gemella, versione);
        b.Apro(6, {codice});
        QCOMPARE(b.w->Lista(0)->count(), voci);
        QCOMPARE(b.w->Lista(0)->currentText(), mostrato);
        // F2 puts back the stored code as it was.
        b.Tasto(b.w.get(), Qt::Key_F2);
        QCOMPARE(b.Ultima(), "I049001" + codice);
    }

    // Page 1 with the live TPS: the timer shows the live reading; the
    // capture starts its reads; Enter from `Adatta` reaches `MemorTPS`.
    void tpsVivo()
    {
        Banco2 b(1);
        b.app.VersioneRZT = true;
        b.c->DatiAttuali[0].ValoreUC[2] = QStringLiteral("025");
        b.c->DatiAttuali[0].ValoreUC[0] = QStringLiteral("0850");
        b.Apro(1, {"00", "31", "0384"});
        QVERIFY(b.w->BoxTPS()->isVisible());
        QVERIFY(b.w->TimerTPS()->isActive());
        b.w->TimerTPS_Timer();
        QCOMPARE(b.w->TpsVis()->text(), QString("025"));
        b.w->MemorTPS()->click();
        QCOMPARE(b.Ultima(), QByteArray("L018001"));
        QVERIFY(!b.w->isEnabled());
    }

    void tpsSenzaBox()
    {
        Banco2 b(0);
        b.app.VersioneRZT = true;
        b.Apro(1, {"00", "31"});
        QVERIFY(!b.w->BoxTPS()->isVisible());
        QVERIFY(!b.w->MemorTPS()->isEnabled());
        QVERIFY(!b.w->TimerTPS()->isActive());
        QCOMPARE(b.linea.scritte.size(), 2);
    }

    // The tank page: empty and full recompute the levels; an out-of-order
    // level gets its previous text; markers follow and stop at neighbours.
    void serbatoio()
    {
        Banco2 b;
        b.Apro(3, Livelli);
        QCOMPARE(b.w->Indicatore()->Top(0), PosizioneLivello(29));
        b.Scrivo(b.w->Campo(0), "30");
        b.Scrivo(b.w->Campo(1), "180");
        const QStringList attesi{"30", "180", "38", "74", "110", "146", "189"};
        for (int k = 0; k < 7; ++k)
            QCOMPARE(b.w->Campo(k)->text().trimmed(), attesi[k]);
        QCOMPARE(b.w->Campo(6)->AspettoAttuale(), Aspetto::Rosso);
        QCOMPARE(b.w->Indicatore()->Top(4), PosizioneLivello(189));

        // The same empty level typed again recomputes nothing.
        b.w->Campo(2)->Imbianco();
        b.Scrivo(b.w->Campo(0), "30");
        QCOMPARE(b.w->Campo(2)->AspettoAttuale(), Aspetto::Bianco);

        b.Scrivo(b.w->Campo(3), "200");
        QCOMPARE(b.w->Campo(3)->text(), QString("      74"));
        b.Scrivo(b.w->Campo(2), "50");
        QCOMPARE(b.w->Indicatore()->Top(0), PosizioneLivello(50));

        // The reserve marker dragged far down stops at the empty level.
        b.w->TrascinoLivello(0, 10, 3000);
        QCOMPARE(b.w->Indicatore()->Top(0), PosizioneLivello(30));
        QCOMPARE(b.w->Campo(2)->text().trimmed(), QString("30"));
        // Left of the marker: only red.
        b.w->Campo(4)->Imbianco();
        const double top = b.w->Indicatore()->Top(2);
        b.w->TrascinoLivello(2, -5, -500);
        QCOMPARE(b.w->Indicatore()->Top(2), top);
        QCOMPARE(b.w->Campo(4)->AspettoAttuale(), Aspetto::Rosso);
    }

    // The live reading taken as the full level is compared with the full
    // box's own text, whichever box had the focus last.
    void acquisisci()
    {
        Banco2 b;
        b.Apro(3, Livelli);
        b.c->DatiAttuali[0].ValoreUC[3] = QStringLiteral("180");
        b.w->Campo(0)->setFocus(Qt::TabFocusReason);
        b.w->Campo(0)->setText("180");
        b.w->Acquisisci(0)->setFocus(Qt::TabFocusReason);  // the empty box left as 180
        b.w->Acquisisci(1)->click();
        QCOMPARE(b.w->Campo(1)->text().trimmed(), QString("180"));
        // Empty 180 and full 180: every level is 180.
        QCOMPARE(b.w->Campo(3)->text().trimmed(), QString("180"));
    }

    // A write cut short says so.
    void scritturaInterrotta()
    {
        Banco2 b;
        b.Apro(5, {"0002", "0003"});
        b.Scrivo(b.w->Campo(0), "5");
        b.Scrivo(b.w->Campo(1), "6");
        b.Tasto(b.w.get(), Qt::Key_F1);
        b.Riscontro();
        b.Riscontro("ko");
        QCOMPARE(b.w->EtichettaSegnalazione()->text(), QString("T232"));
        QCOMPARE(b.w->Campo(0)->AspettoAttuale(), Aspetto::Bianco);
        QCOMPARE(b.w->Campo(1)->AspettoAttuale(), Aspetto::Rosso);
        // F5 empties the old message before its own write.
        b.Tasto(b.w.get(), Qt::Key_F5);
        QCOMPARE(b.w->EtichettaSegnalazione()->text(), QString());
    }
};

QTEST_MAIN(TestImpostaFinestra)
#include "test_imposta_finestra.moc"
