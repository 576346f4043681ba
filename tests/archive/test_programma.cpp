// Programming the ECU's EEPROM from an archived image: the file and fit
// checks by table, and the exchange against the ECU simulator.
#include "FileAccorciato.h"
#include "ImpiantoArchivio.h"

#include <Cartelle.h>
#include <Programma.h>
#include <RiquadroScheda.h>

#include <Database.h>

#include <RispostaModale.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QLineEdit>
#include <QtTest>

#include <cerrno>
#include <cstring>

using archivio::LeggoImmagineArchivio;
using archivio::PreparoImmagine;
using archivio::Programma;

namespace {

// A 512-byte image becomes 32 lines of 16 bytes, each 32 capital hex digits plus its line end;
// with CR LF that is 32 x 34 = 1,088 characters, the one size the file check takes.
QByteArray Righe(const QByteArray& byte, const QByteArray& fine = "\r\n")
{
    QByteArray t;
    for (int i = 0; i < 32; ++i)
        t += byte.mid(16 * i, 16).toHex().toUpper() + fine;
    return t;
}

// An image whose identifier code is `codice` (8 characters), sibling byte 319 as given.
QByteArray ConCodice(const QByteArray& codice, bool gemella = false)
{
    QByteArray b = ecusim::ImmagineCampione({});
    // The code's eight characters lie scattered in the image: for "ABCDE05R" the letters ABCDE go
    // to 46, 47 and 182 to 184, the digits 05 to 250 and 251, and the R to 368. `codice` must hold
    // at least eight characters.
    const int posti[8] = {46, 47, 182, 183, 184, 250, 251, 368};
    for (int i = 0; i < 8; ++i)
        b[posti[i]] = codice[i];
    b[319] = gemella ? 0x0B : 0x00;
    return b;
}

}  // namespace

// The file and fit checks are called as plain functions on byte arrays. The last two cases start
// an ImpiantoArchivio, show a Programma window on it and read back both the window's message and
// the requests the simulator received.
class TestProgramma : public QObject {
    Q_OBJECT
private slots:
    // A file of another size is refused for its size; one of the right
    // size for its damaged text.
    void file_data()
    {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<DifettoImmagine>("difetto");
        const auto lunghezza = DifettoImmagine::Lunghezza;
        const auto guasta = DifettoImmagine::Cifre;
        QByteArray b(512, 0);
        // 7 is odd, so the products run through all 256 byte values twice in 512 steps, and both
        // hex digits of a byte take every value.
        for (int i = 0; i < 512; ++i)
            b[i] = char(i * 7);
        QTest::newRow("32 lines, CR LF") << Righe(b) << DifettoImmagine::Nessuno;
        QTest::newRow("small letters") << Righe(b).toLower() << DifettoImmagine::Nessuno;
        QTest::newRow("1,087 bytes") << Righe(b).chopped(1) << lunghezza;
        QTest::newRow("1,089 bytes") << Righe(b) + " " << lunghezza;
        QTest::newRow("empty") << QByteArray() << lunghezza;
        QByteArray nonEsa = Righe(b);
        // Index 40 is the seventh digit of the second line (34 + 6). Overwriting it keeps the size
        // at 1,088, so only the check of the text can refuse it.
        nonEsa[40] = 'G';
        QTest::newRow("a non-hex character") << nonEsa << guasta;
        QTest::newRow("1,088 letters x") << QByteArray(1088, 'x') << guasta;
        QByteArray lf;
        // 64 lines of 16 digits and one LF also make 64 x 17 = 1,088 characters, all digits valid:
        // the layout of the lines alone is wrong.
        for (int i = 0; i < 64; ++i)
            lf += b.mid(8 * i, 8).toHex() + "\n";
        QTest::newRow("64 lines of 16 digits, LF") << lf << guasta;
        QByteArray spostata = Righe(b);
        // The first CR LF is taken out and put back two characters later, so the first line has 34
        // digits and the second 30, with size and digits unchanged.
        spostata.remove(32, 2);
        spostata.insert(34, "\r\n");
        QTest::newRow("a line end out of place") << spostata << guasta;
    }
    void file()
    {
        QFETCH(QByteArray, testo);
        QFETCH(DifettoImmagine, difetto);
        // A value that no row expects, so the comparison below also proves that the function
        // writes the defect when the file is good.
        DifettoImmagine trovato = DifettoImmagine(-1);
        const auto letta = LeggoImmagineArchivio(testo, &trovato);
        QCOMPARE(letta.has_value(), difetto == DifettoImmagine::Nessuno);
        QCOMPARE(trovato, difetto);
        // The defect pointer may be left out, and the result must not depend on it.
        QCOMPARE(LeggoImmagineArchivio(testo), letta);
    }

    void stechiometria_data()
    {
        QTest::addColumn<QByteArray>("prima");
        QTest::addColumn<QByteArray>("dopo");
        // FF in byte 88 or in byte 89 is enough to have all four bytes rewritten: 86 and 87 change
        // places, and 88 and 89 take the old byte 86. So 12 34 56 FF gives 34 12 12 12 and the 56
        // is lost.
        QTest::newRow("blank 88") << QByteArray::fromHex("1234FF00") << QByteArray::fromHex("34121212");
        QTest::newRow("blank 89") << QByteArray::fromHex("123456FF") << QByteArray::fromHex("34121212");
        QTest::newRow("nothing blank") << QByteArray::fromHex("12345678") << QByteArray::fromHex("12345678");
    }
    void stechiometria()
    {
        QFETCH(QByteArray, prima);
        QFETCH(QByteArray, dopo);
        QByteArray b = ecusim::ImmagineCampione({});
        b.replace(86, 4, prima);
        // Kind 0, no sibling and no code suit the sample image, so the fit check passes and the
        // four bytes can be looked at.
        const auto r = PreparoImmagine(b, 0, 0, QString());
        QVERIFY(r);
        QCOMPARE(r->mid(86, 4), dopo);
    }

    void compatibilita_data()
    {
        QTest::addColumn<QByteArray>("immagine");
        // The ECU's kind: 0 AFTM, 1 D_OEM, 2 OEM, -1 no ECU. `codiceEcu` is filled only in the OEM
        // rows.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("gemella");
        QTest::addColumn<QString>("codiceEcu");
        QTest::addColumn<bool>("accettata");
        // The identifier code tells the image's kind: eight FF bytes for AFTM, eight letters S for
        // D_OEM, and a code such as ABCDE05R for OEM.
        const QByteArray aftm = ConCodice(QByteArray(8, char(0xFF)));
        const QByteArray dOem = ConCodice("SSSSSSSS");
        QTest::newRow("AFTM ECU, AFTM image") << aftm << 0 << 0 << "" << true;
        QTest::newRow("AFTM ECU, sibling AFTM image") << ConCodice(QByteArray(8, char(0xFF)), true) << 0 << 0 << ""
                                                       << false;
        QTest::newRow("sibling AFTM ECU, sibling image") << ConCodice(QByteArray(8, char(0xFF)), true) << 0 << 1
                                                          << "" << true;
        QTest::newRow("AFTM ECU, D_OEM image") << dOem << 0 << 0 << "" << false;
        QTest::newRow("D_OEM ECU, D_OEM image") << dOem << 1 << 0 << "" << true;
        // The fit is not symmetric: a D_OEM ECU takes an AFTM image, which is converted on the way
        // (see formaDOem), while an AFTM ECU refuses a D_OEM one.
        QTest::newRow("D_OEM ECU, AFTM image") << aftm << 1 << 0 << "" << true;
        QTest::newRow("D_OEM ECU, OEM image") << ConCodice("ABCDE05R") << 1 << 0 << "" << false;
        QTest::newRow("D_OEM ECU, sibling D_OEM image") << ConCodice("SSSSSSSS", true) << 1 << 0 << "" << false;
        QTest::newRow("OEM ABCDE05R, same") << ConCodice("ABCDE05R") << 2 << 0 << "ABCDE05R" << true;
        // For an OEM ECU the two digits are a version that may rise but not fall: with 05 in the
        // ECU, 07 is taken and 04 refused. The characters around them must agree, so ABCDF07R
        // fails at the fifth and ABCDE07H at the last.
        QTest::newRow("OEM ABCDE05R, later version") << ConCodice("ABCDE07R") << 2 << 0 << "ABCDE05R" << true;
        QTest::newRow("OEM ABCDE05R, earlier version") << ConCodice("ABCDE04R") << 2 << 0 << "ABCDE05R" << false;
        QTest::newRow("OEM ABCDE05R, other code") << ConCodice("ABCDF07R") << 2 << 0 << "ABCDE05R" << false;
        QTest::newRow("OEM ABCDE05R, other end") << ConCodice("ABCDE07H") << 2 << 0 << "ABCDE05R" << false;
        QTest::newRow("no ECU") << aftm << -1 << 0 << "" << false;
    }
    void compatibilita()
    {
        QFETCH(QByteArray, immagine);
        QFETCH(int, tipo);
        QFETCH(int, gemella);
        QFETCH(QString, codiceEcu);
        QFETCH(bool, accettata);
        QCOMPARE(PreparoImmagine(immagine, tipo, gemella, codiceEcu).has_value(), accettata);
    }

    void formaDOem()
    {
        QByteArray b = ConCodice(QByteArray(8, char(0xFF)));
        b[80] = 0x21;
        b[81] = 0x43;
        // Kind 1 with an AFTM image asks for the conversion: the code becomes eight S (0x53), byte
        // 255 becomes FF, and the pair in bytes 80 and 81 is spread over the maps.
        const auto r = PreparoImmagine(b, 1, 0, QString());
        QVERIFY(r);
        for (int i : {46, 47, 182, 183, 184, 250, 251, 368})
            QCOMPARE(quint8(r->at(i)), quint8(0x53));
        QCOMPARE(quint8(r->at(255)), quint8(0xFF));
        // Sixteen pairs stored with the second byte first: byte 81 goes to 329, 331 up to 359 and
        // byte 80 to 330, 332 up to 360.
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(quint8(r->at(330 + 2 * i)), quint8(0x21));
            QCOMPARE(quint8(r->at(329 + 2 * i)), quint8(0x43));
        }
        // A D_OEM image keeps its maps.
        QByteArray d = ConCodice("SSSSSSSS");
        // Byte 331 is one of those the conversion overwrites with byte 81, so 0x77 surviving there
        // shows that a D_OEM image is not converted again.
        d[331] = 0x77;
        QCOMPARE(quint8(PreparoImmagine(d, 1, 0, QString())->at(331)), quint8(0x77));
    }

    // Against the simulator: 28 blocks, the identification area never
    // written, byte 239 sent as 00; the plate after them for a D_OEM ECU in
    // the RZT edition; a refusal or a silence ends the programming.
    void programmazione_data()
    {
        QTest::addColumn<bool>("dOem");
        QTest::addColumn<int>("guasto");  // -1 none
        // The exchanges that succeed before the fault. With 5 the sixth frame is the last one
        // sent, hence 6 in `trame`; with 28 every block passes and the plate, frame 29, is
        // refused.
        QTest::addColumn<int>("dopo");
        QTest::addColumn<int>("trame");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("AFTM ECU") << false << -1 << 0 << 28 << "T316";
        QTest::newRow("D_OEM ECU, RZT: the plate follows") << true << -1 << 0 << 29 << "T316";
        QTest::newRow("not ok after 5") << false << int(ecusim::Guasto::NonOk) << 5 << 6 << "T317";
        QTest::newRow("no reply after 5") << false << int(ecusim::Guasto::NessunaRisposta) << 5 << 6 << "T234";
        QTest::newRow("plate refused") << true << int(ecusim::Guasto::NonOk) << 28 << 29 << "T317";
    }
    void programmazione()
    {
        QFETCH(bool, dOem);
        QFETCH(int, guasto);
        QFETCH(int, dopo);
        QFETCH(int, trame);
        QFETCH(QString, messaggio);
        ImpiantoArchivio im;
        QString errore;
        im.app.VersioneRZT = dOem;
        QVERIFY2(im.Avvio(&errore, {dOem ? 1 : 0, false}), qPrintable(errore));
        // An AFTM image of the same family, every byte but the code's changed.
        QByteArray immagine = ecusim::ImmagineCampione({});
        // The code bytes and byte 319 stay as in the sample because they decide whether the image
        // fits the ECU, and 88 and 89 because an FF there would have bytes 86 to 89 rewritten. The
        // rest follow a formula cut to eight bits.
        for (int i = 0; i < 512; ++i)
            if (!QList<int>{46, 47, 182, 183, 184, 250, 251, 368, 319, 88, 89}.contains(i))
                immagine[i] = char(i * 13 + 5);
        const QByteArray testo = Righe(immagine);
        // The card typed in other cases than its folders.
        QVERIFY(im.Scheda(archivio::Genere::Immagine, "fiat", "Punto", "ab12"));
        QVERIFY(QDir(im.cartella.path()).mkpath("ARCHIVI/EEPROM/Fiat/Punto"));
        const QString vrk = im.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK");
        {
            // The block closes the file at its end, so the whole text is on disk before the window
            // reads it.
            QFile f(vrk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(testo);
        }
        // Kept from before the programming, as the only source for what bytes 256 to 319 must
        // still hold afterwards.
        const QByteArray eePrima = im.ecu.Eeprom();
        if (guasto >= 0)
            QVERIFY(im.ecu.ImpostoGuasto(ecusim::Guasto(guasto), true, dopo, 1));
        Programma w(im.app, *im.c, nullptr);
        QCOMPARE(w.NumeroRighe(), 1);
        // The card typed in another case finds the folder as it stands.
        w.ElencoEsi->setCurrentIndex(w.ElencoEsi->model()->index(0, 0));
        w.ElencoEsi_Click();
        w.Scheda->Inf_Scheda[0]->setText("FIAT");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Requests already made by now are left out of the count, so what is read from here on
        // belongs to the programming alone.
        const qsizetype prima = im.NumeroRichieste();
        QTest::mouseClick(w.TastoPrincipale, Qt::LeftButton);
        // The click returns while the exchange is still under way; the window stays disabled until
        // it ends, which is why FinoAFine must come before the checks on message and focus.
        QVERIFY(!w.isEnabled());
        QVERIFY(im.FinoAFine(30000));
        QCOMPARE(w.findChild<QLabel*>("Segnalazione")->text(), messaggio);
        QVERIFY(w.isEnabled());
        // However the exchange ended, the button pressed has the focus back.
        QCOMPARE(QApplication::focusWidget(), w.TastoPrincipale);
        const auto richieste = im.Richieste(prima);
        QCOMPARE(richieste.size(), trame);
        QList<int> indirizzi;
        // A frame has its letter at 1, the address as three decimal digits at 2 to 4 and the
        // number of bytes as three more, so I000016 writes 16 bytes from address 0.
        for (int i = 0; i < richieste.size(); ++i)
            indirizzi << richieste[i].mid(2, 3).toInt();
        QList<int> attesi;
        // Blocks 0 to 240 are sixteen and blocks 320 to 496 twelve, 28 in all; the four from 256
        // to 304 are skipped.
        for (int a = 0; a < 512; a += 16)
            if (a < 256 || a >= 320)
                attesi << a;
        if (dOem)
            attesi << 291;
        // An exchange cut short must have sent the first of these addresses in order and nothing
        // more: six frames are 0, 16, 32, 48, 64 and 80.
        QCOMPARE(indirizzi, attesi.mid(0, trame));
        QCOMPARE(richieste[0].mid(1, 7), QByteArray("I000016"));
        // Frame 14 carries bytes 224 to 239, so byte 239 stands last before ETX. The image holds
        // 0x28 there, and the 00 must come from the window. The variable `trame` does not hide the
        // namespace, since a name before :: is never looked up as a variable.
        if (trame >= 15)
            QVERIFY(richieste[14].endsWith(QByteArray("00") + trame::ETX));
        // The plate goes out as typed on the card, ab12 in small letters (61 62 31 32), filled
        // with blanks to ten bytes from address 291.
        if (dOem)
            QCOMPARE(richieste[28], trame::Incornicio("I29101061623132202020202020"));
        // Only the AFTM row that ran to its end has 28 frames. With a D_OEM ECU the image is
        // converted first, so the EEPROM would not match the file.
        if (trame == 28) {
            QByteArray atteso = immagine;
            atteso.replace(256, 64, eePrima.mid(256, 64));
            atteso[239] = 0;
            QCOMPARE(im.ecu.Eeprom(), atteso);
        }
        // The changes made for the ECU must stay in memory: the archived file still reads as it
        // was written.
        QFile f(vrk);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), testo);
    }

    // Each card's file refused with its own reason, the card chosen by a
    // click and programmed by F1: nothing reaches the ECU. A file that
    // stands there but cannot be read (here a folder in its place, as no
    // permission keeps root out) is told with the system's reason.
    void fileSbagliato()
    {
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        QByteArray guasto = Righe(ecusim::ImmagineCampione({}));
        // Index 100 is the CR closing the third line (68 + 32), so the file keeps its 1,088
        // characters and is refused for its text with T713.
        guasto[100] = 'Z';
        // Damaged at the right size, a line short, missing, a folder.
        const QList<std::pair<const char*, QByteArray>> schede{
            {"AB12", guasto}, {"CD34", Righe(ecusim::ImmagineCampione({})).chopped(2)}, {"EF56", QByteArray()},
            {"GH78", QByteArray()}};
        for (const auto& [file, testo] : schede)
            QVERIFY(im.Scheda(archivio::Genere::Immagine, "Fiat", "Punto", file, testo));
        const auto cartella = archivio::FileScheda(im.app.DirProgramma, archivio::Genere::Immagine, "Fiat", "Punto", "GH78");
        QVERIFY(cartella && QDir().mkpath(*cartella));
        Programma w(im.app, *im.c, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList testi;
        // Each message is noted and its OK pressed from here, so `testi` is complete once the key
        // press that raised it returns.
        RispostaModale ok([&](QWidget* m) {
            testi << m->findChild<QLabel*>("Segnalazione")->text();
            m->findChild<QPushButton*>("TastoOK")->click();
        });
        const qsizetype prima = im.NumeroRichieste();
        w.Scheda->Inf_Scheda[0]->setText("Fiat");
        w.Scheda->Inf_Scheda[1]->setText("Punto");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);  // no card chosen
        QCOMPARE(testi, QStringList{"T318"});
        // Fiat and Punto typed in the fields match all four cards, so the list still shows every
        // one.
        QCOMPARE(w.NumeroRighe(), 4);
        QMap<QString, QStringList> perScheda;
        for (int riga = 0; riga < 4; ++riga) {
            // The window active again once the last message has closed.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QListView* elenco = w.ElencoEsi;
            QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {},
                              elenco->visualRect(elenco->model()->index(riga, 0)).center());
            testi.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            // Kept under the plate shown on the card, so the comparison does not depend on the
            // order of the lines.
            perScheda[w.Campo(8)] = testi;
        }
        const QString illeggibile = "T485\n" + *cartella + ": " + QString::fromLocal8Bit(std::strerror(EISDIR));
        const QMap<QString, QStringList> attesi{
            {"AB12", {"T713"}}, {"CD34", {"T314"}}, {"EF56", {"T313"}}, {"GH78", {illeggibile}}};
        // The folder shortened to the box's width, its own name kept.
        const QString mostrato = perScheda.value("GH78").value(0);
        QVERIFY2(ConFileAccorciato(mostrato, illeggibile, *cartella), qPrintable(mostrato));
        // The box may shorten the path, so that text is checked apart and then replaced by the
        // full one, which lets the whole map be compared at once.
        perScheda["GH78"] = QStringList{illeggibile};
        QCOMPARE(perScheda, attesi);
        im.Passo(300);
        // Counted from before the first F1, so the zero covers the press with no card chosen as
        // well as the four refused files.
        QCOMPARE(im.Richieste(prima).size(), 0);
    }
};

QTEST_MAIN(TestProgramma)
#include "test_programma.moc"
