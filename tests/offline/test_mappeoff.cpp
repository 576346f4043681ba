// The off-line editor's threshold map and map grids as the installer opens
// them through their buttons: what the image's lock rule and the edition
// lock stays locked, and a cell marked red stays red, however often they
// are opened; the grids open at the off-line window's size.
#include "BancoOff.h"
#include "RispostaModale.h"

#include <AltroF1.h>
#include <RiquadroScheda.h>
#include <CampoValore.h>
#include <ComboValore.h>
#include <Grafica.h>
#include <GrigliaMappa.h>
#include <MappaEE.h>
#include <PaginaTaratura.h>
#include <PannelloSoglie.h>

#include <QTabBar>
#include <QLabel>
#include <QListWidget>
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

// An image of a kind with the lambda threshold map chosen and both
// full-load maps in use; `t` gets the kind's addresses.
QByteArray ImmagineMappe(int tipo, bool gemella, TabelleParametri& t)
{
    QByteArray ee = Campione(tipo, gemella);
    CostruiscoMappaEE(t, tipo, gemella ? 1 : 0);
    ee[t.Lambda[5].IndirizzoEE] = 0;
    ee[t.PienoCarico[0].IndirizzoEE] = 1;
    ee[t.PienoCarico[1].IndirizzoEE] = 1;
    return ee;
}

// The background a cell of column 0 shows, beside its right-aligned text.
QColor SfondoCella(GrigliaMappa* g, int riga)
{
    const QImage immagine = g->viewport()->grab().toImage();
    const QRect r = g->visualItemRect(g->item(riga, 0));
    return immagine.pixelColor(r.left() + 3, r.center().y());
}

// The background a box shows, beside its centred text.
QColor SfondoBox(QWidget* box)
{
    return box->grab().toImage().pixelColor(4, box->height() / 2);
}

}  // namespace

class TestMappeOff : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void riaperture_data();
    void riaperture();
    void griglieSolaLettura_data();
    void griglieSolaLettura();
    void estremiPannello();
};

void TestMappeOff::riaperture_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("gemella");
    QTest::addColumn<QString>("edizione");
    QTest::addColumn<bool>("pannelloBloccato");
    QTest::addColumn<bool>("griglieBloccate");
    // Sibling images are read-only outside RZT and OEM, grids included.
    QTest::newRow("sibling D_OEM, standard") << 1 << true << "" << true << true;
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
    TabelleParametri t;
    b.Immagine(ecusim::TestoVRK(ImmagineMappe(tipo, gemella, t)));
    MessaPOff w(b.app, *b.c);
    QVERIFY(Mostro(w));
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
        QVERIFY(pannello->RPM(0)->Bloccato());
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

void TestMappeOff::griglieSolaLettura_data()
{
    QTest::addColumn<QString>("edizione");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("gemella");
    QTest::addColumn<bool>("bloccate");
    // Sibling images are read-only outside RZT and OEM, their grids too.
    for (const char* edizione : {"", "VQ"})
        for (int tipo : {0, 1})
            QTest::addRow("%s, %s", *edizione ? edizione : "standard", qPrintable(ecusim::NomeGenere({tipo, true})))
                << QString::fromLatin1(edizione) << tipo << true << true;
    QTest::newRow("RZT, Q_AFTM") << "RZT" << 0 << true << false;
    QTest::newRow("OEM, Q_D_OEM") << "OEM" << 1 << true << false;
    QTest::newRow("standard, AFTM") << "" << 0 << false << false;
}

void TestMappeOff::griglieSolaLettura()
{
    // A key in each map grid of the open image, then save as: a read-only
    // image looks locked and files a copy of itself as read; an editable one
    // files the cells typed.
    QFETCH(QString, edizione);
    QFETCH(int, tipo);
    QFETCH(bool, gemella);
    QFETCH(bool, bloccate);
    BancoOff b;
    ImpostoEdizione(b.app, edizione);
    TabelleParametri t;
    const QByteArray ee = ImmagineMappe(tipo, gemella, t);
    b.Immagine(ecusim::TestoVRK(ee));
    MessaPOff w(b.app, *b.c);
    QVERIFY(Mostro(w));
    // The line clicked, so that the card shows it, and opened with F1.
    QListWidget* elenco = w.ElencoEsi();
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, elenco->visualItemRect(elenco->item(0)).center());
    QTest::keyClick(elenco, Qt::Key_F1);
    QVERIFY(w.ModoModifica());

    using G = PaginaTaratura::Griglie;
    struct Cella {
        int pagina;
        const char* tasto;
        G griglia;
        int valore;  // within the map's order
        int byte;    // where the save puts it
    };
    QByteArray atteso = ee;
    for (const Cella& k : {Cella{3, "Giri", G::GiriTPS, 145, t.MappaPC[2][1].IndirizzoEE},
                           Cella{3, "Motor", G::GiriSTEP, 145, t.MappaPC[2][2].IndirizzoEE},
                           Cella{4, "GiriPa", G::GiriTPS, 22, t.MappaPompata[2][1].IndirizzoEE}}) {
        Scheda(w, k.pagina);
        PaginaTaratura* p = w.PaginaT(k.pagina);
        GrigliaMappa* g = p->Griglia(k.griglia);
        QTest::mouseClick(p->TastoMappa(QString::fromLatin1(k.tasto)), Qt::LeftButton);
        QVERIFY2(g->isVisible(), k.tasto);
        const QString prima = g->Testo(2, 1);
        ScrivoCella(g, 2, 1, QStringLiteral(" %1").arg(k.valore));
        QCOMPARE(g->Testo(2, 1), bloccate ? prima : QStringLiteral("%1").arg(k.valore, 8));
        QCOMPARE(SfondoCella(g, 5), bloccate ? QColor(Qt::black) : QColor(Qt::white));
        if (!bloccate)
            atteso[k.byte] = char(k.valore);
        FuocoSchede(w);
    }

    RispostaModale risposte([](QWidget* d) {
        if (auto* a = qobject_cast<archivio::AltroF1*>(d)) {
            a->Scheda->Inf_Scheda[8]->setText("ZZ99");
            a->TastoConferma_Click();
        } else {
            d->close();
        }
    });
    QTest::mouseClick(w.Rinomina(), Qt::LeftButton);
    QCOMPARE(Leggo(b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto/ZZ99.VRK")), ecusim::TestoVRK(atteso));
    QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(ee));
}

void TestMappeOff::estremiPannello()
{
    // On an editable threshold map the four axis ends take no key and look
    // it; the inner breakpoints are white.
    BancoOff b;
    ImpostoEdizione(b.app, QStringLiteral("RZT"));
    TabelleParametri t;
    b.Immagine(ecusim::TestoVRK(ImmagineMappe(1, false, t)), QStringLiteral("1"));
    MessaPOff w(b.app, *b.c);
    QVERIFY(Mostro(w));
    Apro(w);
    Scheda(w, 0);
    PaginaTaratura* lambda = w.PaginaT(0);
    PannelloSoglie* pannello = lambda->BLam();
    QTest::mouseClick(lambda->TastoMappa(QStringLiteral("SoglieLam")), Qt::LeftButton);
    QVERIFY(pannello->isVisible());
    for (CampoValore* estremo : {pannello->TPS(0), pannello->TPS(4), pannello->RPM(0), pannello->RPM(4)}) {
        const QString prima = estremo->text();
        QTest::mouseClick(estremo, Qt::LeftButton);
        QTest::keyClicks(estremo, QStringLiteral(" 12"));
        QTest::keyClick(estremo, Qt::Key_Backspace);
        QCOMPARE(estremo->text(), prima);
        QCOMPARE(SfondoBox(estremo), QColor(Qt::black));
    }
    for (CampoValore* interno : {pannello->TPS(2), pannello->RPM(2)})
        QCOMPARE(SfondoBox(interno), QColor(Qt::white));
}

QTEST_MAIN(TestMappeOff)
#include "test_mappeoff.moc"
