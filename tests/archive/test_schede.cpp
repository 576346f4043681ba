/*
 * Writes small archives into temporary folders and checks what the listing and search functions
 * make of them. Most cases fill the EEPROM table through Archivio, often with the rows of Fissa,
 * then list it with ElencoSchede or ElencoArchivio, or look up one card with CercoScheda or
 * CercoVoce. A successful search leaves the recordset on the row it found, and the cases read or
 * edit that row directly. Each case has its own folder, so none sees another's changes; a database
 * must be closed before another tool changes the same file.
 */
#include "AltroStrumento.h"
#include "TestiProva.h"

#include <ArchiviDB.h>
#include <ElencoArchivio.h>
#include <Schede.h>

#include <Applicazione.h>
#include <Database.h>
#include <Testi.h>

#include <QtTest>

using namespace archivio;
using platform::Database;

namespace {

// The fields are QVariant so that a row can lack one: QVariant() stores no value, which is not the
// same as an empty text.
struct Riga {
    QVariant marca, modello, file, tipo;
};

// Given by code point, so the accented cases do not depend on how the source file is encoded.
const QChar e_acuta(0xE9), E_acuta(0xC9);

// The fixture archive of the list and finder cases.
QList<Riga> Fissa()
{
    // Of these 15 rows ElencoSchede can list 11. N1 has no make, N2 no model, ABY no FILE, and N3
    // has a kind that is not a digit. Row a3 has no kind at all and is listed all the same.
    return {
        {"AAB", "348", "A1", "0"},
        {"ABC", "PQ", "A2", "0"},
        {"abd ", " Xy 1.2 ", "a3", QVariant()},
        {"ZETA", "Uno", "Z1", "2"},
        {"Zeta due", "Alfa", "Z2", "5"},
        {"ZETA", "Uno", "Z1b", "1"},
        {QString(E_acuta) + "clair", "Mod", "E1", "0"},
        {QString(e_acuta) + "toile", "Mod", "E2", "0"},
        {"F", "G", "F1", "7"},
        {QVariant(), "Senza marca", "N1", "0"},
        {"ABX", QVariant(), "N2", "0"},
        {"ABY", "Senza file", QVariant(), "0"},
        {"ABZ", "Tipo lettera", "N3", "x"},
        {"GEM", "D", "G1", "6"},
        {"TRE", "Q", "T3", "3"},
    };
}

// Makes the archive, fills it and hands it over still open, or returns null if it cannot be
// created. The caller owns it and must let it go before the file is opened by path elsewhere.
std::unique_ptr<Database> Archivio(const QString& cartella, const QList<Riga>& righe)
{
    if (!CreoArchivioEEPROM(cartella, "ARCHIVIO.MDB"))
        return nullptr;
    auto db = Database::Apro(cartella + "/ARCHIVI/ARCHIVIO.MDB");
    auto rs = db->AproTabella("EEPROM");
    for (const Riga& r : righe) {
        rs->Nuovo();
        rs->Imposto("MARCA", r.marca);
        rs->Imposto("MODELLO", r.modello);
        rs->Imposto("FILE", r.file);
        rs->Imposto("TIPOEE", r.tipo);
        rs->Aggiorno();
    }
    return db;
}

// The FILE of each line in list order; a line without one stays as an empty text, so it still
// counts in a comparison.
QStringList Nomi(const QList<VoceElenco>& voci)
{
    QStringList r;
    for (const VoceElenco& v : voci)
        r << v.File;
    return r;
}

}  // namespace

class TestSchede : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this slot once before the others, so the texts are loaded by the time a case
    // compares a message such as T362.
    void initTestCase()
    {
        CaricoTestiDiProva();
    }

    void elencoPerMarcaEModello_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QStringList>("righe");
        // By code point É would come after Z; here it sorts with E, between ABD and F. Makes are
        // shown in capitals, é included, and models as typed, both without outer blanks. Z1 and
        // Z1b read alike and each keeps its line.
        QTest::newRow("everything, accented with their letter")
            << "" << ""
            << QStringList{"AAB 348", "ABC PQ", "ABD Xy 1.2", QString(E_acuta) + "CLAIR Mod", QString(E_acuta) + "TOILE Mod",
                           "F G", "GEM D", "TRE Q", "ZETA Uno", "ZETA Uno", "ZETA DUE Alfa"};
        // The typed text must open the make: AAB contains ab but is not listed. ABX, ABY and ABZ
        // do begin with it and are missing only because their rows are incomplete or have a bad
        // kind.
        QTest::newRow("ab in any case") << "ab" << "" << QStringList{"ABC PQ", "ABD Xy 1.2"};
        // AAB passes on the make and fails on the model; the search must go on from there to reach
        // ABC PQ.
        QTest::newRow("model miss skips the row") << "A" << "P" << QStringList{"ABC PQ"};
        QTest::newRow("blanks around the typed text") << " abd  " << " xy" << QStringList{"ABD Xy 1.2"};
        QTest::newRow("ZETA lists ZETA DUE") << "zeta" << "" << QStringList{"ZETA Uno", "ZETA Uno", "ZETA DUE Alfa"};
        QTest::newRow("ZETA D") << "ZETA D" << "" << QStringList{"ZETA DUE Alfa"};
        QTest::newRow("small accented letter") << QString(e_acuta) << ""
                                               << QStringList{QString(E_acuta) + "CLAIR Mod",
                                                              QString(E_acuta) + "TOILE Mod"};
        // An unaccented e matches É, so "ec" finds ÉCLAIR but not ÉTOILE, whose second letter
        // differs.
        QTest::newRow("plain letter finds accented") << "ec" << ""
                                                     << QStringList{QString(E_acuta) + "CLAIR Mod"};
        QTest::newRow("nothing") << "Q" << "" << QStringList{};
        // In an SQL pattern % and _ would match other characters and the quote would end the text;
        // taken literally, they match no make here.
        QTest::newRow("quote and percent are text") << "A'%" << "_" << QStringList{};
    }
    void elencoPerMarcaEModello()
    {
        QFETCH(QString, marca);
        QFETCH(QString, modello);
        QFETCH(QStringList, righe);
        QTemporaryDir d;
        auto db = Archivio(d.path(), Fissa());
        QVERIFY(db);
        auto rs = db->AproTabella("EEPROM");
        QStringList viste;
        // The function is asked about each kind and here takes them all, so only make and model
        // narrow the list.
        const auto voci = ElencoSchede(*rs, marca, modello, [](int) { return true; });
        QVERIFY(voci);
        for (const VoceElenco& v : *voci)
            viste << v.Riga;
        QCOMPARE(viste, righe);
    }

    void elencoFiltratoPerTipo()
    {
        QTemporaryDir d;
        auto db = Archivio(d.path(), Fissa());
        auto rs = db->AproTabella("EEPROM");
        QStringList file;
        // Leaves out kinds 1, 3, 5, 6 and 7. Row a3, which has no kind, passes a filter that takes
        // only 0 and 2.
        const auto voci = ElencoSchede(*rs, "", "", [](int t) { return t == 0 || t == 2; });
        QVERIFY(voci);
        for (const VoceElenco& v : *voci)
            file << v.File;
        QCOMPARE(file, QStringList({"A1", "A2", "a3", "E1", "E2", "Z1"}));
    }

    void cercoScheda_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QString>("trovata");
        // Whether the plate stands in the archive for any car, found or not: A2 with model PX
        // finds no card, yet the plate is known, while QQ is neither.
        QTest::addColumn<bool>("nota");
        QTest::newRow("exact") << "A2" << "ABC" << "PQ" << "A2" << true;
        QTest::newRow("case and blanks") << " A3 " << "ABD" << "xy 1.2" << "a3" << true;
        QTest::newRow("plate of another car") << "A2" << "ABC" << "PX" << "" << true;
        QTest::newRow("unknown plate") << "QQ" << "ABC" << "PQ" << "" << false;
        QTest::newRow("one FILE, two cars") << "z1" << "zeta" << "uno" << "Z1" << true;
        // Z1, Z1b and Z2 all begin with Z, but the plate must match whole, so nothing is found and
        // the plate is not known.
        QTest::newRow("prefix is not the plate") << "Z" << "ZETA" << "Uno" << "" << false;
    }
    void cercoScheda()
    {
        QFETCH(QString, file);
        QFETCH(QString, marca);
        QFETCH(QString, modello);
        QFETCH(QString, trovata);
        QFETCH(bool, nota);
        QTemporaryDir d;
        auto db = Archivio(d.path(), Fissa());
        auto rs = db->AproTabella("EEPROM");
        bool targaNota = false;
        QCOMPARE(CercoScheda(*rs, file, marca, modello, &targaNota) == archivio::Ricerca::Trovata, !trovata.isEmpty());
        QCOMPARE(targaNota, nota);
        // Read from the row where the search left the recordset, which has a meaning only when a
        // card was found. The stored spelling comes back: " A3 " finds a3.
        if (!trovata.isEmpty())
            QCOMPARE(Testo(*rs, "FILE"), trovata);
    }

    // Each line finds the row it was built from, also where two cars share
    // a plate and their lines read alike; a row that no longer gives its
    // line is not found.
    void cercoVoce()
    {
        QTemporaryDir d;
        // Both rows join to the same words and have the same plate; only the capitals of the make
        // tell the lines apart. The list sorts by make, so Alfa, added second, comes first.
        auto db = Archivio(d.path(), {{"Alfa Romeo", "Giulia", "AR1", "0"}, {"Alfa", "Romeo Giulia", "AR1", "0"}});
        auto rs = db->AproTabella("EEPROM");
        const QList<VoceElenco> voci = ElencoSchede(*rs, "", "", [](int) { return true; }).value();
        QCOMPARE(voci.size(), 2);
        QCOMPARE(voci[0].Riga, QString("ALFA Romeo Giulia"));
        QCOMPARE(voci[1].Riga, QString("ALFA ROMEO Giulia"));
        for (const VoceElenco& v : voci) {
            QCOMPARE(CercoVoce(*rs, v), Ricerca::Trovata);
            QCOMPARE(RigaElenco(Testo(*rs, "MARCA"), Testo(*rs, "MODELLO")), v.Riga);
        }
        // A voice needs all its parts: with another plate, or below with its key left out, the
        // same line finds nothing.
        QCOMPARE(CercoVoce(*rs, {voci[0].Riga, "AR2", voci[0].Chiave}), Ricerca::Assente);
        QCOMPARE(CercoVoce(*rs, {voci[0].Riga, voci[0].File}), Ricerca::Assente);
        // The search also sets the row that Modifico edits, so it has to come first; the calls
        // above have moved the recordset or found nothing.
        QVERIFY(CercoVoce(*rs, voci[1]) == Ricerca::Trovata && rs->Modifico());
        rs->Imposto("MODELLO", "Giulietta");
        QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
        // The row now reads ALFA ROMEO Giulietta, so the old line no longer has its card, while
        // the other car on the same plate is still found.
        QCOMPARE(CercoVoce(*rs, voci[1]), Ricerca::Assente);
        QCOMPARE(CercoVoce(*rs, voci[0]), Ricerca::Trovata);
    }

    // A table whose FILE index another tool took the name of: the lines are
    // listed, but a line's card is not searched as if it were not there.
    void cercoVoceSenzaIndice()
    {
        QTemporaryDir d;
        const QString percorso = d.path() + "/ARCHIVI/ARCHIVIO.MDB";
        // The reset closes the database at once, before the other tool changes the file.
        Archivio(d.path(), {{"Fiat", "Punto", "AB1", "0"}}).reset();
        QCOMPARE(ConAltroStrumento(percorso, {"DROP INDEX PER_FILE", "CREATE TABLE PER_FILE (X TEXT)"}), QString());
        auto db = AproArchivio(percorso);
        QVERIFY(db);
        auto rs = db->AproTabella("EEPROM");
        const auto voci = ElencoSchede(*rs, "", "", [](int) { return true; });
        QVERIFY(voci && voci->size() == 1);
        // Fallita is kept apart from Assente: the search could not be made, and a caller must not
        // take that for a card that does not exist.
        QCOMPARE(CercoVoce(*rs, voci->first()), Ricerca::Fallita);
        QCOMPARE(CercoScheda(*rs, "AB1", "Fiat", "Punto"), Ricerca::Fallita);
    }

    void elencoArchivio_data()
    {
        QTest::addColumn<bool>("rzt");
        QTest::addColumn<int>("tipoArchivio");
        QTest::addColumn<QList<int>>("scelte");  // aftm, doem, oem, main, sibling
        QTest::addColumn<QStringList>("file");
        // A file whose indexes another tool dropped lists the same.
        QTest::addColumn<bool>("senzaIndici");
        // All but four rows of Fissa: N1 and N2 lack make or model, T3 has kind 3, which no choice
        // brings in, and N3 is removed below. Unlike ElencoSchede, this list keeps ABY, whose FILE
        // is empty.
        const QStringList tutte{"A1", "A2", "a3", "", "E1", "E2", "F1", "G1", "Z1", "Z1b", "Z2"};
        QTest::newRow("RZT, every choice") << true << 1 << QList<int>{1, 1, 1, 1, 1} << tutte << false;
        QTest::newRow("RZT, every choice, no indexes") << true << 1 << QList<int>{1, 1, 1, 1, 1} << tutte << true;
        // F1, G1 and Z2 have kinds 7, 6 and 5. Outside RZT the sibling choice brings in all three,
        // whereas in RZT d_oem with sibling leaves only kind 6.
        QTest::newRow("other edition, images, aftm + sibling")
            << false << 1 << QList<int>{1, 0, 0, 0, 1} << QStringList{"F1", "G1", "Z2"} << false;
        QTest::newRow("other edition, recordings, nothing chosen")
            << false << 2 << QList<int>{0, 0, 0, 0, 0} << QStringList{"F1", "G1", "Z2"} << false;
        QTest::newRow("recordings, no indexes")
            << false << 2 << QList<int>{0, 0, 0, 0, 0} << QStringList{"F1", "G1", "Z2"} << true;
        QTest::newRow("RZT, d_oem + sibling") << true << 1 << QList<int>{0, 1, 0, 0, 1} << QStringList{"G1"} << false;
        // Only 1 counts as chosen; -1 must not pass for a yes merely because it is not zero.
        QTest::newRow("-1 is no choice") << false << 1 << QList<int>{-1, -1, -1, -1, -1} << QStringList{} << false;
    }
    void elencoArchivio()
    {
        QFETCH(bool, rzt);
        QFETCH(int, tipoArchivio);
        QFETCH(QList<int>, scelte);
        QFETCH(QStringList, file);
        QFETCH(bool, senzaIndici);
        QTemporaryDir d;
        QList<Riga> righe = Fissa();
        // A kind that is not a digit ends the listing with an error, as elencoArchivioFallito
        // shows, so that row has to go for these cases.
        righe.removeIf([](const Riga& r) { return r.tipo == "x"; });
        Applicazione app;
        app.LinguaCorrente = 1;
        app.VersioneRZT = rzt;
        QString percorso;
        if (tipoArchivio == 1) {
            // The returned database is a temporary, closed at the end of this statement; the file
            // is then free to be opened by its path.
            QVERIFY(Archivio(d.path(), righe));
            percorso = d.filePath("ARCHIVI/ARCHIVIO.MDB");
        } else {
            QVERIFY(CreoArchivioDati(d.path(), "ARCHDATI.MDB"));
            percorso = d.filePath("ARCHIVI/ARCHDATI.MDB");
            auto db = Database::Apro(percorso);
            auto rs = db->AproTabella("DATI");
            for (const Riga& r : righe) {
                rs->Nuovo();
                rs->Imposto("MARCA", r.marca);
                rs->Imposto("MODELLO", r.modello);
                rs->Imposto("FILE", r.file);
                rs->Imposto("TIPOEE", r.tipo);
                rs->Aggiorno();
            }
        }
        // Done once the rows are in and the databases above are closed, so the listing meets a
        // full table without its indexes.
        if (senzaIndici)
            QCOMPARE(SenzaIndiciSchede(percorso), QString());
        QList<VoceElenco> voci;
        QCOMPARE(ElencoArchivio(voci, tipoArchivio, scelte[0], scelte[1], scelte[2], scelte[3], scelte[4], percorso,
                                app),
                 QString());
        QCOMPARE(Nomi(voci), file);
    }

    void elencoArchivioFallito()
    {
        QTemporaryDir d;
        Applicazione app;
        app.LinguaCorrente = 1;
        // An entry left from an earlier listing: it must be gone even when the archive cannot be
        // opened.
        QList<VoceElenco> voci{{"vecchia", "X"}};
        QCOMPARE(ElencoArchivio(voci, 1, 1, 1, 1, 1, 1, d.filePath("manca.MDB"), app), QString("T362"));
        QVERIFY(voci.isEmpty());
        // A kind that is not a digit ends the listing; the lines before it stay.
        auto db = Archivio(d.path(), Fissa());
        db.reset();
        QCOMPARE(ElencoArchivio(voci, 1, 1, 1, 1, 1, 1, d.filePath("ARCHIVI/ARCHIVIO.MDB"), app), QString("T362"));
        // The rows are read in order of make: ABX is passed over for its missing model, ABY gives
        // the empty name, and ABZ with kind x stops the listing before É is reached.
        QCOMPARE(Nomi(voci), QStringList({"A1", "A2", "a3", ""}));
        QCOMPARE(voci.at(2).Riga, QString("ABD Xy 1.2"));
    }
};

// No widget is used here, so the cases run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestSchede)
#include "test_schede.moc"
