// Saving the ECU's EEPROM into the archive, against the ECU simulator.
#include "ImpiantoArchivio.h"

#include <Infile.h>
#include <RiquadroScheda.h>
#include <Schede.h>

#include <Database.h>
#include <Messaggio.h>

#include <AltroStrumento.h>
#include <RispostaModale.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <cstring>

using archivio::Infile;

namespace {

// The requests one whole image costs, in the order they must go out: 512 bytes in steps of 16 make
// 32 reads, at addresses 0, 16, 32 and so on up to 496. Tests compare the simulator's log with
// this list, so a skipped, repeated or reordered block fails them.
QList<QByteArray> Blocchi()
{
    QList<QByteArray> r;
    for (int a = 0; a < 512; a += 16)
        r << trame::Lettura('L', a, 16);
    return r;
}

// A file that cannot be opened reads as empty, just like a file with nothing in it; only a
// separate QFile::exists tells the two apart.
QByteArray Leggo(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Righe fills this by position, so the members must stay in the order in which it reads the
// columns.
struct Riga {
    QString marca, modello, file, tipo;
};

// The rows as the window's own handle on the archive sees them.
QList<Riga> Righe(Infile& w)
{
    QList<Riga> r;
    platform::Recordset* rs = w.Tabella();
    // The walk names no index, so it also serves the archives whose indexes were dropped or cannot
    // be made. It moves the window's own recordset and leaves it past the last row.
    rs->ImpostoIndice(QString());
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
        r.append({rs->Valore("MARCA").toString(), rs->Valore("MODELLO").toString(), rs->Valore("FILE").toString(),
                  rs->Valore("TIPOEE").toString()});
    return r;
}

// Fields 0, 1 and 8 hold make, model and plate. The text is set directly, without key presses or a
// change of focus, so this also works on a window that was never shown.
void Scheda(Infile& w, const QString& marca, const QString& modello, const QString& targa)
{
    w.Scheda->Inf_Scheda[0]->setText(marca);
    w.Scheda->Inf_Scheda[1]->setText(modello);
    w.Scheda->Inf_Scheda[8]->setText(targa);
}

QString Segnalazione(Infile& w)
{
    // The label is found by its object name, so renaming it in the window breaks every message
    // check here.
    return w.findChild<QLabel*>("Segnalazione")->text();
}

QString Archivio(const ImpiantoArchivio& im)
{
    return im.cartella.filePath("ARCHIVI/ARCHIVIO.MDB");
}

// A card of the image archive, stored as another program may store it.
void Aggiungo(const ImpiantoArchivio& im, const QString& marca, const QString& modello, const QString& targa)
{
    // Callers add the row before they build the window, so that the window finds it when it first
    // lists the archive. Only the row is written, with no image file behind it. A failed check
    // leaves this helper alone: QtTest marks the test failed, but the caller goes on.
    auto db = platform::Database::Apro(Archivio(im));
    QVERIFY(db);
    auto rs = db->AproTabella("EEPROM");
    rs->Nuovo();
    rs->Imposto("MARCA", marca);
    rs->Imposto("MODELLO", modello);
    rs->Imposto("FILE", targa);
    rs->Imposto("TIPOEE", "0");
    QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
}

// The window shown in front, a click on the plate field, F1 there: the
// save as the installer starts it.
void SalvoDallaTarga(Infile& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.Scheda->Inf_Scheda[8], Qt::LeftButton);
    QVERIFY(w.Scheda->Inf_Scheda[8]->hasFocus());
    // The key goes to the focused widget, which was just checked to be the plate field. The save
    // is still under way when this returns, so the caller runs FinoAFine before looking at the
    // outcome.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
}

// A click on the list line that reads `riga`.
void ClicRiga(Infile& w, const QString& riga)
{
    QAbstractItemModel* m = w.ElencoEsi->model();
    // The match is exact and stops at the first hit, so `riga` must be the line as displayed, with
    // the make in capitals: "FIAT Punto" for a card stored as Fiat, Punto. The rectangle is in
    // viewport coordinates, hence the click on the viewport.
    const auto trovate = m->match(m->index(0, 0), Qt::DisplayRole, riga, 1, Qt::MatchExactly);
    QVERIFY2(!trovate.isEmpty(), qPrintable(riga));
    QTest::mouseClick(w.ElencoEsi->viewport(), Qt::LeftButton, {}, w.ElencoEsi->visualRect(trovate.first()).center());
}

}  // namespace

// Nearly all tests follow one path: Avvio brings up the simulated ECU, the window is built on the
// same application and link, a save is started by button or F1, and FinoAFine runs it to its end.
// The outcome is then read from four sides: the message line, the requests the simulator logged,
// the rows, and the files on disk. Avvio comes before the window, and version flags are set before
// Avvio.
class TestInfile : public QObject {
    Q_OBJECT
private slots:
    void salvataggioCompleto()
    {
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        Infile w(im.app, *im.c, nullptr);
        Scheda(w, "Fiat", "Punto 1.2", "ab12cd");
        // Avvio has already exchanged requests with the ECU; counting them here lets
        // Richieste(prima) return just those of the save.
        const qsizetype prima = im.NumeroRichieste();
        w.TastoPrincipale->click();
        // The click only starts the save. The window stays disabled while the blocks arrive and is
        // enabled again at the end, whether the save succeeds or times out.
        QVERIFY(!w.isEnabled());
        QVERIFY(im.FinoAFine(10000));
        QCOMPARE(im.Richieste(prima), Blocchi());
        QCOMPARE(Segnalazione(w), QString("T312"));
        QVERIFY(w.isEnabled());
        // Folders keep make and model as typed, while the plate is put in capitals: "ab12cd" gives
        // AB12CD.VRK and the same text in the FILE column.
        const QString vrk = im.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto 1.2/AB12CD.VRK");
        QCOMPARE(Leggo(vrk), ecusim::TestoVRK(im.ecu.Eeprom()));
        // The blocks are collected in this working file, which must be gone once the image is in
        // place.
        QVERIFY(!QFile::exists(im.cartella.filePath("FILEEE1.APP")));
        const auto righe = Righe(w);
        QCOMPARE(righe.size(), 1);
        QCOMPARE(righe[0].file, QString("AB12CD"));
        QCOMPARE(righe[0].tipo, QString("0"));
        QCOMPARE(w.NomeEsi, QStringList{"AB12CD"});
        QCOMPARE(im.timeOut, 0);

        // The same car again: question 334; Yes replaces image and row.
        int domande = 0;
        // The answerer has to exist before the click, because the question is modal and would
        // otherwise wait for a user.
        RispostaModale si([&](QWidget* m) {
            ++domande;
            QCOMPARE(m->findChild<QLabel*>("Segnalazione")->text(), QString("T334"));
            m->findChild<QPushButton*>("TastoYes")->click();
        });
        // Case and trailing blanks do not make a different car: "FIAT " and "punto 1.2" match the
        // card filed as Fiat, Punto 1.2. After Yes there is still one row, and it takes the new
        // spelling, blank included.
        Scheda(w, "FIAT ", "punto 1.2", "AB12CD");
        w.TastoPrincipale->click();
        QVERIFY(im.FinoAFine(10000));
        QCOMPARE(domande, 1);
        QCOMPARE(Righe(w).size(), 1);
        QCOMPARE(Righe(w)[0].marca, QString("FIAT "));
        QCOMPARE(w.NomeEsi.size(), 1);
    }

    // The line a save adds shows the card just saved, beside a car that
    // shares its plate.
    void rigaAggiunta()
    {
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        // The two cars share the plate, and one model is the beginning of the other, so neither
        // the plate nor the start of the line is enough to tell the cards apart.
        QVERIFY(im.Scheda(archivio::Genere::Immagine, "Alfa", "Romeo Giulia Sprint", "AR1"));
        Infile w(im.app, *im.c, nullptr);
        Scheda(w, "Alfa", "Romeo Giulia", "AR1");
        SalvoDallaTarga(w);
        QVERIFY(!w.isEnabled());
        QVERIFY(im.FinoAFine(10000));
        QCOMPARE(Segnalazione(w), QString("T312"));
        // The plate field has the focus back.
        QCOMPARE(QApplication::focusWidget(), w.Scheda->Inf_Scheda[8]);
        QCOMPARE(w.NumeroRighe(), 2);
        QListView* elenco = w.ElencoEsi;
        QCOMPARE(elenco->model()->index(1, 0).data().toString(), QString("ALFA Romeo Giulia"));
        // Clicking the lines in turn makes the card change at each click. The first click must
        // already replace the card just saved with the Sprint's, so a card that merely stayed on
        // screen cannot pass.
        for (int riga : {0, 1, 0, 1}) {
            QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {},
                              elenco->visualRect(elenco->model()->index(riga, 0)).center());
            QCOMPARE(archivio::RigaElenco(w.Campo(0), w.Campo(1)), elenco->model()->index(riga, 0).data().toString());
        }
    }

    void targaNellaCentralinaDOem()
    {
        ImpiantoArchivio im;
        QString errore;
        im.app.VersioneRZT = true;
        QVERIFY2(im.Avvio(&errore, {1, false}), qPrintable(errore));
        QCOMPARE(im.c->TipoCentralina, 1);
        Infile w(im.app, *im.c, nullptr);
        Scheda(w, "Fiat", "Punto", "ab12cd");
        const qsizetype prima = im.NumeroRichieste();
        w.TastoPrincipale->click();
        QVERIFY(im.FinoAFine(10000));
        const auto richieste = im.Richieste(prima);
        // The plate is written before any block is read. After the letter come 291 for the
        // address, 010 for the length and ten bytes in hex: 61 62 31 32 63 64 is "ab12cd" as
        // typed, and four times 20 pads it with blanks. The image read afterwards therefore
        // already holds the plate.
        QCOMPARE(richieste.value(0), trame::Incornicio("I29101061623132636420202020"));
        QCOMPARE(richieste.mid(1), Blocchi());
        QCOMPARE(Righe(w)[0].tipo, QString("1"));
        QCOMPARE(im.ecu.Eeprom().mid(291, 10), QByteArray("ab12cd    "));
    }

    // Replies lost or damaged: the link ignores them and the save ends by
    // its time-out; nothing is filed.
    void salvataggioInterrotto_data()
    {
        // `dopo` is the number of good replies before the fault, and `righeLavoro` the lines then
        // expected in the working file. They agree because each good reply adds one line: ten good
        // replies, ten lines.
        QTest::addColumn<int>("guasto");
        QTest::addColumn<int>("dopo");
        QTest::addColumn<int>("righeLavoro");
        QTest::newRow("no reply after 10") << int(ecusim::Guasto::NessunaRisposta) << 10 << 10;
        QTest::newRow("wrong letter") << int(ecusim::Guasto::LetteraSbagliata) << 3 << 3;
        QTest::newRow("garbled") << int(ecusim::Guasto::Alterata) << 0 << 0;
        QTest::newRow("short") << int(ecusim::Guasto::Corta) << 5 << 5;
    }
    void salvataggioInterrotto()
    {
        QFETCH(int, guasto);
        QFETCH(int, dopo);
        QFETCH(int, righeLavoro);
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        Infile w(im.app, *im.c, nullptr);
        Scheda(w, "Fiat", "Punto", "AB12");
        // The fault is set after Avvio, so the link comes up normally and only the save meets it.
        QVERIFY(im.ecu.ImpostoGuasto(ecusim::Guasto(guasto), true, dopo, 1));
        SalvoDallaTarga(w);
        QVERIFY(im.FinoAFine(20000));
        QCOMPARE(im.timeOut, 1);
        QCOMPARE(Segnalazione(w), QString("T233"));
        QVERIFY(w.isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Scheda->Inf_Scheda[8]);
        // After a time-out the working file keeps the blocks received so far, whereas a completed
        // save removes it. Nothing reaches the archive, not even the make's folder.
        QCOMPARE(Leggo(im.cartella.filePath("FILEEE1.APP")).count("\r\n"), righeLavoro);
        QVERIFY(Righe(w).isEmpty());
        QVERIFY(!QFile::exists(im.cartella.filePath("ARCHIVI/EEPROM/Fiat")));
        QVERIFY(w.NomeEsi.isEmpty());
    }

    void targaRifiutataDallaCentralina()
    {
        ImpiantoArchivio im;
        QString errore;
        im.app.VersioneOEM = true;
        QVERIFY2(im.Avvio(&errore, {1, false}), qPrintable(errore));
        Infile w(im.app, *im.c, nullptr);
        Scheda(w, "Fiat", "Punto", "AB12");
        QVERIFY(im.ecu.ImpostoGuasto(ecusim::Guasto::NonOk, true, 0, 1));
        const qsizetype prima = im.NumeroRichieste();
        SalvoDallaTarga(w);
        QVERIFY(im.FinoAFine(10000));
        QCOMPARE(Segnalazione(w), QString("T231"));
        QCOMPARE(QApplication::focusWidget(), w.Scheda->Inf_Scheda[8]);
        // The plate write is the single request: once the ECU refuses it, none of the 32 reads
        // follows.
        QCOMPARE(im.Richieste(prima).size(), 1);
        QVERIFY(Righe(w).isEmpty());
    }

    // The image cannot be put in place (a folder holds its name, a file the
    // model folder's): 485 with the path the system refused and its reason,
    // no row, and what stood there left as it was.
    void immagineNonScrivibile_data()
    {
        // A trailing slash in `ostacolo` asks the test for a folder, its absence for a plain file.
        // `rifiutato` is the path the message must name, written without the slash.
        QTest::addColumn<QString>("ostacolo");  // made in the way
        QTest::addColumn<QString>("rifiutato");
        QTest::addColumn<int>("numero");
        QTest::newRow("a folder in the image's place")
            << "ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK/" << "ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK" << EISDIR;
        QTest::newRow("a file in the model folder's place")
            << "ARCHIVI/EEPROM/Fiat/Punto" << "ARCHIVI/EEPROM/Fiat/Punto" << ENOTDIR;
    }
    void immagineNonScrivibile()
    {
        QFETCH(QString, ostacolo);
        QFETCH(QString, rifiutato);
        QFETCH(int, numero);
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        const QString percorso = im.cartella.filePath(ostacolo);
        if (ostacolo.endsWith(u'/')) {
            // The inner folder keeps the obstacle from being empty, so it cannot be removed by a
            // plain rmdir to make room for the image.
            QVERIFY(QDir().mkpath(percorso + "dentro"));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(percorso).path()));
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Infile w(im.app, *im.c, nullptr);
        Scheda(w, "Fiat", "Punto", "AB12");
        SalvoDallaTarga(w);
        QVERIFY(im.FinoAFine(10000));
        QCOMPARE(Segnalazione(w), "T485\n" + QDir::toNativeSeparators(im.cartella.filePath(rifiutato)) + ": "
                                      + QString::fromLocal8Bit(std::strerror(numero)));
        QVERIFY(w.isEnabled());
        QVERIFY(Righe(w).isEmpty());
        QCOMPARE(QFileInfo(percorso).isDir(), ostacolo.endsWith(u'/'));
        QVERIFY(QFileInfo::exists(percorso));
    }

    // Empty fields and names that cannot be folders or files are refused:
    // a beep, the focus on the field, nothing sent; a name refused says why
    // in the message line, in place of what the last save said there.
    void nomiRifiutati_data()
    {
        // `campo` is the field that must get the focus. `messaggio` is T312 where the old text
        // must stay, as for empty fields, and T710 where a refused name replaces it. A plate of
        // blanks alone counts as empty, and with everything empty the first field wins.
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QString>("targa");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("all empty") << "" << "" << "" << 0 << "T312";
        QTest::newRow("plate only empty") << "Fiat" << "Punto" << "  " << 8 << "T312";
        QTest::newRow("make ..") << ".." << "Punto" << "AB" << 0 << "T710";
        QTest::newRow("model with slash") << "Fiat" << "a/b" << "AB" << 1 << "T710";
        QTest::newRow("plate with slash") << "Fiat" << "Punto" << "zz/1" << 8 << "T710";
        QTest::newRow("plate with colon") << "Fiat" << "Punto" << "C:x" << 8 << "T710";
        QTest::newRow("plate with backslash") << "Fiat" << "Punto" << "A\\B" << 8 << "T710";
    }
    void nomiRifiutati()
    {
        QFETCH(QString, marca);
        QFETCH(QString, modello);
        QFETCH(QString, targa);
        QFETCH(int, campo);
        QFETCH(QString, messaggio);
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        Infile w(im.app, *im.c, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QLabel*>("Segnalazione")->setText("T312");
        Scheda(w, marca, modello, targa);
        const qsizetype prima = im.NumeroRichieste();
        const int beep = im.beep;
        w.TastoPrincipale->click();
        QCOMPARE(im.beep, beep + 1);
        QCOMPARE(QApplication::focusWidget(), w.Scheda->Inf_Scheda[size_t(campo)]);
        QCOMPARE(Segnalazione(w), messaggio);
        QCOMPARE(im.c->StatoComandi, StatoLibero);
        // Time is let pass before counting, so that a request sent late would show up as well.
        im.Passo(500);
        QCOMPARE(im.Richieste(prima).size(), 0);
    }

    // An archive that another tool reloaded without its indexes (a dump
    // read back with the sqlite3 tool): the window lists its card, and
    // saving that car again asks 334 and keeps one row.
    void archivioSenzaIndici()
    {
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        Aggiungo(im, "Fiat", "Punto", "AB1");
        // The indexes go before the window is built, so the window meets the archive as the other
        // tool left it.
        QCOMPARE(SenzaIndiciSchede(Archivio(im)), QString());
        Infile w(im.app, *im.c, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.NumeroRighe(), 1);
        ClicRiga(w, "FIAT Punto");
        QCOMPARE(w.Campo(8), QString("AB1"));
        QStringList domande;
        RispostaModale si([&](QWidget* m) { domande << m->findChild<QLabel*>("Segnalazione")->text();
                                            m->findChild<QPushButton*>("TastoYes")->click(); });
        // The click on the line filled the whole card, so F1 saves the same car again. The
        // question proves that the search found the row, and the single row afterwards proves that
        // it was replaced.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(im.FinoAFine(10000));
        QCOMPARE(domande, QStringList{"T334"});
        QCOMPARE(Segnalazione(w), QString("T312"));
        const auto righe = Righe(w);
        QCOMPARE(righe.size(), 1);
        QCOMPARE(righe[0].file, QString("AB1"));
        QCOMPARE(w.NumeroRighe(), 1);
        QCOMPARE(Leggo(im.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto/AB1.VRK")), ecusim::TestoVRK(im.ecu.Eeprom()));
    }

    // A table whose indexes cannot be made (another tool made it without
    // their fields): the list and the search say that the archive cannot be
    // read, and nothing is saved as if the car were new.
    void archivioNonCercabile()
    {
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        QVERIFY(QFile::remove(Archivio(im)));
        // The table has a MARCA column but no MODELLO or FILE, which the search for a car needs.
        QCOMPARE(ConAltroStrumento(Archivio(im), {"CREATE TABLE EEPROM (MARCA TEXT(50), NOTE TEXT)",
                                                  "INSERT INTO EEPROM VALUES ('Fiat', 'x')"}),
                 QString());
        Infile w(im.app, *im.c, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(Segnalazione(w), QString("T362"));
        // The list has already put T362 here; clearing it proves that the second T362 comes from
        // the save attempt.
        w.findChild<QLabel*>("Segnalazione")->clear();
        Scheda(w, "Fiat", "Punto", "AB1");
        const qsizetype prima = im.NumeroRichieste();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(Segnalazione(w), QString("T362"));
        QCOMPARE(im.c->StatoComandi, StatoLibero);
        im.Passo(500);
        QCOMPARE(im.Richieste(prima).size(), 0);
        QCOMPARE(Righe(w).size(), 1);
    }

    // A make stored by another program with a letter outside the archive's
    // single-byte characters: its line is shown, and a save under it says
    // that the letter cannot be stored, not that a separator was typed.
    void letteraCheLArchivioNonRegistra()
    {
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        const QString skoda = QString::fromUtf8("Škoda");
        Aggiungo(im, skoda, "Octavia", "SK1");
        Infile w(im.app, *im.c, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ClicRiga(w, QString::fromUtf8("ŠKODA Octavia"));
        QCOMPARE(w.Campo(0), skoda);
        QLineEdit* targa = w.Scheda->Inf_Scheda[8];
        QTest::mouseClick(targa, Qt::LeftButton);
        // Selecting all first makes the typed ZZ9 replace SK1 instead of being added to it. The
        // focus then has to move from the plate to the make, the field that holds the letter.
        QTest::keyClick(targa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(targa, "ZZ9");
        const qsizetype prima = im.NumeroRichieste();
        const int beep = im.beep;
        QTest::keyClick(targa, Qt::Key_F1);
        QCOMPARE(im.beep, beep + 1);
        QCOMPARE(Segnalazione(w), QString("T711"));
        QCOMPARE(QApplication::focusWidget(), w.Scheda->Inf_Scheda[0]);
        im.Passo(500);
        QCOMPARE(im.Richieste(prima).size(), 0);
    }

    // The link is built on a fake line and never started, so no ECU is known. The card is left
    // empty too, yet the message is T654 and not a refusal of the empty fields: the ECU is checked
    // first.
    void nessunaCentralina()
    {
        CaricoTestiDiProva();
        QTemporaryDir d;
        Applicazione app;
        app.DirProgramma = d.path();
        app.LinguaCorrente = 1;
        QVERIFY(archivio::CreoArchivioEEPROM(d.path(), "ARCHIVIO.MDB"));
        LineaFalsa linea;
        Collegamento c(app, linea);
        Infile w(app, c, nullptr);
        QString testo;
        RispostaModale ok([&](QWidget* m) {
            testo = m->findChild<QLabel*>("Segnalazione")->text();
            m->findChild<QPushButton*>("TastoOK")->click();
        });
        w.TastoPrincipale->click();
        QCOMPARE(testo, QString("T654"));
        QVERIFY(linea.scritte.isEmpty());
    }
};

QTEST_MAIN(TestInfile)
#include "test_infile.moc"
