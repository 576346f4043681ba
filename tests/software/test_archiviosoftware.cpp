// Software packages on fixture folders: what a save writes, that a failing
// save leaves the previous package whole, what a restore brings in and
// keeps, and that a restore leaves no staging copy behind.
#include "CatalogoProva.h"
#include "DiscoPieno.h"

#include <ArchivioSoftware.h>
#include <CartellaSalvataggio.h>

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

QByteArray Leggo(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
}

// The rows of a catalogue as "name|version|notes", nulls as "~".
QStringList Righe(const QString& mdb)
{
    QStringList r;
    auto db = platform::Database::Apro(mdb);
    if (!db)
        return {"(non si apre)"};
    auto rs = catalogo::TabellaPerNome(*db);
    auto testo = [](const QVariant& v) { return v.isNull() ? QStringLiteral("~") : v.toString(); };
    for (bool ok = rs->PrimoRecord(); ok && !rs->Fine(); ok = rs->Successivo())
        r << testo(rs->Valore("NOMES19")) + "|" + testo(rs->Valore("VERSIONE")) + "|" + testo(rs->Valore("NOTE"));
    return r;
}

struct Cartelle {
    QTemporaryDir p, d;
    QString P() const { return p.path(); }
    QString D() const { return d.path(); }
    QString Pacchetto() const { return D() + "/SOFTWARE/DBS19.MDB"; }
    QString Catalogo() const { return P() + "/SOFTWARE/SOFTWARE.MDB"; }
};

}  // namespace

class TestArchivioSoftware : public QObject {
    Q_OBJECT
private slots:
    void salvataggio()
    {
        Cartelle c;
        QVERIFY(RigheCatalogo(c.P(), {{"v105", "1.05", QVariant()}, {"V200", QVariant(), "note"}, {"SENZAFILE", "1", "x"}}));
        FileProva(c.P() + "/SOFTWARE/FILES19/V105.S19", "S1 uno\r\n");
        FileProva(c.P() + "/SOFTWARE/FILES19/v200.s19", QByteArray("S1 due\r\n\x00\xff", 10));
        FileProva(c.D() + "/SOFTWARE/FILES19/ALTRO.S19", "resta");

        auto esito = archiviosw::SalvoPacchetto(c.P(), c.D() + "/sotto/livelli", {"V105", "V200", "SENZAFILE"});
        QVERIFY(esito.Riuscito);
        const QString d = c.D() + "/sotto/livelli";
        QCOMPARE(Righe(d + "/SOFTWARE/DBS19.MDB"), (QStringList{"SENZAFILE|1|x", "v105|1.05|~", "V200|~|note"}));
        // Named after the catalogue row, as the restore looks them up.
        QCOMPARE(Leggo(d + "/SOFTWARE/FILES19/v105.S19"), QByteArray("S1 uno\r\n"));
        QCOMPARE(Leggo(d + "/SOFTWARE/FILES19/V200.S19"), Leggo(c.P() + "/SOFTWARE/FILES19/v200.s19"));
        QVERIFY(!QFileInfo::exists(d + "/SOFTWARE/FILES19/SENZAFILE.S19"));
        QCOMPARE(QDir(d + "/SOFTWARE").entryList(QDir::Files), QStringList{"DBS19.MDB"});

        // A second save into the same folder: only its entries in the
        // database, the files of both in the folder.
        esito = archiviosw::SalvoPacchetto(c.P(), c.D(), {"V105"});
        QVERIFY(esito.Riuscito);
        QCOMPARE(Righe(c.Pacchetto()), QStringList{"v105|1.05|~"});
        esito = archiviosw::SalvoPacchetto(c.P(), c.D(), {"V200"});
        QCOMPARE(Righe(c.Pacchetto()), QStringList{"V200|~|note"});
        QStringList files = QDir(c.D() + "/SOFTWARE/FILES19").entryList(QDir::Files);
        files.sort(Qt::CaseInsensitive);
        QCOMPARE(files, (QStringList{"ALTRO.S19", "v105.S19", "V200.S19"}));
    }

    // A save that fails half-way leaves the previous package database
    // whole and no temporary database behind.
    void salvataggioFallito()
    {
        Cartelle c;
        QVERIFY(RigheCatalogo(c.P(), {{"A1", "1", ""}, {"B2", "2", ""}}));
        FileProva(c.P() + "/SOFTWARE/FILES19/A1.S19", "a");
        FileProva(c.P() + "/SOFTWARE/FILES19/B2.S19", "b");
        QVERIFY(archiviosw::SalvoPacchetto(c.P(), c.D(), {"A1"}).Riuscito);
        const QByteArray prima = Leggo(c.Pacchetto());
        // A folder where the file must go: fails the same as root.
        QVERIFY(QDir().mkpath(c.D() + "/SOFTWARE/FILES19/B2.S19/x"));
        const auto esito = archiviosw::SalvoPacchetto(c.P(), c.D(), {"A1", "B2"});
        QVERIFY(!esito.Riuscito);
        QCOMPARE(esito.Stringa, 485);
        QCOMPARE(Leggo(c.Pacchetto()), prima);
        QCOMPARE(QDir(c.D() + "/SOFTWARE").entryList(QDir::Files), QStringList{"DBS19.MDB"});

        // An entry the catalogue no longer holds fails the save and is
        // named; the package stays as it was.
        const auto sparita = archiviosw::SalvoPacchetto(c.P(), c.D(), {"A1", "NESSUNO"});
        QVERIFY(!sparita.Riuscito);
        QCOMPARE(sparita.Stringa, 700);
        QCOMPARE(sparita.Voce, QString("NESSUNO"));
        QCOMPARE(Leggo(c.Pacchetto()), prima);

        // A destination that cannot be made: "interrupted".
        FileProva(c.D() + "/file", "x");
        QCOMPARE(archiviosw::SalvoPacchetto(c.P(), c.D() + "/file/sotto", {"A1"}).Stringa, 700);
    }

    // Yes replaces version, notes and file; No keeps both; a new entry
    // comes in without a question; Yes without a file in the package keeps
    // row and file; a new entry without one does not take a file left under
    // its name, in any case.
    void ripristino()
    {
        Cartelle c;
        QVERIFY(RigheCatalogo(c.P(), {{"v105", "1.05", "vecchia"}, {"V200", "2.00", "vecchia"}, {"V300", "3.00", "vecchia"}}));
        FileProva(c.P() + "/SOFTWARE/FILES19/v105.s19", "vecchio 105");
        FileProva(c.P() + "/SOFTWARE/FILES19/V200.S19", "vecchio 200");
        FileProva(c.P() + "/SOFTWARE/FILES19/V300.S19", "vecchio 300");
        QVERIFY(RigheCatalogo(c.D(), {{"V105", "1.06", "nuova"}, {"V200", "2.01", "nuova"}, {"V300", "3.01", "nuova"},
                                      {"nuovo", QVariant(), "arriva"}, {"NUOVO2", "9", ""}}, "DBS19.MDB"));
        FileProva(c.D() + "/SOFTWARE/FILES19/V105.S19", "nuovo 105");
        FileProva(c.D() + "/SOFTWARE/FILES19/V200.S19", "nuovo 200");
        FileProva(c.D() + "/SOFTWARE/FILES19/NUOVO.S19", "nuovo");
        FileProva(c.P() + "/DBS19.MDB", "staging rimasta da prima");
        FileProva(c.P() + "/SOFTWARE/FILES19/NUOVO2.S19", "di nessuna riga");
        FileProva(c.P() + "/SOFTWARE/FILES19/nuovo2.s19", "di nessuna riga, altro strumento");

        QStringList domande;
        QStringList schede;
        auto domanda = [&](const QString& nome, bool*) {
            domande << nome;
            return nome != "V200";
        };
        auto scheda = [&](const QVariant& v, const QVariant&) { schede << v.toString(); };
        const auto esito = archiviosw::RipristinoPacchetto(c.P(), c.D(), {"V105", "V200", "V300", "NUOVO", "NUOVO2", "ASSENTE"},
                                                           domanda, scheda);
        QVERIFY(esito.Riuscito);
        QCOMPARE(domande, (QStringList{"V105", "V200", "V300"}));
        QCOMPARE(schede, (QStringList{"1.06", "2.01", "3.01", "", "9"}));
        QCOMPARE(Righe(c.Catalogo()), (QStringList{"nuovo|~|arriva", "NUOVO2|9|", "V105|1.06|nuova", "V200|2.00|vecchia",
                                                   "V300|3.00|vecchia"}));
        QCOMPARE(Leggo(c.P() + "/SOFTWARE/FILES19/v105.s19"), QByteArray("nuovo 105"));
        QVERIFY(!QFileInfo::exists(c.P() + "/SOFTWARE/FILES19/V105.S19"));
        QCOMPARE(Leggo(c.P() + "/SOFTWARE/FILES19/V200.S19"), QByteArray("vecchio 200"));
        QCOMPARE(Leggo(c.P() + "/SOFTWARE/FILES19/V300.S19"), QByteArray("vecchio 300"));
        // Under the package row's name.
        QCOMPARE(Leggo(c.P() + "/SOFTWARE/FILES19/nuovo.S19"), QByteArray("nuovo"));
        QVERIFY(!QFileInfo::exists(c.P() + "/SOFTWARE/FILES19/NUOVO2.S19"));
        QVERIFY(!QFileInfo::exists(c.P() + "/SOFTWARE/FILES19/nuovo2.s19"));
        QVERIFY(!QFileInfo::exists(c.P() + "/DBS19.MDB"));
    }

    // A restore that cannot go on stops at that entry with its message; the
    // entries before it are in, none after it; no staging copy stays.
    void ripristinoInterrotto_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("stringa");
        QTest::addColumn<QStringList>("righe");
        QTest::newRow("name that escapes the folder") << "nome" << 708 << QStringList{"A1|1|"};
        QTest::newRow("file that cannot be written") << "file" << 485 << QStringList{"A1|1|"};
        QTest::newRow("package gone") << "sparito" << 708 << QStringList{};
        QTest::newRow("window closed at the question") << "fermo" << 0 << QStringList{"A1|1|", "B2|2|"};
    }
    void ripristinoInterrotto()
    {
        QFETCH(QString, caso);
        QFETCH(int, stringa);
        QFETCH(QStringList, righe);
        Cartelle c;
        if (caso == "fermo") {
            QVERIFY(RigheCatalogo(c.P(), {{"B2", "0", ""}}));
            QVERIFY(RigheCatalogo(c.D(), {{"A1", "1", ""}, {"B2", "2", ""}, {"C3", "3", ""}}, "DBS19.MDB"));
            FileProva(c.D() + "/SOFTWARE/FILES19/B2.S19", "b");
        } else {
            QVERIFY(RigheCatalogo(c.D(), {{"A1", "1", ""}, {caso == "nome" ? "../B2" : "B2", "2", ""}, {"C3", "3", ""}},
                                  "DBS19.MDB"));
            FileProva(c.D() + "/SOFTWARE/FILES19/B2.S19", "b");
        }
        if (caso == "file")
            QVERIFY(QDir().mkpath(c.P() + "/SOFTWARE/FILES19/B2.S19/x"));
        if (caso == "sparito")
            QVERIFY(QFile::remove(c.Pacchetto()));
        auto domanda = [](const QString&, bool* fermo) {
            *fermo = true;
            return true;
        };
        const auto esito = archiviosw::RipristinoPacchetto(c.P(), c.D(), {"A1", "../B2", "B2", "C3"}, domanda, {});
        QCOMPARE(esito.Riuscito, stringa == 0);
        if (stringa)
            QCOMPARE(esito.Stringa, stringa);
        if (caso != "sparito" || QFileInfo::exists(c.Catalogo()))
            QCOMPARE(Righe(c.Catalogo()), righe);
        QVERIFY(!QFileInfo::exists(c.P() + "/DBS19.MDB"));
        QVERIFY(!QFileInfo::exists(c.P() + "/SOFTWARE/FILES19/C3.S19"));
    }

    // A disk that fills while an entry of the package replaces one of the
    // program's: the entry keeps its old row with its old file, whole under
    // its name, with no piece of the new one beside it.
    void ripristinoDiscoPieno_data()
    {
        QTest::addColumn<QByteArray>("nuovo");  // the package's file
        QTest::addColumn<qint64>("liberi");     // bytes a file may still take; -1: the catalogue's size and 16 KiB
        // Larger than one block of the copy, so that a cut copy has a part.
        QTest::newRow("no room at all") << QByteArray(300 * 1024, 'S') << qint64(0);
        // The file fits, the row does not.
        QTest::newRow("one block free") << QByteArray("S1 v2 105\r\n") << qint64(4096);
        QTest::newRow("room for the row, not the file") << QByteArray(300 * 1024, 'S') << qint64(-1);
    }
    void ripristinoDiscoPieno()
    {
        QFETCH(QByteArray, nuovo);
        QFETCH(qint64, liberi);
        Cartelle c;
        QVERIFY(RigheCatalogo(c.P(), {{"V105", "1.05", "vecchia"}}));
        FileProva(c.P() + "/SOFTWARE/FILES19/V105.S19", "vecchio 105");
        QVERIFY(RigheCatalogo(c.D(), {{"V105", "1.06", "nuova"}}, "DBS19.MDB"));
        FileProva(c.D() + "/SOFTWARE/FILES19/V105.S19", nuovo);
        if (liberi < 0)
            liberi = QFileInfo(c.Catalogo()).size() + 16 * 1024;
        std::optional<DiscoPieno> pieno;
        // The disk fills once the overwrite is agreed, before the entry goes.
        auto domanda = [&](const QString&, bool*) {
            pieno.emplace(rlim_t(liberi));
            return true;
        };
        const auto esito = archiviosw::RipristinoPacchetto(c.P(), c.D(), {"V105"}, domanda, {});
        pieno.reset();
        QCOMPARE(Righe(c.Catalogo()), QStringList{"V105|1.05|vecchia"});
        QCOMPARE(Leggo(c.P() + "/SOFTWARE/FILES19/V105.S19"), QByteArray("vecchio 105"));
        QVERIFY(!esito.Riuscito);
        QCOMPARE(esito.Stringa, 480);
        QCOMPARE(QDir(c.P() + "/SOFTWARE/FILES19").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"V105.S19"});
        QCOMPARE(QDir(c.P() + "/SOFTWARE").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"FILES19", "SOFTWARE.MDB"}));
        QVERIFY(!QFileInfo::exists(c.P() + "/DBS19.MDB"));

        // With room again the same restore brings the new row and file in.
        const auto si = [](const QString&, bool*) { return true; };
        QVERIFY(archiviosw::RipristinoPacchetto(c.P(), c.D(), {"V105"}, si, {}).Riuscito);
        QCOMPARE(Righe(c.Catalogo()), QStringList{"V105|1.06|nuova"});
        QCOMPARE(Leggo(c.P() + "/SOFTWARE/FILES19/V105.S19"), nuovo);
    }

    void cartellaAmmessa_data()
    {
        QTest::addColumn<QString>("relativa");  // under the fixture; "=" the program folder
        QTest::addColumn<bool>("ammessa");
        QTest::newRow("program folder") << "=" << false;
        QTest::newRow("program folder, other case") << "=case" << false;
        QTest::newRow("program folder, trailing slash") << "=/" << false;
        QTest::newRow("link to the program folder") << "link" << false;
        QTest::newRow("its SOFTWARE linked to the program's") << "swlink" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("another folder") << "altra" << true;
        QTest::newRow("a folder under the program folder") << "=/sotto" << true;
    }
    void cartellaAmmessa()
    {
        QFETCH(QString, relativa);
        QFETCH(bool, ammessa);
        QTemporaryDir base;
        const QString p = base.filePath("Programma");
        QVERIFY(QDir().mkpath(p + "/SOFTWARE"));
        QVERIFY(QDir().mkpath(base.filePath("altra")));
        QVERIFY(QDir().mkpath(base.filePath("conlink")));
        QVERIFY(QFile::link(p, base.filePath("link")));
        QVERIFY(QFile::link(p + "/SOFTWARE", base.filePath("conlink/SOFTWARE")));
        QString c;
        if (relativa == "=")
            c = p;
        else if (relativa == "=case")
            c = base.filePath("PROGRAMMA");
        else if (relativa.startsWith("="))
            c = p + relativa.mid(1);
        else if (relativa == "swlink")
            c = base.filePath("conlink");
        else if (!relativa.isEmpty())
            c = base.filePath(relativa);
        QCOMPARE(salvataggio::CartellaAmmessa(c, p, "SOFTWARE"), ammessa);
    }

    void erroriFile_data()
    {
        QTest::addColumn<int>("errno_");
        QTest::addColumn<int>("stringa");
        QTest::newRow("disk full") << ENOSPC << 480;
        QTest::newRow("too many files") << EMFILE << 481;
        QTest::newRow("device unavailable") << EIO << 482;
        QTest::newRow("permission denied") << EACCES << 483;
        QTest::newRow("read-only medium") << EROFS << 483;
        QTest::newRow("disk not ready") << ENOMEDIUM << 484;
        QTest::newRow("path") << ENOENT << 485;
        QTest::newRow("any other") << EINVAL << 700;
    }
    void erroriFile()
    {
        QFETCH(int, errno_);
        QFETCH(int, stringa);
        QCOMPARE(StringaErrore(ErroreDaErrno(errno_), 700), stringa);
    }
};

QTEST_MAIN(TestArchivioSoftware)
#include "test_archiviosoftware.moc"
