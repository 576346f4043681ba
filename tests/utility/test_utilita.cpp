// The utility's main window: texts by language, the load, the commands.
#include "NonFile.h"
#include "ProveDialoghi.h"
#include "Sorvegliante.h"
#include "../shell/RispostaModale.h"

#include <Applicazione.h>
#include <Finestre.h>
#include <AvvioProgramma.h>
#include <Immagini.h>
#include <Testi.h>
#include <Utilita_V.h>

#include <Avvisi.h>
#include <Grafica.h>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

class TestUtilita : public QObject {
    Q_OBJECT
    QTemporaryDir d_;
    Applicazione app_;
    int fine_ = 0;

    std::unique_ptr<Utilita_V> Finestra()
    {
        auto w = std::make_unique<Utilita_V>(app_);
        w->Termino = [this] { ++fine_; };
        w->Carico();
        return w;
    }

private slots:
    void initTestCase()
    {
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_UTILITA.TSV"));
        ImpostoTabellaImmagini(TabellaImmagini::Utilita);
        platform::ImpostoBeep([] {});
        platform::ImpostoMessaggioSistema([](const QString&, const QString&, int) { return 1; });
    }

    void init()
    {
        QFile::remove(d_.filePath("CONFIG.INI"));
        QFile::remove(d_.filePath("VORK.INI"));
        app_ = Applicazione();
        app_.DirProgramma = d_.path();
        fine_ = 0;
    }

    void testi_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QStringList>("menu");  // MainMenu(0..2), MenuDati(0), MenuConf(0..1)
        QTest::addColumn<QStringList>("suggerimenti");  // Configurazione, Esci
        QTest::addColumn<QStringList>("didascalie");    // the two dialogs
        QTest::newRow("italiano") << 1 << "UTILITA' INTERFACCIA VORK"
                                  << QStringList{"&File", "&Configurazione", "&Info", "&Esci", "&Lingua", "&Seriale"}
                                  << QStringList{"Configurazione", "Esci"}
                                  << QStringList{"Configurazione - Lingua", "Configurazione - Seriale"};
        QTest::newRow("francese") << 2 << "UTILITAIRES INTERFACE VORK"
                                  << QStringList{"&Fichier", "Confi&guration", "&Info", "&Fermer", "&Langue",
                                                 "&Sérielle"}
                                  << QStringList{"Configuration", "Fermer"}
                                  << QStringList{"Configuration - Langue", "Configuration - Sérielle"};
        QTest::newRow("inglese") << 4 << "VORK INTERFACE UTILITIES"
                                 << QStringList{"&File", "&Configuration", "&Info", "&Quit", "&Language", "&Serial"}
                                 << QStringList{"Configuration", "Quit"}
                                 << QStringList{"Configuration - Language", "Configuration - Serial"};
    }
    void testi()
    {
        QFETCH(int, lingua);
        QFETCH(QStringList, menu);
        QFETCH(QStringList, suggerimenti);
        QFETCH(QStringList, didascalie);
        app_.LinguaCorrente = lingua;
        auto w = Finestra();
        QTEST(w->windowTitle(), "titolo");
        const QList<QAction*> voci = w->MainMenu + w->MenuDati + w->MenuConf;
        QStringList testi;
        for (QAction* a : voci)
            testi << a->text();
        QCOMPARE(testi, menu);
        QCOMPARE(QStringList({w->Configurazione->toolTip(), w->Esci->toolTip()}), suggerimenti);
        for (QAction* a : voci)
            QVERIFY(a->shortcut().isEmpty());

        // Each dialog gets its caption from the two menu captions.
        QStringList viste;
        RispostaModale r([&](QWidget* d) {
            viste << d->windowTitle();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        w->MenuConf[0]->trigger();
        w->MenuConf[1]->trigger();
        QCOMPARE(viste, didascalie);
        QCOMPARE(fine_, 0);
    }

    void primoAvvio()
    {
        // A folder without settings files: CONFIG.INI gets its defaults in
        // this order, VORK.INI is not created.
        auto w = Finestra();
        QCOMPARE(Contenuto(d_.filePath("CONFIG.INI")),
                 QByteArray("[SERIALE]\r\nCOM=COM1\r\nBAUD_RATE=38400\r\nPARITA=Nessuna\r\nBIT_DATI=8\r\nBIT_STOP=1\r\n"));
        QVERIFY(!QFile::exists(d_.filePath("VORK.INI")));
        QCOMPARE(app_.Config.Com.trimmed(), QString("COM1"));
        QCOMPARE(app_.Config.BaudRate.trimmed(), QString("38400"));
    }

    // A settings file that is no settings file (a FIFO, a link to an
    // endless device, a file of megabytes, a folder) reads as a missing one
    // through the utility's whole start: at once, on the defaults, and left
    // as it was.
    void impostazioniNonFile_data() { nonfile::RigheFileImpostazioni(); }
    void impostazioniNonFile()
    {
        QFETCH(QString, nome);
        QFETCH(QString, genere);
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(nome);
        QVERIFY(nonfile::Creo(percorso, genere));
        const QString prima = nonfile::Descrivo(percorso);
        Applicazione app;
        {
            Sorvegliante s(("the utility's start with a " + genere + " as " + nome).toStdString(), 20);
            auto istanza = PreparoAvvio(app, {{}, "UTILITA.LCK", 204, 198}, cartella.path(), cartella.filePath("dati"));
            QVERIFY(istanza);
            Utilita_V w(app);
            w.Carico();
        }
        QCOMPARE(app.DirProgramma, cartella.path());
        QCOMPARE(app.LinguaCorrente, 4);
        QCOMPARE(app.Config.BaudRate.trimmed(), nome == u"CONFIG.INI" ? QString("19200") : QString("38400"));
        QCOMPARE(nonfile::Descrivo(percorso), prima);
    }

    void configurazioneEsistente()
    {
        // A CONFIG.INI of the main program is read, not rewritten.
        const QByteArray vork("[SERIALE]\nCOM=COM10\nBAUD_RATE=9600\nPARITA=PARI\nBIT_DATI=7\nBIT_STOP=2\n");
        QFile f(d_.filePath("CONFIG.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(vork);
        f.close();
        auto w = Finestra();
        QCOMPARE(Contenuto(d_.filePath("CONFIG.INI")), vork);
        QCOMPARE(app_.Config.Com, QString("COM10"));
    }

    // Shown as the program shows it: maximised; un-maximised, a normal
    // geometry that fits the screen with its frame.
    void massimizzata()
    {
        auto w = Finestra();
        MostroMassimizzata(w.get());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(w->isMaximized());
        const QRect area = w->screen()->availableGeometry();
        QCOMPARE(w->frameGeometry(), area);
        w->showNormal();
        QVERIFY(!w->isMaximized());
        QTRY_VERIFY(area.contains(w->frameGeometry()) && w->frameGeometry().size() != area.size());
    }

    void finestraPrincipale()
    {
        auto w = Finestra();
        w->resize(1280, 900);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->Area->background().color(), QColor(0xE0, 0xE0, 0xE0));
        // The logo box 10560 twips from the toolbar's left edge, 1335 x 615 twips.
        QCOMPARE(w->Logo->size(), QSize(platform::TwipsX(1335, *w), platform::TwipsY(615, *w)));
        QCOMPARE(w->Logo->mapTo(w->MenuPrincipale, QPoint(0, 0)).x(), platform::TwipsX(10560, *w));
        QVERIFY(!w->LogoV->pixmap().isNull());
        QVERIFY(!w->findChild<QStatusBar*>());  // no status bar
    }

    void comandi()
    {
        auto w = Finestra();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        // Configurazione pops up the configuration menu at the button's centre.
        w->MenuPrincipale_ButtonClick(QStringLiteral("configurazione"));
        QWidget* tasto = w->MenuPrincipale->widgetForAction(w->Configurazione);
        QTRY_VERIFY(w->MenuConfigurazione->isVisible());
        QCOMPARE(w->MenuConfigurazione->pos(), tasto->mapToGlobal(tasto->rect().center()));
        w->MenuConfigurazione->hide();
        QCOMPARE(fine_, 0);

        // A key that is no button does nothing; Esci and the menu's Esci end at once.
        w->MenuPrincipale_ButtonClick(QStringLiteral("Altro"));
        QCOMPARE(fine_, 0);
        w->Esci->trigger();
        QCOMPARE(fine_, 1);
        w->MenuDati[0]->trigger();
        QCOMPARE(fine_, 2);

        // Info opens the about box.
        QString didascalia;
        RispostaModale r([&](QWidget* d) {
            didascalia = d->windowTitle();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        w->MainMenu[2]->trigger();
        QCOMPARE(didascalia, QString("Information about VORK UTILITIES programme for installers"));

        // The close box closes without a question.
        QVERIFY(w->close());
        QCOMPARE(r.aperte, 1);
    }
};

QTEST_MAIN(TestUtilita)
#include "test_utilita.moc"
