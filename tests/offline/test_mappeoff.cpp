// The off-line editor's threshold map and map grids as the installer opens
// them through their buttons: what the image's lock rule and the edition
// lock stays locked, and a cell marked red stays red, however often they
// are opened; the grids open at the off-line window's size.
#include "BancoOff.h"

#include <CampoValore.h>
#include <ComboValore.h>
#include <Grafica.h>
#include <GrigliaMappa.h>
#include <MappaEE.h>
#include <PaginaTaratura.h>
#include <PannelloSoglie.h>

#include <QTabBar>
#include <QTabWidget>

namespace {

// The focus on `Esci` before a map closes or a tab changes: what the
// window does with a focused field that disappears is not in question here.
void FuocoSchede(MessaPOff& w)
{
    w.Esci()->setFocus(Qt::TabFocusReason);
}

void Scheda(MessaPOff& w, int pagina)
{
    FuocoSchede(w);
    QTabBar* barra = w.Cartelle()->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    QCOMPARE(w.Cartelle()->currentIndex(), pagina);
}

void ScrivoCella(GrigliaMappa* g, int riga, int colonna, const QString& tasti)
{
    const QRect r = g->visualItemRect(g->item(riga, colonna));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::keyClicks(g, tasti);
    QTest::keyClick(g, Qt::Key_Return);
}

}  // namespace

class TestMappeOff : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void riaperture_data();
    void riaperture();
};

void TestMappeOff::riaperture_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("gemella");
    QTest::addColumn<QString>("edizione");
    QTest::addColumn<bool>("pannelloBloccato");
    QTest::addColumn<bool>("griglieBloccate");
    // Sibling images are read-only outside RZT and OEM; their grids follow
    // the edition and kind only.
    QTest::newRow("sibling D_OEM, standard") << 1 << true << "" << true << false;
    QTest::newRow("OEM, standard") << 2 << false << "" << true << true;
    QTest::newRow("OEM, RZT") << 2 << false << "RZT" << true << true;
    QTest::newRow("OEM, OEM") << 2 << false << "OEM" << true << true;
    QTest::newRow("D_OEM, KEPA") << 1 << false << "KEPA" << true << true;
    QTest::newRow("D_OEM, standard") << 1 << false << "" << false << false;
    QTest::newRow("sibling D_OEM, RZT") << 1 << true << "RZT" << false << false;
}

void TestMappeOff::riaperture()
{
    QFETCH(int, tipo);
    QFETCH(bool, gemella);
    QFETCH(QString, edizione);
    QFETCH(bool, pannelloBloccato);
    QFETCH(bool, griglieBloccate);
    BancoOff b;
    ImpostoEdizione(b.app, edizione);
    // The threshold map chosen, both full-load maps in use.
    QByteArray ee = Campione(tipo, gemella);
    TabelleParametri t;
    CostruiscoMappaEE(t, tipo, gemella ? 1 : 0);
    ee[t.Lambda[5].IndirizzoEE] = 0;
    ee[t.PienoCarico[0].IndirizzoEE] = 1;
    ee[t.PienoCarico[1].IndirizzoEE] = 1;
    b.Immagine(ecusim::TestoVRK(ee));
    MessaPOff w(b.app, *b.c);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Apro(w);
    QVERIFY(w.ModoModifica());

    // The lean box of cell 3 (top left), typed into at two openings.
    Scheda(w, 0);
    PaginaTaratura* lambda = w.PaginaT(0);
    PannelloSoglie* pannello = lambda->BLam();
    CampoValore* cella = pannello->Inf(3);
    const QString caricato = cella->text();
    for (int volta = 0; volta < 2; ++volta) {
        QTest::mouseClick(lambda->TastoMappa(QStringLiteral("SoglieLam")), Qt::LeftButton);
        QVERIFY(pannello->isVisible());
        QCOMPARE(cella->Bloccato(), pannelloBloccato);
        QCOMPARE(pannello->RPM(0)->Bloccato(), pannelloBloccato);
        if (volta == 1 && !pannelloBloccato) {
            QCOMPARE(cella->text(), QStringLiteral("      77"));
            QCOMPARE(cella->AspettoAttuale(), Aspetto::Rosso);
        }
        QTest::mouseClick(cella, Qt::LeftButton);
        QTest::keyClicks(cella, QStringLiteral(" 77"));
        QTest::keyClick(cella, Qt::Key_Tab);
        if (pannelloBloccato) {
            QCOMPARE(cella->text(), caricato);
            QCOMPARE(cella->AspettoAttuale(), Aspetto::Bloccato);
        } else {
            QCOMPARE(cella->text(), QStringLiteral("      77"));
            QCOMPARE(cella->AspettoAttuale(), Aspetto::Rosso);
        }
        FuocoSchede(w);
        QTest::mouseDClick(pannello, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!pannello->isVisible());
        QVERIFY(w.ModoModifica());
    }

    // A cell of each grid, through its button, at two openings.
    using G = PaginaTaratura::Griglie;
    struct Tasto {
        int pagina;
        const char* nome;
        G griglia;
        int altezza;  // in twips, as the off-line window draws the grid
    };
    for (const Tasto& k : {Tasto{3, "Giri", G::GiriTPS, 2325}, Tasto{3, "Motor", G::GiriSTEP, 2325},
                           Tasto{4, "GiriPa", G::GiriTPS, 1605}}) {
        Scheda(w, k.pagina);
        PaginaTaratura* p = w.PaginaT(k.pagina);
        GrigliaMappa* g = p->Griglia(k.griglia);
        const QString prima = g->Testo(2, 1);
        for (int volta = 0; volta < 2; ++volta) {
            QTest::mouseClick(p->TastoMappa(QString::fromLatin1(k.nome)), Qt::LeftButton);
            QVERIFY2(g->isVisible(), k.nome);
            QCOMPARE(g->size(), QSize(platform::TwipsPixel(2040, 96), platform::TwipsPixel(k.altezza, 96)));
            QCOMPARE(g->Bloccata(), griglieBloccate);
            ScrivoCella(g, 2, 1, QStringLiteral(" 7"));
            QCOMPARE(g->Testo(2, 1), griglieBloccate ? prima : QStringLiteral("       7"));
            FuocoSchede(w);
        }
    }
}

QTEST_MAIN(TestMappeOff)
#include "test_mappeoff.moc"
