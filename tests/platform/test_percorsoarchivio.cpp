/*
 * Checks how typed names become a file path below an archive folder. Each part is first judged
 * alone, for emptiness, width, characters and separators; then the parts are joined level by
 * level, matching existing names without regard to case, and a path that would leave the folder is
 * refused. The tests work on real temporary folders, because the result depends on the names and
 * links found on disk. The byte-wise capitals and equality of texts are checked at the end.
 */
#include <PercorsoArchivio.h>
#include <TestoByte.h>

#include <QtTest>

using namespace platform;

class TestPercorsoArchivio : public QObject {
    Q_OBJECT
private slots:
    // Each part with the reason it is refused for, if any.
    void parti_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<RifiutoParte>("motivo");
        const auto ok = RifiutoParte::Nessuno;
        const auto carattere = RifiutoParte::Carattere;
        const auto separatore = RifiutoParte::Separatore;
        QTest::newRow("plain") << "Fiat" << 50 << ok;
        QTest::newRow("blanks around") << "  Punto 1.2  " << 50 << ok;
        QTest::newRow("accents") << QString("Citro") + QChar(0xEB) + "n" << 50 << ok;
        QTest::newRow("quotes percent underscore") << "a'b\"%_" << 50 << ok;
        QTest::newRow("exactly the width") << "ABCDEFGHIJ" << 10 << ok;
        // Eleven characters against a width of ten; the row above, with exactly ten, passes.
        QTest::newRow("beyond the width") << "ABCDEFGHIJK" << 10 << RifiutoParte::TroppoLunga;
        QTest::newRow("blank") << "   " << 10 << RifiutoParte::Vuota;
        QTest::newRow("empty") << "" << 10 << RifiutoParte::Vuota;
        QTest::newRow("dot") << "." << 10 << separatore;
        // Blanks are taken off before the test, so they cannot hide a step to the parent folder.
        QTest::newRow("dot dot") << " .. " << 10 << separatore;
        // Three dots are an ordinary name, not a relative step.
        QTest::newRow("three dots") << "..." << 10 << ok;
        QTest::newRow("slash") << "a/b" << 10 << separatore;
        QTest::newRow("backslash") << "a\\b" << 10 << separatore;
        QTest::newRow("colon") << "C:x" << 10 << separatore;
        QTest::newRow("tab") << "a\tb" << 10 << carattere;
        QTest::newRow("newline") << "a\nb" << 10 << carattere;
        // The value fits in one byte but is a control character, so it is refused like the tab.
        QTest::newRow("C1 control") << QString("a") + QChar(0x90) + "b" << 10 << carattere;
        QTest::newRow("outside one byte") << QString("a") + QChar(0x20AC) << 10 << carattere;
        QTest::newRow("letter outside one byte") << QString::fromUtf8("Škoda") << 50 << carattere;
        // The first offending character from the left gives the reason: here the letter, in the
        // next row the slash.
        QTest::newRow("letter outside, then a slash") << QString::fromUtf8("Š/x") << 50 << carattere;
        QTest::newRow("slash, then a letter outside") << QString::fromUtf8("x/Š") << 50 << separatore;
        // Twelve letters for a width of ten, yet the character is reported rather than the length.
        QTest::newRow("letter outside, too long") << QString::fromUtf8("ŠKODAOCTAVIA") << 10 << carattere;
    }
    void parti()
    {
        QFETCH(QString, testo);
        QFETCH(int, larghezza);
        QFETCH(RifiutoParte, motivo);
        QCOMPARE(MotivoRifiuto(testo, larghezza), motivo);
        const bool ammessa = motivo == RifiutoParte::Nessuno;
        QCOMPARE(ParteAmmessa(testo, larghezza), ammessa);
        QTemporaryDir d;
        // The first level is valid in every row, so the outcome hangs on the row's part alone; one
        // refused part means no path at all.
        const auto p = PercorsoSotto(d.path(), {{"MARCA", 50}, {testo, larghezza}}, ".VRK");
        QCOMPARE(p.has_value(), ammessa);
        if (ammessa)
            QCOMPARE(*p, d.filePath("MARCA/" + testo.trimmed() + ".VRK"));
    }

    void livelliSenzaRiguardoAlleMaiuscole()
    {
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkpath("EEPROM/Abc/Xy 1.2"));
        QFile f(d.filePath("EEPROM/Abc/Xy 1.2/AB12.VRK"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Asked with other capitals and a trailing blank, the path comes back spelled as on disk,
        // which matters where file names are case sensitive.
        const auto p = PercorsoSotto(d.filePath("EEPROM"), {{"ABC", 50}, {"xy 1.2 ", 50}, {"ab12", 10}}, ".VRK");
        QVERIFY(p);
        QCOMPARE(*p, d.filePath("EEPROM/Abc/Xy 1.2/AB12.VRK"));
        // A level that does not exist yet is named as typed.
        QCOMPARE(*PercorsoSotto(d.filePath("EEPROM"), {{"Abc", 50}, {"Nuovo", 50}, {"CD", 10}}, ".VRK"),
                 d.filePath("EEPROM/Abc/Nuovo/CD.VRK"));
    }

    void nessunaUscitaPerUnCollegamento()
    {
        QTemporaryDir d, fuori;
        QVERIFY(QDir(d.path()).mkpath("EEPROM"));
        // The link lies inside the folder but leads to a second temporary folder outside it.
        QVERIFY(QFile::link(fuori.path(), d.filePath("EEPROM/LINK")));
        // The name matches the link in spite of its case, and following it leaves the folder, so
        // no path is given.
        QVERIFY(!PercorsoSotto(d.filePath("EEPROM"), {{"link", 50}, {"M", 50}, {"AB", 10}}, ".VRK"));
        // A folder does not count as lying below itself, while the next check shows that a path
        // below it need not exist yet.
        QVERIFY(!SottoCartella(d.filePath("EEPROM"), d.filePath("EEPROM")));
        QVERIFY(SottoCartella(d.filePath("EEPROM"), d.filePath("EEPROM/nuova/cartella")));
    }

    void maiuscoloUnByteAllaVolta()
    {
        const QString ab = QString("ab") + QChar(0xDF) + QChar(0xB5) + QChar(0xFF) + QChar(0xE9);
        // The sharp s, the micro sign and the y with diaeresis have no capital that fits in one
        // byte, so they stay as they are; only 0xE9 changes, to 0xC9.
        QCOMPARE(MaiuscoloByte(ab), QString("AB") + QChar(0xDF) + QChar(0xB5) + QChar(0xFF) + QChar(0xC9));
        QVERIFY(UgualeByte(" zeta due ", "ZETA DUE"));
        QVERIFY(!UgualeByte("ZETA", "ZETA DUE"));
    }
};

QTEST_GUILESS_MAIN(TestPercorsoArchivio)
#include "test_percorsoarchivio.moc"
