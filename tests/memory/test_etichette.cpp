// Label files and access codes: what a hand-edited file reads as, what a
// save writes, and which codes open a view.
#include <Accesso.h>
#include <FileEtichette.h>
#include <Profilo.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A file as an installer's editor might leave it: LF line ends, another
// section, a key twice, quotes, odd widths.
const QByteArray Guasto =
    "[ALTRO]\nNByte_0=1\n"
    "[config]\n"
    "Nome_0=ABCDEFGHIJK\nNByte_0=4\n"
    "Nome_1=PRIMO\nNome_1=SECONDO\nNByte_1=-2\n"
    "Nome_2=\"Q T\"\nNByte_2=3.4\n"
    "nome_3 =  giri \nNByte_3=-0.6\n"
    "NByte_4=abc\n"
    "NByte_5=\n"
    "NByte_6=2.5\n"
    "NByte_7=2.6\n"
    "NByte_8=-1\n"
    "NByte_9=1.5\n"
    "NByte_10=&H2\n";

// Opens without the Text flag, so line ends come back exactly as stored and the byte comparisons
// below can see them. A file that cannot be opened reads as empty.
QByteArray Leggo(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// WriteOnly truncates, so the file holds just the given bytes afterwards. The QFile closes as the
// function returns, which flushes the data before the code under test reads the path.
void Scrivo(const QString& p, const QByteArray& dati)
{
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(dati);
}
}  // namespace

class TestEtichette : public QObject {
    Q_OBJECT
private slots:
    // Each row names a cell, the padded name it must read as and its width code. Valid codes run
    // from 0 to 3, and what falls outside that range becomes -1.
    void letturaGuasta_data()
    {
        QTest::addColumn<int>("cella");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("codice");
        // The name is cut to 8 characters. The code must come from the 4 in [config], giving -1; a
        // result of 1 would mean that the same key in [ALTRO] had been read.
        QTest::newRow("nome lungo, 4") << 0 << "ABCDEFGH" << -1;
        // The first of two equal keys wins, and PRIMO is padded with three blanks to 8 characters.
        QTest::newRow("chiave doppia, -2") << 1 << "PRIMO   " << -1;
        // The quotes go but the blank inside them stays. 3.4 would round to the valid 3, so the
        // expected -1 means the range is judged before rounding.
        QTest::newRow("virgolette, 3.4") << 2 << "Q T     " << -1;
        QTest::newRow("minuscole e blank, -0.6") << 3 << "giri    " << -1;
        QTest::newRow("abc") << 4 << "        " << 0;
        QTest::newRow("vuoto") << 5 << "        " << 0;
        // Halves round to the even number: 2.5 gives 2 here and 1.5 also gives 2 below, while 2.6
        // gives 3.
        QTest::newRow("2.5") << 6 << "        " << 2;
        QTest::newRow("2.6") << 7 << "        " << 3;
        QTest::newRow("-1") << 8 << "        " << -1;
        QTest::newRow("1.5") << 9 << "        " << 2;
        // &H marks a hexadecimal number.
        QTest::newRow("&H2") << 10 << "        " << 2;
        QTest::newRow("chiave mancante") << 11 << "        " << 0;
    }
    void letturaGuasta()
    {
        QFETCH(int, cella);
        QFETCH(QString, nome);
        QFETCH(int, codice);
        QTemporaryDir d;
        const QString p = d.filePath("CONFEE.INI");
        Scrivo(p, Guasto);
        TabellaVariabili t;
        // A value is put in first, so that the last check shows the read blanking it and not
        // merely finding a fresh table.
        t.Valore[cella] = QStringLiteral("      12");
        LeggoEtichette(p, t, NumCelle);
        QCOMPARE(t.Nome[size_t(cella)], nome);
        QCOMPARE(int(t.NByte[size_t(cella)]), codice);
        QCOMPARE(t.Valore[size_t(cella)], QString(8, u' '));
    }

    // A missing file: no names, one byte each.
    void fileMancante()
    {
        QTemporaryDir d;
        TabellaVariabili t;
        // Cell 3 starts with a width and a name, so the defaults checked below must have been set
        // by the read itself.
        t.NByte[3] = 2;
        t.Nome[3] = QStringLiteral("X       ");
        LeggoEtichette(d.filePath("CONFEE.INI"), t, NumCelle);
        QCOMPARE(int(t.NByte[3]), 0);
        QCOMPARE(t.Nome[3], QString(8, u' '));
        QVERIFY(!QFile::exists(d.filePath("CONFEE.INI")));
    }

    // One atomic save writes the same bytes as a key write a key would (on
    // the first cells, to keep the key-by-key reference short), over a file
    // with other content too; read and saved again it is unchanged.
    void salvataggio()
    {
        // 24 cells take in the odd entries 0 to 10 as well as cell 20, which is edited below and
        // has no key in the file yet.
        constexpr int Celle = 24;
        QTemporaryDir d;
        const QString uno = d.filePath("UNO.INI");
        const QString due = d.filePath("DUE.INI");
        Scrivo(uno, Guasto);
        Scrivo(due, Guasto);
        TabellaVariabili t;
        // The table holds the cleaned values, such as ABCDEFGH and -1 for cell 0, so both saves
        // must also replace the odd text in their files.
        LeggoEtichette(uno, t, NumCelle);
        t.Nome[20] = QStringLiteral("ULTIMO  ");
        t.NByte[20] = 3;
        QVERIFY(ScrivoEtichette(uno, t, Celle));
        for (int i = 0; i < Celle; ++i) {
            // Name before width, cell by cell: the files are compared byte for byte, so the order
            // of added keys counts. Names are padded in the table but trimmed in the file.
            platform::writeProfileString(due, "CONFIG", QStringLiteral("Nome_%1").arg(i), t.Nome[size_t(i)].trimmed());
            platform::writeProfileString(due, "CONFIG", QStringLiteral("NByte_%1").arg(i),
                                         QString::number(t.NByte[size_t(i)]));
        }
        QCOMPARE(Leggo(uno), Leggo(due));
        // A name of blanks is saved as an empty key, and the line end stays the LF this file
        // already uses.
        QVERIFY(Leggo(uno).contains("Nome_5=\n"));

        QVERIFY(ScrivoEtichette(uno, t, NumCelle));
        QVERIFY(Leggo(uno).contains("Nome_511=\nNByte_511=0\n"));
        TabellaVariabili r;
        // The round trip compares whole tables, which works because the names in t, including the
        // one set by hand, are already padded to 8 characters.
        LeggoEtichette(uno, r, NumCelle);
        QCOMPARE(r.Nome, t.Nome);
        QCOMPARE(r.NByte, t.NByte);
        const QByteArray primo = Leggo(uno);
        QVERIFY(ScrivoEtichette(uno, r, NumCelle));
        QCOMPARE(Leggo(uno), primo);
    }

    // A file that cannot be replaced keeps its content; root-proof: the
    // path names a folder.
    void salvataggioFallito()
    {
        QTemporaryDir d;
        const QString cartella = d.filePath("CONFEE.INI");
        QVERIFY(QDir().mkdir(cartella));
        TabellaVariabili t;
        QVERIFY(!ScrivoEtichette(cartella, t, NumCelle));
        QVERIFY(QFileInfo(cartella).isDir());
    }

    // The two arguments act independently: gemella 1 adds Q and a tipo above 0 adds _O, so 1 and 2
    // give CONFRAMQ_O.INI. A tipo of -1 counts as 0.
    void fileRAM_data()
    {
        QTest::addColumn<int>("gemella");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("file");
        QTest::newRow("0 -1") << 0 << -1 << "CONFRAM.INI";
        QTest::newRow("0 0") << 0 << 0 << "CONFRAM.INI";
        QTest::newRow("0 1") << 0 << 1 << "CONFRAM_O.INI";
        QTest::newRow("0 2") << 0 << 2 << "CONFRAM_O.INI";
        QTest::newRow("1 -1") << 1 << -1 << "CONFRAMQ.INI";
        QTest::newRow("1 0") << 1 << 0 << "CONFRAMQ.INI";
        QTest::newRow("1 1") << 1 << 1 << "CONFRAMQ_O.INI";
        QTest::newRow("1 2") << 1 << 2 << "CONFRAMQ_O.INI";
    }
    void fileRAM()
    {
        QFETCH(int, gemella);
        QFETCH(int, tipo);
        QFETCH(QString, file);
        QCOMPARE(FileEtichetteRAM(gemella, tipo), file);
    }
};

// Both tests take the same path: ChiaveAccesso picks the key for a view, from VORK.INI or built
// in, and CodiceValido checks the typed word against it.
class TestAccesso : public QObject {
    Q_OBJECT
private slots:
    // The built-in codes, spelled backwards here so that no binary holds
    // them in clear.
    void predefiniti_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<bool>("valido");
        auto rovescio = [](const char* s) {
            QString r = QString::fromLatin1(s);
            std::reverse(r.begin(), r.end());
            return r;
        };
        QTest::newRow("EEPROM") << 0 << rovescio("QIRVAT") << true;
        // Case and a leading blank do not matter in a typed code, but each view accepts just its
        // own.
        QTest::newRow("EEPROM minuscolo") << 0 << rovescio("QIRVAT").toLower() << true;
        QTest::newRow("EEPROM con blank") << 0 << u' ' + rovescio("QIRVAT") << true;
        QTest::newRow("RAM") << 1 << rovescio("TNELUG") << true;
        QTest::newRow("RAM con il codice EEPROM") << 1 << rovescio("QIRVAT") << false;
        QTest::newRow("EEPROM con il codice RAM") << 0 << rovescio("TNELUG") << false;
        QTest::newRow("sbagliato") << 0 << "ABCDEF" << false;
        QTest::newRow("cinque lettere") << 0 << rovescio("QIRVAT").left(5) << false;
        QTest::newRow("vuoto") << 0 << "" << false;
    }
    void predefiniti()
    {
        QFETCH(int, vista);
        QFETCH(QString, parola);
        QFETCH(bool, valido);
        QTemporaryDir d;
        const auto v = vista == 0 ? VistaProtetta::EEPROM : VistaProtetta::RAM;
        // The folder is new and holds no VORK.INI, so the built-in key is the one used.
        QCOMPARE(CodiceValido(parola, ChiaveAccesso(d.filePath("VORK.INI"), v)), valido);
    }

    // A hash set in VORK.INI replaces the built-in one; a malformed setting
    // matches nothing.
    void impostazione_data()
    {
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<bool>("valido");
        // The key is text with fields set apart by $, among them the method, the rounds and the
        // salt in hexadecimal. The malformed rows below damage one field each while typing the
        // right code.
        const QString buona = CreoChiave("ZX81AB", QByteArray::fromHex("00112233445566778899AABBCCDDEEFF"), 1000);
        QTest::newRow("nuovo codice") << buona << "zx81ab" << true;
        QTest::newRow("vecchio codice") << buona << "ABCDEF" << false;
        QTest::newRow("formato ignoto") << QString(buona).replace("pbkdf2-sha256", "md5") << "ZX81AB" << false;
        // The $ signs tie the replacement to the rounds field, so that digits elsewhere in the key
        // are left alone. The copy is needed because replace changes the string in place.
        QTest::newRow("giri pochi") << QString(buona).replace("$1000$", "$1$") << "ZX81AB" << false;
        QTest::newRow("hash corto") << buona.left(buona.size() - 2) << "ZX81AB" << false;
        QTest::newRow("sale non esadecimale") << QString(buona).replace("$0011", "$XY11") << "ZX81AB" << false;
        // A code stored as plain text must not match even when the same text is typed.
        QTest::newRow("testo in chiaro") << "ZX81AB" << "ZX81AB" << false;
    }
    void impostazione()
    {
        QFETCH(QString, chiave);
        QFETCH(QString, parola);
        QFETCH(bool, valido);
        QTemporaryDir d;
        const QString ini = d.filePath("VORK.INI");
        platform::writeProfileString(ini, "ACCESSO", "ChiaveRAM", chiave);
        QCOMPARE(CodiceValido(parola, ChiaveAccesso(ini, VistaProtetta::RAM)), valido);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestEtichette e;
    TestAccesso a;
    // A single | runs both classes even when the first one fails, and the exit code is non-zero if
    // either did; || would skip the second after a failure.
    return QTest::qExec(&e, argc, argv) | QTest::qExec(&a, argc, argv);
}
#include "test_etichette.moc"
