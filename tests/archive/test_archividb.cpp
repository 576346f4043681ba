/*
 * Exercises the creation, upgrade and repair of the two archive databases in temporary folders.
 * Each slot sets up a state on disk, calls CreoArchivioEEPROM or CreoArchivioDati, then reopens
 * the database or compares raw bytes to see what was done. ArchivioVecchio and Scrivo prepare old
 * or damaged files, while Righe and Leggo read the outcome back. Handles have to be closed before
 * a creation call that should succeed, because a database held open elsewhere makes it return
 * false, as the last slot shows.
 */
#include <ArchiviDB.h>

#include <Database.h>

#include <QtTest>

using namespace archivio;
using platform::Database;

namespace {

QByteArray Leggo(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Without an offset the file is replaced whole, since WriteOnly truncates. With one it is opened
// ReadWrite, so only the bytes from that offset are overwritten and the rest survives. A failing
// QVERIFY here leaves this helper only; the calling test runs on, already marked as failed.
void Scrivo(const QString& p, const QByteArray& dati, qint64 da = -1)
{
    QFile f(p);
    QVERIFY(f.open(da < 0 ? QIODevice::WriteOnly : QIODevice::ReadWrite));
    if (da >= 0)
        f.seek(da);
    f.write(dati);
}

// An archive of `righe` cards written by an older program: nine columns.
void ArchivioVecchio(const QString& percorso, int righe)
{
    // The old layout is today's definition less its last column, TIPOEE. A column added after it
    // would change what this helper removes, and the upgrade checks with it.
    platform::DefTabella t = TabellaSchede("EEPROM");
    t.Campi.removeLast();
    auto db = Database::Creo(percorso);
    QVERIFY(db);
    QCOMPARE(db->CreoTabella(t), platform::ErroreDB::Nessuno);
    auto rs = db->AproTabella("EEPROM");
    db->Inizio();
    for (int i = 0; i < righe; ++i) {
        rs->Nuovo();
        rs->Imposto("MARCA", QString("MARCA%1").arg(i % 13));
        rs->Imposto("MODELLO", QString("MODELLO%1").arg(i));
        // The long notes give the file its size: 300 rows hold at least 60,000 bytes, so the page
        // damaged later, at byte 24,576, lies well inside.
        rs->Imposto("NOTE", QString(200, 'n'));
        rs->Imposto("FILE", QString("T%1").arg(i));
        QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
    }
    db->Confermo();
}

// Gives -1 when the database does not open, which keeps that case apart from an empty table.
int Righe(const QString& percorso, const QString& tabella = "EEPROM")
{
    auto db = Database::Apro(percorso);
    if (!db)
        return -1;
    auto rs = db->AproTabella(tabella);
    int n = 0;
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
        ++n;
    return n;
}

}  // namespace

class TestArchiviDB : public QObject {
    Q_OBJECT
private slots:
    void cartellaNuova()
    {
        QTemporaryDir d;
        QVERIFY(CreoArchivioEEPROM(d.path(), "ARCHIVIO.MDB"));
        QVERIFY(CreoArchivioDati(d.path(), "ARCHDATI.MDB"));
        for (const auto& [file, tabella] : {std::pair{"ARCHIVIO.MDB", "EEPROM"}, std::pair{"ARCHDATI.MDB", "DATI"}}) {
            auto db = Database::Apro(d.filePath(QString("ARCHIVI/") + file));
            QVERIFY(db);
            QStringList nomi;
            for (const auto& c : db->Campi(tabella))
                nomi << QString("%1:%2").arg(c.Nome).arg(c.Dimensione);
            QCOMPARE(nomi, QStringList({"MARCA:50", "MODELLO:50", "ANNO:4", "SIGLA_MOTORE:25", "TIPO_CENTR:50",
                                        "RIDUTTORE:50", "MISCELATORE:50", "NOTE:0", "FILE:10", "TIPOEE:1"}));
            QCOMPARE(db->CampiIndice(tabella, "PER_MARCAMOD"), QStringList({"MARCA", "MODELLO"}));
            QCOMPARE(db->CampiIndice(tabella, "PER_FILE"), QStringList({"FILE"}));
            // Several cards may carry one FILE.
            auto rs = db->AproTabella(tabella);
            // The second row repeats AB12 under another make; a unique PER_FILE index would make
            // its update fail.
            for (int i = 0; i < 2; ++i) {
                rs->Nuovo();
                rs->Imposto("MARCA", QString("M%1").arg(i));
                rs->Imposto("FILE", "AB12");
                QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
            }
        }
        // A second start changes nothing.
        QVERIFY(CreoArchivioEEPROM(d.path(), "ARCHIVIO.MDB"));
        QCOMPARE(Righe(d.filePath("ARCHIVI/ARCHIVIO.MDB")), 2);
    }

    void tabellaVecchiaAggiornata()
    {
        QTemporaryDir d;
        QDir(d.path()).mkdir("ARCHIVI");
        ArchivioVecchio(d.filePath("ARCHIVI/ARCHIVIO.MDB"), 5);
        // The name is passed in small letters while the file on disk has capitals. The existing
        // file has to be the one upgraded, or the TIPOEE check below would fail.
        QVERIFY(CreoArchivioEEPROM(d.path(), "archivio.mdb"));
        auto db = Database::Apro(d.filePath("ARCHIVI/ARCHIVIO.MDB"));
        QCOMPARE(db->Campi("EEPROM").last().Nome, QString("TIPOEE"));
        auto rs = db->AproTabella("EEPROM");
        int n = 0;
        for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo(), ++n) {
            // Upgraded rows get a Null kind, not a default value, and keep their order and plates.
            QVERIFY(rs->Valore("TIPOEE").isNull());
            QCOMPARE(rs->Valore("FILE").toString(), QString("T%1").arg(n));
        }
        QCOMPARE(n, 5);
    }

    void paginaDanneggiataRiparataUnaVolta()
    {
        QTemporaryDir d;
        QDir(d.path()).mkdir("ARCHIVI");
        const QString p = d.filePath("ARCHIVI/ARCHIVIO.MDB");
        ArchivioVecchio(p, 300);
        // A leftover copy under the repair's name must neither stop the new repair nor outlive it.
        Scrivo(d.filePath("ARCHIVI/ARCHIVIO.REP"), "stale copy of an earlier repair");
        // Overwrites bytes 24,576 to 28,671 in the middle of the file and leaves the header
        // intact, so the file still looks like a database.
        Scrivo(p, QByteArray(4096, char(0x5A)), 6 * 4096);
        QVERIFY(CreoArchivioEEPROM(d.path(), "ARCHIVIO.MDB"));
        QVERIFY(!QFile::exists(d.filePath("ARCHIVI/ARCHIVIO.REP")));
        auto db = Database::Apro(p, nullptr, true);
        QVERIFY(db);
        QCOMPARE(db->ControlloIntegrita(), QString("ok"));
        QCOMPARE(db->Campi("EEPROM").last().Nome, QString("TIPOEE"));
        db.reset();
        // Rows on the damaged page may be lost, so the count is a floor: more than 250 of the 300
        // must come through.
        QVERIFY(Righe(p) > 250);
    }

    void fileNonRiparabileLasciatoComEra_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::newRow("not a database") << QByteArray("MARCA;MODELLO\r\nFiat;Punto\r\n").repeated(300);
        // The length is given because the signature ends in a zero byte, which counts among its 16
        // bytes; without it the array would stop one byte short.
        QByteArray testata("SQLite format 3\0", 16);
        QTest::newRow("header only, the rest garbage") << testata + QByteArray(8192 - 16, char(0xEE));
    }
    void fileNonRiparabileLasciatoComEra()
    {
        QFETCH(QByteArray, contenuto);
        QTemporaryDir d;
        QDir(d.path()).mkdir("ARCHIVI");
        const QString p = d.filePath("ARCHIVI/ARCHIVIO.MDB");
        Scrivo(p, contenuto);
        QVERIFY(!CreoArchivioEEPROM(d.path(), "ARCHIVIO.MDB"));
        QCOMPARE(Leggo(p), contenuto);
        QVERIFY(!QFile::exists(d.filePath("ARCHIVI/ARCHIVIO.REP")));
    }

    void cartellaImpossibile()
    {
        QTemporaryDir d;
        // Only the ARCHIVI folder may be created. A program folder that does not exist makes the
        // call fail and must not appear as a side effect.
        QVERIFY(!CreoArchivioEEPROM(d.filePath("manca"), "ARCHIVIO.MDB"));
        QVERIFY(!QFile::exists(d.filePath("manca")));
        // A file where the ARCHIVI folder must be.
        Scrivo(d.filePath("ARCHIVI"), "x");
        QVERIFY(!CreoArchivioDati(d.path(), "ARCHDATI.MDB"));
    }

    void databaseOccupatoNonToccato()
    {
        QTemporaryDir d;
        QVERIFY(CreoArchivioEEPROM(d.path(), "ARCHIVIO.MDB"));
        // This handle has to stay open until the call below returns; with it closed, a second
        // creation succeeds, as in cartellaNuova.
        auto altro = Database::Apro(d.filePath("ARCHIVI/ARCHIVIO.MDB"));
        QVERIFY(altro);
        QVERIFY(!CreoArchivioEEPROM(d.path(), "ARCHIVIO.MDB"));
    }
};

QTEST_GUILESS_MAIN(TestArchiviDB)
#include "test_archividb.moc"
