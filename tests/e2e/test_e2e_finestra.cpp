// The main window as the program starts it, on a 1280 x 1024 screen: the
// whole composition of Vork, its port on a pseudo-terminal with the ECU
// simulator at the other end in real time. Once the initial read is over and
// live values stream onto the four charts of a first run, no value box and
// no name may lie under a chart, and no name may be cut. The toolbar's logo
// stands where the window's size puts it.
#include <ComposizioneVork.h>

#include <Grafici.h>
#include <MenuPrincipale.h>
#include <PannelloGrafico.h>

#include <ecusim/Centralina.h>

#include <Applicazione.h>
#include <Impostazioni.h>
#include <PortaComm.h>
#include <Profilo.h>
#include <Vork.h>

#include <Avvisi.h>
#include <Grafica.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>
#include <QScopeGuard>
#include <QtTest>

namespace {

constexpr int Attesa = 30000;  // the initial read takes a few seconds; a loaded machine more

QRect inFinestra(const QWidget* w, const QWidget* finestra)
{
    return QRect(w->mapTo(finestra, QPoint(0, 0)), w->size());
}

}  // namespace

class TestFinestra : public QObject {
    Q_OBJECT

private slots:
    void massimizzata_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::newRow("italiano") << 1;
        QTest::newRow("francese") << 2;
        QTest::newRow("inglese") << 4;
    }

    void massimizzata()
    {
        QFETCH(int, lingua);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        // The settings of a first run, in the row's language: four charts.
        const QString ini = cartella.filePath("VORK.INI");
        platform::writeProfileString(ini, "IMPOSTAZIONI", "Lingua", QString::number(lingua));
        const int canali[] = {0, 2, 1, 4};
        for (int j = 0; j < 4; ++j)
            platform::writeProfileString(ini, "GRAFICI", QStringLiteral("Grafico_%1").arg(j + 1),
                                         QString::number(canali[j]));

        ecusim::Centralina ecu;
        QString errore;
        QVERIFY2(ecu.AproPseudoTerminale(&errore) && ecu.Collego(cartella.filePath("COM1"), &errore),
                 qPrintable(errore));
        ecu.AvvioTempoReale();

        Applicazione app;
        app.DirProgramma = cartella.path();
        LeggoImpostazioni(app);
        QCOMPARE(app.LinguaCorrente, lingua);
        platform::PortaComm telefono(app.DirProgramma);
        {
            Vork vork(app, telefono);
            std::shared_ptr<void> parti = ComponoVork(app, telefono, vork);
            vork.Carico();
            vork.Mostro();
            auto* grafici = vork.findChild<Grafici*>(QStringLiteral("Grafici"));
            QVERIFY(grafici);

            QVERIFY(QTest::qWaitForWindowExposed(&vork));
            QVERIFY(vork.isMaximized());
            QCOMPARE(vork.frameGeometry().size(), vork.screen()->availableGeometry().size());
            // Values stream after the initial read, with the main window enabled again.
            QTRY_VERIFY_WITH_TIMEOUT(vork.isEnabled() && !grafici->DatiMot[0]->text().trimmed().isEmpty()
                                         && !grafici->DatiMot[1]->text().trimmed().isEmpty(),
                                     Attesa);
            QTRY_VERIFY_WITH_TIMEOUT(grafici->Pann_Grafico[3]->isVisible(), Attesa);

            QList<QRect> pannelli;
            for (PannelloGrafico* p : grafici->Pann_Grafico) {
                QVERIFY(p->isVisible());
                pannelli << inFinestra(p, grafici);
            }
            const QRect finestra = grafici->rect();
            for (int i = 0; i < 7; ++i) {
                const QLabel* dato = grafici->DatiMot[size_t(i)];
                const QLabel* nome = grafici->LabMot[size_t(i)];
                QVERIFY(dato->isVisible() && nome->isVisible());
                const QRect d = inFinestra(dato, grafici);
                const QRect n = inFinestra(nome, grafici);
                for (const QRect& p : pannelli) {
                    QVERIFY2(!d.intersects(p), qPrintable(QStringLiteral("value %1 under a chart").arg(i)));
                    QVERIFY2(!n.intersects(p), qPrintable(QStringLiteral("name %1 under a chart").arg(i)));
                }
                QVERIFY(finestra.contains(d) && finestra.contains(n));
                // The name is whole, and centred over its value box.
                QVERIFY2(nome->fontMetrics().horizontalAdvance(nome->text()) <= nome->contentsRect().width(),
                         qPrintable(nome->text()));
                QVERIFY2(qAbs(n.center().x() - d.center().x()) <= 1, qPrintable(nome->text()));
                QVERIFY2(dato->fontMetrics().horizontalAdvance(dato->text()) <= dato->contentsRect().width(),
                         qPrintable(dato->text()));
                // Names and values keep their rows: each name above its value box.
                QVERIFY(n.bottom() < d.top());
                if (i > 0)
                    QVERIFY(inFinestra(grafici->DatiMot[size_t(i - 1)], grafici).bottom()
                            < inFinestra(grafici->LabMot[size_t(i)], grafici).top());
            }

            // Un-maximised, the window takes a normal geometry that fits the
            // screen with its frame.
            vork.showNormal();
            QVERIFY(!vork.isMaximized());
            const QRect area = vork.screen()->availableGeometry();
            QTRY_VERIFY(area.contains(vork.frameGeometry()) && vork.frameGeometry().size() != area.size());
            parti.reset();
        }
    }

    // The toolbar's logo box stands 10560 twips from the toolbar's left
    // edge, clear of the buttons; once the main window is maximised the live
    // window's layout moves it to the toolbar's right end.
    void logo()
    {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        platform::ImpostoMessaggioSistema([](const QString&, const QString&) {});  // no port here
        // The system message box back as it was, also when a check fails.
        const auto ripristino = qScopeGuard([] { platform::ImpostoMessaggioSistema(nullptr); });
        Applicazione app;
        app.DirProgramma = cartella.path();
        LeggoImpostazioni(app);
        platform::PortaComm telefono(app.DirProgramma);
        Vork vork(app, telefono);
        std::shared_ptr<void> parti = ComponoVork(app, telefono, vork);
        vork.Carico();
        vork.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vork));
        QVERIFY(!vork.isMaximized());

        const QToolBar* barra = vork.Menu().Barra;
        const QLabel* logo = vork.Menu().Logo;
        QVERIFY(logo->isVisible());
        QCOMPARE(logo->parentWidget(), barra);
        QCOMPARE(logo->size(), QSize(platform::TwipsX(1335, *barra), platform::TwipsY(615, *barra)));
        QCOMPARE(logo->x(), platform::TwipsX(10560, *barra));
        QVERIFY(logo->geometry().right() < barra->width());
        for (const MenuPrincipale::Voce& v : vork.Menu().Voci) {
            const QWidget* tasto = barra->widgetForAction(v.Pulsante);
            if (tasto && tasto->isVisible())
                QVERIFY2(tasto->geometry().right() < logo->x(), qPrintable(v.Key));
        }

        vork.showMaximized();
        QTRY_VERIFY(vork.isMaximized());
        QTRY_COMPARE(logo->geometry().right(), barra->width() - 1);
        QCOMPARE(logo->y(), 1);
    }
};

int main(int argc, char** argv)
{
    // An offscreen screen of 1280 x 1024 at 96 dpi, whatever the machine has.
    QTemporaryDir schermo;
    const QString config = schermo.filePath(QStringLiteral("schermo.json"));
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(R"({"screens": [{"name": "S", "x": 0, "y": 0, "width": 1280, "height": 1024,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication qapp(argc, argv);
    platform::InstalloEffettiGrafici();
    TestFinestra t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_finestra.moc"
