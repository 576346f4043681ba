/*
 * Drives the archive database through real files in temporary folders: creating, opening, seeking,
 * walking, editing, undoing, refusing and repairing. A table definition goes to a Database, which
 * hands out a Recordset; a row is begun with Nuovo, filled with Imposto and stored by Aggiorno,
 * while PrimoRecord or Cerco sets where a walk starts. Tests that need an old or damaged file make
 * it with plain SQL or raw bytes first. An open database is held exclusively, so it must be closed
 * before anything else opens the file, hence the inner blocks and resets.
 */
#include <Database.h>

#include <AltroStrumento.h>
#include <DiscoPieno.h>
#include <ScritturaFile.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <cerrno>

using namespace platform;

namespace {

// The table most tests share. A size of 0 means a text without a limit: NOTE takes 5000 characters
// below, while MARCA refuses 51. Neither index is unique, as that takes a third value of true in
// the index definition.
DefTabella Schede()
{
    return {QStringLiteral("EEPROM"),
            {{"MARCA", 50}, {"MODELLO", 50}, {"NOTE", 0}, {"FILE", 10}},
            {{"PER_MARCAMOD", {"MARCA", "MODELLO"}}, {"PER_FILE", {"FILE"}}}};
}

// NOTE is left unset. A failed QCOMPARE returns from this helper only, so the calling test is
// marked as failed but still runs on.
void Aggiungo(Recordset& rs, const QVariant& marca, const QVariant& modello, const QString& file)
{
    rs.Nuovo();
    rs.Imposto("MARCA", marca);
    rs.Imposto("MODELLO", modello);
    rs.Imposto("FILE", file);
    QCOMPARE(rs.Aggiorno(), ErroreDB::Nessuno);
}

// Gives the FILE values from the current row to the end, in the order of the index in use, so the
// rows can be checked by their short names. It leaves the recordset past the last row: a second
// call without daCapo or a new seek gives an empty list.
QStringList Percorro(Recordset& rs, bool daCapo = false)
{
    QStringList r;
    if (daCapo)
        rs.PrimoRecord();
    for (; !rs.Fine(); rs.Successivo())
        r << rs.Valore("FILE").toString();
    return r;
}

}  // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    // What is made in the first block has to be found again after closing, and the errors for a
    // table, field or index that is already there must each be told apart.
    void creoEApro()
    {
        QTemporaryDir d;
        const QString p = d.filePath("A.MDB");
        ErroreDB e;
        {
            auto db = Database::Creo(p, &e);
            QVERIFY(db);
            QCOMPARE(db->CreoTabella(Schede()), ErroreDB::Nessuno);
            QCOMPARE(db->CreoTabella(Schede()), ErroreDB::TabellaEsiste);
            QCOMPARE(db->AggiungoCampo("EEPROM", {"FILE", 10}), ErroreDB::CampoEsiste);
            QCOMPARE(db->CreoIndice("EEPROM", {"PER_FILE", {"FILE"}}), ErroreDB::IndiceEsiste);
            QCOMPARE(db->AggiungoCampo("EEPROM", {"TIPOEE", 1}), ErroreDB::Nessuno);
            // Held exclusively: a second opener is refused at once.
            ErroreDB e2;
            QVERIFY(!Database::Apro(p, &e2));
            QCOMPARE(e2, ErroreDB::Occupato);
        }
        // The block above has closed the file, so this refusal comes from the file being there and
        // not from its being held.
        QVERIFY(!Database::Creo(p, &e));
        QCOMPARE(e, ErroreDB::Esiste);
        auto db = Database::Apro(p, &e, true);
        QVERIFY(db);
        // The table is asked for in lower case and must be found all the same. Its fields come in
        // order of making: the four of Schede, then TIPOEE added later, which makes five.
        const QList<DefCampo> campi = db->Campi("eeprom");
        QCOMPARE(campi.size(), 5);
        QCOMPARE(campi.last().Nome, QString("TIPOEE"));
        QCOMPARE(campi.last().Dimensione, 1);
        QCOMPARE(campi[2].Dimensione, 0);
        QCOMPARE(db->CampiIndice("EEPROM", "PER_MARCAMOD"), QStringList({"MARCA", "MODELLO"}));
    }

    // An empty content means that no file is written at all, so the first row tests a missing file
    // and not an empty one. A folder under the database's name counts as missing too.
    void aperturaRifiutata_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<bool>("cartella");
        QTest::addColumn<int>("errore");
        QTest::newRow("missing") << QByteArray() << false << int(ErroreDB::Mancante);
        QTest::newRow("text file") << QByteArray(4096, 'x') << false << int(ErroreDB::NonDatabase);
        QTest::newRow("folder in its place") << QByteArray() << true << int(ErroreDB::Mancante);
    }
    void aperturaRifiutata()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(bool, cartella);
        QFETCH(int, errore);
        QTemporaryDir d;
        const QString p = d.filePath("A.MDB");
        if (cartella)
            QDir(d.path()).mkdir("A.MDB");
        if (!contenuto.isEmpty()) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenuto);
        }
        ErroreDB e;
        QVERIFY(!Database::Apro(p, &e));
        QCOMPARE(int(e), errore);
        if (!contenuto.isEmpty()) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), contenuto);  // never touched
        }
    }

    // A refused Aggiorno leaves the new row pending: the long make is replaced and the same row is
    // stored without another Nuovo. Quotes, percent signs and accents must come back unchanged,
    // and a field that was not set reads as null.
    void valoriNullETroppoLunghi()
    {
        QTemporaryDir d;
        auto db = Database::Creo(d.filePath("A.MDB"));
        db->CreoTabella(Schede());
        auto rs = db->AproTabella("EEPROM");
        rs->Nuovo();
        rs->Imposto("MARCA", QString(51, 'A'));
        rs->Imposto("FILE", "AB");
        QCOMPARE(rs->Aggiorno(), ErroreDB::TroppoLungo);
        rs->Imposto("MARCA", QString("O'Brien \"%_\" ") + QChar(0xE9));
        rs->Imposto("NOTE", QString(5000, 'n'));
        QCOMPARE(rs->Aggiorno(), ErroreDB::Nessuno);
        QVERIFY(rs->PrimoRecord());
        QCOMPARE(rs->Valore("MARCA").toString(), QString("O'Brien \"%_\" ") + QChar(0xE9));
        QVERIFY(rs->Valore("MODELLO").isNull());
        QCOMPARE(rs->Valore("NOTE").toString().size(), 5000);
        // One row in all: the refused attempt has left nothing behind.
        QVERIFY(!rs->Successivo());
    }

    // The rows go in out of order, so a walk that ignored the index would show. A null make sorts
    // first, and the two spellings of zeta are one make, ordered by their models A and b.
    void cercoEPercorroNellOrdineDellIndice()
    {
        QTemporaryDir d;
        auto db = Database::Creo(d.filePath("A.MDB"));
        db->CreoTabella(Schede());
        auto rs = db->AproTabella("EEPROM");
        Aggiungo(*rs, "zeta", "b", "Z2");
        Aggiungo(*rs, "ABC", "pq", "A1");
        Aggiungo(*rs, QVariant(), "x", "N1");
        Aggiungo(*rs, "Zeta", "A", "Z1");
        Aggiungo(*rs, "aab", "348", "A0");
        QVERIFY(rs->ImpostoIndice("PER_MARCAMOD"));
        QCOMPARE(Percorro(*rs, true), QStringList({"N1", "A0", "A1", "Z1", "Z2"}));
        // Case does not matter in the seek.
        QVERIFY(rs->Cerco({"ZETA", "B"}));
        // The walk starts at the row the seek found. Z2 is the last in index order, so it comes
        // alone.
        QCOMPARE(Percorro(*rs), QStringList({"Z2"}));
        // A seek stops at the first key not below the one asked for: aab is before AB and ABC
        // after it, so A1 is found. ZZ is beyond the last make, so that seek fails.
        QVERIFY(rs->Cerco({"AB"}));
        QCOMPARE(rs->Valore("FILE").toString(), QString("A1"));
        QVERIFY(!rs->Cerco({"ZZ"}));
        // An index that does not exist is refused and the one in use stays set.
        QVERIFY(!rs->ImpostoIndice("PER_NIENTE"));
        QCOMPARE(rs->Indice(), QString("PER_MARCAMOD"));
    }

    // Makes sort by their letters whatever their accents, case and the
    // blanks around them, and a seek on a plain key finds them.
    void ordineDeiTesti()
    {
        QTemporaryDir d;
        auto db = Database::Creo(d.filePath("A.MDB"));
        db->CreoTabella(Schede());
        auto rs = db->AproTabella("EEPROM");
        Aggiungo(*rs, "ZETA", "1", "Z");
        Aggiungo(*rs, QString::fromUtf8("ÉCLAIR"), "1", "E2");
        Aggiungo(*rs, "  Yota", "1", "Y");
        Aggiungo(*rs, "Eclair", "1", "E1");
        Aggiungo(*rs, QString::fromUtf8("éclairs"), "1", "E3");
        Aggiungo(*rs, "F", "1", "F");
        QVERIFY(rs->ImpostoIndice("PER_MARCAMOD"));
        // Eclair comes before its accented twin although it was added later: the accent counts
        // only to part equal letters. Yota sorts under Y in spite of its two leading blanks.
        QCOMPARE(Percorro(*rs, true), QStringList({"E1", "E2", "E3", "F", "Y", "Z"}));
        QVERIFY(rs->Cerco({"yo"}));
        QCOMPARE(Percorro(*rs), QStringList({"Y", "Z"}));
        QVERIFY(rs->Cerco({"ECLAIRS"}));
        QCOMPARE(rs->Valore("FILE").toString(), QString("E3"));
        // Go on after an edit from the edited row's key.
        QVERIFY(rs->Cerco({"ECLAIR"}));
        QVERIFY(rs->Modifico());
        rs->Imposto("NOTE", "x");
        QCOMPARE(rs->Aggiorno(), ErroreDB::Nessuno);
        QCOMPARE(Percorro(*rs), QStringList({"E1", "E2", "E3", "F", "Y", "Z"}));
        QVERIFY(rs->ImpostoIndice("PER_FILE"));
        // Blanks around the sought key are ignored as well as its case.
        QVERIFY(rs->Cerco({" y "}));
        QCOMPARE(rs->Valore("FILE").toString(), QString("Y"));
    }

    // An index made in the old case-only order is made again in the
    // archives' order when the file is opened; the rows stay.
    void indiceVecchioRifatto()
    {
        QTemporaryDir d;
        const QString p = d.filePath("V.MDB");
        {
            // The old file is made through Qt's own SQL classes, since Database would already give
            // its indexes the new order. The block ends the life of the handle and the query
            // before removeDatabase, which warns about a connection still in use.
            QSqlDatabase v = QSqlDatabase::addDatabase("QSQLITE", "vecchio");
            v.setDatabaseName(p);
            QVERIFY(v.open());
            QSqlQuery q(v);
            QVERIFY(q.exec("CREATE TABLE EEPROM (MARCA TEXT(50) COLLATE NOCASE, MODELLO TEXT(50) COLLATE NOCASE, "
                           "FILE TEXT(10) COLLATE NOCASE)"));
            QVERIFY(q.exec("CREATE INDEX PER_MARCAMOD ON EEPROM (MARCA, MODELLO)"));
            QVERIFY(q.exec("CREATE UNIQUE INDEX PER_FILE ON EEPROM (FILE)"));
            QVERIFY(q.exec(QString::fromUtf8("INSERT INTO EEPROM VALUES ('ÉCLAIR', 'a', 'E'), ('ZETA', 'b', 'Z'), "
                                             "('Fiat', 'c', 'F')")));
            q.finish();
            v.close();
        }
        QSqlDatabase::removeDatabase("vecchio");
        ErroreDB e;
        auto db = Database::Apro(p, &e, true);
        QVERIFY(db);
        QCOMPARE(db->ControlloIntegrita(), QString("ok"));
        QCOMPARE(db->CampiIndice("EEPROM", "PER_MARCAMOD"), QStringList({"MARCA", "MODELLO"}));
        auto rs = db->AproTabella("EEPROM");
        QVERIFY(rs->ImpostoIndice("PER_MARCAMOD"));
        // This order proves that the index was made again: NOCASE folds only the ASCII letters, so
        // the old one had the accented make after ZETA, as F, Z, E.
        QCOMPARE(Percorro(*rs, true), QStringList({"E", "F", "Z"}));
        // Still unique.
        rs->Nuovo();
        // PER_FILE was unique in the old file and must stay so when it is made again: f collides
        // with the stored F.
        rs->Imposto("FILE", "f");
        QCOMPARE(rs->Aggiorno(), ErroreDB::Duplicato);
        // The recordset goes before its database, and both before the plain connection below,
        // which could not read a file still held exclusively.
        rs.reset();
        db.reset();
        QSqlDatabase v = QSqlDatabase::addDatabase("QSQLITE", "dopo");
        v.setDatabaseName(p);
        QVERIFY(v.open());
        QSqlQuery q(v);
        // Reads the stored definitions themselves: both indexes must now name the VORK collation.
        // Reading the schema table does not need that collation to be known to this connection.
        QVERIFY(q.exec("SELECT count(*) FROM sqlite_master WHERE type='index' AND sql LIKE '%COLLATE VORK%'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        q.finish();
        v.close();
        // The handle must let go of the connection before removeDatabase, as it is still in scope
        // here.
        v = QSqlDatabase();
        QSqlDatabase::removeDatabase("dopo");
    }

    // A file whose indexes another tool dropped: opened with its tables'
    // definitions, it gets every missing index back and seeks find its rows;
    // opened without them it stays as it is, and a seek in an index it lacks
    // cannot be set up.
    void indiciMancantiRifatti()
    {
        QTemporaryDir d;
        const QString p = d.filePath("A.MDB");
        {
            auto db = Database::Creo(p);
            QCOMPARE(db->CreoTabella(Schede()), ErroreDB::Nessuno);
            auto rs = db->AproTabella("EEPROM");
            Aggiungo(*rs, "Opel", "Corsa", "CD2");
            Aggiungo(*rs, "Fiat", "Punto", "AB1");
        }
        // The block above has closed the file, so the other tool can change it. An empty answer is
        // taken as success.
        QCOMPARE(ConAltroStrumento(p, {"DROP INDEX PER_MARCAMOD", "DROP INDEX PER_FILE"}), QString());
        {
            auto db = Database::Apro(p);
            QVERIFY(db);
            QVERIFY(db->CampiIndice("EEPROM", "PER_FILE").isEmpty());
            auto rs = db->AproTabella("EEPROM");
            QVERIFY(!rs->ImpostoIndice("PER_FILE"));
        }
        // The definitions serve to restore indexes, not tables: EEPROM gets its two back, while
        // ALTRA, which the file does not hold, is not created and is no error.
        auto db = Database::Apro(p, nullptr, true, {Schede(), {"ALTRA", {{"X", 1}}, {{"PER_X", {"X"}}}}});
        QVERIFY(db);
        QCOMPARE(db->CampiIndice("EEPROM", "PER_MARCAMOD"), QStringList({"MARCA", "MODELLO"}));
        QCOMPARE(db->CampiIndice("EEPROM", "PER_FILE"), QStringList({"FILE"}));
        QVERIFY(!db->EsisteTabella("ALTRA"));
        QCOMPARE(db->UltimoErrore(), ErroreDB::Nessuno);
        auto rs = db->AproTabella("EEPROM");
        QVERIFY(rs->ImpostoIndice("PER_MARCAMOD"));
        QCOMPARE(Percorro(*rs, true), QStringList({"AB1", "CD2"}));
        QVERIFY(rs->ImpostoIndice("PER_FILE"));
        QVERIFY(rs->Cerco({"cd2"}));
        QCOMPARE(rs->Valore("MARCA").toString(), QString("Opel"));
        QCOMPARE(db->ControlloIntegrita(), QString("ok"));
    }

    // An index that cannot be made (its field is not in the table, or the
    // rows break its uniqueness) leaves the file open without it.
    void indiceCheNonSiPuoFare()
    {
        QTemporaryDir d;
        const QString p = d.filePath("S.MDB");
        // Both indexes defined below must fail on this table: abc and ABC are one key when case is
        // ignored, and there is no VERSIONE field.
        QCOMPARE(ConAltroStrumento(p, {"CREATE TABLE S19 (NOMES19 TEXT(20) COLLATE NOCASE, NOTE TEXT COLLATE NOCASE)",
                                       "INSERT INTO S19 VALUES ('abc', 'a'), ('ABC', 'b')"}),
                 QString());
        const DefTabella s19{"S19", {{"NOMES19", 20}, {"VERSIONE", 16}, {"NOTE", 0}},
                             {{"PER_NOME", {"NOMES19"}, true}, {"PER_VERSIONE", {"VERSIONE"}}}};
        ErroreDB e;
        auto db = Database::Apro(p, &e, true, {s19});
        QVERIFY(db);
        QCOMPARE(e, ErroreDB::Nessuno);
        QVERIFY(db->CampiIndice("S19", "PER_NOME").isEmpty());
        QVERIFY(db->CampiIndice("S19", "PER_VERSIONE").isEmpty());
        auto rs = db->AproTabella("S19");
        QVERIFY(!rs->ImpostoIndice("PER_NOME"));
        // No index had been set before, so the refused one leaves the name empty.
        QCOMPARE(rs->Indice(), QString());
    }

    // Walks by index while rows are changed under the walk. Two rows have a null make, so stepping
    // from A to B must get past null keys, which the plain comparisons of SQL do not match.
    void modificheNelCorsoDellaScansione()
    {
        QTemporaryDir d;
        auto db = Database::Creo(d.filePath("A.MDB"));
        db->CreoTabella(Schede());
        auto rs = db->AproTabella("EEPROM");
        Aggiungo(*rs, QVariant(), "1", "A");
        Aggiungo(*rs, QVariant(), "2", "B");
        Aggiungo(*rs, "M", "3", "C");
        Aggiungo(*rs, "M", "4", "D");
        rs->ImpostoIndice("PER_MARCAMOD");
        QVERIFY(rs->PrimoRecord());
        // An edit keeps the current row; the scan goes on after it.
        QVERIFY(rs->Modifico());
        rs->Imposto("NOTE", "visto");
        QCOMPARE(rs->Aggiorno(), ErroreDB::Nessuno);
        QCOMPARE(rs->Valore("NOTE").toString(), QString("visto"));
        QVERIFY(rs->Successivo());
        QCOMPARE(rs->Valore("FILE").toString(), QString("B"));
        QVERIFY(rs->Successivo());
        // After C is deleted its place must still be known: the next step goes to D, neither
        // skipping it nor ending the walk.
        QCOMPARE(rs->Elimino(), ErroreDB::Nessuno);
        QVERIFY(rs->Successivo());
        QCOMPARE(rs->Valore("FILE").toString(), QString("D"));
        QCOMPARE(Percorro(*rs, true), QStringList({"A", "B", "D"}));
    }

    // The recordset opened before the transaction must stay usable after the undo, and show the
    // deleted row again once it is rewound.
    void transazioneAnnullata()
    {
        QTemporaryDir d;
        auto db = Database::Creo(d.filePath("A.MDB"));
        db->CreoTabella(Schede());
        auto rs = db->AproTabella("EEPROM");
        Aggiungo(*rs, "M", "1", "A");
        QVERIFY(db->Inizio());
        QVERIFY(rs->PrimoRecord());
        QCOMPARE(rs->Elimino(), ErroreDB::Nessuno);
        db->Annullo();
        QCOMPARE(Percorro(*rs, true), QStringList({"A"}));
    }

    void indiceUnico()
    {
        QTemporaryDir d;
        auto db = Database::Creo(d.filePath("S.MDB"));
        QCOMPARE(db->CreoTabella({"S19", {{"NOMES19", 20}, {"VERSIONE", 16}, {"NOTE", 0}},
                                  {{"PER_NOME", {"NOMES19"}, true}}}),
                 ErroreDB::Nessuno);
        auto rs = db->AproTabella("S19");
        rs->Nuovo();
        rs->Imposto("NOMES19", "abc");
        QCOMPARE(rs->Aggiorno(), ErroreDB::Nessuno);
        rs->Nuovo();
        rs->Imposto("NOMES19", "ABC");
        // Uniqueness ignores case too. The refused row is still pending when the seek below runs,
        // and the seek must find the stored abc.
        QCOMPARE(rs->Aggiorno(), ErroreDB::Duplicato);
        rs->ImpostoIndice("PER_NOME");
        QVERIFY(rs->Cerco({"ABC"}));
        QCOMPARE(rs->Valore("NOMES19").toString(), QString("abc"));
    }

    // A row that cannot be stored says why as a file that cannot be
    // written: the database file, and the system's error where the system
    // refused the write (a full disk also where SQLite finds it so), else
    // SQLite's words; nothing of it is stored.
    void rigaRifiutata_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<int>("errore");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("parole");  // SQLite's own words as the reason
        QTest::newRow("no growth allowed") << "xyz" << "limite" << int(ErroreDB::Altro) << EFBIG << false;
        QTest::newRow("no page left") << "xyz" << "pagine" << int(ErroreDB::Altro) << ENOSPC << false;
        QTest::newRow("a unique key held") << "ABC" << "" << int(ErroreDB::Duplicato) << 0 << true;
        // Eleven characters for a field of ten. This refusal has neither a system error number nor
        // a text, only the file.
        QTest::newRow("longer than its field") << "abcdefghijk" << "" << int(ErroreDB::TroppoLungo) << 0 << false;
    }
    void rigaRifiutata()
    {
        QFETCH(QString, file);
        QFETCH(QString, guasto);
        QFETCH(int, errore);
        QFETCH(int, numero);
        QFETCH(bool, parole);
        QTemporaryDir d;
        const QString p = d.filePath("S.MDB");
        auto db = Database::Creo(p);
        QCOMPARE(db->CreoTabella({"S19", {{"FILE", 10}, {"NOTE", 0}}, {{"PER_FILE", {"FILE"}, true}}}),
                 ErroreDB::Nessuno);
        auto rs = db->AproTabella("S19");
        rs->Nuovo();
        rs->Imposto("FILE", "abc");
        QCOMPARE(rs->Aggiorno(), ErroreDB::Nessuno);
        if (guasto == u"pagine") {
            // The file may not grow by a page: what SQLite says of a full disk.
            QSqlQuery q(QSqlDatabase::database(QSqlDatabase::connectionNames().value(0)));
            QVERIFY(q.exec("PRAGMA page_count") && q.next());
            const int pagine = q.value(0).toInt();
            QVERIFY(q.exec(QString("PRAGMA max_page_count = %1").arg(pagine)));
        }
        rs->Nuovo();
        rs->Imposto("FILE", file);
        // Long enough to need several new pages of 4096 bytes, so that a file kept from growing
        // cannot take the row.
        rs->Imposto("NOTE", QString(20000, 'n'));
        ErroreSistema motivo;
        ErroreDB e = ErroreDB::Nessuno;
        {
            // Made only for its own case and gone at the end of the block, so that it covers the
            // one Aggiorno and not the closing and reopening below.
            std::unique_ptr<DiscoPieno> disco;
            if (guasto == u"limite")
                disco = std::make_unique<DiscoPieno>();
            e = rs->Aggiorno(&motivo);
        }
        QCOMPARE(int(e), errore);
        QCOMPARE(motivo.File, p);
        QCOMPARE(motivo.Numero, numero);
        // A text is expected with a system error or with SQLite's own words, and must be empty
        // otherwise.
        QCOMPARE(!motivo.Testo.isEmpty(), numero != 0 || parole);
        // Drops the pending row, then closes everything, so that the last check reads what is
        // really in the file and not what the recordset holds.
        rs->AnnulloModifica();
        rs.reset();
        db.reset();
        db = Database::Apro(p);
        QVERIFY(db);
        rs = db->AproTabella("S19");
        QCOMPARE(Percorro(*rs, true), QStringList{"abc"});
    }

    void riparoUnaPaginaDanneggiata()
    {
        QTemporaryDir d;
        const QString p = d.filePath("A.MDB");
        {
            auto db = Database::Creo(p);
            db->CreoTabella(Schede());
            auto rs = db->AproTabella("EEPROM");
            // One transaction for all 400 rows spares a commit to disk for each of them.
            db->Inizio();
            for (int i = 0; i < 400; ++i)
                Aggiungo(*rs, QString("MARCA%1").arg(i % 7), QString("MOD%1").arg(i), QString("T%1").arg(i));
            db->Confermo();
        }
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 8 * 4096);
        // Overwrites the fifth page, bytes 16384 to 20479. The first page with the SQLite header
        // stays whole, so the file still counts as a database, but a damaged one.
        f.seek(4 * 4096);
        f.write(QByteArray(4096, char(0xA5)));
        f.close();
        ErroreDB e;
        QVERIFY(!Database::Apro(p, &e, true));
        QCOMPARE(e, ErroreDB::Danneggiato);
        const QString rep = d.filePath("A.REP");
        QVERIFY(RiparoDatabase(p, rep));
        auto db = Database::Apro(rep, &e, true);
        QVERIFY(db);
        QCOMPARE(db->ControlloIntegrita(), QString("ok"));
        auto rs = db->AproTabella("EEPROM");
        QVERIFY(rs->ImpostoIndice("PER_FILE"));
        // The rows of the damaged page are lost; those of the other pages stay.
        QVERIFY(Percorro(*rs, true).size() > 200);
        // A text file is never taken for a database to repair.
        QFile t(d.filePath("T.MDB"));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("not a database");
        t.close();
        // The refusal must also leave no output file behind.
        QVERIFY(!RiparoDatabase(d.filePath("T.MDB"), d.filePath("T.REP")));
        QVERIFY(!QFile::exists(d.filePath("T.REP")));
    }
};

// Qt's SQL classes need an application object to load their driver, so a main without one would
// not do; no window system is needed.
QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
