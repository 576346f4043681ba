/*
 * Tests the small dialogs for language, computer type and program information, plus the formatting
 * of the version text. The language and computer type tests start from a value in app_, pick
 * another with a key or click, end the dialog and then compare VORK.INI, app_ and the messages
 * shown. One temporary folder and one Applicazione serve the whole class, so init() must bring
 * both back to a known state before each data row. Tests where a message box is expected install a
 * RispostaModale first, since the box appears while the key press is still being handled.
 */
#include "DiscoPieno.h"
#include "FileAccorciato.h"
#include "RispostaModale.h"

#include <Applicazione.h>
#include <Immagini.h>
#include <Infor.h>
#include <Messaggio.h>
#include <SceltaLingua.h>
#include <TipoComp.h>

#include <Avvisi.h>
#include <Profilo.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <cstring>

class TestDialoghi : public QObject {
    Q_OBJECT
    QTemporaryDir d_;
    // Shared with the dialogs, which change it in place: tipoComp() reads the new TipoComputer
    // from here after F1.
    Applicazione app_;
    int beep_ = 0;
    QStringList messaggi_;

    // A missing key, an empty value and a missing file all give an empty string, which the tests
    // take as "nothing written".
    QString Ini(const char* chiave) const
    {
        return platform::profileString(d_.filePath("VORK.INI"), "IMPOSTAZIONI", chiave, "");
    }

private slots:
    void init()
    {
        // tipoCompScritturaFallita() may leave a folder named VORK.INI. QFile::remove() deletes a
        // file and rmdir() an empty folder, so whichever was left is gone and the other call
        // simply fails.
        QFile::remove(d_.filePath("VORK.INI"));
        QDir(d_.path()).rmdir("VORK.INI");
        // The fresh object must be assigned first, since it would wipe the folder and language set
        // on the next lines.
        app_ = Applicazione();
        app_.DirProgramma = d_.path();
        app_.LinguaCorrente = 1;
        beep_ = 0;
        messaggi_.clear();
        platform::ImpostoBeep([this] { ++beep_; });
    }

    void sceltaLinguaCarico()
    {
        // Languages count from 1 and the buttons from 0, so language 3 must check Lingua[2].
        app_.LinguaCorrente = 3;
        SceltaLingua s(app_, nullptr);
        QVERIFY(s.Lingua[2]->isChecked());
        QCOMPARE(s.LinguaScelta, 3);
        QCOMPARE(s.Lingua[0]->text(), QString("Italiano"));
        QCOMPARE(s.Lingua[3]->toolTip(), QString("Alt-F4"));
        // The pixmap is requested at the button's icon size and compared as an image, because two
        // QPixmap objects cannot be compared by content directly.
        const QSize lato = s.Lingua[1]->iconSize();
        QCOMPARE(s.Lingua[1]->icon().pixmap(lato).toImage(), ::Immagine(5001).toImage());
    }

    void sceltaLingua_data()
    {
        QTest::addColumn<int>("tasto");     // Alt+F<n> picks language n; 0 none
        QTest::addColumn<int>("chiusura");  // Qt key that ends the dialog
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<int>("scelta");
        // An empty "scritto" means the key must not appear: F1 on the language already in use
        // writes nothing and shows no notice.
        QTest::newRow("stessa lingua, F1") << 0 << int(Qt::Key_F1) << "" << 1;
        QTest::newRow("francese, F1") << 2 << int(Qt::Key_F1) << "2" << 2;
        QTest::newRow("inglese, F1") << 4 << int(Qt::Key_F1) << "4" << 4;
        QTest::newRow("francese, Esc") << 2 << int(Qt::Key_Escape) << "" << 1;
    }
    void sceltaLingua()
    {
        QFETCH(int, tasto);
        QFETCH(int, chiusura);
        QFETCH(QString, scritto);
        SceltaLingua s(app_, nullptr);
        s.show();
        RispostaModale r([this](QWidget* w) {
            auto* box = qobject_cast<Messaggio*>(w);
            messaggi_ << box->windowTitle() + u'|' + box->Segnalazione->text();
            // click() also works on a hidden button, so visibility has to be checked separately.
            QVERIFY(box->TastoOK->isVisible());
            box->TastoOK->click();
        });
        if (tasto) {
            // Function key codes are consecutive: tasto 2 gives Key_F1 + 1, that is F2, and must
            // check Lingua[1].
            QTest::keyClick(&s, Qt::Key(Qt::Key_F1 + tasto - 1), Qt::AltModifier);
            QVERIFY(s.isVisible());  // picking does not close
            QVERIFY(s.Lingua[tasto - 1]->isChecked());
        }
        QTest::keyClick(&s, Qt::Key(chiusura));
        QVERIFY(!s.isVisible());
        // For "francese, Esc" the pick had been made, yet LinguaScelta must be back at 1, so a
        // caller can compare it with the language in use.
        QTEST(s.LinguaScelta, "scelta");
        QCOMPARE(Ini("Lingua"), scritto);
        QCOMPARE(app_.LinguaCorrente, 1);  // takes effect at the next start
        if (scritto.isEmpty()) {
            QVERIFY(messaggi_.isEmpty());
            QCOMPARE(beep_, 0);
        } else {
            // The notice is in the language still in use.
            QCOMPARE(messaggi_, QStringList{"ATTENZIONE!|E' stata cambiata la lingua: il programma verra' terminato "
                                            "ed occorrera' riavviarlo."});
            QCOMPARE(beep_, 1);
        }
    }

    void sceltaLinguaChiusura()
    {
        // The close box never changes the language.
        SceltaLingua s(app_, nullptr);
        s.show();
        s.Lingua[3]->click();
        // The click takes effect in LinguaScelta at once, before any confirmation; the check after
        // close() therefore proves that closing puts the old value back.
        QCOMPARE(s.LinguaScelta, 4);
        s.close();
        QVERIFY(!s.isVisible());
        QCOMPARE(s.LinguaScelta, 1);
        QVERIFY(Ini("Lingua").isEmpty());
    }

    void tipoComp_data()
    {
        QTest::addColumn<int>("partenza");
        QTest::addColumn<int>("scelta");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<int>("tipo");
        QTest::newRow("lento, F1") << 1 << 0 << int(Qt::Key_F1) << "0" << 0;
        QTest::newRow("lento, Esc") << 1 << 0 << int(Qt::Key_Escape) << "" << 1;
        QTest::newRow("veloce, F1") << 0 << 1 << int(Qt::Key_F1) << "1" << 1;
        // Unlike the language dialog, F1 writes the value even when it is unchanged.
        QTest::newRow("invariato, F1") << 1 << 1 << int(Qt::Key_F1) << "1" << 1;
    }
    void tipoComp()
    {
        QFETCH(int, partenza);
        QFETCH(int, scelta);
        QFETCH(int, tasto);
        // Must be set before the dialog is built, because the constructor checks the matching
        // button from it.
        app_.TipoComputer = partenza;
        TipoComp t(app_, nullptr);
        QVERIFY(t.Velocita[partenza]->isChecked());
        QCOMPARE(t.Velocita[0]->text(), QString("Lento"));
        t.show();
        t.Velocita[scelta]->click();
        QTest::keyClick(&t, Qt::Key(tasto));
        QVERIFY(!t.isVisible());
        QTEST(Ini("Computer"), "scritto");
        QTEST(app_.TipoComputer, "tipo");
    }

    // VORK.INI cannot be written: said with the file and its reason, the
    // dialog stays open with the choice, and the type in use does not change.
    void tipoCompScritturaFallita_data()
    {
        // The two rows fail for different reasons: a folder in place of the file gives the
        // system's own text for EISDIR, while a full disk gives the program's "Disco pieno".
        QTest::addColumn<bool>("pieno");  // a full disk, else VORK.INI a folder
        QTest::addColumn<QString>("messaggio");  // %1: VORK.INI
        QTest::newRow("VORK.INI a folder") << false
                                           << "ERRORE!|Errore di accesso al percorso/file\n%1: "
                                                  + QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("disk full") << true << "ERRORE!|Errore di accesso al percorso/file\n%1: Disco pieno";
    }
    void tipoCompScritturaFallita()
    {
        QFETCH(bool, pieno);
        QFETCH(QString, messaggio);
        if (!pieno)
            QVERIFY(QDir(d_.path()).mkdir("VORK.INI"));
        app_.TipoComputer = 1;
        TipoComp t(app_, nullptr);
        t.show();
        RispostaModale r([this](QWidget* w) {
            auto* box = qobject_cast<Messaggio*>(w);
            QVERIFY(box);
            messaggi_ << box->windowTitle() + u'|' + box->Segnalazione->text();
            box->TastoOK->click();
        });
        t.Velocita[0]->click();
        {
            // The full disk lasts for the key press alone: the guard is created after the choice
            // and destroyed at the closing brace, before the results are read.
            std::unique_ptr<DiscoPieno> disco;
            if (pieno)
                disco = std::make_unique<DiscoPieno>();
            QTest::keyClick(&t, Qt::Key_F1);
        }
        // Keeps running the event loop until the message has been recorded, so the test does not
        // depend on the box being answered before keyClick() returns.
        QTRY_COMPARE(messaggi_.size(), 1);
        // The message shows the path with the platform's separators, so the expected text needs
        // the same form before it replaces %1.
        const QString ini = QDir::toNativeSeparators(d_.filePath("VORK.INI"));
        QVERIFY2(ConFileAccorciato(messaggi_.first(), messaggio.arg(ini), ini), qPrintable(messaggi_.first()));
        QCOMPARE(beep_, 1);
        QVERIFY(t.isVisible());
        // The choice and the type in use now differ: button 0 stays checked for another try while
        // TipoComputer is still 1.
        QVERIFY(t.Velocita[0]->isChecked());
        QCOMPARE(app_.TipoComputer, 1);
        QVERIFY(Ini("Computer").isEmpty());
    }

    void infor_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("versione");
        QTest::newRow("italiano") << 1 << "Informazioni su Programma VORK per installatori" << "Versione 1.00";
        QTest::newRow("inglese") << 4 << "About VORK program for installers" << "Version 1.00";
    }
    void infor()
    {
        QFETCH(int, lingua);
        // Set before Infor is built, as its texts are read right after construction without
        // showing it.
        app_.LinguaCorrente = lingua;
        Infor i(app_, nullptr);
        QTEST(i.windowTitle(), "titolo");
        QTEST(i.lblVersion->text(), "versione");
        // The expected title comes from the same text table, so this follows the language of the
        // row.
        QCOMPARE(i.lblTitle->text(), app_.Testo(327));
        QVERIFY(i.cmdOK->isDefault());
        i.show();
        QTest::keyClick(&i, Qt::Key_Escape);
        QVERIFY(!i.isVisible());
    }

    void testoVersione_data()
    {
        QTest::addColumn<QString>("versione");
        QTest::addColumn<QString>("atteso");
        // The minor number is padded to two digits and the third number dropped: 1.5.0 gives 1.05,
        // while 2.12.3 already has two digits and gives 2.12.
        QTest::newRow("1.5") << "1.5.0" << "1.05";
        QTest::newRow("1.0") << "1.0.0" << "1.00";
        QTest::newRow("2.12") << "2.12.3" << "2.12";
    }
    void testoVersione()
    {
        QFETCH(QString, versione);
        QTEST(TestoVersione(versione), "atteso");
    }
};

// QTEST_MAIN creates the QApplication before the test object, which the widgets built in the tests
// need.
QTEST_MAIN(TestDialoghi)
#include "test_dialoghi.moc"
