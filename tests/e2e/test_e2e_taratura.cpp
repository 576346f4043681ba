// Calibrations as the ECU runs them, against the whole main program: the
// simulator on a pseudo-terminal stops its live data and sends progress and
// result frames by itself. A first acquisition walks the view through its
// four steps and ends with "T0": the view closes, the menus return and the
// EEPROM is read again, and the stored results then read back the same. A
// manual calibration walks its seven steps. A live frame or the ECU's
// silence ends a view; a stray "T0", a short frame and a frame during an
// exchange do what the link's rules say. A line that hangs up, during a
// calibration or not, leaves the menus usable, and the port is opened again
// from the serial dialog.
#include "BancoComposto.h"

#include <AutoTar.h>
#include <AutoTarOff.h>
#include <ManTar.h>
#include <ManTarOff.h>
#include <RiquadriTaratura.h>
#include <SuperficieGrafico.h>

#include <ConfSer.h>
#include <Grafici.h>
#include <Imposta.h>
#include <LeggoIn.h>
#include <MenuPrincipale.h>

#include <Avvisi.h>
#include <Grafica.h>
#include <Profilo.h>

#include <ecusim/Immagini.h>
#include <ecusim/Tarature.h>

#include <RispostaModale.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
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
    // The menus as they stand with no ECU: every top menu and the live window.
    bool MenuSenzaCentralina() const
    {
        for (const QAction* voce : vork->Menu().MainMenu)
            if (!voce->isEnabled())
                return false;
        return FinestraGrafici()->isEnabled();
    }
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
    void cadutaLinea_data();
    void cadutaLinea();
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

void TestE2ETaratura::cadutaLinea_data()
{
    QTest::addColumn<QString>("caso");  // what runs at the hang-up: a view, the read after its end, a TPS capture, nothing
    QTest::addColumn<int>("taratura");  // what the simulator runs
    QTest::addColumn<int>("tipo");      // the view's type
    QTest::addColumn<bool>("valida");   // the ECU's image is valid
    QTest::addColumn<QString>("edizione");
    QTest::addColumn<QString>("genere");  // the ECU's kind
    using T = ecusim::Taratura;
    QTest::newRow("TPS") << "view" << int(T::Tps) << 1 << true << "" << "AFTM";
    QTest::newRow("rpm") << "view" << int(T::Giri) << 2 << true << "" << "AFTM";
    QTest::newRow("lambda sensor") << "view" << int(T::Lambda) << 3 << true << "" << "AFTM";
    QTest::newRow("stepper") << "view" << int(T::Motorino) << 4 << true << "" << "AFTM";
    QTest::newRow("manual") << "view" << int(T::Manuale) << 5 << true << "" << "AFTM";
    QTest::newRow("manual, OEM edition, sibling ECU") << "view" << int(T::Manuale) << 5 << true << "OEM" << "Q_AFTM";
    QTest::newRow("manual, image not valid") << "view" << int(T::Manuale) << 5 << false << "" << "AFTM";
    QTest::newRow("initial read after the end") << "read" << int(T::Tps) << 0 << true << "" << "AFTM";
    QTest::newRow("TPS capture") << "capture" << -1 << 0 << true << "RZT" << "D_OEM";
    QTest::newRow("image not valid, no calibration") << "nothing" << -1 << 0 << false << "" << "AFTM";
}

void TestE2ETaratura::cadutaLinea()
{
    // The line hangs up (the adapter pulled out): the serial error box is
    // dismissed by Enter, what was open goes when the link is dropped, and
    // the menus stand as with no ECU, so the installer opens the port from
    // the serial dialog by keys (the menus' letters, then F1 to save) and
    // the ECU is read again.
    QFETCH(QString, caso);
    QFETCH(int, taratura);
    QFETCH(int, tipo);
    QFETCH(bool, valida);
    QFETCH(QString, edizione);
    QFETCH(QString, genere);
    Banco b;
    QStringList avvisi;
    QPointer<Imposta> impostazioni;
    std::function<void()> nelleImpostazioni;  // what the test does in the modal settings window
    platform::ImpostoMessaggioSistema([](const QString& testo, const QString& titolo, int stile) {
        platform::CreoMessaggioSistema(testo, titolo, stile)->exec();
        return 1;
    });
    const auto senzaScatola = qScopeGuard([] { platform::ImpostoMessaggioSistema(nullptr); });
    RispostaModale risposta([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            avvisi << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (auto* serie = qobject_cast<ConfSer*>(w)) {
            QTest::keyClick(serie->focusWidget(), Qt::Key_F1);
        } else if ((impostazioni = qobject_cast<Imposta*>(w)) && nelleImpostazioni) {
            const auto azione = std::exchange(nelleImpostazioni, nullptr);  // once
            azione();
        }
    });
    ImpostoEdizione(b.app, edizione);
    b.ecu.CaricoImmagine(ecusim::ImmagineCampione(*ecusim::GenereDaNome(genere)));
    if (caso == u"capture")
        QVERIFY(b.ecu.Scrivo(true, 60, QByteArray(2, char(0xFF))));  // an idle threshold any rpm is under
    if (!valida)
        QVERIFY(b.ecu.Scrivo(true, 0, QByteArray(2, char(0x01))));
    QVERIFY(b.Pronto());
    QCOMPARE(b.MenuSenzaCentralina(), valida);
    const MenuPrincipale& menu = b.vork->Menu();

    auto aperta = [](QWidget* w) { return w && w->isVisible(); };
    auto caduta = [&] {
        QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::LineaChiusa, true));
        QVERIFY(b.Finche([&] { return !avvisi.isEmpty(); }, 2000));
        QCOMPARE(avvisi, QStringList{b.app.Testo(669)});
        QVERIFY(!b.telefono->portOpen());
        // An exchange under way ends by its reply time-out, here on the
        // simulated clock; then no frame comes, the link is dropped, and
        // what was open goes with it.
        b.Passo(5000);
        if (b.link->StatoComandi != StatoLibero)
            b.link->TimeOutComandi_Timer();
        QVERIFY(b.Finche(
            [&] {
                return !aperta(b.Auto()) && !aperta(b.Manuale()) && !aperta(b.vork->findChild<LeggoIn*>())
                       && !aperta(impostazioni);
            },
            5000));
    };

    if (caso == u"view") {
        QVERIFY(b.ecu.AvvioTaratura(ecusim::Taratura(taratura)));
        QVERIFY(b.Finche([&] { return b.link->ModoDati == tipo; }, 3000));
        b.Passo(1000);
        QVERIFY(b.Auto() || b.Manuale());
        QVERIFY(!b.MenuAbilitati());
        caduta();
    } else if (caso == u"read") {
        QVERIFY(b.ecu.AvvioTaratura(ecusim::Taratura(taratura)));
        QVERIFY(b.Finche([&] { return !b.ecu.TaraturaInCorso() && b.link->ModoDati == -1; }, Attesa));
        b.Segno();
        QVERIFY(b.Finche([&] { return Blocchi(b.Richieste()) >= 4; }, 3000));
        QCOMPARE(b.link->StatoComandi, StatoLetturaIniziale);
        caduta();
    } else if (caso == u"capture") {
        nelleImpostazioni = [&] {
            QVERIFY(b.Finche([&] { return impostazioni->isEnabled() && b.link->StatoComandi == StatoLibero; },
                             5000));
            impostazioni->TimerTPS_Timer();
            QVERIFY(!impostazioni->TpsVis()->text().trimmed().isEmpty());
            QTest::mouseClick(impostazioni->MemorTPS(), Qt::LeftButton);
            QCOMPARE(b.link->StatoComandi, StatoMemorTPS);
            caduta();
        };
        menu.MenuImp[1]->trigger();  // the settings window, until the link drop closes it
        QVERIFY(!nelleImpostazioni);  // the window was opened and the hang-up met it
    } else {
        caduta();
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY(b.vork->isEnabled());
    QCOMPARE(b.link->ModoDati, -1);
    QVERIFY(b.MenuSenzaCentralina());
    QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::LineaChiusa, false));  // plugged in again
    // The ECU has ended what it ran meanwhile.
    QVERIFY(b.Finche([&] { return !b.ecu.TaraturaInCorso(); }, Attesa));

    b.vork->activateWindow();
    QApplication::setActiveWindow(b.vork.get());
    QTest::keyClick(b.vork.get(), Mnemonico(menu.MainMenu[8]), Qt::AltModifier);
    auto* tendina = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(tendina);
    QCOMPARE(tendina->menuAction(), menu.MainMenu[8]);
    b.Segno();
    QTest::keyClick(tendina, Mnemonico(menu.MenuConf[1]));
    QVERIFY(b.telefono->portOpen());
    QCOMPARE(avvisi.size(), 1);

    // The ECU's first frame on the open port starts the initial read.
    QVERIFY(b.Finche([&] { return b.link->StatoComandi == StatoLetturaIniziale; }, 3000));
    QVERIFY(b.FinoAiDatiVivi());
    QCOMPARE(Blocchi(b.Richieste()), 32);
    QCOMPARE(b.MenuSenzaCentralina(), valida);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    TestE2ETaratura t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_taratura.moc"
