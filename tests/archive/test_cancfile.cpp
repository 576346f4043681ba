// Deleting archive entries.
#include "BancoSchede.h"
#include "FileAccorciato.h"

#include <CancFile.h>
#include <RiquadroScheda.h>

#include <AltroStrumento.h>
#include <RispostaModale.h>

#include <QLineEdit>
#include <QtTest>

#include <cerrno>
#include <cstring>

using archivio::CancFile;
using archivio::Genere;

// Each slot has its own bench and an answerer for the modal boxes. The answerer must exist before
// anything that opens a box, because a modal box holds up its caller until it is closed. The texts
// gathered in testi then show which boxes came up, and in what order.
class TestCancFile : public QObject {
    Q_OBJECT
private slots:
    // Each row names the line to delete and its file, the last message expected, the table rows
    // left, and the paths that must remain or be gone.
    void cancello_data()
    {
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QStringList>("restano");  // paths under ARCHIVI/EEPROM
        QTest::addColumn<QStringList>("vanno");
        // Fiat Uno carries the same plate AB12, so its row and file must survive: the deletion
        // goes by make and model too. The emptied Punto folder is removed, but Fiat stays because
        // Uno is still in it.
        QTest::newRow("only card of its model")
            << "FIAT Punto" << "AB12" << "T333"
            << QStringList{"Fiat/Uno/AB12=0", "Fiat/Panda/CD34=0", "Opel/Corsa/EF56=0"}
            << QStringList{"Fiat", "Fiat/Uno/AB12.VRK"} << QStringList{"Fiat/Punto"};
        // The message names the file the system would not remove (%1: the
        // image folder) and why.
        QTest::newRow("unremovable file keeps its row")
            << "OPEL Corsa" << "EF56" << "T485\n%1Opel/Corsa/EF56.VRK: " + QString::fromLocal8Bit(std::strerror(EISDIR))
            << QStringList{"Fiat/Punto/AB12=0", "Fiat/Uno/AB12=0", "Fiat/Panda/CD34=0", "Opel/Corsa/EF56=0"}
            << QStringList{"Opel/Corsa/EF56.VRK/dentro"} << QStringList{};
        // Panda was stored without a file. Having nothing to remove on disk does not count as a
        // failure, so its row goes and the outcome is T333.
        QTest::newRow("missing file: the row goes")
            << "FIAT Panda" << "CD34" << "T333"
            << QStringList{"Fiat/Punto/AB12=0", "Fiat/Uno/AB12=0", "Opel/Corsa/EF56=0"}
            << QStringList{"Fiat/Punto/AB12.VRK", "Fiat/Uno/AB12.VRK"} << QStringList{};
    }
    void cancello()
    {
        QFETCH(QString, riga);
        QFETCH(QString, file);
        QFETCH(QString, messaggio);
        QFETCH(QStringList, righe);
        QFETCH(QStringList, restano);
        QFETCH(QStringList, vanno);
        BancoSchede b;
        b.Scheda(Genere::Immagine, "Fiat", "Punto", "AB12", "punto");
        b.Scheda(Genere::Immagine, "Fiat", "Uno", "AB12", "uno");
        b.Scheda(Genere::Immagine, "Fiat", "Panda", "CD34");
        b.Scheda(Genere::Immagine, "Opel", "Corsa", "EF56");
        // A file that cannot be removed: a folder with something in it holds its name.
        QVERIFY(QDir(b.cartella.path()).mkpath("ARCHIVI/EEPROM/Opel/Corsa/EF56.VRK/dentro"));
        QStringList testi;
        RispostaModale si([&](QWidget* m) { Rispondo(m, "TastoYes", testi); });
        {
            // The window lives in this block only, so the rows and folders are checked after it is
            // closed.
            CancFile w(b.app, *b.c, Genere::Immagine, nullptr);
            QCOMPARE(w.NumeroRighe(), 4);
            // Both the line's text and its file are given, since AB12 alone would fit two of the
            // four lines.
            QVERIFY(BancoSchede::Scelgo(w, riga, file));
            w.TastoPrincipale->click();
            // Only the failure message has the placeholder. It is filled in here because the
            // bench's folder is not known when the data rows are built, and with native
            // separators, as the box shows the path.
            if (messaggio.contains("%1"))
                messaggio = messaggio.arg(QDir::toNativeSeparators(b.cartella.filePath("ARCHIVI/EEPROM/")));
            // Exactly two boxes: the question T332, then one for the outcome, be it T333 or the
            // refusal.
            QCOMPARE(testi.size(), 2);
            QCOMPARE(testi[0], "T332");
            // A file named on the box's width, shortened in its folders.
            const QString rifiutato = FileDellaRiga(messaggio.section(u'\n', 1));
            QVERIFY2(rifiutato.isEmpty() ? testi[1] == messaggio : ConFileAccorciato(testi[1], messaggio, rifiutato),
                     qPrintable(testi[1]));
            // After a successful deletion the card is cleared and the list goes from four lines to
            // three, without the window being reopened.
            if (messaggio == "T333") {
                QCOMPARE(w.Scheda->Valore(0), QString());
                QCOMPARE(w.NumeroRighe(), 3);
            }
        }
        QCOMPARE(b.Righe(Genere::Immagine), righe);
        const QString base = b.cartella.filePath("ARCHIVI/EEPROM/");
        for (const QString& p : restano)
            QVERIFY2(QFileInfo::exists(base + p), qPrintable(p));
        for (const QString& p : vanno)
            QVERIFY2(!QFileInfo::exists(base + p), qPrintable(p));
        QVERIFY(QFileInfo::exists(base));
    }

    // Three clicks on the delete button, each stopped at a different point: T605 with no card in
    // the archive, T606 with a card listed but none chosen, and T607, the question, answered No.
    // Row and file must both still be there afterwards.
    void nullaDaCancellare()
    {
        BancoSchede b;
        QStringList testi;
        RispostaModale no([&](QWidget* m) { Rispondo(m, "TastoNo", testi); });
        {
            CancFile w(b.app, *b.c, Genere::Registrazione, nullptr);
            w.TastoPrincipale->click();
        }
        // Written between the two windows, so that the second one finds the card when it opens.
        b.Scheda(Genere::Registrazione, "Fiat", "Punto", "AB12", "dati");
        {
            CancFile w(b.app, *b.c, Genere::Registrazione, nullptr);
            w.TastoPrincipale->click();
            QVERIFY(BancoSchede::Scelgo(w, "FIAT Punto", "AB12"));
            w.TastoPrincipale->click();
        }
        QCOMPARE(testi, (QStringList{"T605", "T606", "T607"}));
        QCOMPARE(b.Righe(Genere::Registrazione), QStringList{"Fiat/Punto/AB12=0"});
        QVERIFY(QFile::exists(b.cartella.filePath("ARCHIVI/DIR_DATI/Fiat/Punto/AB12.DAT")));
    }

    void registrazioneCancellata()
    {
        BancoSchede b;
        b.Scheda(Genere::Registrazione, "Fiat", "Punto", "AB12", "dati");
        QStringList testi;
        RispostaModale si([&](QWidget* m) { Rispondo(m, "TastoYes", testi); });
        {
            CancFile w(b.app, *b.c, Genere::Registrazione, nullptr);
            QVERIFY(BancoSchede::Scelgo(w, "FIAT Punto", "AB12"));
            w.TastoPrincipale->click();
        }
        // The recordings have their own pair of texts, T607 for the question and T608 for the
        // outcome, where the images use T332 and T333.
        QCOMPARE(testi, (QStringList{"T607", "T608"}));
        QVERIFY(b.Righe(Genere::Registrazione).isEmpty());
        // The only card is gone, so Punto and then Fiat are left empty and removed. The clean-up
        // stops at DIR_DATI, which must remain even when nothing is in it.
        QVERIFY(!QFileInfo::exists(b.cartella.filePath("ARCHIVI/DIR_DATI/Fiat")));
        QVERIFY(QFileInfo::exists(b.cartella.filePath("ARCHIVI/DIR_DATI")));
    }

    // An archive that another tool reloaded without its indexes: its card
    // is listed and deleted.
    void senzaIndici()
    {
        BancoSchede b;
        b.Scheda(Genere::Immagine, "Fiat", "Punto", "AB12", "punto");
        // Done before the window opens, so that the window meets an archive already without its
        // indexes.
        QCOMPARE(SenzaIndiciSchede(b.cartella.filePath("ARCHIVI/ARCHIVIO.MDB")), QString());
        QStringList testi;
        RispostaModale si([&](QWidget* m) { Rispondo(m, "TastoYes", testi); });
        {
            CancFile w(b.app, *b.c, Genere::Immagine, nullptr);
            w.show();
            // The key press below goes to the widget that has the focus, and there is one only
            // while the window is active.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(w.NumeroRighe(), 1);
            // A real click in the middle of the first line, in place of the Scelgo helper, so that
            // choosing a line is tried as a user does it.
            QTest::mouseClick(w.ElencoEsi->viewport(), Qt::LeftButton, {},
                              w.ElencoEsi->visualRect(w.ElencoEsi->model()->index(0, 0)).center());
            QCOMPARE(w.Campo(8), QString("AB12"));
            // F2 must do the work of the delete button from wherever the focus landed after the
            // click: the same question, then the same outcome.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        }
        QCOMPARE(testi, (QStringList{"T332", "T333"}));
        QVERIFY(b.Righe(Genere::Immagine).isEmpty());
        QVERIFY(!QFileInfo::exists(b.cartella.filePath("ARCHIVI/EEPROM/Fiat")));
    }

    // A table that cannot be listed in its order (another tool made it
    // without the indexes' fields): the window, which has no message line,
    // says so once in a box as it shows, not as an archive without cards.
    void archivioIlleggibile()
    {
        BancoSchede b;
        const QString mdb = b.cartella.filePath("ARCHIVI/ARCHDATI.MDB");
        // The database made by the bench has to go first, because the other tool creates its own
        // DATI table, with MARCA and NOTE only.
        QVERIFY(QFile::remove(mdb));
        QCOMPARE(ConAltroStrumento(mdb, {"CREATE TABLE DATI (MARCA TEXT(50), NOTE TEXT)",
                                         "INSERT INTO DATI VALUES ('Fiat', 'x')"}),
                 QString());
        QStringList testi;
        RispostaModale ok([&](QWidget* m) { Rispondo(m, "TastoOK", testi); });
        CancFile w(b.app, *b.c, Genere::Registrazione, nullptr);
        // Building the window must not open a box by itself; the message waits for the window to
        // show.
        QVERIFY(testi.isEmpty());
        w.show();
        // Polled, because the box may come up from the event loop after show has returned.
        QTRY_COMPARE(testi, QStringList{"T362"});
        // Typing the make lists again, without a second box.
        QTest::keyClicks(w.Scheda->Inf_Scheda[0], "F");
        // Gives a late second box its chance to appear; without this the check below could pass
        // too early.
        QCoreApplication::processEvents();
        QCOMPARE(testi, QStringList{"T362"});
    }

    // A table whose FILE index cannot be made (another tool took its name):
    // its cards are listed, but choosing a line says the archive cannot be
    // read instead of leaving the card empty as for a card gone meanwhile,
    // and nothing is deleted.
    void sceltaSenzaIndiceFile()
    {
        BancoSchede b;
        b.Scheda(Genere::Immagine, "Fiat", "Punto", "AB12", "punto");
        QCOMPARE(ConAltroStrumento(b.cartella.filePath("ARCHIVI/ARCHIVIO.MDB"),
                                   {"DROP INDEX PER_FILE", "CREATE TABLE PER_FILE (X TEXT)"}),
                 QString());
        QStringList testi;
        RispostaModale ok([&](QWidget* m) { Rispondo(m, "TastoOK", testi); });
        {
            CancFile w(b.app, *b.c, Genere::Immagine, nullptr);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(w.NumeroRighe(), 1);
            // Listing works without the FILE index, so no box may have come up before a line is
            // chosen.
            QVERIFY(testi.isEmpty());
            QTest::mouseClick(w.ElencoEsi->viewport(), Qt::LeftButton, {},
                              w.ElencoEsi->visualRect(w.ElencoEsi->model()->index(0, 0)).center());
            QTRY_COMPARE(testi, QStringList{"T362"});
            // The plate stays empty because the card could not be read, although its line is still
            // in the list.
            QCOMPARE(w.Campo(8), QString());
        }
        QCOMPARE(b.Righe(Genere::Immagine), QStringList{"Fiat/Punto/AB12=0"});
    }
};

QTEST_MAIN(TestCancFile)
#include "test_cancfile.moc"
