// The five pages as the printer is asked to print them: every item with its
// text, position and weight, against tables written out by hand. The fake
// measures 100 twips a character (120 in bold) on paper 11906 twips wide, so
// a title of n characters stands at 5953 - 60 n - 200.
#include "Istantanea.h"
#include "StampanteFinta.h"

#include <PagineReport.h>
#include <TolgoAcapo.h>

#include <QtTest>

Q_DECLARE_METATYPE(DatiReport)

namespace {

// Expected items are strings in the form the fake's own formatter gives, so checking a page means
// comparing two string lists. Order counts as much as text, position and weight: an item printed
// in the right place but too early still fails.
QString t(const QString& testo, double x, double y, bool grassetto = false)
{
    return StampanteFinta::VoceTesto(testo, x, y, grassetto);
}
QString l(double x1, double y1, double x2, double y2)
{
    return StampanteFinta::VoceLinea(x1, y1, x2, y2);
}
QString separatore(double y)
{
    // The tables keep 330 from the last row to a separator and 380 from there to the next title: a
    // row at 5140 gives a separator at 5470 and a title at 5850.
    return l(100, y, 11800, y);
}
QString titolo(const QString& testo, double y)
{
    // For "LAMBDA", six bold characters measure 720 and half of that is 360, so x is 5953 - 360 -
    // 200 = 5393. Blanks count too: " SCHEDA AUTO " is 13 characters long and stands at 4973.
    return t(testo, 11906 / 2.0 - testo.size() * 120 / 2.0 - 200, y, true);
}
QString piede(int n)
{
    // The footer has regular weight, so its 11 characters measure 1100 and x is 5953 - 550 - 200 =
    // 5203. The fixed x holds only while the page number and the total have one digit each.
    return t(QStringLiteral("Pag. %1 di 5").arg(n), 5203, 15500);
}
QString riga(const QString& testo, double y)
{
    return t(testo, 100, y);
}

// A grid of the full-load or pump page: outline, row dividers, column
// divider, then the cells column by column.
QStringList griglia(double xl, double yt, const GrigliaReport& g)
{
    // Rows are 330 high, so a grid of 9 rows that starts at 1160 ends at 4130.
    const double basso = yt + 330 * g.Righe;
    // The outline runs clockwise from the top left corner, so the bottom edge goes from right to
    // left and the left edge upwards. The direction is part of the item: swapping the ends of a
    // line makes it a different string.
    QStringList v{l(xl, yt, xl + 2000, yt), l(xl + 2000, yt, xl + 2000, basso), l(xl + 2000, basso, xl, basso),
                  l(xl, basso, xl, yt)};
    // The loop starts at 1 and stops before Righe because the top and bottom edges already belong
    // to the outline.
    for (int j = 1; j < g.Righe; ++j)
        v << l(xl, yt + 330 * j, xl + 2000, yt + 330 * j);
    v << l(xl + 1000, yt, xl + 1000, basso);
    // The column loop is the outer one, so the whole left column comes before the right one, while
    // Cella takes the row first. Text stands 50 inside its cell: row 8 of a grid at 1160 prints at
    // 1160 + 2640 + 50 = 3850.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < g.Righe; ++j)
            v << t(g.Cella(j, i), xl + 1000 * i + 50, yt + 330 * j + 50);
    return v;
}

using Pagina = EsitoPagina (*)(const DatiReport&, platform::Stampante&, int);

// The page printed alone as page `numero` of the job, its break included.
QStringList stampo(Pagina pagina, const DatiReport& d, int numero, EsitoPagina atteso = EsitoPagina::Completa)
{
    StampanteFinta finta;
    // The page function receives the total but not its own number, so the number in the footer has
    // to come from the printer. Page 4 therefore needs three breaks before it is printed.
    for (int i = 1; i < numero; ++i)
        finta.NewPage();
    // Drops the breaks just made, so the returned list starts with the first item of the page
    // under test.
    finta.Voci.clear();
    const EsitoPagina esito = pagina(d, finta, 5);
    if (esito != atteso)
        qWarning("unexpected page result %d", int(esito));
    return finta.Voci;
}

// Only the identification code varies between the rows of the test. A value after a caption starts
// where the caption ends: "Marca : " is 8 characters, so "FIAT" stands at 100 + 800 = 900, and the
// bold "  T.P.S." measures 960, so its values stand at 1060.
QStringList pagina1(const QString& codice)
{
    // The row at 800 is only 300 below the one at 500; from there the rows of the first block are
    // 330 apart.
    return {
        t(" SCHEDA AUTO ", 4973, 170, true),
        t("Marca : ", 100, 500), t("FIAT", 900, 500, true),
        t("Modello : ", 5953, 500), t("PUNTO 1.2", 6953, 500, true),
        t("Anno : 2004", 100, 800),
        t("Sigla motore : 188A4000", 5953, 800),
        t("Tipo centralina : AFTM", 100, 1130),
        t("Riduttore tipo  : RX-1", 5953, 1130),
        t("Miscelatore : MX-9", 100, 1460),
        t("Targa/Identificativo : ", 5953, 1460), t("AB123CD", 8253, 1460, true),
        t("Note : Nuovo iniettore", 100, 1790),
        separatore(2120),
        t("PRIMA ACQUISIZIONE", 4673, 2500, true),
        t("  T.P.S.", 100, 2830, true),
        t("Minimo :       21", 1060, 2830),
        t("Massimo :      230", 1060, 3160),
        t("Tipo : NORMALE", 1060, 3490),
        t("  GIRI", 5953, 2830, true),
        t("Minimo :      780", 6673, 2830),
        t("  SONDA LAMBDA", 100, 4150, true),
        t("Minimo :       10", 1780, 4150),
        t("Massimo :      200", 1780, 4480),
        t("Amplific. : 0-1V", 1780, 4810),
        t("Tipo : NORMALE", 1780, 5140),
        t("  RESET", 5953, 4150, true),
        t("Pos. reset :      120", 6793, 4150),
        separatore(5470),
        t("TARATURA MANUALE", 4793, 5850, true),
        t("Soglia di riserva :       40", 100, 6180),
        t("Soglia 4/4 :      200", 100, 6510),
        t("Soglia comm. a gas :     1500", 100, 6840),
        t("Config. rele' : NP", 100, 7170),
        t("Tempo sovrapp. carburanti :        2", 100, 7500),
        t("Tipo T.P.S. : ANALOG. NORMALE", 100, 7830),
        separatore(8160),
        t("IDENTIFICATIVO CENTRALINA", 4253, 8540, true),
        t("Matricola : 12345678", 100, 8870),
        t("Lotto : 0042", 100, 9200),
        t("Codice prodotto : ABCDEFGH-0123", 100, 9530),
        t("Informazioni centralina : 12.34.567   (AFTM)", 100, 9860),
        t("Sezione di collaudo : 7", 100, 10190),
        t("Codice identificativo :", 100, 10520),
        t(codice, 2400, 10520),
        separatore(10850),
        t("Pag. 1 di 5", 5203, 15500),
        "P",
    };
}

// This part starts at 5490 whichever lambda layout stands above it. The tallest layout sets that
// height: with the map the last line is at 4500 + 660 = 5160, and the separator follows 330 below.
// Shorter layouts leave a gap instead of pulling this part up.
QStringList finePagina2()
{
    return {
        separatore(5490),
        titolo("CUT-OFF", 5870),
        riga("Posiz. step durante cut-off : Sempre a R.cut-off", 6200),
        riga("% reset di cut-off rispetto reset di controllo :       C1", 6530),
        riga("Soglia giri abilitazione cut-off :       C2", 6860),
        riga("Soglia giri uscita cut-off :       C3", 7190),
        riga("Soglia T.P.S. per entrata cut-off :       C4", 7520),
        riga("Soglia T.P.S. per uscita cut-off :       C5", 7850),
        separatore(8180),
        titolo("MINIMO", 8560),
        riga("Soglia giri per entrata al minimo :       M0", 8890),
        riga("Soglia inferiore (Lam magro al minimo) :       M1", 9220),
        riga("Soglia superiore (Lam ricco al minimo) :       M2", 9550),
        riga("Frequenza di controllo al minimo :       M3", 9880),
        riga("Numero passi per controllo :       M4", 10210),
        separatore(10540),
        piede(2),
        "P",
    };
}

// These three lines close each lambda layout, so y0 is the first free row: 1160 after two
// thresholds, 1490 when the control type is printed too, 4500 under the map.
QStringList ultimeLambda(double y0)
{
    return {riga("Passi raddoppio freq. di controllo :       30", y0),
            riga("Numero passi per controllo :        4", y0 + 330),
            riga("Reset motorino :      250", y0 + 660)};
}

QString cella(const QString& testo, int colonna, double y)
{
    // Map columns are 1000 wide and start at 2000, with the text 50 inside: column 3 prints at
    // 5050.
    return t(testo, 2050 + 1000 * colonna, y);
}

// Map rows are 660 high to hold two lines. The labels on the left stand 120 above the row borders
// and end at x 1900, so three digits start at 1600 and two at 1700. The labels below are centred
// on the column borders: "1000" measures 400 and starts at 2800 for the border at 3000.
QStringList mappaSoglie()
{
    // Cells are numbered column by column from the bottom up, but printed row by row from the top.
    // With row 0 at the top the index is 4 * column + 3 - row: column 1 in the top row shows I7
    // and S7, column 2 in the bottom row I8 and S8.
    return {
        l(2000, 1160, 6000, 1160), l(6000, 1160, 6000, 3800), l(6000, 3800, 2000, 3800), l(2000, 3800, 2000, 1160),
        l(2000, 1820, 6000, 1820), l(2000, 2480, 6000, 2480), l(2000, 3140, 6000, 3140),
        l(3000, 1160, 3000, 3800), l(4000, 1160, 4000, 3800), l(5000, 1160, 5000, 3800),
        t("T.P.S.", 1640, 830, true), t("GIRI", 6100, 3900, true),
        t("230", 1600, 1040),
        t("Magra = ", 100, 1270), cella("I3", 0, 1270), cella("I7", 1, 1270), cella("I11", 2, 1270), cella("I15", 3, 1270),
        t("Ricca = ", 100, 1600), cella("S3", 0, 1600), cella("S7", 1, 1600), cella("S11", 2, 1600), cella("S15", 3, 1600),
        t("160", 1600, 1700),
        t("Magra = ", 100, 1930), cella("I2", 0, 1930), cella("I6", 1, 1930), cella("I10", 2, 1930), cella("I14", 3, 1930),
        t("Ricca = ", 100, 2260), cella("S2", 0, 2260), cella("S6", 1, 2260), cella("S10", 2, 2260), cella("S14", 3, 2260),
        t("100", 1600, 2360),
        t("Magra = ", 100, 2590), cella("I1", 0, 2590), cella("I5", 1, 2590), cella("I9", 2, 2590), cella("I13", 3, 2590),
        t("Ricca = ", 100, 2920), cella("S1", 0, 2920), cella("S5", 1, 2920), cella("S9", 2, 2920), cella("S13", 3, 2920),
        t("60", 1700, 3020),
        t("Magra = ", 100, 3250), cella("I0", 0, 3250), cella("I4", 1, 3250), cella("I8", 2, 3250), cella("I12", 3, 3250),
        t("Ricca = ", 100, 3580), cella("S0", 0, 3580), cella("S4", 1, 3580), cella("S8", 2, 3580), cella("S12", 3, 3580),
        t("20", 1700, 3680),
        t("0", 1950, 4130), t("1000", 2800, 4130), t("2000", 3800, 4130), t("3000", 4800, 4130), t("4000", 5800, 4130),
    };
}

QStringList pagina4(bool rzt)
{
    // Without RZT these two items are the whole page apart from the footer and the break.
    QStringList v{titolo("AUTOADATTATIVITA'", 170), riga("Autoadattativita' : Completa", 500)};
    if (rzt)
        v << riga("Scost. reset (DelSA) :       A1", 830) << riga("Conta 1 fuori DelSA :       A2", 1160)
          << riga("Soglia 1 indice AA :       A3", 1490) << riga("Conta 2 fuori DelSA :       A4", 1820)
          << riga("Soglia 2 indice AA :       A5", 2150) << riga("Conta 3 fuori DelSA :       A6", 2480)
          << riga("Indice AA :       A7", 2810) << riga("Passo AA :       A8", 3140)
          << riga("Reset massimo :       A9", 3470) << riga("Reset minimo :      A10", 3800)
          << separatore(4130) << titolo("FREQUENZA DI CONTROLLO", 4510)
          << riga("Freq. di controllo normale :       Q0", 4840) << riga("Seconda freq. di controllo :       Q1", 5170)
          << riga("Frequenza di controllo al minimo :       Q2", 5500) << separatore(5830)
          << titolo("STECHIOMETRIA", 6210) << riga("NcLamSt :       N0", 6540) << riga("NcLamRr :       N1", 6870)
          << riga("NcLamMm :       N2", 7200) << separatore(7530);
    // The footer keeps its fixed height of 15500 however short the page is.
    v << piede(4) << "P";
    return v;
}

// The relay text is appended to its caption unchanged, so an empty choice leaves the caption with
// its trailing blank.
QStringList pagina5(bool ultime, const QString& rele)
{
    QStringList v{
        titolo("COMMUTAZIONE", 170),
        riga("Soglia T.P.S. :       K0", 500),
        riga("Soglia giri motore :       K1", 830),
        riga("Tempo sovrapposizione carburanti :       K2   s/10", 1160),
        riga("Tempo attesa al reset dopo commutazione :       K3   s", 1490),
        riga("Tempo inibizione commutazione :       K4   s", 1820),
        separatore(2150),
        titolo("T.P.S.", 2530),
        riga("Tipo T.P.S. : Analogico", 2860),
        riga("T.P.S. autoadattante : NO", 3190),
        separatore(3520),
        titolo("EMUL. LAMBDA", 3900),
        riga("Configurazione rele' : " + rele, 4230),
        riga("Duty cycle segnale lambda emulato :       E1", 4560),
        separatore(4890),
        titolo("SERBATOIO", 5270),
        // From empty to full, then from extra-full down to the reserve.
        riga("Livello serbatoio vuoto :       L0", 5600),
        riga("Livello serbatoio pieno (80%) :       L1", 5930),
        riga("Livello extrapieno :       L6", 6260),
        riga("Livello 3 :       L5", 6590),
        riga("Livello 2 :       L4", 6920),
        riga("Livello 1 :       L3", 7250),
        riga("Livello riserva :       L2", 7580),
        separatore(7910),
        titolo("FATTORE CORREZ. GIRI", 8290),
        riga("Fattore correzione giri : x 1", 8620),
        separatore(8950),
    };
    // The two extra blocks continue from the separator at 8950: their first title stands 380
    // below, at 9330, and their closing separator at 11360. Without them the footer follows the
    // separator at 8950 directly.
    if (ultime)
        v << titolo("RIENTRO DA CUT-OFF", 9330) << riga("Salto al reset in rientro da cut-off :       R0", 9660)
          << separatore(9990) << titolo("INIBIZIONE PIENO CARICO", 10370)
          << riga("Inizio inibiz. PC all'avviamento :       H0", 10700)
          << riga("Durata inibizione PC :       H1", 11030) << separatore(11360);
    v << piede(5) << "P";
    return v;
}

}  // namespace

// Each page slot changes a fresh snapshot, prints one page through stampo and compares it with the
// expected table. Slots ending in _data supply the rows for the slot they are named after.
class TestPagineReport : public QObject {
    Q_OBJECT
private slots:
    // Carriage returns and line feeds are dropped wherever they stand, with no blank in their
    // place, so words on two lines would join. Tabs and code 255 pass through.
    void tolgoAcapo_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("leading line break") << "\nReset motorino : " << "Reset motorino : ";
        QTest::newRow("CR LF inside") << "a\r\nb\rc\nd" << "abcd";
        QTest::newRow("only breaks") << "\r\n\n" << "";
        QTest::newRow("other controls kept") << QString("a\tb") + QChar(0xFF) << QString("a\tb") + QChar(0xFF);
    }
    void tolgoAcapo()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        // Kept to show that the caller's string is left as it was.
        const QString prima = testo;
        QCOMPARE(TolgoAcapo(testo), atteso);
        QCOMPARE(testo, prima);
    }

    void pagina1_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("parti");
        QTest::addColumn<QString>("codice");
        QTest::newRow("AFTM image") << 0 << true << "AFTM";
        QTest::newRow("D_OEM image, RZT: five parts") << 1 << true << "1.2.345.AB.6";
        // Empty parts still print the four points that join them.
        QTest::newRow("D_OEM image, standard: boxes never filled") << 1 << false << "....";
        QTest::newRow("OEM image, RZT") << 2 << true << "1.2.345.AB.6";
    }
    void pagina1()
    {
        QFETCH(int, tipo);
        QFETCH(bool, parti);
        QFETCH(QString, codice);
        DatiReport d = Istantanea(tipo);
        if (!parti)
            d.SolaLettura.DatiCentr = {};
        // The leading :: is needed because inside the class the plain name means this slot, not
        // the table function at file scope. Pagina1 with a capital is the code under test.
        QCOMPARE(stampo(Pagina1, d, 1), ::pagina1(codice));
    }

    void pagina2_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QStringList>("lambda");
        QTest::newRow("V1 AFTM: two thresholds, no control type")
            << 0 << "Standard" << 0
            << (QStringList{riga("Soglia inferiore (Lam magro normale) :       20", 500),
                            riga("Soglia superiore (Lam ricco normale) :      180", 830)}
                + ultimeLambda(1160));
        // The image type outranks the choice here: type 0 prints neither the control type nor the
        // map, although the same choice gives the map with type 1.
        QTest::newRow("V1 AFTM with the map chosen still prints the thresholds")
            << 0 << "Mappatura" << 1
            << (QStringList{riga("Soglia inferiore (Lam magro normale) :       20", 500),
                            riga("Soglia superiore (Lam ricco normale) :      180", 830)}
                + ultimeLambda(1160));
        QTest::newRow("V2 Standard")
            << 1 << "Standard" << 0
            << (QStringList{riga("Tipo di controllo : Standard", 500),
                            riga("Soglia inferiore (Lam magro normale) :       20", 830),
                            riga("Soglia superiore (Lam ricco normale) :      180", 1160)}
                + ultimeLambda(1490));
        // With no choice made the caption prints alone and the thresholds follow. The entry mode
        // of page 3 behaves the other way round and prints its map.
        QTest::newRow("V2 none chosen")
            << 2 << "" << -1
            << (QStringList{riga("Tipo di controllo : ", 500),
                            riga("Soglia inferiore (Lam magro normale) :       20", 830),
                            riga("Soglia superiore (Lam ricco normale) :      180", 1160)}
                + ultimeLambda(1490));
        QTest::newRow("V3 Mappatura: the map, the last lines from 4500")
            << 1 << "Mappatura" << 1
            << (QStringList{riga("Tipo di controllo : Mappatura", 500)} + mappaSoglie() + ultimeLambda(4500));
    }
    void pagina2()
    {
        QFETCH(int, tipo);
        QFETCH(QString, scelta);
        QFETCH(int, indice);
        QFETCH(QStringList, lambda);
        DatiReport d = Istantanea(tipo);
        d.ScelgoMAP = {scelta, indice};
        QCOMPARE(stampo(Pagina2, d, 2), QStringList{titolo("LAMBDA", 170)} + lambda + finePagina2());
    }

    void pagina3_data()
    {
        QTest::addColumn<int>("entrata");
        QTest::addColumn<int>("controllo");
        QTest::addColumn<QStringList>("pienoCarico");
        // The expected grids take their cells from this snapshot, while pagina3() prints another
        // one from the same call, so both calls must give equal contents.
        const DatiReport d = Istantanea();
        const QStringList soglieEntrata{riga("Soglia T.P.S. entrata in pieno carico :       P2", 1160),
                                        riga("Soglia T.P.S. uscita dal pieno carico :       P3", 1490)};
        // The start is a parameter because the thresholds follow either the two entry thresholds,
        // at 1820, or the entry grid, which ends at 4130 and leaves them at 4460.
        const auto soglieLambda = [](double y1) {
            return QStringList{riga("Soglia inferiore (Lam magro pieno carico) :       P4", y1),
                               riga("Soglia superiore (Lam ricco pieno carico) :       P5", y1 + 330)};
        };
        QTest::newRow("thresholds and thresholds") << 0 << 0 << soglieEntrata + soglieLambda(1820);
        QTest::newRow("entry map, lambda thresholds at 4460")
            << 1 << 0 << griglia(1000, 1160, d.GiriTPS) + soglieLambda(4460);
        QTest::newRow("entry thresholds, control map from 1820")
            << 0 << 1 << soglieEntrata + griglia(1000, 1820, d.GiriSTEP);
        QTest::newRow("both maps, the second from 4460")
            << 1 << 1 << griglia(1000, 1160, d.GiriTPS) + griglia(1000, 4460, d.GiriSTEP);
        QTest::newRow("no entry mode chosen prints the map") << -1 << 0 << griglia(1000, 1160, d.GiriTPS) + soglieLambda(4460);
    }
    void pagina3()
    {
        QFETCH(int, entrata);
        QFETCH(int, controllo);
        QFETCH(QStringList, pienoCarico);
        DatiReport d = Istantanea();
        const QString entrate[] = {"Soglia T.P.S.", "Cart. T.P.S."};
        const QString controlli[] = {"Sonda Lambda", "Cart. Giri-Step"};
        // An index of -1 cannot address the array, so it goes with an empty text. The control mode
        // needs no such guard, being 0 or 1 in every row.
        d.PCConf = {entrata < 0 ? QString() : entrate[entrata], entrata};
        d.PCFunz = {controlli[controllo], controllo};
        // The separator at 7760 does not move with the modes. Two grids set its height: the second
        // starts at 4460, ends at 7430 and leaves 330 before the line.
        const QStringList atteso =
            QStringList{titolo("PIENO CARICO", 170),
                        riga("Modalita' entrata in pieno carico : " + d.PCConf.Testo, 500),
                        riga("Modalita' di controllo : " + d.PCFunz.Testo, 830)}
            + pienoCarico
            + QStringList{separatore(7760), titolo("POMPATA", 8140),
                          riga("Incr. di T.P.S. per attivare pompata :       15", 8470),
                          riga("Tempo in cui deve avvenire incremento T.P.S. :        3   s/10", 8800),
                          riga("Tempo inibizione pompata :       20   s/10", 9130),
                          riga("Tipo pompata : Positiva", 9460),
                          riga("Passi in pompata : ", 9790)}
            // The caption is 19 characters: the pump grid starts at 2000.
            + griglia(2000, 9790, d.Pomp)
            + QStringList{separatore(12100), titolo("FUORI GIRI", 12480),
                          riga("Soglia commutazione a benzina :     6500", 12810),
                          riga("Soglia di ricommutaz. a gas :     6000", 13140), separatore(13470), piede(3), "P"};
        QCOMPARE(stampo(Pagina3, d, 3), atteso);
    }

    void grigliaNeiSuoiLimiti()
    {
        // Both maps: the entry grid spans 1160 to 4130, the control grid 4460
        // to 7430, 330 above the separator; the pump grid 9790 to 11770.
        DatiReport d = Istantanea();
        d.PCConf = {"Cart. T.P.S.", 1};
        d.PCFunz = {"Cart. Giri-Step", 1};
        const QStringList v = stampo(Pagina3, d, 3);
        // Bottom edges are written from right to left, as griglia draws them, or they would not be
        // found. Row 0 of a grid holds its headings, and the last row is checked through a cell:
        // "p5" is in row 5 of the pump grid, at 9790 + 1650 + 50 = 11490.
        for (const QString& linea : {l(3000, 4130, 1000, 4130), l(1000, 4460, 3000, 4460), l(3000, 7430, 1000, 7430),
                                     l(4000, 11770, 2000, 11770), t("Giri", 1050, 1210), t("T.P.S.", 2050, 1210),
                                     t("    8000", 1050, 3850), t("      p5", 3050, 11490)})
            QVERIFY2(v.contains(linea), qPrintable(linea));
    }

    void pagina4_data()
    {
        QTest::addColumn<bool>("rzt");
        QTest::addColumn<bool>("oem");
        QTest::newRow("standard: title, type, no separator") << false << false;
        // The OEM flag alone changes nothing on this page, while on page 5 either flag brings the
        // extra blocks.
        QTest::newRow("OEM as standard") << false << true;
        QTest::newRow("RZT: 23 steps, last separator at 7530") << true << false;
    }
    void pagina4()
    {
        QFETCH(bool, rzt);
        QFETCH(bool, oem);
        DatiReport d = Istantanea();
        d.VersioneRZT = rzt;
        d.VersioneOEM = oem;
        QCOMPARE(stampo(Pagina4, d, 4), ::pagina4(rzt));
    }

    void pagina5_data()
    {
        QTest::addColumn<bool>("rzt");
        QTest::addColumn<bool>("oem");
        QTest::addColumn<QString>("rele");
        QTest::newRow("standard: ends at 8950") << false << false << "NP";
        QTest::newRow("RZT: ends at 11360") << true << false << "NC1/NC2";
        QTest::newRow("OEM: ends at 11360") << false << true << "NP";
        QTest::newRow("relay without a choice: caption alone") << false << false << "";
    }
    void pagina5()
    {
        QFETCH(bool, rzt);
        QFETCH(bool, oem);
        QFETCH(QString, rele);
        DatiReport d = Istantanea();
        d.VersioneRZT = rzt;
        d.VersioneOEM = oem;
        d.ConfR = {rele, rele.isEmpty() ? -1 : 0};
        // Either edition flag is enough for the two last blocks, hence the "or" in the expected
        // table.
        QCOMPARE(stampo(Pagina5, d, 5), ::pagina5(rzt || oem, rele));
    }

    void testiLunghiSuUnaRiga()
    {
        // A 300-character note and a long caption are neither wrapped nor cut.
        DatiReport d = Istantanea();
        // In the fake this note measures 30000 twips, about two and a half times the paper width,
        // so wrapping or cutting by width would show.
        d.InfScheda[7] = QString(300, u'n');
        QVERIFY(stampo(Pagina1, d, 1).contains(t("Note : " + QString(300, u'n'), 100, 1790)));
    }

    void caratteriDiControlloComeSpazi()
    {
        // Identification bytes 0 to 31 print as blanks; code 255 as itself.
        DatiReport d = Istantanea(1);
        // Every control code becomes a blank of its own: 0, 9, 13, 10 and 31 give five blanks
        // between "AB" and code 255. Line breaks are not dropped as they are in captions, so the
        // later characters keep their places.
        d.SolaLettura.InfCentra[0] = QString("AB") + QChar(0) + QChar(9) + QChar(13) + QChar(10) + QChar(31) + QChar(0xFF);
        // Code 127 lies above the range 0 to 31 but prints as a blank too, so two blanks follow
        // the colon, one of them the caption's own.
        d.SolaLettura.InfCentra[4] = QString(QChar(0x7F));
        // The same replacement applies to the parts of the identification code, while the points
        // between them stay.
        d.SolaLettura.DatiCentr = {QString(QChar(1)), "2", "345", "AB", QString(QChar(0xFF))};
        const QStringList v = stampo(Pagina1, d, 1);
        QVERIFY(v.contains(t(QString("Matricola : AB     ") + QChar(0xFF), 100, 8870)));
        QVERIFY(v.contains(t("Sezione di collaudo :  ", 100, 10190)));
        QVERIFY(v.contains(t(QString(" .2.345.AB.") + QChar(0xFF), 2400, 10520)));
    }
};

// The fake measures text by itself, so no GUI application is needed. The .moc file is included
// below because a Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestPagineReport)
#include "test_pagine_report.moc"
