/*
 * Drives the serial settings dialog ConfSer with simulated keys and checks what reaches
 * CONFIG.INI, the open port and the user. Each test builds its own Banco, a temporary folder with
 * a settings file and two pseudo-terminals as COM1 and COM2, then makes choices in the lists and
 * ends the dialog with F1, Enter, Esc or the close box. Questions, system messages and beeps are
 * caught by hooks and gathered in members of the test class. QtTest runs init() before each data
 * row, so these records start empty every time.
 */
#include "ProveDialoghi.h"
#include "PseudoTerminale.h"
#include "RispostaModale.h"

#include <Applicazione.h>
#include <AproSeriale.h>
#include <ConfSer.h>
#include <Impostazioni.h>
#include <Messaggio.h>

#include <Avvisi.h>
#include <Grafica.h>
#include <PortaComm.h>
#include <Profilo.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestConfSer : public QObject {
    Q_OBJECT
    int beep_ = 0;
    // First argument of each system message; the second is dropped. The port's refusal to open
    // arrives here.
    QStringList sistema_;
    // Questions already answered by Rispondo(), stored as "title|text" so that one comparison
    // covers both.
    QStringList domande_;

    // Member order matters: d comes first because porta is initialised from d.path(), and members
    // are destroyed in reverse, so the folder outlives the port and the terminals.
    struct Banco {
        QTemporaryDir d;
        PseudoTerminale pty1, pty2;
        Applicazione app;
        platform::PortaComm porta{d.path()};
        QString ini;
        // With an empty config no file is written here and the settings are those
        // CreoConfSeriale() sets up: COM1, 38400, no parity, 8 data bits, 1 stop bit, as the tests
        // below rely on.
        explicit Banco(int lingua = 1, const QByteArray& config = QByteArray())
        {
            pty1.collego(d.path(), "COM1");
            pty2.collego(d.path(), "COM2");
            app.DirProgramma = d.path();
            app.LinguaCorrente = lingua;
            ini = d.filePath("CONFIG.INI");
            if (!config.isEmpty())
                Scrivo(ini, config);
            // The folder, the language and any given CONFIG.INI must be in place before this call,
            // and the port is opened last, from the settings just prepared. Afterwards commPort()
            // is 1 with the default settings.
            CreoConfSeriale(app);
            AproSeriale(app, porta);
        }
    };

    // Answers the save question with the given button.
    std::unique_ptr<RispostaModale> Rispondo(const char* tasto)
    {
        // The lambda keeps the bare pointer tasto, so callers pass string literals, which live as
        // long as the program. The button is looked up by its object name, not by its caption.
        return std::make_unique<RispostaModale>([this, tasto](QWidget* w) {
            auto* box = qobject_cast<Messaggio*>(w);
            domande_ << box->windowTitle() + u'|' + box->Segnalazione->text();
            box->findChild<QPushButton*>(tasto)->click();
        });
    }

private slots:
    // Enter on a focused button as the programs have it.
    void initTestCase() { platform::InstalloEffettiGrafici(); }
    void init()
    {
        beep_ = 0;
        sistema_.clear();
        domande_.clear();
        platform::ImpostoBeep([this] { ++beep_; });
        platform::ImpostoMessaggioSistema([this](const QString& t, const QString&) { sistema_ << t; });
    }

    void carico()
    {
        // The parity is stored in lower case, yet item 2, "Dispari", must be selected: the lookup
        // ignores case. Filling the lists from the file must not count as a change either.
        Banco b(1, "[SERIALE]\nCOM=COM10\nBAUD_RATE=19200\nPARITA=dispari\nBIT_DATI=7\nBIT_STOP=1.5\n");
        ConfSer d(b.app, b.porta, nullptr);
        QCOMPARE(d.Seriali->currentText(), QString("COM10"));
        QCOMPARE(d.BaudRate->currentText(), QString("19200"));
        QCOMPARE(d.Parita->currentIndex(), 2);
        QCOMPARE(d.Parita->currentText(), QString("Dispari"));
        QCOMPARE(d.BitDati->currentText(), QString("7"));
        QCOMPARE(d.BitStop->currentText(), QString("1.5"));
        QCOMPARE(d.LabSer[0]->text(), QString("Seriale : "));
        QVERIFY(!d.Modificato);
    }

    void escSenzaModifiche()
    {
        Banco b;
        // Read after Banco is built, so that whatever its set-up writes belongs to the starting
        // state and only the dialog's own writes would show.
        const QByteArray prima = Contenuto(b.ini);
        ConfSer d(b.app, b.porta, nullptr);
        d.show();
        QTest::keyClick(d.Seriali, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(Contenuto(b.ini), prima);
        QCOMPARE(beep_, 0);
        QVERIFY(domande_.isEmpty());
    }

    void f1AprePortaNuova()
    {
        Banco b;
        QCOMPARE(b.porta.commPort(), 1);
        ConfSer d(b.app, b.porta, nullptr);
        d.show();
        // No question is expected here. Should one come, it is answered and recorded, so the test
        // fails on domande_ instead of waiting in a modal box.
        auto r = Rispondo("TastoNo");
        Scelgo(d.Seriali, "COM2");
        QVERIFY(d.Modificato);
        QTest::keyClick(d.Seriali, Qt::Key_F1);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(domande_.isEmpty());
        // The "?" default tells a missing key from a stored value. Only COM was changed, but
        // saving has to leave all five keys in the file.
        const auto chiave = [&](const char* k) { return platform::profileString(b.ini, "SERIALE", k, "?"); };
        QCOMPARE(chiave("COM"), QString("COM2"));
        QCOMPARE(chiave("BAUD_RATE"), QString("38400"));
        QCOMPARE(chiave("PARITA"), QString("NESSUNA"));
        QCOMPARE(chiave("BIT_DATI"), QString("8"));
        QCOMPARE(chiave("BIT_STOP"), QString("1"));
        QCOMPARE(b.app.Config.Com.trimmed(), QString("COM2"));
        QVERIFY(b.porta.portOpen());
        QCOMPARE(b.porta.commPort(), 2);
    }

    // Enter on a button presses it, as Space does: the list order brings the
    // focus to Salva, and Enter there saves.
    void invioSulTasto_data()
    {
        QTest::addColumn<QString>("tasto");
        QTest::addColumn<bool>("scritto");
        QTest::newRow("Salva") << "Salva" << true;
        QTest::newRow("Esci") << "Esci" << false;
    }
    void invioSulTasto()
    {
        QFETCH(QString, tasto);
        QFETCH(bool, scritto);
        Banco b;
        ConfSer d(b.app, b.porta, nullptr);
        d.show();
        Scelgo(d.Seriali, "COM2");
        auto r = Rispondo("TastoNo");
        if (tasto == u"Salva") {
            // Starts from the last list, so one Enter brings the focus to Salva and the next one,
            // sent below to the focused widget, presses it.
            d.BitStop->setFocus();
            QTest::keyClick(d.BitStop, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.Salva));
        } else {
            d.Esci->setFocus();
        }
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        QVERIFY(!d.isVisible());
        // Compares two booleans: for Salva the file must hold COM2, for Esci anything but COM2
        // passes.
        QCOMPARE(platform::profileString(b.ini, "SERIALE", "COM", "?") == u"COM2", scritto);
        QCOMPARE(b.porta.commPort(), scritto ? 2 : 1);
        QCOMPARE(domande_.size(), scritto ? 0 : 1);  // Esci asks about the pending change
    }

    void escDopoModifica_data()
    {
        QTest::addColumn<QString>("tasto");
        QTest::addColumn<QString>("porta");    // the port chosen
        QTest::addColumn<bool>("scritto");
        QTest::addColumn<bool>("aperta");      // the dialog stays open
        QTest::newRow("No") << "TastoNo" << "COM2" << false << false;
        QTest::newRow("Si") << "TastoYes" << "COM2" << true << false;
        // Settings are written before the port is opened, so here the file already holds COM5
        // although the open fails and the dialog stays.
        QTest::newRow("Si, la porta rifiuta") << "TastoYes" << "COM5" << true << true;
    }
    void escDopoModifica()
    {
        QFETCH(QString, tasto);
        QFETCH(QString, porta);
        QFETCH(bool, scritto);
        QFETCH(bool, aperta);
        Banco b;
        // The target "nessuno" is never created, so the link leads nowhere and opening COM5 fails.
        // It exists in all rows, but only the last one chooses it.
        QFile::link(b.d.filePath("nessuno"), b.d.filePath("COM5"));  // no such device
        const QByteArray prima = Contenuto(b.ini);
        ConfSer d(b.app, b.porta, nullptr);
        d.show();
        Scelgo(d.Seriali, porta);
        // Picks between two literals instead of converting tasto, because the responder keeps the
        // pointer beyond this call.
        auto r = Rispondo(tasto == u"TastoNo" ? "TastoNo" : "TastoYes");
        QTest::keyClick(d.Seriali, Qt::Key_Escape);
        QCOMPARE(domande_, QStringList{"ATTENZIONE!|Vuoi salvare prima di uscire?"});
        QVERIFY(beep_ >= 1);
        QCOMPARE(d.isVisible(), aperta);
        if (scritto)
            QCOMPARE(platform::profileString(b.ini, "SERIALE", "COM", "?"), porta);
        else
            QCOMPARE(Contenuto(b.ini), prima);
        QCOMPARE(sistema_.size(), aperta ? 1 : 0);  // the port's refusal, told once
    }

    void dopoPortaRifiutata()
    {
        // After a save the port refused, the lists compare with the settings
        // now stored: picking the saved port again is no change, and Esc
        // closes without asking.
        Banco b;
        QFile::link(b.d.filePath("nessuno"), b.d.filePath("COM5"));
        ConfSer d(b.app, b.porta, nullptr);
        d.show();
        Scelgo(d.Seriali, "COM5");
        QTest::keyClick(d.Seriali, Qt::Key_F1);
        QVERIFY(d.isVisible());
        QCOMPARE(sistema_.size(), 1);
        QVERIFY(!d.Modificato);
        // Emitted by hand with the current index, as when the user opens the list and picks the
        // same item again. A comparison with the settings loaded at the start, COM1, would set
        // Modificato here.
        emit d.Seriali->activated(d.Seriali->currentIndex());
        QVERIFY(!d.Modificato);
        auto r = Rispondo("TastoNo");
        QTest::keyClick(d.Seriali, Qt::Key_Escape);
        QVERIFY(domande_.isEmpty());
        QVERIFY(!d.isVisible());
    }

    void chiusuraConPortaRifiutata()
    {
        // The close box closes whatever the answer, also when the save failed.
        Banco b;
        QFile::link(b.d.filePath("nessuno"), b.d.filePath("COM5"));
        ConfSer d(b.app, b.porta, nullptr);
        d.show();
        Scelgo(d.Seriali, "COM5");
        auto r = Rispondo("TastoYes");
        // Same choice and answer as the refused-port row of escDopoModifica, where Esc leaves the
        // dialog open; close() must end it all the same.
        d.close();
        QVERIFY(!d.isVisible());
        QCOMPARE(domande_.size(), 1);
    }

    void listaSenzaScelta()
    {
        // A stored value not in its list leaves the list without a choice;
        // saving keeps the stored value instead of writing an empty key.
        Banco b(1, "[SERIALE]\nCOM=COM1\nBAUD_RATE=57600\nPARITA=Nessuna\nBIT_DATI=x\nBIT_STOP=1\n");
        ConfSer d(b.app, b.porta, nullptr);
        // Neither 57600 nor "x" is offered by its list, so both have index -1 and an empty current
        // text.
        QCOMPARE(d.BaudRate->currentIndex(), -1);
        QCOMPARE(d.BitDati->currentIndex(), -1);
        d.show();
        // A real change to another list, so the save has something new to write next to the two
        // values it must leave alone.
        Scelgo(d.BitStop, "2");
        QTest::keyClick(d.BitStop, Qt::Key_F1);
        QCOMPARE(platform::profileString(b.ini, "SERIALE", "BAUD_RATE", "?"), QString("57600"));
        QCOMPARE(platform::profileString(b.ini, "SERIALE", "BIT_DATI", "?"), QString("x"));
        QCOMPARE(platform::profileString(b.ini, "SERIALE", "BIT_STOP", "?"), QString("2"));
    }

    void paritaModifica_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<bool>("modificato");
        // The stored word is compared with the name shown: the same item
        // differs in every language but Italian.
        QTest::newRow("italiano") << 1 << false;
        QTest::newRow("francese") << 2 << true;
        QTest::newRow("inglese") << 4 << true;
    }
    void paritaModifica()
    {
        QFETCH(int, lingua);
        Banco b(lingua);
        ConfSer d(b.app, b.porta, nullptr);
        QCOMPARE(d.Parita->currentIndex(), 0);
        // Item 0 is already selected, so the index does not change and only the comparison of the
        // words can set Modificato.
        emit d.Parita->activated(0);
        QTEST(d.Modificato, "modificato");
    }

    void tastiDelleListe()
    {
        Banco b;
        ConfSer d(b.app, b.porta, nullptr);
        d.show();
        d.Seriali->setFocus();
        // Typing never changes a choice.
        QTest::keyClicks(d.Seriali, "com3 ");
        // A plain QComboBox selects the item matching the typed letters and opens its popup on
        // Space; here COM1 must remain and nothing be marked as changed.
        QCOMPARE(d.Seriali->currentText(), QString("COM1"));
        QVERIFY(!d.Modificato);
        // Enter moves on through the lists to Salva.
        QWidget* ordine[] = {d.BaudRate, d.Parita, d.BitDati, d.BitStop, d.Salva};
        // Starting from Seriali, five Enters walk through the array and the last one lands on
        // Salva without pressing it, so nothing is saved.
        for (QWidget* prossimo : ordine) {
            // QApplication::focusWidget() is null while no window is active, as can happen on a
            // headless platform; the dialog's own focusWidget() still names the widget that holds
            // the focus inside it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.focusWidget(),
                            Qt::Key_Return);
            QCOMPARE(d.focusWidget(), prossimo);
        }
        // F1 with a modifier does nothing.
        QTest::keyClick(d.BitStop, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(d.isVisible());
    }
};

// The Q_OBJECT class lives in a .cpp file, so the moc output has to be included after it;
// otherwise its meta-object code would not be linked.
QTEST_MAIN(TestConfSer)
#include "test_confser.moc"
