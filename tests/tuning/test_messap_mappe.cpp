// The tuning window's map panel and grids as the installer opens them
// through their buttons: a cell marked red stays red and a locked map stays
// locked however often it is opened, after a check that refused it too.
#include "BancoMessaP.h"

#include <CampoValore.h>
#include <GrigliaMappa.h>
#include <PannelloSoglie.h>
#include <Testi.h>

#include <QFile>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using S = SerieParametro;

RifParametro R(S s, int i, int j = 0)
{
    return {s, i, j};
}

QRect Rettangolo(const QWidget* w, const QWidget* finestra)
{
    return QRect(w->mapTo(finestra, QPoint(0, 0)), w->size());
}

// What a floating map leaves free: the window's message and buttons, and
// the initial-value buttons of the grids.
void InVista(MessaP* w, const QWidget* mappa)
{
    const QRect r = Rettangolo(mappa, w);
    QVERIFY(w->rect().contains(r));
    QVERIFY(Rettangolo(w->MP1(), w).contains(r));
    QList<QWidget*> liberi{w->EtichettaSegnalazione(), w->Applica(0), w->Applica(1), w->InMemor(), w->Esci()};
    for (const char* nome : {"GiriDef", "MotorDef", "GiriPDef"})
        if (QPushButton* t = w->TastoMappa(QString::fromLatin1(nome)); t && t->isVisible())
            liberi << t;
    for (QWidget* libero : liberi)
        QVERIFY2(!r.intersects(Rettangolo(libero, w)), qPrintable(libero->objectName()));
}

// Every threshold of the lambda map may be up to 255.
void LimitiMappaLambda(BancoMessaP& b)
{
    for (auto* mappa : {&b.c->TabelleOn.MappaLamInf, &b.c->TabelleOn.MappaLamSup})
        for (DescrParametro& p : *mappa)
            p.LimiteSup = 255;
}

void Attiva(QWidget* w)
{
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Clicks a cell of a grid and types into it.
void ScrivoCella(GrigliaMappa* g, int riga, int colonna, const QString& tasti)
{
    const QRect r = g->visualItemRect(g->item(riga, colonna));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::keyClicks(g, tasti);
}

}  // namespace

class TestMessaPMappe : public QObject {
    Q_OBJECT
private slots:
    void segnoRiaperture_data();
    void segnoRiaperture();
    void bloccoRiaperture();
    void pannelloInVista_data();
    void pannelloInVista();
    void griglieInVista_data();
    void griglieInVista();
};

void TestMessaPMappe::segnoRiaperture_data()
{
    QTest::addColumn<QString>("chiusura");
    QTest::newRow("double click") << "doppio";
    QTest::newRow("stored map") << "SoglieLamDef";
    QTest::newRow("F1 refused") << "F1";
}

void TestMessaPMappe::segnoRiaperture()
{
    // A D_OEM ECU running its threshold map: 200 typed in the lean box of
    // cell 5 turns red when left, and is still red at every later opening.
    QFETCH(QString, chiusura);
    BancoMessaP b(1);
    b.app.VersioneRZT = true;
    b.Valore(R(S::Lambda, 5), 0, 0);
    b.Valore(R(S::MappaLamSup, 5), 250, 250);
    LimitiMappaLambda(b);
    b.c->TabelleOn.MappaLamInf[5].LimiteSup = 150;
    MessaP* w = b.Apro(0);
    b.RispondoTutto();
    Attiva(w);
    QPushButton* soglie = w->TastoMappa(QStringLiteral("SoglieLam"));
    PannelloSoglie* pannello = w->BLam();
    CampoValore* cella = pannello->Inf(5);

    QTest::mouseClick(soglie, Qt::LeftButton);
    QVERIFY(pannello->isVisible());
    QTest::mouseClick(cella, Qt::LeftButton);
    QVERIFY(cella->hasFocus());
    QTest::keyClicks(cella, QStringLiteral(" 200"));
    QTest::keyClick(cella, Qt::Key_Tab);
    QCOMPARE(cella->text(), QStringLiteral("     200"));
    QCOMPARE(cella->AspettoAttuale(), Aspetto::Rosso);

    if (chiusura == u"doppio") {
        QTest::mouseDClick(pannello, Qt::LeftButton, {}, QPoint(4, 4));
    } else if (chiusura == u"SoglieLamDef") {
        QTest::mouseClick(w->TastoMappa(chiusura), Qt::LeftButton);
    } else {
        // The check refuses the cell and opens the map on it.
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(451));
        QVERIFY(pannello->isVisible());
        QVERIFY(cella->hasFocus());
        QCOMPARE(cella->AspettoAttuale(), Aspetto::Rosso);
        QTest::mouseDClick(pannello, Qt::LeftButton, {}, QPoint(4, 4));
    }
    QVERIFY(!pannello->isVisible());
    for (int volta = 0; volta < 2; ++volta) {
        QTest::mouseClick(soglie, Qt::LeftButton);
        QVERIFY(pannello->isVisible());
        QCOMPARE(cella->text(), QStringLiteral("     200"));
        QCOMPARE(cella->AspettoAttuale(), Aspetto::Rosso);
        QCOMPARE(pannello->Sup(5)->AspettoAttuale(), Aspetto::Bianco);
        QTest::mouseDClick(pannello, Qt::LeftButton, {}, QPoint(4, 4));
    }
}

void TestMessaPMappe::bloccoRiaperture()
{
    // An OEM ECU: the threshold map and the full-load and pump grids take
    // no key, at their first opening and at every later one.
    for (int pagina : {0, 3, 4}) {
        BancoMessaP b(2);
        if (pagina == 0)
            b.Valore(R(S::Lambda, 5), 0, 0);
        b.Valore(R(S::PienoCarico, 0), 1, 1);
        b.Valore(R(S::PienoCarico, 1), 1, 1);
        b.Valore(R(S::MappaPC, 2, 1), 40, 40);
        b.Valore(R(S::MappaPompata, 2, 1), 9, 9);
        b.Valore(R(S::MappaLamInf, 5), 60, 60);
        MessaP* w = b.Apro(pagina);
        b.RispondoTutto();
        Attiva(w);
        for (int volta = 0; volta < 2; ++volta) {
            if (pagina == 0) {
                QTest::mouseClick(w->TastoMappa(QStringLiteral("SoglieLam")), Qt::LeftButton);
                CampoValore* cella = w->BLam()->Inf(5);
                QTest::mouseClick(cella, Qt::LeftButton);
                QTest::keyClicks(cella, QStringLiteral(" 77"));
                QTest::keyClick(cella, Qt::Key_Tab);
                QCOMPARE(cella->text(), QStringLiteral("      60"));
                QCOMPARE(cella->AspettoAttuale(), Aspetto::Bloccato);
                QTest::mouseDClick(w->BLam(), Qt::LeftButton, {}, QPoint(4, 4));
                continue;
            }
            using G = MessaP::Griglie;
            const QStringList tasti = pagina == 3 ? QStringList{"Giri", "Motor"} : QStringList{"GiriPa"};
            for (const QString& tasto : tasti) {
                QTest::mouseClick(w->TastoMappa(tasto), Qt::LeftButton);
                GrigliaMappa* g = w->Griglia(tasto == u"Motor" ? G::GiriSTEP : G::GiriTPS);
                QVERIFY(g->isVisible());
                const QString prima = g->Testo(2, 1);
                ScrivoCella(g, 2, 1, QStringLiteral(" 77"));
                QCOMPARE(g->Testo(2, 1), prima);
                QVERIFY(g->Bloccata());
            }
        }
    }
}

void TestMessaPMappe::pannelloInVista_data()
{
    QTest::addColumn<int>("lingua");
    QTest::addColumn<bool>("rifiutato");
    QTest::newRow("Italian, button") << 1 << false;
    QTest::newRow("Italian, refused map") << 1 << true;
    QTest::newRow("English, button") << 4 << false;
    QTest::newRow("English, refused map") << 4 << true;
}

void TestMessaPMappe::pannelloInVista()
{
    // The threshold map opens at its button's row over the page alone: a
    // check's message about it stays readable, and the panel is whole.
    QFETCH(int, lingua);
    QFETCH(bool, rifiutato);
    BancoMessaP b(1);
    b.app.VersioneRZT = true;
    TestiVeri(b, lingua);
    b.Valore(R(S::Lambda, 5), 0, 0);
    b.Valore(R(S::MappaLamInf, 9), 90, 90);
    b.Valore(R(S::MappaLamSup, 9), 80, 80);
    LimitiMappaLambda(b);
    MessaP* w = b.Apro(0);
    b.RispondoTutto();
    Attiva(w);
    if (rifiutato) {
        // Lean above rich in cell 9.
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(451));
    } else {
        QTest::mouseClick(w->TastoMappa(QStringLiteral("SoglieLam")), Qt::LeftButton);
    }
    QVERIFY(w->BLam()->isVisible());
    InVista(w, w->BLam());
    QTest::mouseDClick(w->BLam(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(w->TastoMappa(QStringLiteral("SoglieLamDef")), Qt::LeftButton);
    QVERIFY(w->BLamDef()->isVisible());
    InVista(w, w->BLamDef());
}

void TestMessaPMappe::griglieInVista_data()
{
    QTest::addColumn<int>("lingua");
    QTest::newRow("Italian") << 1;
    QTest::newRow("English") << 4;
}

void TestMessaPMappe::griglieInVista()
{
    QFETCH(int, lingua);
    using G = MessaP::Griglie;
    {
        // Both full-load maps chosen, each with a bad cell: both grids
        // open beside each other over the page, the message readable.
        BancoMessaP b;
        TestiVeri(b, lingua);
        b.MappePienoInUso();
        MessaP* w = b.Apro(3);
        b.RispondoTutto();
        Attiva(w);
        w->Griglia(G::GiriTPS)->ImpostoTesto(5, 1, QStringLiteral("300"));
        w->Griglia(G::GiriSTEP)->ImpostoTesto(7, 1, QStringLiteral("256"));
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(454));
        GrigliaMappa* tps = w->Griglia(G::GiriTPS);
        GrigliaMappa* step = w->Griglia(G::GiriSTEP);
        QVERIFY(tps->isVisible() && step->isVisible());
        InVista(w, tps);
        InVista(w, step);
        QVERIFY(!Rettangolo(tps, w).intersects(Rettangolo(step, w)));
        // Each grid by its own button.
        for (const char* nome : {"Giri", "GiriDef", "Motor", "MotorDef"}) {
            QTest::mouseClick(w->TastoMappa(QString::fromLatin1(nome)), Qt::LeftButton);
            const QList<GrigliaMappa*> aperte = w->findChildren<GrigliaMappa*>();
            int visibili = 0;
            for (GrigliaMappa* g : aperte)
                if (g->isVisible()) {
                    ++visibili;
                    InVista(w, g);
                }
            QCOMPARE(visibili, 1);
        }
    }
    {
        // The pump page: its initial-value grid's button stays free while
        // the edit grid is open, and both grids stand side by side.
        BancoMessaP b;
        TestiVeri(b, lingua);
        MessaP* w = b.Apro(4);
        b.RispondoTutto();
        Attiva(w);
        QTest::mouseClick(w->TastoMappa(QStringLiteral("GiriPa")), Qt::LeftButton);
        InVista(w, w->Griglia(G::GiriTPS));
        QTest::mouseClick(w->TastoMappa(QStringLiteral("GiriPDef")), Qt::LeftButton);
        QVERIFY(w->Griglia(G::GiriTPS)->isVisible() && w->Griglia(G::GiriTPSDef)->isVisible());
        InVista(w, w->Griglia(G::GiriTPSDef));
        QVERIFY(!Rettangolo(w->Griglia(G::GiriTPS), w).intersects(Rettangolo(w->Griglia(G::GiriTPSDef), w)));
    }
}

QTEST_MAIN(TestMessaPMappe)
#include "test_messap_mappe.moc"
