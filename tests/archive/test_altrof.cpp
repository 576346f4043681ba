// The two card dialogs: the restore's question and the save-as of the
// off-line editor.
#include "BancoSchede.h"

#include <AltroF.h>
#include <AltroF1.h>
#include <RiquadroScheda.h>
#include <Schede.h>

#include <QLineEdit>
#include <QApplication>
#include <QtTest>

using archivio::AltroF;
using archivio::AltroF1;
using archivio::Genere;

namespace {

// A missing or unreadable file comes back as empty bytes, just like an empty one, so the checks
// below compare with known non-empty content, which a missing file cannot match.
QByteArray Leggo(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestAltroF : public QObject {
    Q_OBJECT
private slots:
    // Plates typed into the save-as while the card Fiat, Punto, ab12 is open. A clash is judged on
    // make, model and plate together, ignoring case: CD34 exists only under Opel Corsa and is
    // accepted, while ef56 meets the row FIAT, punto, EF56 and is refused.
    void salvaConNome_data()
    {
        QTest::addColumn<QString>("targa");
        QTest::addColumn<bool>("accettata");
        // The trailing space tells two rules apart: the new row is expected to keep it, while the
        // new file is expected without it, as zz99.VRK.
        QTest::newRow("new plate") << "zz99 " << true;
        QTest::newRow("plate of another make and model") << "CD34" << true;
        QTest::newRow("the open image's own plate") << "ab12" << false;
        QTest::newRow("same make and model, other case") << "ef56" << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("drive") << "C:x" << false;
        QTest::newRow("control character") << QString("a\x01") << false;
    }
    void salvaConNome()
    {
        QFETCH(QString, targa);
        QFETCH(bool, accettata);
        BancoSchede b;
        b.Scheda(Genere::Immagine, "Fiat", "Punto", "AB12", "immagine aperta");
        b.Scheda(Genere::Immagine, "Opel", "Corsa", "CD34", "altra");
        b.Scheda(Genere::Immagine, "FIAT", "punto", "EF56");
        // The program folder's own files stay untouched.
        QFile lavoro(b.cartella.filePath(targa.trimmed() + ".VRK"));
        // The decoy takes the typed plate's name in the program folder, for example zz99.VRK, to
        // show that the dialog writes under the archive folders only. It is skipped for names that
        // cannot be made there: "a/b" would need a folder "a".
        const bool lavoroPossibile = !targa.trimmed().isEmpty() && !targa.contains('/') && targa.trimmed() != "..";
        if (lavoroPossibile) {
            QVERIFY(lavoro.open(QIODevice::WriteOnly));
            lavoro.write("lavoro");
            lavoro.close();
        }
        // Taken before the dialog opens, so that the later comparison shows exactly one row added
        // or none.
        const QStringList prima = b.Righe(Genere::Immagine);
        QString labF;
        {
            // The plate is given as ab12 although the row and file carry AB12. The accepted copy
            // must still hold the bytes of AB12.VRK, so the source has to be found whatever the
            // case.
            AltroF1 w(b.app, {"Fiat", "Punto", "2001", "", "", "", "", "note", "ab12"}, "5", nullptr, nullptr);
            // The answer already stands at 2, the cancel value, before a button is pressed. A
            // refused plate leaves it there, and only an accepted one turns it into 6.
            QCOMPARE(b.app.RispostaMessaggio, 2);
            QCOMPARE(w.TargaIniziale, QString("ab12"));
            w.Scheda->Inf_Scheda[8]->setText(targa);
            // The bench's counter is cumulative, so the check is on the difference: one beep for a
            // refusal, none for an acceptance.
            const int beep = b.beep;
            w.TastoConferma->click();
            QCOMPARE(b.app.RispostaMessaggio, accettata ? 6 : 2);
            QCOMPARE(b.beep, beep + (accettata ? 0 : 1));
            // Copied out because the dialog is destroyed at the end of this block, before the
            // files and rows are checked.
            labF = w.LabF;
        }
        const QString nuova = b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto/" + targa.trimmed() + ".VRK");
        if (accettata) {
            QCOMPARE(labF, nuova);
            QCOMPARE(Leggo(nuova), QByteArray("immagine aperta"));
            // The 5 is the kind handed to the dialog's constructor, which the new row must carry
            // along with the open card's make and model.
            QCOMPARE(b.Righe(Genere::Immagine), prima + QStringList{"Fiat/Punto/" + targa + "=5"});
        } else {
            QVERIFY(labF.isEmpty());
            QCOMPARE(b.Righe(Genere::Immagine), prima);
        }
        if (lavoroPossibile)
            QCOMPARE(Leggo(lavoro.fileName()), QByteArray("lavoro"));
        QCOMPARE(Leggo(b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK")), QByteArray("immagine aperta"));
    }

    void salvaConNomeSenzaImmagineEAnnullo()
    {
        BancoSchede b;
        b.Scheda(Genere::Immagine, "Fiat", "Punto", "AB12");
        {
            AltroF1 w(b.app, {"Fiat", "Punto", "", "", "", "", "", "", "AB12"}, "0", nullptr, nullptr);
            w.Scheda->Inf_Scheda[8]->setText("NEW");
            w.TastoCancel->click();
            QCOMPARE(b.app.RispostaMessaggio, 2);
        }
        // A valid new plate was typed before the cancel, so a second row here would mean that the
        // dialog had saved without being confirmed.
        QCOMPARE(b.Righe(Genere::Immagine).size(), 1);
        // A stored image that is missing: the new entry waits for the
        // editor's save to write its file.
        AltroF1 w(b.app, {"Fiat", "Punto", "", "", "", "", "", "", "AB12"}, "0", nullptr, nullptr);
        w.Scheda->Inf_Scheda[8]->setText("NEW");
        w.TastoConferma->click();
        QCOMPARE(b.app.RispostaMessaggio, 6);
        // The row is accepted with answer 6, but with no source image to copy the path in LabF
        // must not exist yet, not even as an empty file.
        QVERIFY(!QFile::exists(w.LabF));
    }

    // Where the card takes typing, make and model still take none, and they
    // look it: their boxes are not white like the boxes that do.
    void marcaModelloBloccati_data()
    {
        QTest::addColumn<bool>("salvaConNome");
        QTest::newRow("restore's question, rename mode") << false;
        QTest::newRow("save as") << true;
    }
    void marcaModelloBloccati()
    {
        QFETCH(bool, salvaConNome);
        BancoSchede b;
        // Declared before the dialog's owner, so the dialog, which receives this database by
        // reference, is destroyed first.
        auto db = platform::Database::Apro(b.cartella.filePath("ARCHIVI/ARCHIVIO.MDB"));
        const QStringList in{"Fiat", "Punto", "2001", "M1", "T", "R", "X", "note", "AB12"};
        // The dialogs have no parent, so this pointer is their sole owner. The card is fetched
        // from the concrete type first, since QDialog does not offer it.
        std::unique_ptr<QDialog> w;
        archivio::RiquadroScheda* scheda = nullptr;
        if (salvaConNome) {
            auto* d = new AltroF1(b.app, in, "0", nullptr, nullptr);
            scheda = d->Scheda;
            w.reset(d);
        } else {
            auto* d = new AltroF(b.app, in, *db, "EEPROM", b.cartella.filePath("x"), ".VRK", nullptr);
            // The restore's dialog lets the card be edited only in rename mode, so this click has
            // to come before the check that the card is enabled.
            d->TastoRinomina->click();
            scheda = d->Scheda;
            w.reset(d);
        }
        w->show();
        QVERIFY(scheda->isEnabled());
        // The far end of a box, past its text: the box's own ground.
        auto fondo = [](QLineEdit* e) {
            const QImage img = e->grab().toImage();
            return img.pixelColor(img.width() - 4, img.height() / 2);
        };
        // The year box, which takes typing, gives the reference colour that boxes 0 and 1 must
        // differ from.
        const QColor libero = fondo(scheda->Inf_Scheda[2]);
        for (int i : {0, 1}) {
            QLineEdit* e = scheda->Inf_Scheda[size_t(i)];
            e->setFocus();
            QTest::keyClicks(e, "zz");
            QCOMPARE(e->text(), in[i]);
            QVERIFY2(fondo(e) != libero, qPrintable(fondo(e).name()));
        }
        // Reached by Enter from the field before, a box takes typing at the
        // end of its text.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Return in box 2 must move the focus to box 3, which holds M1. Typing zz has to give
        // M1zz: selected text would have been replaced by zz, and a caret at the start would give
        // zzM1.
        scheda->Inf_Scheda[2]->setFocus();
        QTest::keyClick(scheda->Inf_Scheda[2], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), scheda->Inf_Scheda[3]);
        QTest::keyClicks(QApplication::focusWidget(), "zz");
        QCOMPARE(scheda->Valore(3), QString("M1zz"));
    }

    void domanda()
    {
        BancoSchede b;
        auto db = platform::Database::Apro(b.cartella.filePath("ARCHIVI/ARCHDATI.MDB"));
        const QStringList in{"Fiat", "Punto", "2001", "M1", "T", "R", "X", "note", "AB12"};
        for (const auto& [tasto, risposta] : {std::pair{"TastoYes", 6}, std::pair{"TastoNo", 7}}) {
            // Cleared on each pass, otherwise the 6 left by Yes would still be there if the No
            // button did nothing.
            b.app.RispostaMessaggio = 0;
            AltroF w(b.app, in, *db, "DATI", b.cartella.filePath("ARCHIVI/DIR_DATI/Fiat/Punto"), ".DAT", nullptr);
            archivio::PreparoDomanda(w, b.app, 2);
            QCOMPARE(w.Segnalazione->text(), QString("T576"));
            QVERIFY(!w.Scheda->isEnabled());
            w.findChild<QPushButton*>(tasto)->click();
            QCOMPARE(b.app.RispostaMessaggio, risposta);
        }
    }

    void rinomina_data()
    {
        QTest::addColumn<QString>("targa");
        QTest::addColumn<bool>("accettata");
        QTest::newRow("new plate, small letters kept") << "new1" << true;
        // The rename concerns the archive folder, so the FILERAM.DAT in the program folder is no
        // clash and must keep its content.
        QTest::newRow("the work file's name") << "FILERAM" << true;
        QTest::newRow("plate of another make and model") << "CD34" << true;
        QTest::newRow("incoming plate, its file here") << "AB12" << false;
        // GH78 is a row without a file, stored as fiat, PUNTO. The row alone is enough to refuse
        // the plate, whatever the case of its three fields.
        QTest::newRow("plate of a local row only, other case") << "gh78" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("drive") << "C:x" << false;
    }
    void rinomina()
    {
        QFETCH(QString, targa);
        QFETCH(bool, accettata);
        BancoSchede b;
        b.Scheda(Genere::Registrazione, "Fiat", "Punto", "AB12", "dati");
        b.Scheda(Genere::Registrazione, "Opel", "Corsa", "CD34", "altri");
        b.Scheda(Genere::Registrazione, "fiat", "PUNTO", "GH78");
        QFile lavoro(b.cartella.filePath("FILERAM.DAT"));
        QVERIFY(lavoro.open(QIODevice::WriteOnly));
        lavoro.write("vista RAM");
        lavoro.close();
        auto db = platform::Database::Apro(b.cartella.filePath("ARCHIVI/ARCHDATI.MDB"));
        // The restore's table, on the entry matched to the incoming card.
        auto rs = db->AproTabella("DATI");
        QVERIFY(archivio::CercoScheda(*rs, "AB12", "Fiat", "Punto") == archivio::Ricerca::Trovata);
        // The caller's recordset shares its database with the dialog. Its position is noted here
        // because the dialog's own search for a clash must not move it off the matched entry.
        const qint64 riga = rs->Riga();
        const QStringList in{"Fiat", "Punto", "2001", "M1", "T", "R", "X", "note", "AB12"};
        AltroF w(b.app, in, *db, "DATI", b.cartella.filePath("ARCHIVI/DIR_DATI/Fiat/Punto"), ".DAT", nullptr);
        w.TastoRinomina->click();
        QVERIFY(w.Scheda->isEnabled());
        // The dialog is never shown in this test, so isVisible would be false for both buttons;
        // isVisibleTo tells which ones would appear with it.
        QVERIFY(w.TastoConferma->isVisibleTo(&w) && !w.TastoYes->isVisibleTo(&w));
        w.Scheda->Inf_Scheda[2]->setText("2002");
        w.Scheda->Inf_Scheda[8]->setText(targa);
        b.app.RispostaMessaggio = 0;
        const int beep = b.beep;
        w.TastoConferma->click();
        // An accepted rename answers 1, distinct from the 6 and 7 of the question. A refusal
        // leaves the 0 set above, so the dialog stays undecided.
        QCOMPARE(b.app.RispostaMessaggio, accettata ? 1 : 0);
        QCOMPARE(b.beep, beep + (accettata ? 0 : 1));
        QCOMPARE(rs->Riga(), riga);
        QCOMPARE(Leggo(lavoro.fileName()), QByteArray("vista RAM"));
        if (accettata) {
            QCOMPARE(w.NomeFileArchivio, targa);
            // These are card fields 2 to 7, with the year as edited. Make and model are left out,
            // and the plate travels apart in NomeFileArchivio.
            QCOMPARE(w.Campi, (QStringList{"2002", "M1", "T", "R", "X", "note"}));
        } else {
            // Back to the question: the plate comes back, the edits stay.
            w.TastoCancel->click();
            QCOMPARE(w.Scheda->Valore(8), QString("AB12"));
            QCOMPARE(w.Scheda->Valore(2), QString("2002"));
            // After a refused rename the question must still work, so Yes gives its usual 6.
            w.TastoYes->click();
            QCOMPARE(b.app.RispostaMessaggio, 6);
        }
        // The dialog writes nothing.
        int righe = 0;
        // A second recordset does the counting, and the three rows are the ones the bench wrote
        // above.
        auto tutte = db->AproTabella("DATI");
        for (tutte->PrimoRecord(); !tutte->Fine(); tutte->Successivo())
            ++righe;
        QCOMPARE(righe, 3);
    }
};

QTEST_MAIN(TestAltroF)
#include "test_altrof.moc"
