// The total and partial backups: which cards reach the set, their files
// byte for byte, a second backup over the first, the other archive's
// database left alone, the program folder refused in every form, and a
// failure that leaves the previous backup database whole.
#include "ArchivioProva.h"

#include <RipristinoArchivio.h>
#include <SalvoArchivio.h>

#include <QtTest>

using archivio::Genere;
using salvataggio::Esito;

namespace {

const QVariant Null;

// Cards of every kind, two cars sharing one plate, a card without its file.
void Fissa(ArchivioProva& a, Genere g = Genere::Immagine)
{
    a.Locale(g, {"Fiat ", "Punto", "AB12", "0", " note "}, "punto");
    a.Locale(g, {"Fiat", "Panda", "D1", "1"}, "panda");
    a.Locale(g, {"Opel", "Corsa", "O2", "2"}, "corsa");
    a.Locale(g, {"Opel", "Astra", "Q5", "5"}, "astra");
    a.Locale(g, {"Seat", "Ibiza", "Q6", "6"}, "ibiza");
    a.Locale(g, {"Seat", "Leon", "Q7", "7"}, "leon");
    a.Locale(g, {"Ford", "Ka", "N0", Null}, "ka");
    a.Locale(g, {"Lancia", "Y", "AB12", "0"}, "y");
    a.Locale(g, {"Alfa", "147", "NF", "0"});
}

QStringList Ordinate(QStringList l)
{
    l.sort();
    return l;
}

}  // namespace

class TestSalvoArchivio : public QObject {
    Q_OBJECT
private slots:
    void totale_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QStringList>("file");
        const QStringList standard{"Fiat |Punto|AB12|0| note ", "Lancia|Y|AB12|0|~", "Opel|Corsa|O2|2|~",
                                   "Opel|Astra|Q5|5|~",        "Ford|Ka|N0|~|~",   "Alfa|147|NF|0|~"};
        const QStringList fileStandard{"Fiat/Punto/AB12.VRK", "Ford/Ka/N0.VRK", "Lancia/Y/AB12.VRK",
                                       "Opel/Astra/Q5.VRK", "Opel/Corsa/O2.VRK"};
        const QStringList tutte = standard + QStringList{"Fiat|Panda|D1|1|~", "Seat|Ibiza|Q6|6|~", "Seat|Leon|Q7|7|~"};
        const QStringList fileTutti =
            fileStandard + QStringList{"Fiat/Panda/D1.VRK", "Seat/Ibiza/Q6.VRK", "Seat/Leon/Q7.VRK"};
        QTest::newRow("standard") << "" << standard << fileStandard;
        QTest::newRow("KEPA") << "KEPA" << standard << fileStandard;
        QTest::newRow("RZT") << "RZT" << tutte << fileTutti;
        QTest::newRow("OEM") << "OEM" << tutte << fileTutti;
    }
    void totale()
    {
        QFETCH(QString, edizione);
        QFETCH(QStringList, righe);
        QFETCH(QStringList, file);
        ArchivioProva a;
        ImpostoEdizione(a.app, edizione);
        Fissa(a);
        const QString d = a.D + "/nuova/sotto";  // several levels created
        const Esito e = salvataggio::SalvoArchivi(a.app, d + "/", 1);
        QVERIFY(e.Riuscito);
        QCOMPARE(Ordinate(ArchivioProva::Righe(d + "/ARCHIVI/DBEEPROM.MDB", Genere::Immagine)), Ordinate(righe));
        QCOMPARE(ArchivioProva::File(d, Genere::Immagine), Ordinate(file));
        for (const QString& f : file)
            QCOMPARE(ArchivioProva::Contenuto(d + "/ARCHIVI/EEPROM/" + f),
                     ArchivioProva::Contenuto(a.P + "/ARCHIVI/EEPROM/" + f));
        // The card without its file still has its folder.
        QVERIFY(QFileInfo(d + "/ARCHIVI/EEPROM/Alfa/147").isDir());
        // Only the pass asked for, and no temporary name left.
        QCOMPARE(QDir(d + "/ARCHIVI").entryList(QDir::Files), QStringList{"DBEEPROM.MDB"});
        QVERIFY(!QFileInfo::exists(d + "/ARCHIVI/DIR_DATI"));
    }

    // A second backup rebuilds the database and replaces files of the same
    // name; other files of the set, and the other archive's database, stay.
    void secondoSalvataggio()
    {
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0"}, "prima");
        a.Locale(Genere::Immagine, {"Opel", "Corsa", "CD34", "0"}, "corsa");
        a.Locale(Genere::Registrazione, {"Fiat", "Punto", "R1", "0"}, "registrazione");
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 3).Riuscito);
        const QByteArray dati = ArchivioProva::Contenuto(a.D + "/ARCHIVI/DBDATI.MDB");
        {
            auto db = platform::Database::Apro(a.P + "/ARCHIVI/ARCHIVIO.MDB");
            auto rs = db->AproTabella("EEPROM");
            QVERIFY(archivio::CercoScheda(*rs, "CD34", "Opel", "Corsa") == archivio::Ricerca::Trovata);
            QCOMPARE(rs->Elimino(), platform::ErroreDB::Nessuno);
        }
        ArchivioProva::FileScheda(a.P, Genere::Immagine, "Fiat", "Punto", "AB12", "dopo");
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 1).Riuscito);
        QCOMPARE(a.RigheSet(Genere::Immagine), QStringList{"Fiat|Punto|AB12|0|~"});
        QCOMPARE(ArchivioProva::Contenuto(a.D + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"), QByteArray("dopo"));
        QCOMPARE(ArchivioProva::Contenuto(a.D + "/ARCHIVI/EEPROM/Opel/Corsa/CD34.VRK"), QByteArray("corsa"));
        QCOMPARE(ArchivioProva::Contenuto(a.D + "/ARCHIVI/DBDATI.MDB"), dati);
        QCOMPARE(ArchivioProva::Contenuto(a.D + "/ARCHIVI/DIR_DATI/Fiat/Punto/R1.DAT"), QByteArray("registrazione"));
    }

    // A card backed up again after its file left the archive: the set
    // keeps no file of its name, in any case, whether a row of the set
    // before found that file (it goes at the switch) or none did (it goes
    // at once); so a restore never pairs the row with another backup's
    // file. A file that the set before held for a card of another folder
    // stays.
    void schedaSenzaFile()
    {
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "v1"}, "v1");
        a.Locale(Genere::Immagine, {"Opel", "Corsa", "CD34", "0"}, "corsa");
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 1).Riuscito);
        ArchivioProva::FileScheda(a.D, Genere::Immagine, "Fiat", "Punto", "ab12", "another tool");
        ArchivioProva::FileScheda(a.D, Genere::Immagine, "Opel", "Corsa", "ZZ9", "no row finds it");
        ArchivioProva::FileScheda(a.D, Genere::Immagine, "Opel", "Tigra", "AB12", "tigra");

        QVERIFY(QFile::remove(a.P + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"));
        a.Locale(Genere::Immagine, {"Opel", "Corsa", "ZZ9", "0"});
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 1).Riuscito);
        QCOMPARE(Ordinate(a.RigheSet(Genere::Immagine)),
                 (QStringList{"Fiat|Punto|AB12|0|v1", "Opel|Corsa|CD34|0|~", "Opel|Corsa|ZZ9|0|~"}));
        QCOMPARE(ArchivioProva::File(a.D, Genere::Immagine),
                 (QStringList{"Opel/Corsa/CD34.VRK", "Opel/Tigra/AB12.VRK"}));
        QCOMPARE(QDir(a.D + "/ARCHIVI").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"DBEEPROM.MDB", "EEPROM"}));

        // The file back in the archive: the next backup has it again.
        ArchivioProva::FileScheda(a.P, Genere::Immagine, "Fiat", "Punto", "AB12", "v2");
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 1).Riuscito);
        QCOMPARE(ArchivioProva::Contenuto(a.D + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"), QByteArray("v2"));
    }

    // Both passes: an empty image archive does not stop the recording pass.
    void dueArchivi()
    {
        ArchivioProva a;
        Fissa(a, Genere::Registrazione);
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 3).Riuscito);
        QCOMPARE(a.RigheSet(Genere::Immagine), QStringList());
        QCOMPARE(a.RigheSet(Genere::Registrazione).size(), 6);
        QCOMPARE(ArchivioProva::Contenuto(a.D + "/ARCHIVI/DIR_DATI/Fiat/Punto/AB12.DAT"), QByteArray("punto"));
    }

    // A failure midway: the earlier backup stays whole, its database and
    // the files its rows find; the temporary database goes, and a stale
    // one from a killed run goes too.
    void fallimentoTieneIlPrecedente()
    {
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0"}, "punto");
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 1).Riuscito);
        const QByteArray prima = ArchivioProva::Contenuto(a.D + "/ARCHIVI/DBEEPROM.MDB");
        // A card whose file changed, handled before the one that fails.
        ArchivioProva::FileScheda(a.P, Genere::Immagine, "Fiat", "Punto", "AB12", "nuova");
        a.Locale(Genere::Immagine, {"Opel", "Corsa", "CD34", "0"}, "corsa");
        // A file where the model's folder must go.
        QVERIFY(QDir().mkpath(a.D + "/ARCHIVI/EEPROM/Opel"));
        ArchivioProva::FileScheda(a.D, Genere::Immagine, "Opel", "x", "y", "");
        QVERIFY(QFile::rename(a.D + "/ARCHIVI/EEPROM/Opel/x/y.VRK", a.D + "/ARCHIVI/EEPROM/Opel/Corsa"));
        const Esito e = salvataggio::SalvoArchivi(a.app, a.D, 1);
        QVERIFY(!e.Riuscito);
        QCOMPARE(e.Stringa, 476);
        QCOMPARE(ArchivioProva::Contenuto(a.D + "/ARCHIVI/DBEEPROM.MDB"), prima);
        QCOMPARE(ArchivioProva::Contenuto(a.D + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"), QByteArray("punto"));
        QCOMPARE(QDir(a.D + "/ARCHIVI").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"DBEEPROM.MDB", "EEPROM"}));

        QFile::remove(a.D + "/ARCHIVI/EEPROM/Opel/Corsa");
        ArchivioProva::FileScheda(a.D, Genere::Immagine, "x", "y", "z", "");
        QVERIFY(QFile::rename(a.D + "/ARCHIVI/EEPROM/x/y/z.VRK", a.D + "/ARCHIVI/DBEEPROM.TMP"));
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 1).Riuscito);
        QCOMPARE(a.RigheSet(Genere::Immagine).size(), 2);
        QVERIFY(!QFileInfo::exists(a.D + "/ARCHIVI/DBEEPROM.TMP"));
    }

    // Names that cannot be folders of the set: the row alone, nothing
    // written outside it.
    void nomiRifiutati()
    {
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"..", "x", "F1", "0"});
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "../../F2", "0"});
        QVERIFY(QDir().mkpath(a.P + "/ARCHIVI/EEPROM/Fiat/Punto/F2.VRK"));  // a folder in a file's place
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "F2", "0"});
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 1).Riuscito);
        QCOMPARE(a.RigheSet(Genere::Immagine).size(), 3);
        QCOMPARE(ArchivioProva::File(a.D, Genere::Immagine), QStringList());
        QCOMPARE(QDir(a.base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"Chiavetta", "Programma"}));
    }

    void cartellaProgramma_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("as typed") << "=";
        QTest::newRow("trailing slash") << "=/";
        QTest::newRow("other case") << "=case";
        QTest::newRow("link to it") << "link";
        QTest::newRow("ARCHIVI linked to the program's") << "archivi";
    }
    void cartellaProgramma()
    {
        QFETCH(QString, forma);
        ArchivioProva a;
        Fissa(a);
        QVERIFY(QFile::link(a.P, a.base.filePath("link")));
        QVERIFY(QFile::link(a.P + "/ARCHIVI", a.D + "/ARCHIVI"));
        const QString d = forma == "=" ? a.P
                          : forma == "=/" ? a.P + "/"
                          : forma == "=case" ? a.base.filePath("PROGRAMMA")
                          : forma == "link" ? a.base.filePath("link")
                                            : a.D;
        const QStringList prima = a.RigheLocali(Genere::Immagine);
        const Esito e = salvataggio::SalvoArchivi(a.app, d, 3);
        QVERIFY(!e.Riuscito);
        QVERIFY(!salvataggio::CartellaAmmessa(d, a.P));
        QCOMPARE(a.RigheLocali(Genere::Immagine), prima);
        QCOMPARE(ArchivioProva::Contenuto(a.P + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"), QByteArray("punto"));
        QCOMPARE(QDir(a.P + "/ARCHIVI").entryList(QDir::Files), QStringList({"ARCHDATI.MDB", "ARCHIVIO.MDB"}));
    }

    // A copy killed midway leaves its hidden temporary file beside the
    // copy: the next backup into that folder, or the next restore into the
    // archive's folder, removes it, and nothing else of the folder.
    void copieInterrotte_data()
    {
        QTest::addColumn<bool>("ripristino");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }
    void copieInterrotte()
    {
        QFETCH(bool, ripristino);
        ArchivioProva a;
        const QString radice = ripristino ? a.P : a.D;
        if (ripristino) {
            QVERIFY(archivio::CreoArchivioEEPROM(a.D, "DBEEPROM.MDB"));
            ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0"}, "nuovo");
        } else {
            a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0"}, "nuovo");
        }
        const QString cartella = radice + "/ARCHIVI/EEPROM/Fiat/Punto";
        const QStringList lasciate{".AB12.VRK.~copia-k3j9z", ".CD34.VRK.~copia-0"};
        const QStringList estranee{".AB12.VRK.~copia-",  ".AB12.VRK.~copia-K3", "AB12.VRK.~copia-k3",
                                   ".~copia-k3",          ".nota",               "AB12.VRK.bak",
                                   ".AB12.VRK.~copia-k3.x"};
        QVERIFY(QDir().mkpath(cartella));
        for (const QString& n : lasciate + estranee) {
            QFile f(cartella + "/" + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir().mkpath(cartella + "/.EF56.VRK.~copia-1"));  // a folder, not a copy
        // A staging copy of the set's database cut short, beside the
        // program's own files.
        const QStringList programma{".DBEEPROM.MDB.~copia-x1", "VORK.INI"};
        for (const QString& n : programma) {
            QFile f(a.P + "/" + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        if (ripristino)
            QCOMPARE(salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, std::nullopt, {}).Stringa, 494);
        else
            QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 1).Riuscito);
        QStringList attese = estranee + QStringList{"AB12.VRK", ".EF56.VRK.~copia-1"};
        attese.sort();
        QCOMPARE(QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), attese);
        QCOMPARE(ArchivioProva::Contenuto(cartella + "/AB12.VRK"), QByteArray("nuovo"));
        QCOMPARE(QDir(a.P).entryList(QDir::Files | QDir::Hidden),
                 ripristino ? QStringList{"VORK.INI"} : programma);
    }

    // The partial backup: the card each line was listed from; two cars
    // sharing a plate give two rows and two files; a line whose card has
    // changed since the listing is passed over.
    void parziale()
    {
        ArchivioProva a;
        Fissa(a);
        const QString archivio = a.P + "/ARCHIVI/ARCHIVIO.MDB";
        const QList<archivio::VoceElenco> voci = a.Voci(
            archivio, Genere::Immagine, {"FIAT Punto|AB12", "LANCIA Y|AB12", "FIAT Panda|D1", "FORD Ka|N0"});
        QCOMPARE(voci.size(), 4);
        {
            auto db = platform::Database::Apro(archivio);
            auto rs = db->AproTabella("EEPROM");
            QVERIFY(archivio::CercoVoce(*rs, voci[3]) == archivio::Ricerca::Trovata && rs->Modifico());
            rs->Imposto("MODELLO", "Fiesta");
            QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
        }
        QVERIFY(salvataggio::SalvoVoci(a.app, a.D, Genere::Immagine, voci).Riuscito);
        QCOMPARE(Ordinate(a.RigheSet(Genere::Immagine)),
                 Ordinate({"Fiat |Punto|AB12|0| note ", "Lancia|Y|AB12|0|~", "Fiat|Panda|D1|1|~"}));
        QCOMPARE(ArchivioProva::File(a.D, Genere::Immagine),
                 QStringList({"Fiat/Panda/D1.VRK", "Fiat/Punto/AB12.VRK", "Lancia/Y/AB12.VRK"}));
        // Saving again keeps only the second save's rows, and the files.
        QVERIFY(salvataggio::SalvoVoci(a.app, a.D, Genere::Immagine, a.Voci(archivio, Genere::Immagine,
                                                                             {"OPEL Corsa|O2"}))
                    .Riuscito);
        QCOMPARE(a.RigheSet(Genere::Immagine), QStringList{"Opel|Corsa|O2|2|~"});
        QCOMPARE(ArchivioProva::File(a.D, Genere::Immagine).size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestSalvoArchivio)
#include "test_salvoarchivio.moc"
