// The live window on the real link: load, chart assignment and VORK.INI,
// the refresh and the scrolling time axis, the unit switch, the chart reset,
// the close rule, the hidden keys, and what happens when the chart files or
// the recording file cannot be written.
#include "BancoGrafici.h"
#include "DiscoPieno.h"
#include "FileAccorciato.h"
#include "Guasto.h"
#include "RispostaModale.h"
#include "TracceVicine.h"

#include <BoxScala.h>
#include <FileGrafici.h>
#include <Indicatori.h>
#include <Messaggio.h>
#include <NumeroVivo.h>
#include <PannelloIndicatori.h>
#include <VisteMemoria.h>

#include <Profilo.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QList<int> canali(const BancoGrafici& b)
{
    QList<int> r;
    for (const auto& s : b.c->CanaliGrafico)
        r << s[0];
    return r;
}

QStringList chiavi(const BancoGrafici& b)
{
    QStringList r;
    for (int j = 1; j <= 4; ++j)
        r << platform::profileString(b.Percorso(QStringLiteral("VORK.INI")), QStringLiteral("GRAFICI"),
                                     QStringLiteral("Grafico_%1").arg(j), QStringLiteral("(none)"));
    return r;
}

void scrivoChiavi(const BancoGrafici& b, const QStringList& valori)
{
    for (int j = 0; j < 4; ++j)
        platform::writeProfileString(b.Percorso(QStringLiteral("VORK.INI")), QStringLiteral("GRAFICI"),
                                     QStringLiteral("Grafico_%1").arg(j + 1), valori[j]);
}

int tracciati(SuperficieGrafico* g)
{
    const QImage img = g->Immagine();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) != QColor(Qt::black).rgb() ? 1 : 0;
    return n;
}

qint64 dimensione(const QString& percorso)
{
    return QFileInfo(percorso).exists() ? QFileInfo(percorso).size() : -1;
}

int righeFile(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(f.readAll().count("\r\n"));
}

// A wave that moves the rpm between 800 and 3400.
int giri(int i)
{
    return 2100 + int(1300 * std::sin(i / 15.0));
}

class VisteFalse : public VisteMemoria {
public:
    QStringList eventi;
    bool codiceGiusto = true;
    bool ChiedoAccesso(Vista v) override
    {
        eventi << (v == EEPROM ? QStringLiteral("codice EEPROM") : QStringLiteral("codice RAM"));
        return codiceGiusto;
    }
    void MostroVista(Vista v) override { eventi << (v == EEPROM ? QStringLiteral("EEPROM") : QStringLiteral("RAM")); }
};

}  // namespace

class TestGrafici : public QObject {
    Q_OBJECT
private slots:
    void carico();
    void ripristino();
    void assegnazione_data();
    void assegnazione();
    void chiaviFuoriTabella_data();
    void chiaviFuoriTabella();
    void riavvioTieneIGrafici();
    void ridisposizioneInTaratura();
    void disposizioneDisabilitata();
    void aggiornamento();
    void senzaGraficiNullaCambia();
    void scorrimentoA300();
    void scalaAllargata();
    void testoNonNumerico();
    void piuCampioniInUnTick_data();
    void piuCampioniInUnTick();
    void unita();
    void azzeramento();
    void chiusura();
    void tasti_data();
    void tasti();
    void fileGraficiGuasti();
    void registrazione();
    void registrazioneGuasta();
    void fineRegistrazione_data();
    void fineRegistrazione();
    void fineRegistrazioneInUscita();
};

void TestGrafici::carico()
{
    BancoGrafici b;
    QCOMPARE(b.c->UnitaCentralina, 1);
    QVERIFY(b.g->Visualizzo[0]->isVisible());
    QVERIFY(!b.g->Visualizzo[1]->isVisible());
    QCOMPARE(b.g->LabMot[1]->text(), QStringLiteral("Sonda Lambda (U.C.)"));
    QCOMPARE(b.g->LabMot[0]->text(), QStringLiteral("Giri motore (1/min)"));
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(b.g->DatiMot[size_t(i)]->isVisible(), i < 7);
        QCOMPARE(b.g->LabMot[size_t(i)]->isVisible(), i < 7);
    }
    QCOMPARE(b.g->BoxCom->CellaCommutatore(), 0);
    QVERIFY(b.g->Ridimensiono.isActive());
    QVERIFY(!b.c->GraficiAperti);
}

void TestGrafici::ripristino()
{
    BancoGrafici b;
    b.Ripristino();
    QCOMPARE(canali(b), (QList<int>{0, 2, 1, 4}));
    QVERIFY(b.c->GraficiAperti);
    for (int j = 0; j < 4; ++j) {
        QVERIFY(b.g->Pann_Grafico[size_t(j)]->isVisible());
        QVERIFY(b.c->Canali[size_t(canali(b)[j])].InGrafico);
    }
    // Four quarters; the chart's colour and caption.
    const auto* p0 = b.g->Pann_Grafico[0];
    const auto* p3 = b.g->Pann_Grafico[3];
    QCOMPARE(p0->pos(), QPoint(140, 8));
    QCOMPARE(p3->pos(), QPoint(467, 241));
    QCOMPARE(p0->size(), QSize(328, 232));
    QCOMPARE(p0->NomeC->text(), QStringLiteral("Giri motore (1/min)"));
    QCOMPARE(b.g->Pann_Grafico[2]->NomeC->text(), QStringLiteral("Sonda Lambda (U.C.)"));
    // Grids: 6 time divisions; 10 value divisions for rpm, 17 for lambda in ECU units.
    QCOMPARE(b.Grafico(0)->LineeVisibili(Qt::Vertical), 5);
    QCOMPARE(b.Grafico(0)->LineeVisibili(Qt::Horizontal), 9);
    QCOMPARE(b.Grafico(2)->LineeVisibili(Qt::Horizontal), 16);
    // Scales of the configured ranges.
    QCOMPARE(p0->BoxScalaX->Etichette(), (QStringList{"0", "50", "100", "150", "200", "250", "300"}));
    QCOMPARE(p0->BoxScalaY->Etichette().first(), QStringLiteral("8000"));
    QCOMPARE(p0->BoxScalaY->Etichette().last(), QStringLiteral("0"));
    QCOMPARE(b.g->Pann_Grafico[2]->BoxScalaY->Etichette().size(), 18);
    QCOMPARE(b.g->Pann_Grafico[2]->BoxScalaY->Etichette()[1], QStringLiteral("240"));
}

void TestGrafici::assegnazione_data()
{
    QTest::addColumn<QList<int>>("clic");
    QTest::addColumn<QList<int>>("grafici");
    QTest::addColumn<QStringList>("chiaviAttese");
    QTest::newRow("taking rpm off") << QList<int>{0} << QList<int>{-1, 2, 1, 4}
                                    << QStringList{"-1", "2", "1", "4"};
    QTest::newRow("gas level on the freed chart") << QList<int>{0, 3} << QList<int>{3, 2, 1, 4}
                                                  << QStringList{"3", "2", "1", "4"};
    QTest::newRow("a fifth channel waits") << QList<int>{3} << QList<int>{0, 2, 1, 4}
                                           << QStringList{"0", "2", "1", "4"};
    QTest::newRow("zone and pumping never charted") << QList<int>{0, 5, 6} << QList<int>{-1, 2, 1, 4}
                                                    << QStringList{"-1", "2", "1", "4"};
    QTest::newRow("everything off") << QList<int>{0, 1, 2, 4} << QList<int>{-1, -1, -1, -1}
                                    << QStringList{"-1", "-1", "-1", "-1"};
}

void TestGrafici::assegnazione()
{
    QFETCH(QList<int>, clic);
    BancoGrafici b;
    b.Ripristino();
    for (int i : clic)
        QTest::mouseClick(b.g->DatiMot[size_t(i)], Qt::LeftButton);
    QTEST(canali(b), "grafici");
    QTEST(chiavi(b), "chiaviAttese");
    const QList<int> g = canali(b);
    int mostrati = 0;
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(b.g->Pann_Grafico[size_t(j)]->isVisible(), g[j] >= 0);
        mostrati += g[j] >= 0 ? 1 : 0;
    }
    QCOMPARE(b.c->GraficiAperti, mostrati > 0);
    if (mostrati == 3) {
        // Three charts keep their own quarters.
        QCOMPARE(b.g->Pann_Grafico[1]->pos(), QPoint(140, 241));
        QCOMPARE(b.g->Pann_Grafico[2]->pos(), QPoint(467, 8));
    }
}

void TestGrafici::chiaviFuoriTabella_data()
{
    QTest::addColumn<QStringList>("valori");
    QTest::addColumn<QList<int>>("grafici");
    QTest::newRow("beyond the table") << QStringList{"17", "99999", "-1", "1E+300"} << QList<int>{-1, -1, -1, -1};
    QTest::newRow("not numbers, the sample counter")
        << QStringList{"abc", "2", "16", "0"} << QList<int>{-1, 2, 16, 0};
    QTest::newRow("not whole") << QStringList{"1.4", "-5", "", "4"} << QList<int>{-1, -1, -1, 4};
}

void TestGrafici::chiaviFuoriTabella()
{
    QFETCH(QStringList, valori);
    BancoGrafici b;
    scrivoChiavi(b, valori);
    b.Ripristino();
    QTEST(canali(b), "grafici");
    // The refresh runs on whatever is charted, the sample counter included.
    for (int i = 1; i <= 5; ++i)
        b.Campione(900 + i);
    QCOMPARE(b.c->DatiAttuali[1].NumCampione, 5);
}

void TestGrafici::riavvioTieneIGrafici()
{
    QTemporaryDir cartella;
    {
        BancoGrafici b(cartella.path());
        b.Ripristino();
        QTest::mouseClick(b.g->DatiMot[0], Qt::LeftButton);
        QTest::mouseClick(b.g->DatiMot[2], Qt::LeftButton);
        QTest::mouseClick(b.g->DatiMot[3], Qt::LeftButton);
        QCOMPARE(canali(b), (QList<int>{3, -1, 1, 4}));
    }
    BancoGrafici b(cartella.path());
    QCOMPARE(canali(b), (QList<int>{-1, -1, -1, -1}));
    b.Ripristino();
    QCOMPARE(canali(b), (QList<int>{3, -1, 1, 4}));
    QVERIFY(!b.g->Pann_Grafico[1]->isVisible());
}

void TestGrafici::ridisposizioneInTaratura()
{
    // A layout during a calibration changes nothing; afterwards a click on
    // a charted channel still takes it off instead of charting it twice.
    BancoGrafici b;
    b.Ripristino();
    b.c->ModoDati = 1;
    b.Ripristino();
    QTest::mouseClick(b.g->DatiMot[0], Qt::LeftButton);
    QCOMPARE(canali(b), (QList<int>{0, 2, 1, 4}));
    b.c->ModoDati = -1;
    QTest::mouseClick(b.g->DatiMot[0], Qt::LeftButton);
    QCOMPARE(canali(b), (QList<int>{-1, 2, 1, 4}));
}

void TestGrafici::disposizioneDisabilitata()
{
    // During the initial read the window is disabled together with the main
    // window; a resize then still lays the value column out, and each name
    // stays centred over its value box.
    BancoGrafici b;
    b.g->setEnabled(false);
    b.g->showMaximized();
    // Any size but the design size, where nothing would move.
    QTRY_VERIFY(b.g->isMaximized() && b.g->size() != QSize(792, 573));
    const double twips = 1440.0 / b.g->logicalDpiX();
    const double h = 0.88 * b.g->height() * twips;
    QCOMPARE(b.g->BoxDati->width(), qRound(0.17 * b.g->width()));
    for (int i = 0; i < 7; ++i) {
        const QLabel* d = b.g->DatiMot[size_t(i)];
        QVERIFY(qAbs(d->y() - (i * 0.113 * h + 0.075 * h) / twips) <= 1);
        QVERIFY(qAbs(d->width() - 0.65 * 0.17 * b.g->width()) <= 1);
        QVERIFY(qAbs(b.g->LabMot[size_t(i)]->geometry().center().x() - d->geometry().center().x()) <= 1);
    }
}

void TestGrafici::aggiornamento()
{
    BancoGrafici b;
    b.Ripristino();
    b.Campione(850, 128, 40);
    QCOMPARE(b.g->DatiMot[0]->text(), QStringLiteral(" 850"));
    QCOMPARE(b.g->DatiMot[1]->text(), QStringLiteral(" 128 1"));  // with the rich/lean digit
    QCOMPARE(b.g->DatiMot[2]->text(), QStringLiteral(" 040"));
    QCOMPARE(b.g->DatiMot[5]->text(), b.app.Testo(520).leftJustified(8));
    QVERIFY(!b.c->NuoviDati);
    QCOMPARE(b.c->DatiAttuali[1].NumCampione, 1);
    // The first sample is a point on each chart.
    for (int j = 0; j < 4; ++j) {
        QVERIFY(tracciati(b.Grafico(j)) > 0);
        QVERIFY(tracciati(b.Grafico(j)) < 30);
    }
    // LED state 5: the row all green; switch 1, feed 2, engine running: green feed LED.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(b.g->Led().ColoreLed(i), colori_led::Verde);
    QCOMPARE(b.g->Led().ColoreLedC(), colori_led::Verde);
    QCOMPARE(b.g->BoxCom->CellaCommutatore(), 1);

    const int primo = tracciati(b.Grafico(0));
    for (int i = 2; i <= 60; ++i)
        b.Campione(giri(i));
    QVERIFY(tracciati(b.Grafico(0)) > primo * 5);
    QCOMPARE(b.g->InizioFinestra, 0);
}

void TestGrafici::senzaGraficiNullaCambia()
{
    // With the last chart taken off, the refresh stands still and the
    // sample waits.
    BancoGrafici b;
    b.Ripristino();
    b.Campione(850);
    for (int i : {0, 1, 2, 4})
        QTest::mouseClick(b.g->DatiMot[size_t(i)], Qt::LeftButton);
    QVERIFY(!b.c->GraficiAperti);
    b.Campione(1200);
    QCOMPARE(b.g->DatiMot[0]->text(), QStringLiteral(" 850"));
    QVERIFY(b.c->NuoviDati);
    // The window closes now that no chart shows a channel.
    QVERIFY(b.g->close());
}

void TestGrafici::scorrimentoA300()
{
    // Steady values, so that no axis changes and only the full chart queue
    // and the scroll write the chart files.
    BancoGrafici b;
    b.Ripristino();
    for (int i = 1; i <= 299; ++i)
        b.Campione(850 + i % 2);
    QCOMPARE(b.g->InizioFinestra, 0);
    // The first sample set the axes, whose redraw wrote it; the 243rd found
    // the queue full and wrote the 241 before it.
    QCOMPARE(dimensione(b.Percorso(QStringLiteral("DATI_GRAF.GRF"))), (1 + 241) * 138);
    QCOMPARE(dimensione(b.Percorso(QStringLiteral("DATI_GRAFU.GRF"))), (1 + 241) * 138);
    b.c->TimeOutDati.start();
    b.Campione(850);
    QCOMPARE(b.g->InizioFinestra, 50);
    QVERIFY(b.c->TimeOutDati.isActive());
    QCOMPARE(dimensione(b.Percorso(QStringLiteral("DATI_GRAF.GRF"))), 300 * 138);
    QCOMPARE(dimensione(b.Percorso(QStringLiteral("DATI_GRAFU.GRF"))), 300 * 138);
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(b.g->Pann_Grafico[size_t(j)]->BoxScalaX->Etichette(),
                 (QStringList{"50", "100", "150", "200", "250", "300", "350"}));
        QVERIFY(tracciati(b.Grafico(j)) > 0);
    }
    // The replot left the last division empty but for the newest sample.
    const QImage img = b.Grafico(0)->Immagine();
    int aDestra = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = img.width() * 5 / 6 + 3; x < img.width(); ++x)
            aDestra += img.pixel(x, y) != QColor(Qt::black).rgb() ? 1 : 0;
    QCOMPARE(aDestra, 0);
    for (int i = 301; i <= 349; ++i)
        b.Campione(giri(i));
    QCOMPARE(b.g->InizioFinestra, 50);
    b.Campione(850);
    QCOMPARE(b.g->InizioFinestra, 100);
}

void TestGrafici::scalaAllargata()
{
    // A new extreme widens the rpm axis: only the rpm chart's value scale is
    // drawn again.
    BancoGrafici b;
    b.Ripristino();
    for (int i = 1; i <= 5; ++i)
        b.Campione(850);
    const QStringList giriPrima = b.g->Pann_Grafico[0]->BoxScalaY->Etichette();
    const QStringList tpsPrima = b.g->Pann_Grafico[1]->BoxScalaY->Etichette();
    QCOMPARE(giriPrima.first(), QStringLiteral("856"));  // 850 alone: 846 to 856
    b.Campione(3000);
    QVERIFY(b.g->Pann_Grafico[0]->BoxScalaY->Etichette() != giriPrima);
    QCOMPARE(b.g->Pann_Grafico[1]->BoxScalaY->Etichette(), tpsPrima);
    const auto& c0 = b.c->Canali[0];
    QVERIFY(c0.InizioScala[1] <= 850 && c0.FineScala[1] >= 3000);
}

void TestGrafici::testoNonNumerico()
{
    BancoGrafici b;
    b.Ripristino();
    b.Campione(850);
    // An unreadable TPS field.
    QByteArray t = TramaViva(850);
    t.replace(13, 3, "1?3");
    b.c->ElaboroDati(t);
    const int tpsPrima = tracciati(b.Grafico(1));
    b.g->AggiornoGrafici();
    QCOMPARE(b.g->DatiMot[2]->text(), QStringLiteral("****"));
    QCOMPARE(tracciati(b.Grafico(1)), tpsPrima);

    // A text in exponent form is no number: shown, not drawn, no range touched.
    const auto scala = b.c->Canali[0].FineScala;
    b.c->ElaboroDati(TramaViva(850));
    b.c->DatiAttuali[0].ValoreUC[0] = QStringLiteral("9E99");
    const int giriPrima = tracciati(b.Grafico(0));
    b.g->AggiornoGrafici();
    QCOMPARE(b.g->DatiMot[0]->text(), QStringLiteral("9E99"));
    QCOMPARE(tracciati(b.Grafico(0)), giriPrima);
    QCOMPARE(b.c->Canali[0].FineScala, scala);
}

void TestGrafici::piuCampioniInUnTick_data()
{
    // `perTick` live frames are handled in each tick, as after a hold-up of
    // the program; `illeggibile`: a sample whose rpm field is not a number
    // (0 none); `azzero`: the link is lost after that many samples (0 never).
    QTest::addColumn<int>("perTick");
    QTest::addColumn<int>("campioni");
    QTest::addColumn<int>("illeggibile");
    QTest::addColumn<int>("azzero");
    QTest::newRow("two a tick") << 2 << 60 << 0 << 0;
    QTest::newRow("seven a tick") << 7 << 60 << 0 << 0;
    QTest::newRow("a tick across the scroll") << 7 << 310 << 0 << 0;
    QTest::newRow("an unreadable value among them") << 5 << 40 << 23 << 0;
    QTest::newRow("the first tick after a reset") << 6 << 50 << 0 << 20;
}

void TestGrafici::piuCampioniInUnTick()
{
    // The same samples, one a tick and several a tick: the charts on screen
    // show the same, every sample drawn where the chart files put it.
    QFETCH(int, perTick);
    QFETCH(int, campioni);
    QFETCH(int, illeggibile);
    QFETCH(int, azzero);
    BancoGrafici uno, piu;
    uno.Ripristino();
    piu.Ripristino();
    // A zigzag, so that no sample lies on the line between its neighbours.
    const auto trama = [&](int i) {
        QByteArray t = TramaViva(giri(i) + (i % 2 ? 400 : -400), 100 + (i * 37) % 90, 30 + i % 7);
        if (i == illeggibile)
            t.replace(2, 4, "1?30");
        return t;
    };
    const auto perdo = [&](BancoGrafici& b, int i) {
        if (i == azzero)
            b.c->AzzeroCollegamento();
    };
    for (int i = 1; i <= campioni; ++i) {
        uno.c->ElaboroDati(trama(i));
        uno.g->AggiornoGrafici();
        perdo(uno, i);
    }
    for (int i = 1; i <= campioni; ++i) {
        piu.c->ElaboroDati(trama(i));
        if (i % perTick == 0 || i == campioni || i == azzero)
            piu.g->AggiornoGrafici();
        perdo(piu, i);
    }
    QCOMPARE(piu.g->InizioFinestra, uno.g->InizioFinestra);
    for (int j = 0; j < 4; ++j) {
        const int senza = TracceSenzaRiscontro(uno.Grafico(j)->Immagine(), piu.Grafico(j)->Immagine(),
                                               QColor(Qt::black).rgb());
        QVERIFY2(senza == 0, qPrintable(QStringLiteral("chart %1: %2 pixels unmatched").arg(j).arg(senza)));
    }
    // Each readable rpm sample of the window is drawn at its own place.
    SuperficieGrafico* g = piu.Grafico(0);
    const QImage img = g->Immagine();
    const auto disegnato = [&](QPointF p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
                if (img.rect().contains(q) && img.pixel(q) != QColor(Qt::black).rgb())
                    return true;
            }
        return false;
    };
    for (const CampioneDati& c : piu.c->AnelloCampioni) {
        double v = 0;
        if (c.NumCampione < piu.g->InizioFinestra || !NumeroVivo(c.ValoreUC[0], &v))
            continue;
        QVERIFY2(disegnato(g->Pixel(c.NumCampione - piu.g->InizioFinestra, v)),
                 qPrintable(QStringLiteral("sample %1").arg(c.NumCampione)));
    }
}

void TestGrafici::unita()
{
    BancoGrafici b;
    b.Ripristino();
    for (int i = 1; i <= 40; ++i)
        b.Campione(giri(i), 100 + i);
    // The switch writes the queued samples to the chart files first.
    QTest::mouseClick(b.g->Visualizzo[0], Qt::LeftButton);
    QCOMPARE(b.c->UnitaCentralina, 0);
    QVERIFY(b.g->Visualizzo[1]->isVisible());
    QVERIFY(!b.g->Visualizzo[0]->isVisible());
    QCOMPARE(dimensione(b.Percorso(QStringLiteral("DATI_GRAF.GRF"))), 40 * 138);
    QCOMPARE(b.g->LabMot[1]->text(), QStringLiteral("Sonda Lambda (mV)"));
    QCOMPARE(b.g->Pann_Grafico[2]->NomeC->text(), QStringLiteral("Sonda Lambda (mV)"));
    QVERIFY(b.g->DatiMot[0]->text().isEmpty());
    // Lambda in millivolts: 10 divisions, so 9 grid lines; its samples replotted.
    QCOMPARE(b.Grafico(2)->LineeVisibili(Qt::Horizontal), 9);
    QCOMPARE(b.Grafico(2)->LineeVisibili(Qt::Vertical), 5);
    QVERIFY(tracciati(b.Grafico(2)) > 40);
    b.Campione(900, 200);
    QCOMPARE(b.g->DatiMot[0]->text(), QStringLiteral("     900"));
    QCOMPARE(b.g->DatiMot[1]->text(), b.c->DatiAttuali[0].ValoreFisico[1] + QStringLiteral(" 1"));
    QCOMPARE(b.g->DatiMot[1]->text().size(), 10);
}

void TestGrafici::azzeramento()
{
    BancoGrafici b;
    b.Ripristino();
    const int chiusePrima = b.chiudiFile;
    QDir().mkpath(b.Percorso(QStringLiteral("ARCHIVI/DIR_DATI")));
    const QString dat = b.Percorso(QStringLiteral("ARCHIVI/DIR_DATI/AB123CD.DAT"));
    b.c->NomeFileDati = dat;
    for (int i = 1; i <= 310; ++i)
        b.Campione(giri(i));
    QCOMPARE(b.g->InizioFinestra, 50);
    QVERIFY(dimensione(b.Percorso(QStringLiteral("DATI_GRAF.GRF"))) > 0);
    // Link lost: the recording's queued samples are written before it ends.
    b.c->AzzeroCollegamento();
    QCOMPARE(righeFile(dat), 2 + 310);
    QVERIFY(b.c->NomeFileDati.isEmpty());
    QCOMPARE(b.c->IndiceBufferDati, -1);
    QVERIFY(b.chiudiFile > chiusePrima);
    QCOMPARE(dimensione(b.Percorso(QStringLiteral("DATI_GRAF.GRF"))), -1);
    QCOMPARE(dimensione(b.Percorso(QStringLiteral("DATI_GRAFU.GRF"))), -1);
    QCOMPARE(b.g->InizioFinestra, 0);
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(tracciati(b.Grafico(j)), 0);
        QCOMPARE(b.g->Pann_Grafico[size_t(j)]->BoxScalaX->Etichette().first(), QStringLiteral("0"));
    }
    QCOMPARE(b.g->Pann_Grafico[0]->BoxScalaY->Etichette().first(), QStringLiteral("8000"));
    // The first sample after the reset is a point again, and the LEDs apply afresh.
    b.Campione(850);
    QVERIFY(tracciati(b.Grafico(0)) > 0);
    QCOMPARE(b.c->DatiAttuali[1].NumCampione, 1);
    QCOMPARE(b.c->DatiAttuali[0].ValoreFisico[10].trimmed(), QStringLiteral("5"));
}

void TestGrafici::chiusura()
{
    BancoGrafici b;
    b.Ripristino();
    QVERIFY(!b.g->close());
    QVERIFY(b.c->GraficiAperti);
    b.app.ChiusuraInCorso = true;
    QVERIFY(b.g->close());
    QVERIFY(!b.c->GraficiAperti);
}

void TestGrafici::tasti_data()
{
    QTest::addColumn<bool>("rzt");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("modificatori");
    QTest::addColumn<bool>("codiceGiusto");
    QTest::addColumn<QStringList>("eventi");
    const int ca = int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("EEPROM view") << true << int(Qt::Key_E) << ca << true
                                 << QStringList{"codice EEPROM", "EEPROM"};
    QTest::newRow("RAM view") << true << int(Qt::Key_R) << ca << true << QStringList{"codice RAM", "RAM"};
    QTest::newRow("wrong code") << true << int(Qt::Key_E) << ca << false << QStringList{"codice EEPROM"};
    QTest::newRow("other edition") << false << int(Qt::Key_E) << ca << true << QStringList{};
    QTest::newRow("with Shift") << true << int(Qt::Key_E) << int(ca | Qt::ShiftModifier) << true
                                << QStringList{};
    QTest::newRow("Ctrl alone") << true << int(Qt::Key_E) << int(Qt::ControlModifier) << true << QStringList{};
    QTest::newRow("other key") << true << int(Qt::Key_X) << ca << true << QStringList{};
}

void TestGrafici::tasti()
{
    QFETCH(bool, rzt);
    QFETCH(int, tasto);
    QFETCH(int, modificatori);
    QFETCH(bool, codiceGiusto);
    BancoGrafici b;
    b.app.VersioneRZT = rzt;
    VisteFalse viste;
    viste.codiceGiusto = codiceGiusto;
    b.g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b.g.get()));
    // Without the memory views the keys do nothing.
    QTest::keyClick(b.g.get(), Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
    b.g->ImpostoVisteMemoria(&viste);
    QTest::keyClick(b.g.get(), Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
    QTEST(viste.eventi, "eventi");
}

void TestGrafici::fileGraficiGuasti()
{
    // The same samples charted with working chart files and with chart
    // files that cannot be written: the charts are the same, the user is
    // told once, nothing reaches the tick.
    BancoGrafici sano, guasto;
    QVERIFY(Guasto::Preparo(Guasto::DiscoPieno, guasto.app.DirProgramma, QStringLiteral("DATI_GRAFU.GRF")));
    sano.Ripristino();
    guasto.Ripristino();
    for (int i = 1; i <= 420; ++i) {
        sano.Campione(giri(i), 100 + i % 50, 30 + i % 7);
        guasto.Campione(giri(i), 100 + i % 50, 30 + i % 7);
        if (i == 250) {
            QVERIFY(guasto.g->GraficiInMemoria());
            QCOMPARE(guasto.avvisi.size(), 1);
            QVERIFY(guasto.avvisi.first().contains(QStringLiteral("DATI_GRAFU.GRF")));
        }
    }
    QCOMPARE(guasto.g->InizioFinestra, 150);
    QCOMPARE(guasto.avvisi.size(), 1);
    QVERIFY(sano.avvisi.isEmpty());
    QVERIFY(!sano.g->GraficiInMemoria());
    // The unit switch replots from memory too.
    QTest::mouseClick(sano.g->Visualizzo[0], Qt::LeftButton);
    QTest::mouseClick(guasto.g->Visualizzo[0], Qt::LeftButton);
    for (int j = 0; j < 4; ++j) {
        QVERIFY(tracciati(guasto.Grafico(j)) > 100);
        QCOMPARE(guasto.Grafico(j)->Immagine(), sano.Grafico(j)->Immagine());
    }
    // A reset tries the files again: the fault is gone with the deleted link.
    guasto.c->AzzeroCollegamento();
    QVERIFY(!guasto.g->GraficiInMemoria());
    for (int i = 1; i <= 250; ++i)
        guasto.Campione(850);
    QCOMPARE(dimensione(guasto.Percorso(QStringLiteral("DATI_GRAFU.GRF"))), (1 + 241) * 138);
    QCOMPARE(guasto.avvisi.size(), 1);

    // Chart files that cannot even be deleted: charted from memory from the start.
    BancoGrafici bloccato;
    QVERIFY(Guasto::Preparo(Guasto::NomeOccupato, bloccato.app.DirProgramma, QStringLiteral("DATI_GRAF.GRF")));
    bloccato.c->AzzeroCollegamento();
    QVERIFY(bloccato.g->GraficiInMemoria());
    QCOMPARE(bloccato.avvisi.size(), 1);
    bloccato.Ripristino();
    for (int i = 1; i <= 310; ++i)
        bloccato.Campione(giri(i));
    QCOMPARE(bloccato.g->InizioFinestra, 50);
    QVERIFY(tracciati(bloccato.Grafico(0)) > 100);
    QCOMPARE(bloccato.avvisi.size(), 1);
}

void TestGrafici::registrazione()
{
    // 500 samples reach the file in batches of 241, 241 and 18.
    BancoGrafici b;
    b.Ripristino();
    QDir().mkpath(b.Percorso(QStringLiteral("ARCHIVI/DIR_DATI")));
    const QString dat = b.Percorso(QStringLiteral("ARCHIVI/DIR_DATI/AB123CD.DAT"));
    b.c->NomeFileDati = dat;
    b.c->IndiceBufferDati = -1;
    QList<int> righe;
    for (int i = 1; i <= 500; ++i) {
        b.Campione(giri(i));
        if (i == 241 || i == 242 || i == 483)
            righe << righeFile(dat);
    }
    QCOMPARE(righe, (QList<int>{-1, 2 + 241, 2 + 482}));
    // The user ends the recording: the rest is written.
    b.g->AzzeroRegistrazione();
    QCOMPARE(righeFile(dat), 2 + 500);
    QVERIFY(b.g->NomeFileDati().isEmpty());
    // A second end in a row writes nothing.
    b.g->AzzeroRegistrazione();
    b.g->ScrivoFileDati();
    QCOMPARE(righeFile(dat), 2 + 500);
    QVERIFY(b.avvisi.isEmpty());
}

void TestGrafici::registrazioneGuasta()
{
    // A recording whose file cannot be written keeps its samples; once the
    // file can be written again every sample is there, in order, once.
    BancoGrafici b;
    b.Ripristino();
    const QString cartella = b.Percorso(QStringLiteral("ARCHIVI/DIR_DATI"));
    QDir().mkpath(cartella);
    const QString dat = cartella + QStringLiteral("/AB123CD.DAT");
    QVERIFY(Guasto::Preparo(Guasto::DiscoPieno, cartella, QStringLiteral("AB123CD.DAT")));
    b.c->NomeFileDati = dat;
    for (int i = 1; i <= 300; ++i)
        b.Campione(giri(i));
    QCOMPARE(b.avvisi.size(), 1);
    QVERIFY(b.avvisi.first().contains(QStringLiteral("AB123CD.DAT")));
    // The reason in the program's language, not the system's words.
    QVERIFY(b.avvisi.first().endsWith(QStringLiteral(": Disco pieno")));
    QCOMPARE(b.g->RigheDatiSospese(), 241);
    QVERIFY(!b.g->GraficiInMemoria());  // the charts are not concerned

    QFile::remove(dat);
    for (int i = 301; i <= 550; ++i)
        b.Campione(giri(i));
    QCOMPARE(b.g->RigheDatiSospese(), 0);
    b.g->AzzeroRegistrazione();
    QFile f(dat);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    QCOMPARE(righe.size(), 2 + 550 + 1);
    for (int i = 1; i <= 550; ++i)
        QCOMPARE(righe[i + 1].left(8).trimmed().toInt(), i);
    QCOMPARE(b.avvisi.size(), 1);

    // Ended while the file still fails: the user was told, the rest is given up.
    QVERIFY(Guasto::Preparo(Guasto::DiscoPieno, cartella, QStringLiteral("ALTRO.DAT")));
    b.c->NomeFileDati = cartella + QStringLiteral("/ALTRO.DAT");
    for (int i = 1; i <= 10; ++i)
        b.Campione(900);
    b.g->AzzeroRegistrazione();
    QCOMPARE(b.avvisi.size(), 2);
    QCOMPARE(b.g->RigheDatiSospese(), 0);
}

void TestGrafici::fineRegistrazione_data()
{
    // Batches of ten samples each, written as the link writes a full queue:
    // 'w' written, 'f' on a full disk. Then the recording ends with the disk
    // full or not: by the user ("Stop", the toolbar's command) or by a link
    // loss. `avvisi`: messages about the file; `scritti`: the samples the
    // file holds, every one up to the last good write, in order.
    QTest::addColumn<QString>("lotti");
    QTest::addColumn<QString>("fine");
    QTest::addColumn<bool>("pienoAllaFine");
    QTest::addColumn<int>("avvisi");
    QTest::addColumn<int>("scritti");
    QTest::newRow("fail, write, fail at Stop") << "fw" << "Stop" << true << 2 << 20;
    QTest::newRow("fail, write, fail at a link loss") << "fw" << "link" << true << 2 << 20;
    QTest::newRow("two runs of failures, one message each") << "wffwffw" << "Stop" << false << 2 << 79;
    QTest::newRow("a run of failures up to the end") << "wff" << "Stop" << true << 2 << 10;
    QTest::newRow("failing only at Stop") << "w" << "Stop" << true << 1 << 10;
    QTest::newRow("failing only at a link loss") << "w" << "link" << true << 1 << 10;
    QTest::newRow("Stop writes what was kept") << "wf" << "Stop" << false << 1 << 29;
    QTest::newRow("a link loss writes what was kept") << "wf" << "link" << false << 1 << 29;
}

void TestGrafici::fineRegistrazione()
{
    // No recorded sample is lost without a word: a failure after a good
    // write is said again, and what the recording still holds when it ends
    // is written, or said.
    QFETCH(QString, lotti);
    QFETCH(QString, fine);
    QFETCH(bool, pienoAllaFine);
    QFETCH(int, avvisi);
    QFETCH(int, scritti);
    BancoGrafici b;
    b.Ripristino();
    const QString cartella = b.Percorso(QStringLiteral("ARCHIVI/DIR_DATI"));
    QDir().mkpath(cartella);
    const QString dat = cartella + QStringLiteral("/AB123CD.DAT");
    // Steady values: the charts' own files are written once, by the first
    // sample, before the recording starts, and stay far below its size.
    b.Campione(850);
    b.c->NomeFileDati = dat;
    // The disk fills up: the file may not grow past what it holds now.
    const auto pieno = [&] { return std::make_unique<DiscoPieno>(QFileInfo(dat).exists() ? QFileInfo(dat).size() : 0); };
    for (const QChar lotto : lotti) {
        auto disco = lotto == u'f' ? pieno() : nullptr;
        for (int i = 0; i < 10; ++i)
            b.Campione(850 + i % 2);
        b.g->ScrivoFileDati();
    }
    for (int i = 0; i < 9; ++i)
        b.Campione(850);
    {
        auto disco = pienoAllaFine ? pieno() : nullptr;
        if (fine == u"Stop")
            b.g->AzzeroRegistrazione();
        else
            b.c->AzzeroCollegamento();
    }
    QVERIFY(b.c->NomeFileDati.isEmpty());
    QCOMPARE(b.g->RigheDatiSospese(), 0);
    QCOMPARE(b.avvisi.size(), avvisi);
    for (const QString& a : b.avvisi)
        QVERIFY2(a.contains(QStringLiteral("AB123CD.DAT")), qPrintable(a));
    QVERIFY(!b.g->GraficiInMemoria());

    QFile f(dat);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QList<QByteArray> righe = f.readAll().split('\n');
    QCOMPARE(righe.takeLast(), QByteArray());
    QCOMPARE(righe.size(), 2 + scritti);
    QVERIFY(righe[0].startsWith("Campioni;"));
    for (int i = 1; i <= scritti; ++i)
        QCOMPARE(righe[i + 1].left(8).trimmed().toInt(), 1 + i);
    // A second end in a row has nothing left to write or say.
    b.g->AzzeroRegistrazione();
    QCOMPARE(b.avvisi.size(), avvisi);
}

void TestGrafici::fineRegistrazioneInUscita()
{
    // The program is closing: no later tick would show a notice, so what
    // cannot be written is said in a message that waits for the user.
    BancoGrafici b(QString(), false);
    b.Ripristino();
    const QString cartella = b.Percorso(QStringLiteral("ARCHIVI/DIR_DATI"));
    QDir().mkpath(cartella);
    const QString dat = cartella + QStringLiteral("/AB123CD.DAT");
    b.c->NomeFileDati = dat;
    for (int i = 0; i < 10; ++i)
        b.Campione(850);
    QStringList detti;
    RispostaModale risposta([&](QWidget* w) {
        if (auto* m = qobject_cast<Messaggio*>(w)) {
            detti << m->Segnalazione->text();
            m->TastoOK->click();
        }
    });
    b.app.ChiusuraInCorso = true;
    {
        DiscoPieno disco;
        b.g->AzzeroRegistrazione();
    }
    QCOMPARE(detti.size(), 1);
    QCOMPARE(detti.first().section(u'\n', 0, 0), b.app.Testo(485));
    QVERIFY2(FileAccorciato(FileDellaRiga(RigaDelFile(detti.first())), dat), qPrintable(detti.first()));
    QVERIFY(b.c->NomeFileDati.isEmpty());
    QVERIFY(!QFileInfo::exists(dat));
    // Nothing was left for after the call.
    QTest::qWait(0);
    QCOMPARE(detti.size(), 1);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A named list: a range over `findChildren() << ...` would outlive it.
        QList<Messaggio*> messaggi = w->findChildren<Messaggio*>();
        messaggi << qobject_cast<Messaggio*>(w);
        for (Messaggio* m : messaggi)
            QVERIFY(!m || !m->isVisible());
    }
}

QTEST_MAIN(TestGrafici)
#include "test_grafici.moc"
