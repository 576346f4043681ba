// The initial read restarting while windows close: against the real
// initial-read window, the real main window's ChiudoSecondarie and a real
// dialog with a question of its own.
#include "Falsi.h"

#include <LeggoIn.h>
#include <PortaComm.h>
#include <Vork.h>
#include <Comandi.h>
#include <MenuPrincipale.h>
#include <ConfSer.h>
#include <Messaggio.h>
#include "RispostaModale.h"

#include <QPointer>
#include <QPushButton>
#include <QApplication>
#include <QtTest>

namespace {
const QByteArray STX(1, '\x02');
const QByteArray ETX(1, '\x03');

QByteArray Blocco(const QByteArray& richiesta)
{
    const int numero = richiesta.mid(5, 3).toInt();
    return STX + "l" + QByteArray(2 * numero, '0') + ETX;
}

// The main window's share that the link calls: enabling goes to the real
// Vork; the menus are only recorded (they need the full load sequence).
class PrincipaleVera : public FinestraPrincipale {
public:
    explicit PrincipaleVera(Vork& v) : vork(v) {}
    Vork& vork;
    void MostroRicezione(const QByteArray&) override {}
    void ColoroSpie(ColoreSpia, ColoreSpia) override {}
    void AbilitoPrincipale(bool a) override { vork.AbilitoPrincipale(a); }
    void AbilitoMenu(bool, bool, bool) override {}
};

// The link with the real main window, its window registry and the real
// initial-read window.
struct BancoFinestre {
    BancoFinestre()
    {
        vork.show();
        b.c->Servizio.Principale = &principale;
        b.c->Servizio.Registro = &vork;
        b.c->Servizio.Memoria = &memoria;
    }
    Banco b;
    platform::PortaComm porta{b.cartella.path()};
    Vork vork{b.app, porta};
    PrincipaleVera principale{vork};
    ServiziMemoriaProgramma memoria{b.app, &vork};
};

int LeggoInAperte()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<LeggoIn*>(w) && w->isVisible();
    return n;
}

LeggoIn* LeggoInAperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<LeggoIn*>(w); l && l->isVisible())
            return l;
    return nullptr;
}
}  // namespace

class TestRiavvioLettura : public QObject {
    Q_OBJECT
private slots:
    // After a time-out of the initial read the ECU's next frame starts the
    // read again in the same tick in which the old LeggoIn is closed. The old
    // window is deleted later, and its destructor enables the main window,
    // which then stays usable for the whole new read.
    void principaleDisabilitataDopoIlRiavvio()
    {
        BancoFinestre f;
        Banco& b = f.b;
        Vork& vork = f.vork;

        b.Ricevo(TramaViva());  // first frame: the read starts
        QCOMPARE(b.c->StatoComandi, StatoLetturaIniziale);
        QPointer<LeggoIn> prima = LeggoInAperta();
        QVERIFY(prima);
        QVERIFY(!vork.isEnabled());
        b.Ricevo(Blocco(b.linea.scritte.last()));
        b.Ricevo(Blocco(b.linea.scritte.last()));

        b.c->TimeOutComandi_Timer();  // the ECU stopped answering
        QVERIFY(b.c->LetturaIniziale);
        QVERIFY(prima->Esci()->isVisible());

        b.Ricevo(TramaViva());  // the next live frame: read again from 000
        QCOMPARE(b.c->StatoComandi, StatoLetturaIniziale);
        QCOMPARE(b.linea.scritte.last(), STX + "L000016" + ETX);
        QPointer<LeggoIn> seconda = LeggoInAperta();
        QVERIFY(seconda && seconda != prima);
        QVERIFY(!vork.isEnabled());  // holds right after the restart ...

        QTRY_VERIFY(prima.isNull());  // ... until the old window is deleted
        QVERIFY(seconda && seconda->isVisible());
        QCOMPARE(b.c->StatoComandi, StatoLetturaIniziale);
        QVERIFY2(!vork.isEnabled(), "main window usable while the new initial read runs");
    }

    // A window of the program is open and waits on a question of its own
    // when the ECU's first frames arrive, each processed inside the
    // question's event loop. One read starts, whether the window goes (a
    // task window) or stays (the serial dialog, through which the user
    // mends the port), and it runs to its end.
    void primaTramaConDomandaAperta_data()
    {
        QTest::addColumn<bool>("seriale");
        QTest::addColumn<bool>("resta");
        QTest::newRow("task window") << false << false;
        QTest::newRow("serial dialog") << true << true;
    }
    void primaTramaConDomandaAperta()
    {
        QFETCH(bool, seriale);
        QFETCH(bool, resta);
        BancoFinestre f;
        Banco& b = f.b;
        Vork& vork = f.vork;
        vork.Comando().Collego(Finestra::Ident, [](QWidget* genitore) {
            auto* d = new QDialog(genitore);
            d->setObjectName(QStringLiteral("Compito"));
            return d;
        });

        int letture = 0;
        // The ECU answers every request until the read ends.
        auto rispondoFinoAllaFine = [&] {
            for (int i = 0; i < 40 && b.c->StatoComandi == StatoLetturaIniziale; ++i)
                b.Ricevo(Blocco(b.linea.scritte.last()));
        };
        auto contoLetture = [&] {
            letture = 0;
            for (const QByteArray& s : b.linea.scritte)
                letture += s == STX + "L000016" + ETX;
        };
        bool domandaRimasta = false;
        RispostaModale risposta([&](QWidget* w) {
            if (auto* box = qobject_cast<Messaggio*>(w)) {
                for (int i = 0; i < 3; ++i)
                    b.Ricevo(TramaViva());  // the first frame of the connection, and more
                domandaRimasta = box->isVisible();
                if (domandaRimasta) {
                    // The read keeps the main window, and the windows over
                    // it, disabled until it ends.
                    contoLetture();
                    rispondoFinoAllaFine();
                    box->TastoNo->click();
                }
            } else if (auto* conf = qobject_cast<ConfSer*>(w)) {
                conf->Modificato = true;  // the user picked another port, then Esc
                conf->Esci->click();
            } else if (w->objectName() == u"Compito") {
                MostroMessaggio(b.app, w, QStringLiteral("?"), 36, QStringLiteral("!"), 4);
            }
        });
        if (seriale)
            vork.Comando().MenuConf_Click(1);
        else
            vork.Comando().MenuImp_Click(int(vork.Menu().MenuImp.size()) - 1);
        QVERIFY(risposta.aperte >= 2);
        QCOMPARE(domandaRimasta, resta);
        if (!resta) {
            contoLetture();
            QCOMPARE(b.c->StatoComandi, StatoLetturaIniziale);
            QTRY_COMPARE(LeggoInAperte(), 1);
            rispondoFinoAllaFine();
        }
        QCOMPARE(letture, 1);
        QVERIFY(b.c->StatoComandi != StatoLetturaIniziale);
        QVERIFY(vork.isEnabled());
        QTRY_COMPARE(LeggoInAperte(), 0);
    }
};

QTEST_MAIN(TestRiavvioLettura)
#include "test_riavviolettura.moc"
