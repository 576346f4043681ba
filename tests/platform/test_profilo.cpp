/*
 * Checks reading and writing of settings files made of sections, keys and values. Two ways in are
 * covered: profileString and writeProfileString, which handle one key per call, and FileProfilo,
 * which loads a file, serves many reads and writes from memory and puts them on disk with Salvo.
 * The helpers scrivo and leggo handle raw bytes, so that line ends, order and untouched lines can
 * be compared exactly. Further tests cover paths that are not ordinary files, a file of the
 * largest size and a missing folder.
 */
#include "NonFile.h"
#include "Sorvegliante.h"

#include <Profilo.h>
#include <ScritturaFile.h>

#include <QtTest>

using namespace platform;

class TestProfilo : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString file(const QString& nome) const { return dir_.filePath(nome); }
    // Opening for writing empties an existing file, so each row starts from its own content. The
    // file is closed on return, which puts the bytes on disk before anything reads them. A QVERIFY
    // that fails here leaves only this helper, not the calling test.
    static void scrivo(const QString& p, const QByteArray& b)
    {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // Gives an empty array both for an empty file and for one that cannot be opened.
    static QByteArray leggo(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void lettura_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("sezione");
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<QString>("atteso");
        const QByteArray base = "[SERIALE]\r\nCOM=COM2\r\nBAUD_RATE = 9600 \r\n;PARITA=PARI\r\nVUOTA=\r\n"
                                "VIRGOLETTE=\"a b\"\r\n[ALTRA]\r\nCOM=COM9\r\n";
        QTest::newRow("trovata") << base << "SERIALE" << "COM" << "COM2";
        QTest::newRow("maiuscole ignorate") << base << "seriale" << "com" << "COM2";
        QTest::newRow("blanchi tolti") << base << "SERIALE" << "BAUD_RATE" << "9600";
        QTest::newRow("commento ignorato") << base << "SERIALE" << "PARITA" << "DEF";
        // A key with nothing after the sign gives an empty text; the default is only for a key
        // that is not there.
        QTest::newRow("valore vuoto non e' mancante") << base << "SERIALE" << "VUOTA" << "";
        QTest::newRow("virgolette tolte") << base << "SERIALE" << "VIRGOLETTE" << "a b";
        QTest::newRow("altra sezione") << base << "ALTRA" << "COM" << "COM9";
        QTest::newRow("sezione mancante") << base << "NESSUNA" << "COM" << "DEF";
        QTest::newRow("spazzatura") << QByteArray("\x00\xFF garbage\n=\n[[[") << "SERIALE" << "COM" << "DEF";
        // The blank header opens a section without a name, "=6" is a key without a name, and "[c"
        // is not closed and so starts no section.
        const QByteArray blocchi = "x=0\n[a]\nx=1\nx=2\n[b]\ny=3\n[A]\ny=4\nz=5\n[ ]\n=6\nw=7\n[c\nv=8\n";
        // The first line comes before any header and belongs to no section, not even the nameless
        // one.
        QTest::newRow("chiave prima di ogni sezione") << blocchi << "" << "x" << "DEF";
        // The block holds x=1 and then x=2: the first wins.
        QTest::newRow("la prima di due uguali") << blocchi << "a" << "X" << "1";
        // The first block of the section has no y, so the search goes on to the later block with
        // the same name; the y=3 between them belongs to another section.
        QTest::newRow("secondo blocco della sezione") << blocchi << "a" << "y" << "4";
        QTest::newRow("un blocco non copre l'altro") << blocchi << "b" << "z" << "DEF";
        // Blanks around a section name are ignored, so a single blank asks for the nameless
        // section.
        QTest::newRow("sezione senza nome") << blocchi << " " << "w" << "7";
        QTest::newRow("chiave senza nome") << blocchi << "" << "" << "6";
        // As the broken header starts nothing, v still belongs to the nameless section before it.
        QTest::newRow("intestazione non chiusa") << blocchi << "" << "v" << "8";
        // A value is cut at 254 characters, here from 300.
        QTest::newRow("valore lungo") << QByteArray("[S]\nK=" + QByteArray(300, 'x') + "\n") << "S" << "K"
                                      << QString(254, u'x');
    }
    void lettura()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, sezione);
        QFETCH(QString, chiave);
        QFETCH(QString, atteso);
        scrivo(file("L.INI"), contenuto);
        QCOMPARE(profileString(file("L.INI"), sezione, chiave, "DEF"), atteso);
    }

    void fileMancante()
    {
        QCOMPARE(profileString(file("NESSUNO.INI"), "A", "B", "x"), QString("x"));
    }

    void scritturaCreaFileESezione()
    {
        const QString p = file("NUOVO.INI");
        QVERIFY(writeProfileString(p, "GRAFICI", "Grafico_1", "0"));
        QVERIFY(writeProfileString(p, "GRAFICI", "Grafico_3", "1"));
        // The first write makes file and section, the second adds to the section, and this one
        // adds a section at the end. An empty value is stored as a key with nothing after the
        // sign.
        QVERIFY(writeProfileString(p, "SCHEMI", "Directory", ""));
        QCOMPARE(leggo(p), QByteArray("[GRAFICI]\r\nGrafico_1=0\r\nGrafico_3=1\r\n[SCHEMI]\r\nDirectory=\r\n"));
    }

    void scritturaTieneLeAltreRighe()
    {
        const QString p = file("ALTRE.INI");
        scrivo(p, "; commento\r\n[a]\r\nx=1\r\n\r\nY = 2\r\n[b]\r\nx=3\r\n");
        // The line "Y = 2" becomes "y=5": the whole line is replaced and the key takes the
        // caller's spelling, while the header keeps its own.
        QVERIFY(writeProfileString(p, "A", "y", "5"));
        // A new key goes at the end of its own section, before the next header.
        QVERIFY(writeProfileString(p, "a", "z", "6"));
        QVERIFY(writeProfileString(p, "B", "X", "7"));
        QCOMPARE(leggo(p), QByteArray("; commento\r\n[a]\r\nx=1\r\n\r\ny=5\r\nz=6\r\n[b]\r\nX=7\r\n"));
        QCOMPARE(profileString(p, "a", "Y", ""), QString("5"));
    }

    // What is written reads back the same, quotes included; blanks at
    // either end are kept only inside quotes.
    void scritturaRiletta_data()
    {
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("semplice") << "COM2" << "COM2";
        // Reading takes off a pair of quotes around a value, so one that has quotes of its own
        // must be written in a way that survives this.
        QTest::newRow("tra virgolette") << "\"Ame_2=\"" << "\"Ame_2=\"";
        QTest::newRow("tra apici") << "'ab'" << "'ab'";
        QTest::newRow("virgolette e blanchi") << " \"a\" " << " \"a\" ";
        // A single quote is both the first and the last character, yet must not be taken for a
        // pair.
        QTest::newRow("una virgoletta") << "\"" << "\"";
        QTest::newRow("virgolette diverse") << "\"a'" << "\"a'";
        QTest::newRow("blanchi tolti") << "  x  " << "x";
    }
    void scritturaRiletta()
    {
        QFETCH(QString, valore);
        QFETCH(QString, atteso);
        const QString p = file("RILETTO.INI");
        QVERIFY(writeProfileString(p, "S", "K", valore));
        QCOMPARE(profileString(p, "S", "K", "DEF"), atteso);
    }

    // Many keys through one file in memory: each read after a write sees it,
    // the file's other blocks stay where they were.
    void letturaDopoScrittura()
    {
        const QString p = file("MOLTE.INI");
        scrivo(p, "[CONFIG]\r\nNome_0=A\r\n[ALTRA]\r\nNome_1=Z\r\n[config]\r\nNome_1=B\r\n");
        FileProfilo f(p);
        // The first block lacks this key, so the value comes from the second block of the same
        // name.
        QCOMPARE(f.Leggo("CONFIG", "Nome_1", "-"), QString("B"));
        for (int i = 0; i < 600; ++i)
            f.Scrivo("CONFIG", QString("NByte_%1").arg(i), QString::number(i % 4));
        // The key exists only in the second block, but the write goes to the first one as a new
        // line. Reads then find C first, and the old line with B stays in the file.
        f.Scrivo("Config", "nome_1", "C");
        QCOMPARE(f.Leggo("CONFIG", "Nome_1", "-"), QString("C"));
        QCOMPARE(f.Leggo("CONFIG", "Nome_0", "-"), QString("A"));
        QCOMPARE(f.Leggo("ALTRA", "Nome_1", "-"), QString("Z"));
        for (int i = 0; i < 600; ++i)
            QCOMPARE(f.Leggo("config", QString("nbyte_%1").arg(i), "-"), QString::number(i % 4));
        QVERIFY(f.Salvo(p));
        const QByteArray scritto = leggo(p);
        QVERIFY(scritto.startsWith("[CONFIG]\r\nNome_0=A\r\nNByte_0=0\r\n"));
        // New keys follow in the order they were written, the last of the loop with 599 % 4 = 3,
        // and the blocks behind them are unchanged.
        QVERIFY(scritto.endsWith("NByte_599=3\r\nnome_1=C\r\n[ALTRA]\r\nNome_1=Z\r\n[config]\r\nNome_1=B\r\n"));
    }

    // What is no settings file reads at once as a missing file (never
    // waiting for a FIFO's writer, never reading an endless device), and a
    // write is refused and leaves it as it was.
    void nonFileImpostazioni_data()
    {
        QTest::addColumn<QString>("genere");
        // One row for each kind the helper offers, so a kind added there is tested without a
        // change here.
        for (const QString& genere : nonfile::Generi())
            QTest::newRow(qPrintable(genere)) << genere;
    }
    void nonFileImpostazioni()
    {
        QFETCH(QString, genere);
        QTemporaryDir dir;
        const QString p = dir.filePath("VORK.INI");
        QVERIFY(nonfile::Creo(p, genere));
        // Taken before any call and compared at the end, to show that the refused writes changed
        // nothing.
        const QString prima = nonfile::Descrivo(p);
        {
            // Lives only as long as this block, so it spans the reads and writes but not the final
            // description.
            Sorvegliante s("reading a " + genere.toStdString(), 10);
            QCOMPARE(profileString(p, "IMPOSTAZIONI", "Lingua", "DEF"), QString("DEF"));
            FileProfilo f(p);
            QCOMPARE(f.Leggo("SERIALE", "BAUD_RATE", "DEF"), QString("DEF"));
            // The write changes only what is held in memory; the refusal comes from Salvo.
            f.Scrivo("IMPOSTAZIONI", "Lingua", "2");
            ErroreSistema errore;
            QVERIFY(!f.Salvo(p, &errore));
            QCOMPARE(errore.Condizione(), ErroreFile::AccessoPercorso);
            QVERIFY(!writeProfileString(p, "IMPOSTAZIONI", "Lingua", "2"));
        }
        QCOMPARE(nonfile::Descrivo(p), prima);
    }

    // A settings file of its largest size is read whole and written.
    void fileAlLimite()
    {
        const QString p = file("LIMITE.INI");
        const QByteArray chiave = "[S]\r\nK=1\r\n";
        // The section and key take 10 bytes and the last line end 2, so the comment line is filled
        // with the maximum less 12 semicolons and the file has exactly the largest size.
        scrivo(p, chiave + QByteArray(DimensioneMassimaFile - chiave.size() - 2, ';') + "\r\n");
        QCOMPARE(QFileInfo(p).size(), DimensioneMassimaFile);
        QCOMPARE(profileString(p, "S", "K", "DEF"), QString("1"));
        // The new value is as long as the old one, so the file stays at the limit and does not
        // pass it.
        QVERIFY(writeProfileString(p, "S", "K", "2"));
        QCOMPARE(profileString(p, "S", "K", "DEF"), QString("2"));
    }

    void scritturaInCartellaMancante()
    {
        // A missing file is created by a write, a missing folder is not.
        QVERIFY(!writeProfileString(file("manca/X.INI"), "A", "B", "C"));
    }
};

// No application object is created, so reading and writing settings must work without one.
QTEST_APPLESS_MAIN(TestProfilo)
#include "test_profilo.moc"
