/*
 * Tests the message box in three ways. Layout tests call Preparo alone and read back the buttons,
 * icon, text and geometry. Answer tests call MostroMessaggio, which returns only once the box is
 * answered or gone, so a RispostaModale must be set up first to act on the box from inside the
 * call. Notice tests call MostroAvviso, which returns with the notice still open, and then look
 * for it among the main window's children. The tests share one Applicazione, kept in language 1,
 * and a beep counter.
 */
#include <Applicazione.h>
#include <Immagini.h>
#include <Messaggio.h>

#include <Avvisi.h>
#include <Grafica.h>

#include "FileAccorciato.h"
#include "RispostaModale.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

// The buttons shown, left to right, by object name.
QStringList Mostrati(const Messaggio& box)
{
    // isVisibleTo tells whether a button would show together with the box, so it works on a box
    // that was only prepared; isVisible is false for every child of a hidden window.
    QList<QPushButton*> tasti;
    for (QPushButton* t : box.findChildren<QPushButton*>())
        if (t->isVisibleTo(&box))
            tasti << t;
    // findChildren follows the object tree, not the screen, so the order has to come from the x
    // positions.
    std::sort(tasti.begin(), tasti.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList nomi;
    for (auto* t : tasti)
        nomi << t->objectName();
    return nomi;
}

// What a recording on a full disk says.
TestoFile AvvisoDiscoPieno()
{
    return {QStringLiteral("Errore di accesso al percorso/file"), QStringLiteral("/VORK/ARCHIVI/DIR_DATI/AB123CD.DAT"),
            QStringLiteral("Disco pieno")};
}

// The notices shown over `principale`.
QList<Messaggio*> Avvisi(const QWidget& principale)
{
    // A closed notice may still be a child of the main window, hence the visibility check; the
    // modal check leaves out boxes that wait for an answer.
    QList<Messaggio*> r;
    for (Messaggio* m : principale.findChildren<Messaggio*>())
        if (m->isVisible() && !m->isModal())
            r << m;
    return r;
}

}  // namespace

Q_DECLARE_METATYPE(TestoFile)

class TestMessaggio : public QObject {
    Q_OBJECT
    Applicazione app;
    // Raised by the hook set in initTestCase; risposte sets it to 0 and expects it unchanged after
    // an answer.
    int beep_ = 0;

private slots:
    void initTestCase()
    {
        app.LinguaCorrente = 1;
        // The keys act on the buttons as in the program.
        platform::InstalloEffettiGrafici();
        platform::ImpostoBeep([this] { ++beep_; });
    }

    void pulsanti_data()
    {
        QTest::addColumn<int>("stile");
        QTest::addColumn<QStringList>("attesi");
        QTest::newRow("0 OK") << 0 << QStringList{"TastoOK"};
        QTest::newRow("1 OK Cancel") << 1 << QStringList{"TastoOK", "TastoCancel"};
        QTest::newRow("2 Abort Retry Ignore") << 2 << QStringList{"TastoAbort", "TastoRetry", "TastoIgnore"};
        QTest::newRow("3 Yes No Cancel") << 3 << QStringList{"TastoYes", "TastoNo", "TastoCancel"};
        QTest::newRow("4 Yes No") << 4 << QStringList{"TastoYes", "TastoNo"};
        QTest::newRow("5 Retry Cancel") << 5 << QStringList{"TastoRetry", "TastoCancel"};
        // 36 is 32 + 4 and shows the buttons of style 4; 64 leaves 0 in the low four bits and
        // shows those of style 0. The icon part must not disturb the choice.
        QTest::newRow("36 domanda") << 36 << QStringList{"TastoYes", "TastoNo"};
        QTest::newRow("64 informazione") << 64 << QStringList{"TastoOK"};
        // No caller passes these; the box must still offer a way out.
        QTest::newRow("6 senza insieme") << 6 << QStringList{"TastoOK"};
        QTest::newRow("15 senza insieme") << 15 << QStringList{"TastoOK"};
        QTest::newRow("54 senza insieme") << 54 << QStringList{"TastoOK"};
    }
    void pulsanti()
    {
        QFETCH(int, stile);
        QFETCH(QStringList, attesi);
        Messaggio box(app, nullptr);
        box.Preparo("testo", stile, "titolo", 4, nullptr);
        QCOMPARE(Mostrati(box), attesi);
        const int n = int(attesi.size());
        int alto = -1;
        // k starts at 1 because it is the numerator of the position: three buttons in a box 400
        // wide have their centres at 100, 200 and 300. One pixel of slack absorbs the rounding of
        // whole-number division.
        for (int k = 1; k <= n; ++k) {
            auto* t = box.findChild<QPushButton*>(attesi[k - 1]);
            QVERIFY(t->isEnabled());
            // At 1/(n+1), 2/(n+1), ... of the width.
            QVERIFY(qAbs(t->geometry().center().x() - box.width() * k / (n + 1)) <= 1);
            if (alto < 0)
                alto = t->y();
            QCOMPARE(t->y(), alto);
        }
        // Mostrati looks at visibility only, so the buttons outside the set are checked here for
        // being disabled as well.
        for (QPushButton* t : box.findChildren<QPushButton*>())
            if (!attesi.contains(t->objectName()))
                QVERIFY(!t->isEnabled());
    }

    void icone_data()
    {
        QTest::addColumn<int>("stile");
        QTest::addColumn<int>("bitmap");
        // The icon depends on the style without its low four bits: 32 and 36 both give the
        // question icon. 80 is 64 + 16, one step past the last icon, and gives none, written as 0
        // in the column.
        QTest::newRow("critico") << 16 << IconaCritica;
        QTest::newRow("domanda") << 36 << IconaDomanda;
        QTest::newRow("domanda, solo OK") << 32 << IconaDomanda;
        QTest::newRow("esclamativo") << 48 << IconaEsclamativo;
        QTest::newRow("informazione") << 64 << IconaInformazione;
        QTest::newRow("nessuna") << 0 << 0;
        QTest::newRow("fuori tabella") << 80 << 0;
    }
    void icone()
    {
        QFETCH(int, stile);
        QFETCH(int, bitmap);
        Messaggio box(app, nullptr);
        box.Preparo("testo", stile, "titolo", 4, nullptr);
        if (bitmap == 0)
            QVERIFY(box.Immagine->pixmap().isNull());
        else
            QCOMPARE(box.Immagine->pixmap().toImage(), ::Immagine(bitmap).toImage());
    }

    void posizioni_data()
    {
        QTest::addColumn<int>("posizione");
        QTest::addColumn<int>("colonna");  // 0 left, 1 centre, 2 right; -1 design place
        QTest::addColumn<int>("riga");
        // Positions 0 to 8 run row by row over a 3 by 3 grid: 5 gives column 5 % 3 = 2 and row 5 /
        // 3 = 1, the right edge at mid height.
        for (int p = 0; p < 9; ++p)
            QTest::addRow("%d", p) << p << p % 3 << p / 3;
        QTest::newRow("9 posto di progetto") << 9 << -1 << -1;
        QTest::newRow("255 posto di progetto") << 255 << -1 << -1;
    }
    void posizioni()
    {
        QFETCH(int, posizione);
        QFETCH(int, colonna);
        QFETCH(int, riga);
        QMainWindow principale;
        // The window stands away from the screen's origin so that a place computed without adding
        // its corner fails.
        principale.setGeometry(40, 30, 1000, 700);
        Messaggio box(app, &principale);
        box.Preparo("testo", 36, "titolo", posizione, &principale);
        const QRect p = principale.frameGeometry();
        const int w = box.width(), h = box.height();
        QPoint atteso(platform::TwipsX(60, box), platform::TwipsY(345, box));
        if (colonna >= 0) {
            // With a frame 1000 wide and a box 400 wide the three columns start at 0, 300 and 600.
            const int x[3] = {0, p.width() / 2 - w / 2, p.width() - w};
            const int y[3] = {0, p.height() / 2 - h / 2, p.height() - h};
            atteso = QPoint(x[colonna], y[riga]);
        }
        QCOMPARE(box.pos(), atteso + p.topLeft());
    }

    void misuraFissa()
    {
        Messaggio uno(app, nullptr);
        uno.Preparo("Una riga", 48, "t", 4, nullptr);
        Messaggio tre(app, nullptr);
        tre.Preparo("Prima riga\nseconda riga\nterza riga", 48, "t", 4, nullptr);
        QCOMPARE(tre.size(), uno.size());
        QCOMPARE(tre.TastoOK->y(), uno.TastoOK->y());
        QVERIFY(tre.Segnalazione->geometry().bottom() < tre.TastoOK->y());

        // A text that would run under the buttons makes the window taller,
        // the buttons keeping their distance from the bottom edge.
        Messaggio lungo(app, nullptr);
        lungo.Preparo(QString("Una riga di testo\n").repeated(8), 36, "t", 4, nullptr);
        QVERIFY(lungo.height() > uno.height());
        QCOMPARE(lungo.width(), uno.width());
        QVERIFY(lungo.Segnalazione->geometry().bottom() < lungo.TastoYes->y());
        // The two heights differ, so the distance from the bottom edge is compared rather than y.
        QCOMPARE(lungo.height() - lungo.TastoYes->y(), uno.height() - uno.TastoOK->y());
    }

    // A file named with its reason takes one line of the box's width: the
    // reason and the file's own name whole, the box at its design size.
    void fileConMotivo()
    {
        const QString file = QStringLiteral(
            "/home/installatore/VORK/ARCHIVI/EEPROM/VEICOLI COMMERCIALI LEGGERI SA DIVISIONE FURGONI E/"
            "FURGONE 2.0 BIFUEL PASSO LUNGO NOVE POSTI TETTO AL/LONGFIFO1.VRK");
        Messaggio uno(app, nullptr);
        uno.Preparo("Una riga", 48, "t", 4, nullptr);
        Messaggio box(app, nullptr);
        box.Preparo(TestoFile("Errore di accesso al percorso/file", file, "Periferica non disponibile"), 48, "t", 4,
                    nullptr);
        QCOMPARE(box.size(), uno.size());
        const QString riga = RigaDelFile(box.Segnalazione->text());
        QVERIFY2(riga.endsWith(": Periferica non disponibile"), qPrintable(riga));
        // How much of the path fits depends on the font, so the shown part is checked against the
        // full path instead of against a fixed text.
        QVERIFY2(FileAccorciato(FileDellaRiga(riga), file), qPrintable(riga));
        QVERIFY2(RigheNellEtichetta(*box.Segnalazione), qPrintable(box.Segnalazione->text()));
    }

    void risposte_data()
    {
        QTest::addColumn<int>("stile");
        QTest::addColumn<QString>("tasto");
        QTest::addColumn<int>("risposta");
        QTest::newRow("OK") << 0 << "TastoOK" << 1;
        QTest::newRow("Cancel") << 1 << "TastoCancel" << 2;
        QTest::newRow("Abort") << 2 << "TastoAbort" << 3;
        QTest::newRow("Retry") << 5 << "TastoRetry" << 4;
        QTest::newRow("Ignore") << 2 << "TastoIgnore" << 5;
        QTest::newRow("Yes") << 36 << "TastoYes" << 6;
        QTest::newRow("No") << 36 << "TastoNo" << 7;
        // Style 7 names no button set, so the box falls back to a lone OK, which answers 1 as the
        // regular one does.
        QTest::newRow("OK di ripiego") << 7 << "TastoOK" << 1;
    }
    void risposte()
    {
        QFETCH(int, stile);
        QFETCH(QString, tasto);
        QFETCH(int, risposta);
        QMainWindow principale;
        QString titolo, testo;
        // Set up before the call below, which does not return until a button is clicked. Title and
        // text are copied out here because the box is no longer at hand afterwards.
        RispostaModale r([&](QWidget* w) {
            auto* box = qobject_cast<Messaggio*>(w);
            QVERIFY(box);
            titolo = box->windowTitle();
            testo = box->Segnalazione->text();
            box->findChild<QPushButton*>(tasto)->click();
        });
        beep_ = 0;
        app.RispostaMessaggio = 0;
        QCOMPARE(MostroMessaggio(app, &principale, "Domanda?", stile, "ATTENZIONE!", 4), risposta);
        QCOMPARE(app.RispostaMessaggio, risposta);
        QCOMPARE(titolo, QString("ATTENZIONE!"));
        QCOMPARE(testo, QString("Domanda?"));
        QCOMPARE(beep_, 0);  // the callers beep, not the box
        QVERIFY(!QApplication::activeModalWidget());
    }

    void escESenzaChiusura()
    {
        QMainWindow principale;
        // With Yes and No only, Esc and a close request leave the box open.
        int passi = 0;
        {
            RispostaModale r([&](QWidget* w) {
                auto* box = qobject_cast<Messaggio*>(w);
                QTest::keyClick(box, Qt::Key_Escape);
                box->close();
                // Read after both attempts, 1 means still open; the click on No that follows is
                // what lets MostroMessaggio return.
                passi = box->isVisible() ? 1 : 0;
                box->TastoNo->click();
            });
            QCOMPARE(MostroMessaggio(app, &principale, "?", 36, "t", 4), 7);
            QCOMPARE(passi, 1);
        }

        // Esc answers Cancel where there is one, and a lone OK.
        RispostaModale r2([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        // Style 3 has a Cancel button, so Esc gives 2; 48 has OK alone, so Esc gives 1. r2 serves
        // both calls.
        QCOMPARE(MostroMessaggio(app, &principale, "?", 3, "t", 4), 2);
        QCOMPARE(MostroMessaggio(app, &principale, "!", 48, "t", 4), 1);
    }

    void chiusoDaFuori()
    {
        // A box closed by the link reset answers nothing, not the last answer.
        QMainWindow principale;
        // A leftover 6, the answer of Yes, would show up if it were returned unchanged; 0 is
        // expected.
        app.RispostaMessaggio = 6;
        RispostaModale r([](QWidget* w) { delete w; });
        QCOMPARE(MostroMessaggio(app, &principale, "?", 36, "t", 4), 0);
    }

    void avvisoRipetuto_data()
    {
        QTest::addColumn<TestoFile>("secondo");
        QTest::addColumn<bool>("primoChiuso");
        QTest::addColumn<int>("aperti");
        const TestoFile stesso = AvvisoDiscoPieno();
        // Each copy differs from the first notice in one field, so a comparison that skipped that
        // field would leave one notice where two are expected.
        TestoFile file = stesso, motivo = stesso, messaggio = stesso;
        file.File += u'X';
        motivo.Motivo = QStringLiteral("Accesso negato");
        messaggio.Messaggio = QStringLiteral("Altro");
        QTest::newRow("same file and reason") << stesso << false << 1;
        QTest::newRow("another file") << file << false << 2;
        QTest::newRow("another reason") << motivo << false << 2;
        QTest::newRow("another message") << messaggio << false << 2;
        QTest::newRow("same, the first closed") << stesso << true << 1;
    }
    // A notice for a file and its reason, then another while the installer
    // works in the main window: the same one opens no second notice over
    // the first, which comes to the front with the keys as a new one would;
    // any other opens as usual, and so does the same once the first is
    // closed. Return on the notice in front closes it, and only it.
    void avvisoRipetuto()
    {
        QFETCH(TestoFile, secondo);
        QFETCH(bool, primoChiuso);
        QFETCH(int, aperti);
        QMainWindow principale;
        principale.show();
        MostroAvviso(app, &principale, AvvisoDiscoPieno(), 48, "ATTENZIONE!", 4);
        QCOMPARE(Avvisi(principale).size(), 1);
        // A QPointer turns null if closing the notice deletes it, so the comparisons below never
        // use a dangling pointer.
        QPointer<Messaggio> avviso = Avvisi(principale).first();
        if (primoChiuso) {
            QCOMPARE(FinestraDavanti(), avviso.data());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(Avvisi(principale).isEmpty());
        }
        // The main window goes to the front first; otherwise the first notice would already be
        // there and the test could not tell whether MostroAvviso raised it. Activation is
        // asynchronous, hence the wait.
        principale.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principale));

        MostroAvviso(app, &principale, secondo, 48, "ATTENZIONE!", 4);
        const QList<Messaggio*> avvisi = Avvisi(principale);
        QCOMPARE(avvisi.size(), aperti);
        QWidget* davanti = FinestraDavanti();
        QVERIFY(davanti && avvisi.contains(davanti));
        // With one notice open, it is the first one exactly when that was not closed; after a
        // close it must be a new object.
        if (aperti == 1)
            QCOMPARE(davanti == avviso.data(), !primoChiuso);
        else
            QVERIFY(davanti != avviso.data());
        QCOMPARE(QApplication::focusWidget(), static_cast<Messaggio*>(davanti)->TastoOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Avvisi(principale).size(), aperti - 1);
        QVERIFY(!Avvisi(principale).contains(davanti));
    }

    void facceNellaLingua()
    {
        // A separate Applicazione, so that language 4 does not leak into the tests using the
        // shared one.
        Applicazione inglese;
        inglese.LinguaCorrente = 4;
        Messaggio box(inglese, nullptr);
        const QSize lato = box.TastoYes->iconSize();
        QCOMPARE(box.TastoYes->icon().pixmap(lato).toImage(), ::Immagine(3119).toImage());
        // Asking for the Disabled mode shows that the button carries its own picture for it; Qt
        // would otherwise derive one from the normal picture.
        QCOMPARE(box.TastoNo->icon().pixmap(lato, QIcon::Disabled).toImage(), ::Immagine(3132).toImage());
    }
};

QTEST_MAIN(TestMessaggio)
#include "test_messaggio.moc"
