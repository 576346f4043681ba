// The settings pages as the settings window and the off-line editor host
// them: the Enter order with and without a write button, the red marks
// each side gives, the relay that hides the duty cycle, the sibling family
// without a relay, and the tank levels that recompute and keep their order.
#include "Ospite.h"

#include <Applicazione.h>
#include <CampoValore.h>
#include <ComboValore.h>
#include <PaginaImpostazioni.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every record of the page white with its shown value, its bounds wide.
void Riempio(TabelleParametri& t, int pagina, const QString& valore = QStringLiteral("       0"))
{
    for (DescrImpostazione* r : RecordPagina(t, pagina)) {
        r->LimiteInf = 0;
        r->LimiteSup = 255;
        r->ValoreIniziale = r->ValoreAttuale = valore;
    }
}

struct Banco {
    Applicazione app;
    TabelleParametri t;
    Ospite o;
    QPushButton fine{QStringLiteral("Applica"), &o.finestra};
    std::unique_ptr<PaginaImpostazioni> p;

    Banco(int pagina, bool inLinea)
    {
        fine.move(600, 500);
        fine.show();
        Riempio(t, pagina);
        OpzioniImpostazioni op;
        op.pagina = pagina;
        op.tabelle = &t;
        op.inLinea = inLinea;
        if (inLinea)
            op.fine = &fine;
        p = std::make_unique<PaginaImpostazioni>(app, op, &o.finestra);
        p->show();
    }
};

void Invio(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, Qt::Key_Return);
}

}  // namespace

class TestPaginaImpostazioni : public QObject {
    Q_OBJECT
private slots:
    // Enter walks a page in its order; after the last field it goes to the
    // write button on line and stays off line. The relay goes on to the
    // duty cycle off line only.
    void ordineInvio_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("inLinea");
        QTest::addColumn<int>("da");
        QTest::addColumn<int>("a");  // -1: the write button, -2: stays
        for (bool inLinea : {true, false}) {
            const QString lato = inLinea ? QStringLiteral("on line, ") : QStringLiteral("off line, ");
            const int fine = inLinea ? -1 : -2;
            auto riga = [&](const char* nome, int pagina, int da, int a) {
                QTest::newRow(qPrintable(lato + QLatin1String(nome))) << pagina << inLinea << da << a;
            };
            riga("switch-over 0", 0, 0, 1);
            riga("switch-over 3", 0, 3, 4);
            riga("switch-over last", 0, 4, fine);
            riga("TPS kind", 1, 0, 1);
            riga("self-adapting", 1, 1, fine);
            riga("relay", 2, 0, inLinea ? -1 : 1);
            riga("duty cycle", 2, 1, fine);
            riga("tank full", 3, 1, 6);
            riga("tank extra-full", 3, 6, 5);
            riga("tank level 1", 3, 3, 2);
            riga("tank reserve", 3, 2, fine);
            riga("cut-off return", 4, 0, fine);
            riga("inhibition 0", 5, 0, 1);
            riga("inhibition 1", 5, 1, fine);
            riga("rpm factor", 6, 0, fine);
        }
    }
    void ordineInvio()
    {
        QFETCH(int, pagina);
        QFETCH(bool, inLinea);
        QFETCH(int, da);
        QFETCH(int, a);
        Banco b(pagina, inLinea);
        QVERIFY(b.o.pronta());
        if (pagina == 2)
            b.p->Lista(0)->Scelgo(0);
        if (pagina == 6)
            b.p->ImpostoVociFattore({});
        QWidget* partenza = b.p->Controllo(da);
        Invio(partenza);
        QWidget* atteso = a == -1 ? static_cast<QWidget*>(&b.fine) : a == -2 ? partenza : b.p->Controllo(a);
        QCOMPARE(QApplication::focusWidget(), atteso);
    }

    // The TPS kind is marked on line only; the self-adapting choice never;
    // the relay and the rpm factor on both sides.
    void segnoCombo_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("inLinea");
        QTest::addColumn<bool>("rosso");
        QTest::newRow("TPS kind on line") << 1 << 0 << true << true;
        QTest::newRow("TPS kind off line") << 1 << 0 << false << false;
        QTest::newRow("self-adapting on line") << 1 << 1 << true << false;
        QTest::newRow("self-adapting off line") << 1 << 1 << false << false;
        QTest::newRow("relay off line") << 2 << 0 << false << true;
        QTest::newRow("rpm factor off line") << 6 << 0 << false << true;
    }
    void segnoCombo()
    {
        QFETCH(int, pagina);
        QFETCH(int, k);
        QFETCH(bool, inLinea);
        QFETCH(bool, rosso);
        Banco b(pagina, inLinea);
        QVERIFY(b.o.pronta());
        if (pagina == 6)
            b.p->ImpostoVociFattore({});
        ComboValore* c = b.p->Lista(k);
        c->Scelgo(0);
        c->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(c, Qt::Key_Down);
        b.fine.setFocus(Qt::OtherFocusReason);
        QCOMPARE(c->currentIndex(), 1);
        QCOMPARE(c->AspettoAttuale() == Aspetto::Rosso, rosso);
    }

    // A typed character picks an entry in the rpm factor on both sides and
    // in the relay off line only; the TPS combos take none.
    void caratteri_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("inLinea");
        QTest::addColumn<QString>("tasto");
        QTest::addColumn<int>("atteso");
        QTest::newRow("relay on line") << 2 << true << "N" << 0;
        QTest::newRow("relay off line") << 2 << false << "N" << 1;
        QTest::newRow("rpm factor on line") << 6 << true << "/" << 3;
        QTest::newRow("rpm factor off line") << 6 << false << "/" << 3;
        QTest::newRow("TPS kind off line") << 1 << false << "O" << 0;
    }
    void caratteri()
    {
        QFETCH(int, pagina);
        QFETCH(bool, inLinea);
        QFETCH(QString, tasto);
        QFETCH(int, atteso);
        Banco b(pagina, inLinea);
        QVERIFY(b.o.pronta());
        if (pagina == 6)
            b.p->ImpostoVociFattore({});
        ComboValore* c = b.p->Lista(0);
        c->Scelgo(0);
        c->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(c, tasto);
        QCOMPARE(c->currentIndex(), atteso);
        // A locked combo takes no character.
        c->Scelgo(0);
        c->ImpostoBloccato(true);
        QTest::keyClicks(c, tasto);
        QCOMPARE(c->currentIndex(), 0);
    }

    // "NC1/NC2" hides the duty cycle with its caption, "NP" shows them; the
    // sibling family has no relay (combo and caption hidden), its duty
    // cycle shown, and a pick of the hidden relay changes nothing.
    void rele()
    {
        for (bool inLinea : {true, false}) {
            Banco b(2, inLinea);
            ComboValore* rele = b.p->Lista(0);
            rele->Scelgo(0);
            emit rele->activated(1);
            QVERIFY(b.p->Campo(1)->isHidden());
            QVERIFY(b.p->DidascaliaDi(1)->isHidden());
            emit rele->activated(0);
            QVERIFY(!b.p->Campo(1)->isHidden());
            QVERIFY(!b.p->DidascaliaDi(1)->isHidden());

            b.p->ImpostoGemella(true);
            QVERIFY(rele->isHidden());
            QVERIFY(b.p->DidascaliaDi(0)->isHidden());
            QCOMPARE(b.p->DidascaliaDi(0), b.p->Didascalia(10));
            emit rele->activated(1);
            QVERIFY(!b.p->Campo(1)->isHidden());
            QVERIFY(b.p->Campo(1)->isEnabled());

            b.p->ImpostoGemella(false);
            QVERIFY(!rele->isHidden());
            QVERIFY(!b.p->DidascaliaDi(0)->isHidden());
        }
    }

    // Empty 20 and full 200 recompute the five other levels, all red, with
    // the gauge told each; a level out of order is put back, in order it is
    // kept and told.
    void serbatoio()
    {
        for (bool inLinea : {true, false}) {
            Banco b(3, inLinea);
            QVERIFY(b.o.pronta());
            QSignalSpy mostrati(b.p.get(), &PaginaImpostazioni::LivelloMostrato);
            auto digito = [&](int k, const QString& testo) {
                CampoValore* c = b.p->Campo(k);
                c->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(c, Qt::Key_Space);
                Digito(c, testo);
                b.fine.setFocus(Qt::OtherFocusReason);
            };
            digito(0, "20");
            mostrati.clear();
            digito(1, "200");
            const QStringList attesi{"29", "72", "115", "158", "211"};
            for (int n = 0; n < 5; ++n) {
                QCOMPARE(b.p->Campo(n + 2)->text().trimmed(), attesi[n]);
                QCOMPARE(b.p->Campo(n + 2)->AspettoAttuale(), Aspetto::Rosso);
            }
            QCOMPARE(mostrati.size(), 5);
            // Typing the full level again recomputes nothing.
            b.p->Campo(3)->setText(QStringLiteral("      80"));
            digito(1, "200");
            QCOMPARE(b.p->Campo(3)->text().trimmed(), QStringLiteral("80"));

            mostrati.clear();
            digito(2, "10");  // reserve below the empty level
            QCOMPARE(b.p->Campo(2)->text().trimmed(), QStringLiteral("29"));
            QVERIFY(mostrati.isEmpty());
            digito(5, "190");  // level 3 above the full level, below extra-full
            QCOMPARE(b.p->Campo(5)->text().trimmed(), QStringLiteral("190"));
            QCOMPARE(mostrati.size(), 1);
            QCOMPARE(mostrati.at(0).at(0).toInt(), 5);
        }
    }

    // The rpm-factor lists: on line the long list stops at its entries and
    // the short one writes "/2"; off line all thirteen and "/ 2".
    void vociFattore()
    {
        QCOMPARE(VociFattore({true, 12}, true).size(), 12);
        QCOMPARE(VociFattore({true, 12}, false).size(), 13);
        QCOMPARE(VociFattore({false, 5}, true).at(3), QStringLiteral("/2"));
        QCOMPARE(VociFattore({false, 5}, false).at(3), QStringLiteral("/ 2"));
    }
};

QTEST_MAIN(TestPaginaImpostazioni)
#include "test_paginaimpostazioni.moc"
