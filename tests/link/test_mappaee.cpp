/*
 * Checks CostruiscoMappaEE, which writes EEPROM and RAM addresses, byte widths and formats into a
 * TabelleParametri, against a golden text table. The data function turns each table line into four
 * rows, one for each ECU kind, and the test rebuilds the map for a row and finds its record by
 * name. A further test remaps one populated table twice, since bounds, texts and raw values must
 * outlive a change of layout.
 */
#include "RecordTabelle.h"

#include <MappaEE.h>

#include <QFile>
#include <QtTest>

// The golden table lists all 141 records: name, EEPROM address in the AFTM
// layout and in the other-kinds layout, RAM address in both, width.
class TestMappaEE : public QObject {
    Q_OBJECT
private slots:
    void golden_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("ee");
        QTest::addColumn<int>("ram");
        QTest::addColumn<int>("byte");

        QFile f(QStringLiteral(DATI_TEST "/MAPPA_EE.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        int righe = 0;
        while (!f.atEnd()) {
            const QString riga = QString::fromLatin1(f.readLine()).trimmed();
            // Trimming comes first, so a line of blanks counts as empty and an indented # still
            // marks a comment.
            if (riga.isEmpty() || riga.startsWith(u'#'))
                continue;
            const QStringList c = riga.split(u' ', Qt::SkipEmptyParts);
            // Must precede the indexing below, which reaches c[5]; a failed QCOMPARE leaves the
            // function.
            QCOMPARE(c.size(), 6);
            ++righe;
            // Kind 0 takes the AFTM column; 1, 2 and "no ECU" take the other.
            for (int tipo : {0, 1, 2, -1}) {
                const bool aftm = tipo == 0;
                QTest::addRow("%s tipo %d", qPrintable(c[0]), tipo)
                    << c[0] << tipo << c[aftm ? 1 : 2].toInt() << c[aftm ? 3 : 4].toInt() << c[5].toInt();
            }
        }
        // Catches a shortened or padded table; 141 lines at four kinds each give 564 rows.
        QCOMPARE(righe, 141);
    }
    void golden()
    {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QFETCH(int, ee);
        QFETCH(int, ram);
        QFETCH(int, byte);
        // The table has no family column: both values must yield the same addresses.
        for (std::uint8_t famiglia : {0, 1}) {
            TabelleParametri t;
            CostruiscoMappaEE(t, tipo, famiglia);
            const DescrIndirizzo* r = RecordTabella(t, nome);
            QVERIFY(r);
            QCOMPARE(int(r->IndirizzoEE), ee);
            QCOMPARE(int(r->IndirizzoRAM), ram);
            QCOMPARE(int(r->NumByte), byte);
            QCOMPARE(r->Formato, QStringLiteral("#0"));
        }
    }

    void tabelleCompleteERimappabili()
    {
        TabelleParametri t;
        const auto record = RecordTabelle(t);
        QCOMPARE(record.size(), 141);

        // Bounds and texts survive the map, also when it switches layout.
        for (const auto& [nome, r] : record) {
            r->LimiteInf = -3;
            r->LimiteSup = 33;
        }
        t.Lambda[0].ValoreEE = QStringLiteral("      12");
        t.Commutazione[1].ValoreDefault = QStringLiteral("2000    ");
        t.AsseGiri[2].GrezzoRAM = 4000;
        // Kind 2 selects the other layout, then kind 0 returns to AFTM, so the addresses left are
        // those of the last call. The records are still read through the pointers taken before
        // both calls.
        CostruiscoMappaEE(t, 2, 1);
        CostruiscoMappaEE(t, 0, 0);
        for (const auto& [nome, r] : record) {
            QCOMPARE(r->LimiteInf, -3.0);
            QCOMPARE(r->LimiteSup, 33.0);
        }
        QCOMPARE(t.Lambda[0].ValoreEE, QStringLiteral("      12"));
        QCOMPARE(t.Commutazione[1].ValoreDefault, QStringLiteral("2000    "));
        QCOMPARE(t.AsseGiri[2].GrezzoRAM, std::optional<std::int32_t>(4000));
        QCOMPARE(int(t.Lambda[0].IndirizzoEE), 80);
    }
};

QTEST_APPLESS_MAIN(TestMappaEE)
#include "test_mappaee.moc"
