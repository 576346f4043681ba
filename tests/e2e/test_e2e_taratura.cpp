// Calibrations as the ECU runs them, against the whole main program: the
// simulator on a pseudo-terminal stops its live data and sends progress and
// result frames by itself. A first acquisition walks the view through its
// four steps and ends with "T0": the view closes, the menus return and the
// EEPROM is read again, and the stored results then read back the same. A
// manual calibration walks its seven steps. A live frame or the ECU's
// silence ends a view; a stray "T0", a short frame and a frame during an
// exchange do what the link's rules say.
#include "BancoComposto.h"

#include <AutoTar.h>
#include <AutoTarOff.h>
#include <ManTar.h>
#include <ManTarOff.h>
#include <RiquadriTaratura.h>
#include <SuperficieGrafico.h>

#include <Grafici.h>
#include <MenuPrincipale.h>
#include <Grafica.h>
#include <Profilo.h>

#include <ecusim/Tarature.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QtTest>

namespace {

constexpr int Attesa = 60000;  // simulated ms: a whole first acquisition takes about 20 s

// A list that keeps a value only when it differs from the last one kept.
void Aggiungo(QStringList& elenco, const QString& testo)
{
    if (elenco.isEmpty() || elenco.last() != testo)
        elenco << testo;
}

QStringList Testi(const QList<QLabel*>& etichette)
{
    QStringList r;
    for (QLabel* l : etichette)
        r << l->text().trimmed();
    return r;
}

// The same with numbers written without leading zeros.
QStringList Valori(const QList<QLabel*>& etichette)
{
    QStringList r;
    for (const QString& t : Testi(etichette)) {
        bool numero = false;
        const int v = t.toInt(&numero);
        r << (numero ? QString::number(v) : t);
    }
    return r;
}

// Whether the chart has a drawn (green) pixel near the user point.
bool Disegnato(const QImage& img, QPointF p)
{
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint q = p.toPoint() + QPoint(dx, dy);
            if (img.rect().contains(q) && img.pixelColor(q).green() > 80 && img.pixelColor(q).red() < 60)
                return true;
        }
    return false;
}

bool VerdeInImmagine(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).green() > 80 && img.pixelColor(x, y).red() < 60)
                return true;
    return false;
}

// Blocks of the initial read (16 bytes each) in a list of requests.
int Blocchi(const QStringList& richieste)
{
    int n = 0;
    for (const QString& r : richieste)
        if (r.startsWith(u'L') && r.endsWith(QStringLiteral("016")))
            ++n;
    return n;
}

struct Banco : BancoComposto {
    QPointer<AutoTar> Auto() const { return vork->findChild<AutoTar*>(); }
    QPointer<ManTar> Manuale() const { return vork->findChild<ManTar*>(); }
    bool MenuAbilitati() const { return vork->Menu().MainMenu[0]->isEnabled() && FinestraGrafici()->isEnabled(); }
    // In Italian. The live data stop (FermoFlusso) as while the ECU plays a
    // calibration frame by frame.
    bool Pronto()
    {
        platform::writeProfileString(cartella.filePath("VORK.INI"), "IMPOSTAZIONI", "Lingua", "1");
        return BancoComposto::Pronto();
    }
};

}  // namespace

class TestE2ETaratura : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The views take the focus at every frame; offscreen that only warns.
        static QtMessageHandler test = nullptr;
        test = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
            if (!testo.contains(QLatin1String("does not support raise()")))
                test(tipo, contesto, testo);
        });
    }
    void primaAcquisizione();
    void manuale();
    void fineVista_data();
    void fineVista();
    void tramaCorta();
    void collocazione();
    void zeroDuranteDatiVivi();
    void tramaDuranteScambio();
};

void TestE2ETaratura::primaAcquisizione()
{
    Banco b;
    QVERIFY(b.Pronto());
    QVERIFY(b.MenuAbilitati());

    // What the installer sees at every tick while the view is open.
    QStringList modi, titoli, istruzioni;
    QStringList tps, giri, lambda, motorino;
    QImage graficoMotorino;
    QPointF ultimoPunto;
    bool menuDuranteVista = false;
    b.dopoTick = [&] {
        Aggiungo(modi, QString::number(b.link->ModoDati));
        QPointer<AutoTar> a = b.Auto();
        if (!a || !a->isVisible())
            return;
        a->Vis_Dati();
        Aggiungo(titoli, a->windowTitle());
        if (!a->Segnalazione->text().isEmpty())
            Aggiungo(istruzioni, a->Segnalazione->text());
        tps = Testi(a->Risultati->TPSTar);
        giri = Testi(a->Risultati->GiriTar);
        lambda = Testi(a->Risultati->LambdaTar);
        motorino = Testi(a->Risultati->MotorinoTar);
        menuDuranteVista = menuDuranteVista || b.MenuAbilitati();
        if (b.link->ModoDati == 4) {
            graficoMotorino = a->GraficoA->Immagine().copy();
            // The stepper position of the newest frame, at its frame count.
            const double x = a->CampionePrecTar - a->Inizio;
            ultimoPunto = a->GraficoA->Pixel(x, a->DatiAuto[2]->text().trimmed().toDouble());
        }
    };
    b.Segno();
    QVERIFY(b.ecu.AvvioTaratura(ecusim::Taratura::PrimaAcquisizione));
    QVERIFY(b.Finche([&] { return b.Auto() != nullptr; }, 2000));
    QPointer<AutoTar> vista = b.Auto();
    QVERIFY(b.Finche([&] { return !b.ecu.TaraturaInCorso() && b.link->ModoDati == -1; }, Attesa));

    QCOMPARE(modi, (QStringList{"1", "2", "3", "4", "-1"}));
    QCOMPARE(titoli, (QStringList{b.app.Testo(256), b.app.Testo(261), b.app.Testo(263), b.app.Testo(270)}));
    QCOMPARE(istruzioni, (QStringList{b.app.Testo(275), b.app.Testo(276), b.app.Testo(328), b.app.Testo(277)}));
    QVERIFY(!menuDuranteVista);
    // The results of the four steps, kept together to the end.
    QCOMPARE(tps, (QStringList{"021", "232", "NORMALE"}));
    QCOMPARE(giri, QStringList{"0850"});
    QCOMPARE(lambda, (QStringList{"012", "198", "0-1V", "NORMALE"}));
    QCOMPARE(motorino, QStringList{"038"});
    // The stepper step was charted up to its last frame.
    QVERIFY(VerdeInImmagine(graficoMotorino));
    QVERIFY(Disegnato(graficoMotorino, ultimoPunto));

    // "T0": the view is gone and the EEPROM is read again, then live data.
    QTRY_VERIFY(!vista);
    QVERIFY(b.FinoAiDatiVivi());
    QCOMPARE(Blocchi(b.Richieste()), 32);
    QVERIFY(b.MenuAbilitati());
    QCOMPARE(b.azzeramenti, 0);

    // The stored results read back the same values.
    b.dopoTick = nullptr;
    b.Segno();
    AutoTarOff off(b.app, *b.link, b.vork.get());
    off.show();
    QVERIFY(b.Finche([&] { return b.link->StatoComandi == StatoLibero; }, 10000));
    QCOMPARE(b.Richieste(), (QStringList{"L017003", "L050002", "L032004", "L004001"}));
    QCOMPARE(Testi(off.Risultati->TPSTar), (QStringList{"21", "232", "NORMALE"}));
    QCOMPARE(Testi(off.Risultati->GiriTar), QStringList{"850"});
    QCOMPARE(Testi(off.Risultati->LambdaTar), (QStringList{"12", "198", "0-1V", "NORMALE"}));
    QCOMPARE(Testi(off.Risultati->MotorinoTar), QStringList{"38"});
    QVERIFY(off.isEnabled());
}

void TestE2ETaratura::manuale()
{
    Banco b;
    QVERIFY(b.Pronto());
    QStringList titoli, risultati, righe;
    b.dopoTick = [&] {
        QPointer<ManTar> m = b.Manuale();
        if (!m || !m->isVisible())
            return;
        m->Vis_Dati();
        Aggiungo(titoli, m->windowTitle());
        righe = Testi(m->DatiAuto);
        risultati = Valori(m->Risultati->DatiTar);
    };
    QVERIFY(b.ecu.AvvioTaratura(ecusim::Taratura::Manuale));
    QVERIFY(b.Finche([&] { return b.Manuale() != nullptr; }, 2000));
    QPointer<ManTar> vista = b.Manuale();
    QCOMPARE(b.link->ModoDati, 5);
    QVERIFY(!b.MenuAbilitati());
    QVERIFY(b.Finche([&] { return !b.ecu.TaraturaInCorso() && b.link->ModoDati == -1; }, Attesa));

    // The steps 0 to 6 in turn.
    QStringList passi;
    for (int n = 278; n <= 284; ++n)
        passi << b.app.Testo(n);
    QCOMPARE(titoli, passi);
    // The level reading stands under the first caption, the rpm under the second.
    QCOMPARE(righe.at(1), QStringLiteral("120"));
    QVERIFY(righe.at(0).toInt() >= 850 && righe.at(0).toInt() <= 860);
    QTRY_VERIFY(!vista);
    QVERIFY(b.FinoAiDatiVivi());

    // The results the ECU confirmed are the ones it keeps.
    b.dopoTick = nullptr;
    ManTarOff off(b.app, *b.link, b.vork.get());
    off.show();
    QVERIFY(b.Finche([&] { return b.link->StatoComandi == StatoLibero; }, 10000));
    QCOMPARE(risultati, Valori(off.Risultati->DatiTar));
    QCOMPARE(risultati.size(), 7);
    QVERIFY(!risultati.contains(QString()));
}

void TestE2ETaratura::fineVista_data()
{
    QTest::addColumn<QByteArray>("trama");
    QTest::addColumn<bool>("datiVivi");  // the ECU streams again; else it falls silent
    QTest::addColumn<bool>("vista");     // a view opens for the frame
    const QByteArray t1 = "T1100050200" "00";
    const QByteArray t5 = "T5000800123060010";
    QTest::newRow("first acquisition, live frame") << t1 << true << true;
    QTest::newRow("first acquisition, silence") << t1 << false << true;
    QTest::newRow("manual, live frame") << t5 << true << true;
    QTest::newRow("manual, silence") << t5 << false << true;
    // A type no view stands for holds the mode until the link is reset.
    QTest::newRow("type 6, silence") << QByteArray("T6") << false << false;
    QTest::newRow("type 6, live frame") << QByteArray("T6") << true << false;
}

void TestE2ETaratura::fineVista()
{
    QFETCH(QByteArray, trama);
    QFETCH(bool, datiVivi);
    QFETCH(bool, vista);
    Banco b;
    QVERIFY(b.Pronto());
    b.FermoFlusso(true);
    b.Passo(500);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(b.ecu.InvioTrama(trama));
        b.Passo(200);
    }
    const int tipo = trama.at(1) - '0';
    QCOMPARE(b.link->ModoDati, tipo);
    QPointer<QWidget> aperta = tipo == 5 ? static_cast<QWidget*>(b.Manuale().data())
                                         : static_cast<QWidget*>(b.Auto().data());
    QCOMPARE(aperta != nullptr, vista);
    QVERIFY(!b.MenuAbilitati() || !vista);

    if (datiVivi) {
        b.FermoFlusso(false);
        QVERIFY(b.Finche([&] { return b.link->ModoDati == -1; }, 2000));
        QVERIFY(b.FinoAiDatiVivi());
        QCOMPARE(b.azzeramenti, 0);
        QVERIFY(b.MenuAbilitati());
    } else {
        // No frame for 4 s: the link is reset, the view with it.
        const qint64 da = b.ora;
        QVERIFY(b.Finche([&] { return b.link->ModoDati == -1; }, 6000));
        QVERIFY(b.ora - da >= 3500);
        QCOMPARE(b.azzeramenti, 1);
        QVERIFY(b.link->LetturaIniziale);
        // The ECU back: read again from the start.
        b.Segno();
        b.FermoFlusso(false);
        QVERIFY(b.FinoAiDatiVivi());
        QCOMPARE(Blocchi(b.Richieste()), 32);
    }
    QTRY_VERIFY(!aperta);
}

void TestE2ETaratura::tramaCorta()
{
    // A rpm progress frame of 11 characters: the view opens for the rpm,
    // nothing is stored or drawn.
    Banco b;
    QVERIFY(b.Pronto());
    b.FermoFlusso(true);
    b.Passo(500);
    QVERIFY(b.ecu.InvioTrama("T20850xyz"));
    QVERIFY(b.Finche([&] { return b.Auto() != nullptr; }, 1000));
    QPointer<AutoTar> a = b.Auto();
    b.Passo(300);
    a->Vis_Dati();
    QCOMPARE(b.link->ModoDati, 2);
    QCOMPARE(a->windowTitle(), b.app.Testo(261));
    QVERIFY(a->DatiAuto[0]->isVisible());
    QCOMPARE(a->DatiAuto[0]->text(), QString());
    QVERIFY(!VerdeInImmagine(a->GraficoA->Immagine()));
    // A whole one after it is stored and drawn at X = 1.
    QVERIFY(b.ecu.InvioTrama("T20850xy"));
    b.Passo(300);
    a->Vis_Dati();
    QCOMPARE(a->DatiAuto[0]->text(), QStringLiteral("    0850"));
    QVERIFY(Disegnato(a->GraficoA->Immagine(), a->GraficoA->Pixel(1, 850)));
}

void TestE2ETaratura::collocazione()
{
    // Both views stand centred over the main window, above its bottom strip:
    // the first-acquisition view 500 twips above it, the manual one on it.
    Banco b;
    QVERIFY(b.Pronto());
    b.FermoFlusso(true);
    b.Passo(500);
    const QWidget* striscia = b.vork->findChild<QWidget*>(QStringLiteral("Diagnosi"));
    QVERIFY(striscia);
    const int cima = striscia->mapToGlobal(QPoint(0, 0)).y();
    const int centro = b.vork->geometry().center().x();
    QVERIFY(b.ecu.InvioTrama("T1100050200" "00"));
    QVERIFY(b.Finche([&] { return b.Auto() != nullptr; }, 1000));
    const QRect a = b.Auto()->geometry();
    QCOMPARE(a.bottom() + 1, cima - platform::TwipsY(500, *b.Auto()));
    QVERIFY(qAbs(a.center().x() - centro) <= 1);
    QVERIFY(b.ecu.InvioTrama("T5000800123060010"));
    QVERIFY(b.Finche([&] { return b.Manuale() != nullptr; }, 1000));
    const QRect m = b.Manuale()->geometry();
    QCOMPARE(m.bottom() + 1, cima);
    QVERIFY(qAbs(m.center().x() - centro) <= 1);
}

void TestE2ETaratura::zeroDuranteDatiVivi()
{
    // A stray end of calibration while live data flow: back to the main
    // view and a new initial read; no view opens.
    Banco b;
    QVERIFY(b.Pronto());
    b.Segno();
    QVERIFY(b.ecu.InvioTrama("T0"));
    QVERIFY(b.Finche([&] { return b.link->LetturaIniziale || b.link->StatoComandi != StatoLibero; }, 2000));
    QVERIFY(b.FinoAiDatiVivi());
    QCOMPARE(Blocchi(b.Richieste()), 32);
    QVERIFY(!b.Auto() && !b.Manuale());
    QCOMPARE(b.link->ModoDati, -1);
    QVERIFY(b.MenuAbilitati());
}

void TestE2ETaratura::tramaDuranteScambio()
{
    // A progress frame while the stored results are being read goes
    // unheard; the view opens with the first frame after the read timed out.
    Banco b;
    QVERIFY(b.Pronto());
    b.FermoFlusso(true);
    b.Passo(500);
    QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::NessunaRisposta, true, 0, 1));
    AutoTarOff off(b.app, *b.link, b.vork.get());
    off.show();
    b.Passo(300);
    QCOMPARE(b.link->StatoComandi, StatoLetturaAutoTarOff);
    QVERIFY(b.ecu.InvioTrama("T1100050200" "00"));
    b.Passo(1000);
    QCOMPARE(b.link->ModoDati, -1);
    QVERIFY(!b.Auto());
    b.link->TimeOutComandi_Timer();
    QCOMPARE(off.EtichettaSegnalazione->text(), b.app.Testo(236));
    QVERIFY(b.ecu.InvioTrama("T1100050200" "00"));
    QVERIFY(b.Finche([&] { return b.Auto() != nullptr; }, 1000));
    QCOMPARE(b.link->ModoDati, 1);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    TestE2ETaratura t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_taratura.moc"
