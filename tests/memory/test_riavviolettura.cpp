// The initial read restarting while windows close: against the real
// initial-read window, the real main window's ChiudoSecondarie and a real
// dialog with a question of its own.
#include "Falsi.h"

#include <LeggoIn.h>
#include <PortaComm.h>
#include <Vork.h>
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

    // The serial-port dialog is open with a changed choice when the ECU's
    // first frame arrives. Closing it from TornoPrincipale runs its Esc
    // action, whose save question is a modal box with its own event loop;
    // the 100 ms tick keeps running in that loop and re-enters the link
    // before LetturaIniziale is cleared, so a second read starts inside the
    // first one's start.
    void chiusuraConDomandaNonRientra()
    {
        BancoFinestre f;
        Banco& b = f.b;
        platform::PortaComm& porta = f.porta;
        Vork& vork = f.vork;

        auto* conf = new ConfSer(b.app, porta, &vork);
        conf->show();
        conf->Modificato = true;  // the user picked another port

        int domande = 0;
        RispostaModale risposta([&](QWidget* w) {
            auto* box = qobject_cast<Messaggio*>(w);
            if (!box || !box->isVisible())
                return;
            if (++domande <= 5)
                b.Ricevo(TramaViva());  // a tick while the question waits: it asks again
            box->TastoNo->click();
        });

        b.Ricevo(TramaViva());  // the first frame of the connection
        QTRY_VERIFY(!conf || !conf->isVisible());
        QTest::qWait(50);

        int letture = 0;
        for (const QByteArray& s : b.linea.scritte)
            letture += s == STX + "L000016" + ETX;
        int aperte = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            aperte += qobject_cast<LeggoIn*>(w) && w->isVisible();
        QVERIFY(aperte <= 1);
        // The ECU answers every request until the read ends.
        for (int i = 0; i < 40 && b.c->StatoComandi == StatoLetturaIniziale; ++i)
            b.Ricevo(Blocco(b.linea.scritte.last()));
        QTest::qWait(50);
        int rimaste = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            rimaste += qobject_cast<LeggoIn*>(w) && w->isVisible();
        QCOMPARE(letture, 1);
        QCOMPARE(rimaste, 0);
    }
};

QTEST_MAIN(TestRiavvioLettura)
#include "test_riavviolettura.moc"
