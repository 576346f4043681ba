// The serial-port, language and about dialogs in the utility's variant, and
// the failed settings writes in both programs' variants.
#include "DiscoPieno.h"
#include "FileAccorciato.h"
#include "ProveDialoghi.h"
#include "../shell/RispostaModale.h"

#include <Applicazione.h>
#include <ConfSer.h>
#include <Facce.h>
#include <Immagini.h>
#include <Impostazioni.h>
#include <Infor.h>
#include <Messaggio.h>
#include <SceltaLingua.h>
#include <Testi.h>
#include <VarianteUtilita.h>

#include <Avvisi.h>
#include <Profilo.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Dialog texts come from whichever table is current, so a test that builds the main program's
// variant must switch both the text and the image table first. init() puts the utility's tables
// back before the next row.
const QString TabellaVork = QStringLiteral(":/testi/TESTI_VORK.TSV");
const QString TabellaUtilita = QStringLiteral(":/testi/TESTI_UTILITA.TSV");

}  // namespace

// Each test builds its dialog on app_ and then looks at three things: the bytes on disk under d_,
// the system boxes gathered in sistema_, and the dialog's own fields. These members are shared by
// all the tests, so anything a test changes here must be reset in init(), or the next row starts
// from it.
class TestDialoghiUtilita : public QObject {
    Q_OBJECT
    QTemporaryDir d_;
    // The dialogs work on this object itself: a successful save in ConfSer shows up in app_.Config
    // afterwards. Its DirProgramma decides where the settings files are looked for.
    Applicazione app_;
    int beep_ = 0;
    QStringList sistema_;  // title|text|style of each system box
    // It is returned only for boxes that offer Yes and No: 6 is Yes, 7 is No. A test that wants
    // Yes must set it before the dialog is closed.
    int risposta_ = 7;     // the answer the system box gives

    // Reads the file itself rather than app_.Config, so a check made through it shows what really
    // reached the disk. The "?" passed as default matches no expected value, so a missing key
    // cannot pass as a saved one.
    QString Chiave(const char* chiave) const
    {
        return platform::profileString(d_.filePath("CONFIG.INI"), "SERIALE", chiave, "?");
    }

    // The file must be written before it is loaded, and both must happen before the dialog is
    // built, since the lists start from app_.Config. It relies on DirProgramma being d_, as init()
    // sets it.
    void Configuro(const QByteArray& config)
    {
        Scrivo(d_.filePath("CONFIG.INI"), config);
        LeggoConfSeriale(app_);
    }

private slots:
    void initTestCase()
    {
        ImpostoTabellaTesti(TabellaUtilita);
        ImpostoTabellaImmagini(TabellaImmagini::Utilita);
    }

    // Qt Test calls this before every test function and again before each data row, so no row sees
    // files, tables, counts or answers left by another.
    void init()
    {
        ImpostoTabellaTesti(TabellaUtilita);
        ImpostoTabellaImmagini(TabellaImmagini::Utilita);
        for (const char* nome : {"CONFIG.INI", "VORK.INI"}) {
            QFile::remove(d_.filePath(nome));
            // QFile::remove does not delete a folder, and the "file" rows of scritturaFallita()
            // leave a folder under one of these names. This second step clears it.
            QDir(d_.filePath(nome)).removeRecursively();
        }
        // The assignment discards everything a previous test loaded or set, so the folder and the
        // language have to be filled in after it.
        app_ = Applicazione();
        app_.DirProgramma = d_.path();
        app_.LinguaCorrente = 1;
        beep_ = 0;
        sistema_.clear();
        risposta_ = 7;
        platform::ImpostoBeep([this] { ++beep_; });
        // Stands in for the system's message box, so nothing waits for a user. The hook receives
        // the text first and the title second, but the record puts the title first, as the
        // expected strings do.
        platform::ImpostoMessaggioSistema([this](const QString& testo, const QString& titolo, int stile) {
            sistema_ << QStringLiteral("%1|%2|%3").arg(titolo, testo).arg(stile);
            // The low four bits of the style hold the button set, and 4 means Yes and No. Style 36
            // gives 36 & 15 = 4 and gets risposta_; 48 and 16 both give 0 and get 1, the OK
            // answer.
            return (stile & 15) == 4 ? risposta_ : 1;
        });
    }

    void confSerCarico()
    {
        // Every value differs from the defaults that CreoConfSeriale() leaves, such as COM1 and
        // 38400, so a list that ignored the file would show. PARITA is stored as a fixed Italian
        // word and must still select "Impar" once the language is Spanish.
        Configuro("[SERIALE]\nCOM=COM3\nBAUD_RATE=9600\nPARITA=DISPARI\nBIT_DATI=7\nBIT_STOP=1.5\n");
        app_.LinguaCorrente = 3;
        ConfSer d(app_, VarianteUtilita(), nullptr, nullptr);
        QStringList porte;
        for (int i = 0; i < d.Seriali->count(); ++i)
            porte << d.Seriali->itemText(i);
        QCOMPARE(porte, QStringList({"COM1", "COM2", "COM3", "COM4"}));
        QCOMPARE(d.Seriali->currentText(), QString("COM3"));
        QCOMPARE(d.BaudRate->currentText(), QString("9600"));
        QCOMPARE(d.Parita->currentText(), QString("Impar"));
        QCOMPARE(d.BitDati->currentText(), QString("7"));
        QCOMPARE(d.BitStop->currentText(), QString("1.5"));
        QCOMPARE(d.LabSer[1]->text(), QString("Cadencia de Baud : "));
        QCOMPARE(d.Parita->itemText(0), QString("Ninguna"));
        // No close box; the faces of the utility's table.
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        // The icon is asked for a pixmap of the image's own size, so no scaling gets in the way of
        // the pixel comparison.
        QCOMPARE(d.Salva->icon().pixmap(::Immagine(2107).size()).toImage(), ::Immagine(2107).toImage());
    }

    // The utility's parity list reads as the main program's, in every language.
    void paritaComeVork_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::newRow("Italian") << 1;
        QTest::newRow("French") << 2;
        QTest::newRow("Spanish") << 3;
        QTest::newRow("English") << 4;
    }
    void paritaComeVork()
    {
        QFETCH(int, lingua);
        app_.LinguaCorrente = lingua;
        CreoConfSeriale(app_);
        // The entries are copied out before the dialog is destroyed. The texts come from the table
        // current at the time of the call, so the order of the calls and the table switches below
        // matters.
        auto voci = [this](const VarianteDialoghi& variante) {
            ConfSer d(app_, variante, nullptr, nullptr);
            QStringList l;
            for (int i = 0; i < d.Parita->count(); ++i)
                l << d.Parita->itemText(i);
            return l;
        };
        const QStringList utilita = voci(VarianteUtilita());
        ImpostoTabellaTesti(TabellaVork);
        ImpostoTabellaImmagini(TabellaImmagini::Vork);
        const QStringList vork = voci(VarianteVork());
        // Without the size check two empty lists would compare equal and the test would pass on
        // nothing.
        QCOMPARE(utilita.size(), 3);
        QCOMPARE(utilita, vork);
    }

    void confSerSalva_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("lista");  // the list the user changes
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("com");    // COM afterwards
        QTest::addColumn<QString>("baud");   // BAUD_RATE afterwards
        const QByteArray com10("[SERIALE]\nCOM=COM10\nBAUD_RATE=38400\nPARITA=Nessuna\nBIT_DATI=8\nBIT_STOP=1\n");
        const QByteArray com7("[SERIALE]\nCOM=COM7\nBAUD_RATE=38400\nPARITA=Nessuna\nBIT_DATI=8\nBIT_STOP=1\n");
        const QByteArray com1("[SERIALE]\nCOM=COM1\nBAUD_RATE=38400\nPARITA=Nessuna\nBIT_DATI=8\nBIT_STOP=1\n");
        // The list offers COM1 to COM4 only, so COM10 and COM7 have no entry to select. Saving
        // another change must leave such a port as it was stored, not replace it with a listed one
        // or with an empty text.
        QTest::newRow("COM10 kept") << com10 << "BaudRate" << "9600" << "COM10" << "9600";
        QTest::newRow("COM7 kept") << com7 << "BaudRate" << "4800" << "COM7" << "4800";
        QTest::newRow("COM3 picked") << com1 << "Seriali" << "COM3" << "COM3" << "38400";
        QTest::newRow("COM10 replaced by a pick") << com10 << "Seriali" << "COM2" << "COM2" << "38400";
    }
    void confSerSalva()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, lista);
        QFETCH(QString, voce);
        Configuro(config);
        ConfSer d(app_, VarianteUtilita(), nullptr, nullptr);
        d.show();
        // An index of -1 is Qt's "nothing selected". In these rows it applies to COM10 and COM7.
        if (app_.Config.Com.trimmed() != u"COM1" && app_.Config.Com.trimmed() != u"COM3")
            QCOMPARE(d.Seriali->currentIndex(), -1);
        // The column holds the object name of the combo box, which is how findChild() locates it.
        Scelgo(d.findChild<QComboBox*>(lista), voce);
        QVERIFY(d.Modificato);
        QTest::keyClick(d.focusWidget(), Qt::Key_F1);
        QVERIFY(!d.isVisible());
        QVERIFY(sistema_.isEmpty());  // no question after Salva
        QTEST(Chiave("COM"), "com");
        QTEST(Chiave("BAUD_RATE"), "baud");
        // The file was written with "Nessuna", so this also shows that saving rewrites the parity
        // in upper case.
        QCOMPARE(Chiave("PARITA"), QString("NESSUNA"));
        QCOMPARE(Chiave("BIT_DATI"), QString("8"));
        QCOMPARE(Chiave("BIT_STOP"), QString("1"));
        QTEST(app_.Config.Com.trimmed(), "com");  // read back
    }

    void confSerUscita_data()
    {
        QTest::addColumn<bool>("cambio");    // a list is changed
        QTest::addColumn<bool>("ritorno");   // and set back to its stored value
        QTest::addColumn<int>("risposta");   // 6 Yes, 7 No
        QTest::addColumn<bool>("chiusura");  // a close request instead of Esc
        QTest::addColumn<bool>("domanda");
        QTest::addColumn<bool>("scritto");
        QTest::newRow("nothing changed") << false << false << 7 << false << false << false;
        QTest::newRow("changed, No") << true << false << 7 << false << true << false;
        QTest::newRow("changed, Yes") << true << false << 6 << false << true << true;
        // The question depends on the Modificato flag, not on comparing the lists with the file:
        // going from 38400 to 9600 and back still counts as a change.
        QTest::newRow("set back, still asked") << true << true << 7 << false << true << false;
        QTest::newRow("close request, Yes") << true << false << 6 << true << true << true;
        QTest::newRow("close request, nothing changed") << false << false << 6 << true << false << false;
    }
    void confSerUscita()
    {
        QFETCH(bool, cambio);
        QFETCH(bool, ritorno);
        QFETCH(bool, chiusura);
        QFETCH(bool, domanda);
        QFETCH(bool, scritto);
        QFETCH(int, risposta);
        risposta_ = risposta;
        CreoConfSeriale(app_);
        // Taken after the defaults are created, so that the last check can compare the file byte
        // for byte when nothing should have been written.
        const QByteArray prima = Contenuto(d_.filePath("CONFIG.INI"));
        ConfSer d(app_, VarianteUtilita(), nullptr, nullptr);
        d.show();
        if (cambio)
            Scelgo(d.BaudRate, "9600");
        if (ritorno)
            Scelgo(d.BaudRate, "38400");
        if (chiusura)
            d.close();
        else
            QTest::keyClick(d.BaudRate, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        if (domanda) {
            // Style 36 is 32 + 4, so the hook answers with risposta_. The beep must come once with
            // the question.
            QCOMPARE(sistema_, QStringList{"ATTENZIONE!|Vuoi salvare prima di uscire?|36"});
            QCOMPARE(beep_, 1);
        } else {
            QVERIFY(sistema_.isEmpty());
        }
        if (scritto)
            QCOMPARE(Chiave("BAUD_RATE"), QString("9600"));
        else
            QCOMPARE(Contenuto(d_.filePath("CONFIG.INI")), prima);
    }

    void confSerTasti()
    {
        CreoConfSeriale(app_);
        ConfSer d(app_, VarianteUtilita(), nullptr, nullptr);
        d.show();
        d.Seriali->setFocus();
        // A Qt combo box normally jumps to an entry as its text is typed; here the selection must
        // stay on COM1. Return only moves the focus to the next list and does not close the
        // dialog.
        QTest::keyClicks(d.Seriali, "c4");  // typing never picks
        QCOMPARE(d.Seriali->currentText(), QString("COM1"));
        QTest::keyClick(d.Seriali, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), d.BaudRate);
        // F1 and Esc with Shift, Ctrl or Alt do nothing.
        for (auto m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            QTest::keyClick(d.BaudRate, Qt::Key_F1, m);
            QTest::keyClick(d.BaudRate, Qt::Key_Escape, m);
        }
        // Checked once after all six key presses, since a dialog closed by any of them would no
        // longer be visible.
        QVERIFY(d.isVisible());
        QTest::keyClick(d.BaudRate, Qt::Key_F1);
        QVERIFY(!d.isVisible());
        QVERIFY(sistema_.isEmpty());
    }

    void sceltaLingua_data()
    {
        QTest::addColumn<bool>("vorkIni");  // VORK.INI exists before
        QTest::addColumn<int>("scelta");    // 0: the language in use
        QTest::addColumn<QByteArray>("dopo");
        QTest::addColumn<QStringList>("messaggi");
        const QString avviso = QStringLiteral(
            "ATTENZIONE!|E' stata cambiata la lingua: il programma verra' terminato ed occorrera' riavviarlo.|48");
        // The same bytes the test writes beforehand. Changing the language must touch the Lingua
        // value alone and keep the other key, the other section and the line ends.
        const QByteArray esistente("[IMPOSTAZIONI]\r\nLingua=1\r\nComputer=0\r\n[GRAFICI]\r\nGrafico_1=3\r\n");
        QTest::newRow("same language") << true << 0 << esistente << QStringList();
        QTest::newRow("French") << true << 2
                                << QByteArray("[IMPOSTAZIONI]\r\nLingua=2\r\nComputer=0\r\n[GRAFICI]\r\nGrafico_1=3\r\n")
                                << QStringList{avviso};
        QTest::newRow("no VORK.INI yet") << false << 4 << QByteArray("[IMPOSTAZIONI]\r\nLingua=4\r\n")
                                         << QStringList{avviso};
    }
    void sceltaLingua()
    {
        QFETCH(bool, vorkIni);
        QFETCH(int, scelta);
        if (vorkIni)
            Scrivo(d_.filePath("VORK.INI"), "[IMPOSTAZIONI]\r\nLingua=1\r\nComputer=0\r\n[GRAFICI]\r\nGrafico_1=3\r\n");
        SceltaLingua s(app_, VarianteUtilita(), nullptr);
        QCOMPARE(s.Lingua[2]->text(), QString("Spagnolo"));
        QVERIFY(!(s.windowFlags() & Qt::WindowCloseButtonHint));
        s.show();
        // Alt with F1 to F4 picks languages 1 to 4: 2 gives F1 + 2 - 1 = F2, French. Zero presses
        // nothing, so F1 without Alt then confirms the language in use.
        if (scelta)
            QTest::keyClick(&s, Qt::Key(Qt::Key_F1 + scelta - 1), Qt::AltModifier);
        QTest::keyClick(&s, Qt::Key_F1);
        QVERIFY(!s.isVisible());
        QCOMPARE(s.LinguaScelta, scelta ? scelta : 1);
        QTEST(Contenuto(d_.filePath("VORK.INI")), "dopo");
        QTEST(sistema_, "messaggi");
        QCOMPARE(beep_, scelta ? 1 : 0);
        // The running program keeps its language; only VORK.INI and LinguaScelta carry the new
        // one, which fits the notice asking for a restart.
        QCOMPARE(app_.LinguaCorrente, 1);
    }

    void sceltaLinguaAltF4()
    {
        // Alt+F4 picks English and does not close; a close request is Esci.
        SceltaLingua s(app_, VarianteUtilita(), nullptr);
        s.show();
        QTest::keyClick(&s, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(s.isVisible());
        QCOMPARE(s.LinguaScelta, 4);
        s.close();
        QVERIFY(!s.isVisible());
        // Closing drops the pick of English and returns to the language in use, so the opener sees
        // no change, and no file is written.
        QCOMPARE(s.LinguaScelta, 1);
        QVERIFY(!QFile::exists(d_.filePath("VORK.INI")));
    }

    void infor()
    {
        Infor i(app_, VarianteUtilita(), nullptr);
        QCOMPARE(i.windowTitle(), QString("Informazioni su Programma UTILITA' VORK per installatori"));
        QCOMPARE(i.lblTitle->text(), QString("Programma UTILITA' VORK per installatori"));
        QCOMPARE(i.lblVersion->text(), QString("Versione 1.0.0"));
        QCOMPARE(i.lblDescription->text(), QString());
        QCOMPARE(i.lblDisclaimer->text(), QString("Selvor SRL"));
    }

    // A settings file that cannot be written: the user is told in the
    // program's own way, with the file and the reason, nothing claims
    // success, the program does not end.
    void scritturaFallita_data()
    {
        QTest::addColumn<bool>("utilita");
        QTest::addColumn<QString>("dialogo");
        // "file": the settings file is a folder; "cartella": the folder is a
        // file; "pieno": the disk is full.
        QTest::addColumn<QString>("ostacolo");
        QTest::addColumn<QString>("messaggio");  // %1: the settings file
        // A path or file access error: the system says which.
        const QString u173 = QStringLiteral("ERRORE!|Impossibile salvare le impostazioni!\n%1: %2|16");
        // The file's path is known only inside the test, so "%1" is put in place of itself and
        // filled later. The two-argument arg() replaces both markers in one pass, so the reason
        // does not land in the inserted "%1".
        const QString u173Cartella = u173.arg("%1", QString::fromLocal8Bit(std::strerror(EISDIR)));
        const QString u173File = u173.arg("%1", QString::fromLocal8Bit(std::strerror(ENOTDIR)));
        // The program's text of the condition would only repeat the message: the system's own.
        const QString v485 = QStringLiteral("ERRORE!|Errore di accesso al percorso/file\n%1: ")
                             + QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("utility ConfSer, CONFIG.INI a folder") << true << "ConfSer" << "file" << u173Cartella;
        QTest::newRow("utility ConfSer, folder a file") << true << "ConfSer" << "cartella" << u173File;
        QTest::newRow("utility SceltaLingua, VORK.INI a folder") << true << "SceltaLingua" << "file" << u173Cartella;
        QTest::newRow("Vork ConfSer, CONFIG.INI a folder") << false << "ConfSer" << "file" << v485;
        QTest::newRow("Vork SceltaLingua, VORK.INI a folder") << false << "SceltaLingua" << "file" << v485;
        // The system's reason in the program's language.
        QTest::newRow("utility ConfSer, disk full")
            << true << "ConfSer" << "pieno" << "ERRORE!|Impossibile salvare le impostazioni!\n%1: Disco pieno|16";
        QTest::newRow("utility SceltaLingua, disk full")
            << true << "SceltaLingua" << "pieno" << "ERRORE!|Impossibile salvare le impostazioni!\n%1: Disco pieno|16";
        QTest::newRow("Vork ConfSer, disk full")
            << false << "ConfSer" << "pieno" << "ERRORE!|Errore di accesso al percorso/file\n%1: Disco pieno";
        QTest::newRow("Vork SceltaLingua, disk full")
            << false << "SceltaLingua" << "pieno" << "ERRORE!|Errore di accesso al percorso/file\n%1: Disco pieno";
    }
    void scritturaFallita()
    {
        QFETCH(bool, utilita);
        QFETCH(QString, dialogo);
        QFETCH(QString, ostacolo);
        QFETCH(QString, messaggio);
        if (!utilita) {
            ImpostoTabellaTesti(TabellaVork);
            ImpostoTabellaImmagini(TabellaImmagini::Vork);
        }
        const VarianteDialoghi variante = utilita ? VarianteUtilita() : VarianteVork();
        const bool seriale = dialogo == u"ConfSer";
        const QString nome = seriale ? QStringLiteral("CONFIG.INI") : QStringLiteral("VORK.INI");
        if (ostacolo == u"file") {
            // A folder that bears the settings file's name cannot be opened for writing, which
            // gives EISDIR.
            QVERIFY(QDir(d_.path()).mkdir(nome));
        } else if (ostacolo == u"cartella") {
            Scrivo(d_.filePath("unfile"), "x");
            // The program's folder now lies beneath a plain file, so no path inside it can be
            // opened: ENOTDIR. Nothing may then appear under the settings file's name in d_
            // itself.
            app_.DirProgramma = d_.filePath("unfile/sotto");
        }
        CreoConfSeriale(app_);  // its writes fail as well: defaults stand
        const QByteArray primaConfig = Contenuto(d_.filePath("CONFIG.INI"));
        std::unique_ptr<DiscoPieno> pieno;
        // It must come after CreoConfSeriale(), so that a complete CONFIG.INI is already there to
        // be lost, and it lasts until pieno.reset().
        if (ostacolo == u"pieno")
            pieno = std::make_unique<DiscoPieno>();

        QStringList propri;  // the program's own message box
        // Answers the main program's modal box, which would otherwise wait for a click. The title
        // and text are read before the click closes it. The utility's messages go to the hook set
        // in init() instead.
        RispostaModale r([&](QWidget* w) {
            auto* box = qobject_cast<Messaggio*>(w);
            QVERIFY(box);
            propri << box->windowTitle() + u'|' + box->Segnalazione->text();
            box->TastoOK->click();
        });
        if (seriale) {
            ConfSer d(app_, variante, nullptr, nullptr);
            d.show();
            Scelgo(d.Seriali, "COM2");
            QTest::keyClick(d.Seriali, Qt::Key_F1);
            // The sum accepts one message by either route and no second one; which route it took
            // is checked further down, by variant.
            QTRY_COMPARE(sistema_.size() + propri.size(), 1);
            QVERIFY(d.isVisible());  // stays open with the user's choices
            QVERIFY(d.Modificato);
            QCOMPARE(d.Seriali->currentText(), QString("COM2"));
            // A failed save must not reach app_.Config either, or the program would run with a
            // port that is not on disk.
            QCOMPARE(app_.Config.Com.trimmed(), QString("COM1"));
        } else {
            SceltaLingua s(app_, variante, nullptr);
            s.show();
            // The buttons count from 0 and the languages from 1, so Lingua[1] is French, language
            // 2.
            s.Lingua[1]->click();
            QTest::keyClick(&s, Qt::Key_F1);
            QTRY_COMPARE(sistema_.size() + propri.size(), 1);
            // Unlike ConfSer, this dialog closes even when the write fails.
            QVERIFY(!s.isVisible());
            QCOMPARE(s.LinguaScelta, 1);  // the opener does not end the program
        }
        pieno.reset();
        // Built from DirProgramma rather than d_, because in the "cartella" rows the message has
        // to name the path under unfile/sotto.
        const QString file = QDir::toNativeSeparators(QDir(app_.DirProgramma).filePath(nome));
        messaggio.replace("%1", file);
        if (utilita) {
            // The system's box grows to its text: the text whole.
            QCOMPARE(sistema_, QStringList{messaggio});
        } else {
            // The program's box is of fixed width: the file on it.
            QCOMPARE(propri.size(), 1);
            QVERIFY2(ConFileAccorciato(propri.first(), messaggio, file), qPrintable(propri.first()));
        }
        QVERIFY(beep_ >= 1);
        // With the disk full the old file must survive whole, CONFIG.INI also in the SceltaLingua
        // rows. In the other rows the name is still the folder made above, or does not exist.
        if (ostacolo == u"pieno")
            QCOMPARE(Contenuto(d_.filePath("CONFIG.INI")), primaConfig);  // nothing lost
        else
            QVERIFY(QFileInfo(d_.filePath(nome)).isDir() || !QFile::exists(d_.filePath(nome)));
    }
};

QTEST_MAIN(TestDialoghiUtilita)
#include "test_dialoghi_utilita.moc"
