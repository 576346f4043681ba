// The simulator's EEPROM images: built-in samples, kinds, .VRK files, and
// the RAM it starts with.
#include <ecusim/CelleRam.h>
#include <ecusim/Immagini.h>

#include <QtTest>

using namespace ecusim;

namespace {

// Goes through unsigned char, so that a cell of 0xFF reads as 255 and not as -1 where char is
// signed.
int byte(const QByteArray& ee, int a)
{
    return static_cast<unsigned char>(ee[a]);
}

// Gathers the eight characters of the code, which lie scattered over the image, into one string.
// The address list must stay in the same order as the one in impostoCodice.
QByteArray codice(const QByteArray& ee)
{
    QByteArray c;
    for (int a : {46, 47, 182, 183, 184, 250, 251, 368})
        c += ee[a];
    return c;
}

// The inverse of codice(): c[0] goes to address 46 and c[7] to 368. It needs a code of at least
// eight characters and checks no length.
void impostoCodice(QByteArray& ee, const QByteArray& c)
{
    const int pos[] = {46, 47, 182, 183, 184, 250, 251, 368};
    for (int i = 0; i < 8; ++i)
        ee[pos[i]] = c[i];
}

}  // namespace

// Checks the images from three sides: what the samples contain and which kind is recognised in
// them, how they pass through .VRK text and back, and where their settings land in RAM.
// ImmagineCampione supplies the starting image throughout, so a change to a sample can move the
// results of several tests at once.
class TestImmagini : public QObject {
    Q_OBJECT

private slots:
    void campioni_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<QByteArray>("codice");
        QTest::newRow("AFTM") << "AFTM" << 0 << false << QByteArray("VKSIM01A");
        QTest::newRow("D_OEM") << "D_OEM" << 1 << false << QByteArray("SSSSSSSS");
        // Given in lower case on purpose: GenereDaNome must accept it, while NomeGenere gives back
        // capitals.
        QTest::newRow("OEM") << "oem" << 2 << false << QByteArray("VKSIM01R");
        QTest::newRow("Q_AFTM") << "Q_AFTM" << 0 << true << QByteArray("VKSIM01A");
        QTest::newRow("Q_D_OEM") << "Q_D_OEM" << 1 << true << QByteArray("SSSSSSSS");
        QTest::newRow("Q_OEM") << "Q_OEM" << 2 << true << QByteArray("VKSIM01R");
    }
    void campioni()
    {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QFETCH(bool, gemella);
        QFETCH(QByteArray, codice);
        const std::optional<Genere> g = GenereDaNome(nome);
        QVERIFY(g);
        QCOMPARE(*g, (Genere{tipo, gemella}));
        QCOMPARE(NomeGenere(*g), nome.toUpper());
        const QByteArray ee = ImmagineCampione(*g);
        QCOMPARE(ee.size(), 512);
        QCOMPARE(byte(ee, 0), 0);  // valid image
        QCOMPARE(byte(ee, 1), 0);
        // An equality of two conditions: byte 319 must be 11 for the twin kinds and must differ
        // from 11 for the others.
        QCOMPARE(byte(ee, 319) == 11, gemella);
        QVERIFY(byte(ee, 256) != 0 && byte(ee, 256) != 0xFF);  // identification programmed
        // The fetched variable hides the function of the same name, hence the leading colons.
        QCOMPARE(::codice(ee), codice);
        // The same code is also stored in one piece, at 283 to 290.
        QCOMPARE(ee.mid(283, 8), codice);
        QCOMPARE(ee.mid(278, 2), QByteArray("05"));  // software version
        QCOMPARE(ee.mid(240, 5), QByteArray(5, char(0xFF)));  // no faults
        QCOMPARE(GenereDaImmagine(ee), *g);
    }

    void nomiSconosciuti()
    {
        QVERIFY(!GenereDaNome("GEMELLA"));
        // The twin prefix alone, with no kind after it, is not a name.
        QVERIFY(!GenereDaNome("Q_"));
        QVERIFY(!GenereDaNome(""));
    }

    void genereDaImmagine_data()
    {
        QTest::addColumn<QByteArray>("codice");
        QTest::addColumn<int>("byte256");
        QTest::addColumn<int>("tipo");
        // Type 2 is recognised with H as well as R in last place. The next three rows each spoil
        // one character of such a code (a small r, a digit in fifth place, a letter in sixth) and
        // fall back to type 0.
        QTest::newRow("OEM H") << QByteArray("VKSIM01H") << 0x31 << 2;
        QTest::newRow("r minuscola") << QByteArray("VKSIM01r") << 0x31 << 0;
        QTest::newRow("cifra in 5") << QByteArray("VKSI101R") << 0x31 << 0;
        QTest::newRow("lettera in 6") << QByteArray("VKSIMA1R") << 0x31 << 0;
        QTest::newRow("S con spazi") << QByteArray("  SSSSSS") << 0x31 << 1;
        // With 0xFF or 0 in byte 256 the code is not considered at all: codes that would give type
        // 2 and type 1 both end as type 0.
        QTest::newRow("area cancellata") << QByteArray("VKSIM01R") << 0xFF << 0;
        QTest::newRow("area vuota") << QByteArray("SSSSSSSS") << 0x00 << 0;
    }
    void genereDaImmagine()
    {
        QFETCH(QByteArray, codice);
        QFETCH(int, byte256);
        QFETCH(int, tipo);
        // Only the scattered cells and byte 256 change from the AFTM sample. The copy at 283 keeps
        // the old code, so a result of 1 or 2 shows that the kind is read from the scattered
        // cells.
        QByteArray ee = ImmagineCampione(Genere{});
        impostoCodice(ee, codice);
        ee[256] = char(byte256);
        QCOMPARE(GenereDaImmagine(ee).tipo, tipo);
    }

    void fileVRK()
    {
        QTemporaryDir dir;
        const QByteArray ee = ImmagineCampione(Genere{2, true});
        const QByteArray testo = TestoVRK(ee);
        // 512 bytes at 16 a line make 32 lines, each of 32 hex digits plus CR LF, 1088 characters
        // in all.
        QCOMPARE(testo.size(), 32 * 34);
        QVERIFY(testo.startsWith(ee.left(16).toHex().toUpper() + "\r\n"));
        QString errore;
        const QString percorso = dir.filePath("SIM0001.VRK");
        QVERIFY(ScrivoVRK(percorso, ee, &errore));
        QFile f(percorso);
        // Opened without the Text flag, so the CR LF pairs are compared as they stand on disk.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), testo);
        QCOMPARE(LeggoVRK(percorso, &errore), std::optional<QByteArray>(ee));
        QVERIFY(!LeggoVRK(dir.filePath("MANCA.VRK"), &errore));
    }

    void testoVRK_data()
    {
        const QByteArray buono = TestoVRK(ImmagineCampione(Genere{}));
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<bool>("accettato");
        QTest::newRow("CR LF") << buono << true;
        QByteArray lf = buono;
        // replace() changes lf in place, which is why it works on a copy and leaves buono whole
        // for the rows below.
        QTest::newRow("solo LF") << lf.replace("\r\n", "\n") << true;
        QTest::newRow("riga vuota in fondo") << buono + "\r\n" << true;
        QTest::newRow("minuscole") << buono.toLower() << true;
        QTest::newRow("31 righe") << buono.left(31 * 34) << false;
        QTest::newRow("33 righe") << buono + buono.left(34) << false;
        QByteArray corta = buono;
        // Dropping two digits shortens the first line alone; the text still has its 32 lines.
        QTest::newRow("riga di 30 cifre") << corta.remove(0, 2) << false;
        QByteArray nonEsa = buono;
        // Index 5 is the second digit of the third byte, so the length stays right and only the
        // digit is wrong.
        nonEsa[5] = 'G';
        QTest::newRow("non esadecimale") << nonEsa << false;
        QTest::newRow("vuoto") << QByteArray() << false;
    }
    void testoVRK()
    {
        QFETCH(QByteArray, testo);
        QFETCH(bool, accettato);
        QString errore;
        // A refused text must give both an empty optional and a message in errore.
        const std::optional<QByteArray> ee = ImmagineDaTestoVRK(testo, &errore);
        QCOMPARE(bool(ee), accettato);
        if (ee)
            QCOMPARE(*ee, ImmagineCampione(Genere{}));
        else
            QVERIFY(!errore.isEmpty());
    }

    // The RAM at power-up holds the running copy of each setting where the
    // PC's tuning pages read it back.
    void ramIniziale_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("indEE");
        QTest::addColumn<int>("indRAM");
        QTest::addColumn<int>("numByte");
        QTest::newRow("AFTM soglia lambda") << 0 << 80 << 384 << 1;
        QTest::newRow("AFTM minimo giri") << 0 << 60 << 87 << 2;
        // Entry 7 of a table with four bytes per entry: EEPROM 156 and 157 must appear at RAM 498
        // and 499.
        QTest::newRow("AFTM mappa PC giri") << 0 << 128 + 4 * 7 << 470 + 4 * 7 << 2;
        QTest::newRow("AFTM mappa pompata") << 0 << 217 << 511 << 1;
        // The same EEPROM bytes as in the AFTM row, but one RAM cell lower: the layout depends on
        // the type passed to RamDaEEPROM.
        QTest::newRow("OEM minimo giri") << 2 << 60 << 86 << 2;
        QTest::newRow("OEM mappa PC passi") << 2 << 131 << 441 << 1;
        QTest::newRow("OEM mappa pompata") << 2 << 208 << 470 << 1;
        // First and last cells of a run copied with a constant shift of 212: 329 goes to 541 and
        // 360 to 572.
        QTest::newRow("OEM mappa lambda sup 0") << 2 << 329 << 541 << 1;
        QTest::newRow("OEM mappa lambda inf 15") << 2 << 360 << 572 << 1;
        QTest::newRow("OEM asse giri") << 2 << 327 << 222 << 2;
        QTest::newRow("D_OEM commutazione") << 1 << 58 << 88 << 2;
        QTest::newRow("D_OEM inibizione") << 1 << 126 << 186 << 2;
    }
    void ramIniziale()
    {
        QFETCH(int, tipo);
        QFETCH(int, indEE);
        QFETCH(int, indRAM);
        QFETCH(int, numByte);
        const QByteArray ee = ImmagineCampione(Genere{tipo, false});
        const QByteArray ram = RamDaEEPROM(ee, tipo);
        QCOMPARE(ram.size(), DimensioneRam);
        // Compared as hex so that a failure prints readable digits.
        QCOMPARE(ram.mid(indRAM, numByte).toHex(), ee.mid(indEE, numByte).toHex());
    }

    void ramAftmSenzaMappaLambda()
    {
        // The AFTM layout has no lambda threshold map: those cells hold other
        // variables or nothing, never the map.
        const QByteArray ee = ImmagineCampione(Genere{});
        const QByteArray ram = RamDaEEPROM(ee, 0);
        QCOMPARE(byte(ram, 573), byte(ee, 237));  // cut-off return, not a TPS breakpoint
        QCOMPARE(byte(ram, 575), byte(ee, 10));   // pump type
        // In the OEM layout this cell holds the first entry of the map; here it must stay zero.
        QCOMPARE(byte(ram, 541), 0);
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include that follows is required
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestImmagini)
#include "test_ecusim_immagini.moc"
