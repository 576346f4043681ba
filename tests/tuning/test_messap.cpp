// The tuning window: its pages filled by the read, the end of the read by
// kind and edition, the look rules, the Enter order of every page, the
// live poll, and closing while an exchange is pending.
#include "BancoMessaP.h"

#include <Caratteri.h>
#include <BarraMin.h>
#include <CampoValore.h>
#include <ComboValore.h>
#include <GrigliaMappa.h>
#include <PannelloSoglie.h>
#include <Testi.h>
#include <Valori.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Shortens the references below. The column stays 0 for records that have a single index.
RifParametro R(SerieParametro s, int i, int j = 0)
{
    return {s, i, j};
}

}  // namespace

// Drives the real window against the bench, which answers the frames inside the process, so no
// port or wait for a reply is involved. Each test builds its own bench, fills the memories, opens
// a page and answers the read; some leave a request unanswered to look at the state in between.
class TestMessaP : public QObject {
    Q_OBJECT
private slots:
    // Text is measured in the program's own font, whatever the machine has.
    void initTestCase() { UsoCarattereProgramma(); }
    void frequenzaUnaSolaArrotondatura();
    void lettura_data();
    void lettura();
    void suggerimenti_data();
    void suggerimenti();
    void intestazioni_data();
    void intestazioni();
    void fineLettura_data();
    void fineLettura();
    void comboFuoriVoci();
    void tipoControlloMappa();
    void mappePieno();
    void soloLettura();
    void tpsAdattativo();
    void autoadattNonRZT();
    void ordineInvio_data();
    void ordineInvio();
    void poll();
    void timeOutLettura();
    void chiusuraRifiutata();
    void dopoAzzeramento();
    void controlloPagina();
    void controlloMappe();
    void applicaReset_data();
    void applicaReset();
};

void TestMessaP::frequenzaUnaSolaArrotondatura()
{
    // Raw 250 is 8.5 on the page's scale: box, bar and initial value all
    // show 9, and a page just read is not marked changed.
    BancoMessaP b;
    // The bytes must be in the memories before the page opens, since the read asks for them from
    // then on. An address never filled answers 0.
    b.Valore(R(SerieParametro::Minimo, 3), 250, 250);
    MessaP* w = b.Apro(2);
    b.RispondoTutto();
    CampoValore* f = w->Campo(R(SerieParametro::Minimo, 3));
    QCOMPARE(f->text(), QStringLiteral("       9"));
    QCOMPARE(w->Barra()->value(), 9);
    QCOMPARE(w->Iniziale(R(SerieParametro::Minimo, 3))->text(), QStringLiteral("       9"));
    // Normalizzo() is run as a check that the shown text and the text it is compared with were
    // rounded alike. If one were 8 and the other 9, the box would not stay white.
    f->Normalizzo();
    QCOMPARE(f->AspettoAttuale(), Aspetto::Bianco);
    // The raw byte is kept beside the rounded text, because 9 on the page could not be turned back
    // into exactly 250.
    QCOMPARE(b.c->TabelleOn.Minimo[3].GrezzoRAM, std::optional<std::int32_t>(250));
}

void TestMessaP::lettura_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("serie");
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("running");
    QTest::addColumn<QString>("iniziale");
    QTest::addColumn<QString>("modifica");
    // Stored and running values differ wherever possible, so a column filled from the wrong memory
    // makes the row fail.
    QTest::newRow("lambda") << 0 << int(SerieParametro::Lambda) << 1 << 80 << 90 << "      80" << "      90";
    QTest::newRow("cut-off rpm") << 1 << int(SerieParametro::CutOff) << 2 << 2500 << 2600 << "    2500" << "    2600";
    // Raw 0 gives 11 in the initial column, while the edit box stops at 10, the upper limit the
    // bench sets for this record.
    QTest::newRow("minimo 0") << 2 << int(SerieParametro::Minimo) << 3 << 0 << 0 << "      11" << "      10";
    QTest::newRow("pompata 50") << 4 << int(SerieParametro::Pompata) << 2 << 50 << 50 << "       0" << "       0";
    QTest::newRow("fuori giri") << 5 << int(SerieParametro::FuoriGiri) << 0 << 6000 << 5900 << "    6000" << "    5900";
    // 0xFFFF must come out as 65535, which shows that two-byte values are read as unsigned and
    // with the high byte first.
    QTest::newRow("frequenza ffff") << 6 << int(SerieParametro::Frequenza) << 1 << 0xFFFF << 1 << "   65535" << "       1";
    QTest::newRow("stechiometria") << 7 << int(SerieParametro::Stechiometria) << 2 << 14 << 15 << "      14" << "      15";
}

// Checks one record per row through the whole read: both columns, the state of the link before and
// after, and the box's tooltip.
void TestMessaP::lettura()
{
    QFETCH(int, pagina);
    QFETCH(int, serie);
    QFETCH(int, indice);
    QFETCH(int, stored);
    QFETCH(int, running);
    QFETCH(QString, iniziale);
    QFETCH(QString, modifica);
    BancoMessaP b;
    const RifParametro rif{SerieParametro(serie), indice, 0};
    b.Valore(rif, stored, running);
    MessaP* w = b.Apro(pagina);
    // The window is disabled and the link already in its reading state as soon as Apro() returns,
    // before any reply has come.
    QVERIFY(!w->isEnabled());
    QCOMPARE(b.c->StatoComandi, StatoCaricoMessaP);
    b.RispondoTutto();
    QCOMPARE(b.c->StatoComandi, StatoLibero);
    QCOMPARE(w->Iniziale(rif)->text(), iniziale);
    QCOMPARE(w->Campo(rif)->text(), modifica);
    QCOMPARE(w->Campo(rif)->toolTip().isEmpty(), false);
}

void TestMessaP::suggerimenti_data()
{
    // The control-frequency, stoichiometry and self-adaptivity boxes join
    // their limits by a bare "-"; the others format them around " - ".
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("serie");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("suggerimento");
    QTest::newRow("frequenza") << 6 << int(SerieParametro::Frequenza) << 1 << "10-200";
    QTest::newRow("stechiometria") << 7 << int(SerieParametro::Stechiometria) << 0 << "10-200";
    QTest::newRow("autoadatt") << 8 << int(SerieParametro::Autoadatt) << 4 << "10-200";
    QTest::newRow("fuori giri") << 5 << int(SerieParametro::FuoriGiri) << 0 << "10 - 200";
    QTest::newRow("pompata") << 4 << int(SerieParametro::Pompata) << 0 << "10 - 200";
}

void TestMessaP::suggerimenti()
{
    QFETCH(int, pagina);
    QFETCH(int, serie);
    QFETCH(int, indice);
    QFETCH(QString, suggerimento);
    BancoMessaP b;
    // Needed for the self-adaptivity row: boxes 1 to 10 are hidden in the other edition. The other
    // rows do not depend on it.
    b.app.VersioneRZT = true;
    const RifParametro rif{SerieParametro(serie), indice, 0};
    // The limits are set before the window exists, so the tooltip has them at whatever moment it
    // is made.
    Parametro(b.c->TabelleOn, rif).LimiteInf = 10;
    Parametro(b.c->TabelleOn, rif).LimiteSup = 200;
    b.Valore(rif, 50, 50);
    MessaP* w = b.Apro(pagina);
    b.RispondoTutto();
    QCOMPARE(w->Campo(rif)->toolTip(), suggerimento);
}

void TestMessaP::intestazioni_data()
{
    QTest::addColumn<int>("lingua");
    for (int lingua = 1; lingua <= 4; ++lingua)
        QTest::newRow(qPrintable(QString::number(lingua))) << lingua;
}

void TestMessaP::intestazioni()
{
    // Each column heading, in the program's own texts, keeps clear of the
    // border of its box on both sides.
    QFETCH(int, lingua);
    BancoMessaP b;
    // The texts and the language must be in place before the window is built, since the headings
    // are measured with them.
    TestiVeri(b, lingua);
    MessaP* w = b.Apro(2);
    b.RispondoTutto();
    for (int colonna : {0, 1}) {
        QLabel* l = w->Intestazione(colonna);
        QVERIFY(!l->text().isEmpty());
        // Room left over in the heading once the text is drawn. At least 6 pixels are asked for,
        // so a heading 60 wide may hold a text of up to 54.
        const int libero = l->contentsRect().width() - l->fontMetrics().horizontalAdvance(l->text());
        QVERIFY2(libero >= 6, qPrintable(l->text()));
    }
}

void TestMessaP::fineLettura_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("kepa");
    QTest::addColumn<bool>("identificativo");
    QTest::addColumn<QString>("confTPS");
    QTest::addColumn<bool>("scritture");
    QTest::addColumn<bool>("applicaR");
    QTest::addColumn<bool>("poll");
    // The write buttons depend on kind and edition, the reset button also on the identification,
    // and the poll on page and TPS setting. Each row after this one changes something of that mix.
    QTest::newRow("0 AFTM") << 0 << 0 << false << true << "48" << true << true << true;
    QTest::newRow("0 senza identificativo") << 0 << 0 << false << false << "48" << true << false << true;
    QTest::newRow("0 OEM") << 0 << 2 << false << true << "48" << false << false << true;
    QTest::newRow("0 KEPA") << 0 << 0 << true << true << "48" << false << false << true;
    // Page 1 polls only when the TPS setting is 49, the adaptive case; with 48 its thresholds are
    // fixed and nothing needs following.
    QTest::newRow("1 TPS fisso") << 1 << 0 << false << true << "48" << true << false << false;
    QTest::newRow("1 TPS adattato") << 1 << 0 << false << true << "49" << true << false << true;
    // The setting is 49 here too, yet no poll is expected: page 2 has none whatever the TPS
    // setting.
    QTest::newRow("2") << 2 << 0 << false << true << "49" << true << false << false;
    QTest::newRow("3 TPS fisso") << 3 << 0 << false << true << "48" << true << false << false;
    // On page 3 a kind or edition that cannot write polls even with a fixed TPS, unlike the row
    // above it.
    QTest::newRow("3 OEM") << 3 << 2 << false << true << "48" << false << false << true;
    QTest::newRow("3 KEPA") << 3 << 0 << true << true << "48" << false << false << true;
    QTest::newRow("8") << 8 << 0 << false << true << "49" << true << false << false;
}

void TestMessaP::fineLettura()
{
    QFETCH(int, pagina);
    QFETCH(int, tipo);
    QFETCH(bool, kepa);
    QFETCH(bool, identificativo);
    QFETCH(QString, confTPS);
    QFETCH(bool, scritture);
    QFETCH(bool, applicaR);
    QFETCH(bool, poll);
    BancoMessaP b(tipo, identificativo);
    b.app.VersioneKepa = kepa;
    // Padded to eight characters because the records hold their values as right-aligned text of
    // that width.
    b.c->TabelleOn.ConfTPS[1].ValoreAttuale = confTPS.rightJustified(8);
    MessaP* w = b.Apro(pagina);
    // The exit button is off while the read runs and must come back on with the others once the
    // last reply is in.
    QVERIFY(!w->Esci()->isEnabled());
    b.RispondoTutto();
    QVERIFY(w->isEnabled());
    QVERIFY(w->MP1()->isEnabled());
    QVERIFY(w->Esci()->isEnabled());
    QCOMPARE(w->Applica(0)->isEnabled(), scritture);
    QCOMPARE(w->Applica(1)->isEnabled(), scritture);
    QCOMPARE(w->InMemor()->isEnabled(), scritture);
    // ApplicaR() may be null, so the pointer is tested first. A missing button counts the same as
    // a disabled one.
    QCOMPARE(w->ApplicaR() && w->ApplicaR()->isEnabled(), applicaR);
    QCOMPARE(w->LeggoTPS().isActive(), poll);
    QVERIFY(b.c->TimeOutDati.isActive());
}

// A byte that matches no entry of the list leaves the combo without a choice, and the stored text
// becomes -1, the value the page check refuses. The raw 7 is kept so the real content of the ECU
// is not lost.
void TestMessaP::comboFuoriVoci()
{
    BancoMessaP b;
    b.Valore(R(SerieParametro::CutOff, 0), 7, 7);
    MessaP* w = b.Apro(1);
    b.RispondoTutto();
    QCOMPARE(w->Combo(R(SerieParametro::CutOff, 0))->currentIndex(), -1);
    QCOMPARE(w->Iniziale(R(SerieParametro::CutOff, 0))->text(), QString());
    QCOMPARE(b.c->TabelleOn.CutOff[0].ValoreEE, QStringLiteral("      -1"));
    QCOMPARE(b.c->TabelleOn.CutOff[0].GrezzoRAM, std::optional<std::int32_t>(7));
}

void TestMessaP::tipoControlloMappa()
{
    // A stored control-type byte 0 is the threshold map: the two threshold
    // rows give way to the map buttons in both columns.
    BancoMessaP b(1);
    b.app.VersioneRZT = true;
    b.Valore(R(SerieParametro::Lambda, 5), 0, 0);
    // Neighbouring values, 40 stored and 41 running, tell the two threshold panels apart in the
    // checks further down.
    b.Valore(R(SerieParametro::AsseTPS, 2), 40, 41);
    b.Valore(R(SerieParametro::MappaLamInf, 5), 70, 71);
    MessaP* w = b.Apro(0);
    // The exact number of replies is fixed, so a record asked for twice or left out is noticed. It
    // is also well below the 200 at which the bench stops answering.
    QCOMPARE(b.RispondoTutto(), 92);
    // The byte and the list run in opposite directions here: raw 0 is entry 1. The record's text
    // holds the entry, not the byte.
    QCOMPARE(b.c->TabelleOn.Lambda[5].ValoreEE, QStringLiteral("       1"));
    QCOMPARE(w->Combo(R(SerieParametro::Lambda, 5))->currentIndex(), 1);
    QVERIFY(!w->Campo(R(SerieParametro::Lambda, 0))->isVisible());
    QVERIFY(!w->LamDef(0)->isVisible());
    QVERIFY(w->TastoMappa(QStringLiteral("SoglieLam"))->isVisible());
    QVERIFY(w->TastoMappa(QStringLiteral("SoglieLamDef"))->isVisible());
    QCOMPARE(w->LamDef(6)->text(), b.app.Testo(599));
    QCOMPARE(w->BLam()->TPS(2)->text(), QStringLiteral("      41"));
    QCOMPARE(w->BLamDef()->TPSDef(2)->text(), QStringLiteral("      40"));
    QCOMPARE(w->BLam()->Inf(5)->text(), QStringLiteral("      71"));
    QCOMPARE(w->BLamDef()->InfDef(5)->text(), QStringLiteral("      70"));
    // Only the panel of the clicked column opens; the one with the stored values must stay closed.
    w->TastoMappa(QStringLiteral("SoglieLam"))->click();
    QVERIFY(w->BLam()->isVisible());
    QVERIFY(!w->BLamDef()->isVisible());
    // Standard again: the panel closes, both threshold rows come back.
    w->Combo(R(SerieParametro::Lambda, 5))->Scelgo(0);
    // Choosing the standard entry has to close the open panel too, or it would stay up with no
    // button left to close it.
    QVERIFY(!w->BLam()->isVisible());
    QVERIFY(w->Campo(R(SerieParametro::Lambda, 0))->isVisible());
    QCOMPARE(w->Didascalia(0)->text(), b.app.Testo(372));
}

void TestMessaP::mappePieno()
{
    BancoMessaP b;
    b.Valore(R(SerieParametro::PienoCarico, 0), 1, 1);
    // The stored and running choices differ on purpose, so each column must decide by its own
    // memory which controls it shows.
    b.Valore(R(SerieParametro::PienoCarico, 1), 1, 0);
    b.Valore(R(SerieParametro::MappaPC, 1, 0), 3000, 3100);
    b.Valore(R(SerieParametro::MappaPC, 1, 2), 90, 95);
    MessaP* w = b.Apro(3);
    b.RispondoTutto();
    using G = MessaP::Griglie;
    // The rpm column is one set of records shared by both maps, so 3000 must appear in both stored
    // grids and 3100 in both running ones.
    QCOMPARE(w->Griglia(G::GiriTPSDef)->Testo(1, 0), QStringLiteral("    3000"));
    QCOMPARE(w->Griglia(G::GiriSTEPDef)->Testo(1, 0), QStringLiteral("    3000"));
    QCOMPARE(w->Griglia(G::GiriTPS)->Testo(1, 0), QStringLiteral("    3100"));
    QCOMPARE(w->Griglia(G::GiriSTEP)->Testo(1, 0), QStringLiteral("    3100"));
    // Grid column 1 is not record column 1 here: the STEP grid takes its second column from record
    // column 2, which holds 95 running and 90 stored.
    QCOMPARE(w->Griglia(G::GiriSTEP)->Testo(1, 1), QStringLiteral("      95"));
    QCOMPARE(w->Griglia(G::GiriSTEPDef)->Testo(1, 1), QStringLiteral("      90"));
    // Entry by the rpm x TPS map: no TPS thresholds, the map buttons instead.
    QVERIFY(w->TastoMappa(QStringLiteral("Giri"))->isVisible());
    QVERIFY(!w->Campo(R(SerieParametro::PienoCarico, 2))->isVisible());
    QVERIFY(w->TastoMappa(QStringLiteral("GiriDef"))->isVisible());
    QVERIFY(!w->Iniziale(R(SerieParametro::PienoCarico, 2))->isVisible());
    // Stored control by the step map, running by the lambda sensor.
    QVERIFY(w->TastoMappa(QStringLiteral("MotorDef"))->isVisible());
    QVERIFY(!w->TastoMappa(QStringLiteral("Motor"))->isVisible());
    QVERIFY(w->Campo(R(SerieParametro::PienoCarico, 4))->isVisible());
    w->TastoMappa(QStringLiteral("Giri"))->click();
    QVERIFY(w->Griglia(G::GiriTPS)->isVisible());
    QCOMPARE(w->Griglia(G::GiriTPS)->horizontalHeaderItem(0)->text(), b.app.Testo(407));
    // Keyboard focus is only given inside an active window, so the window is activated and waited
    // for before the focus is moved.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // click() does not move the focus as a mouse press does, so it is set by hand. After both
    // steps the first grid must be gone and the new one open.
    w->TastoMappa(QStringLiteral("MotorDef"))->setFocus();
    w->TastoMappa(QStringLiteral("MotorDef"))->click();
    QVERIFY(!w->Griglia(G::GiriTPS)->isVisible());
    QVERIFY(w->Griglia(G::GiriSTEPDef)->isVisible());
    QCOMPARE(w->Griglia(G::GiriSTEPDef)->horizontalHeaderItem(1)->text(), QStringLiteral("Pos. STEP"));
}

// With kind 2 the idle page can be read but not changed: five locked boxes and a disabled bar.
void TestMessaP::soloLettura()
{
    BancoMessaP b(2);
    MessaP* w = b.Apro(2);
    b.RispondoTutto();
    for (int i = 0; i < 5; ++i)
        QVERIFY(w->Campo(R(SerieParametro::Minimo, i))->Bloccato());
    QVERIFY(!w->Barra()->isEnabled());
    // F1, F2, F5 do nothing: their buttons are disabled.
    QTest::keyClick(w, Qt::Key_F1);
    // The link is still free after the key, so no exchange was started behind the disabled button.
    QCOMPARE(b.c->StatoComandi, StatoLibero);
}

void TestMessaP::tpsAdattativo()
{
    BancoMessaP b;
    // This setting makes the TPS thresholds adaptive. They are then shown in a plain display in
    // place of the edit box, since the ECU moves them by itself.
    b.c->TabelleOn.ConfTPS[1].ValoreAttuale = QStringLiteral("      49");
    b.Valore(R(SerieParametro::CutOff, 4), 40, 41);
    MessaP* w = b.Apro(1);
    b.RispondoTutto();
    QVERIFY(!w->Campo(R(SerieParametro::CutOff, 4))->isVisible());
    QVERIFY(w->Vis(R(SerieParametro::CutOff, 4))->isVisible());
    QCOMPARE(w->Vis(R(SerieParametro::CutOff, 4))->text(), QStringLiteral("      41"));
    // The poll follows what the ECU changes.
    b.Valore(R(SerieParametro::CutOff, 4), 0, 42);
    // The timer's slot is called directly, so the test does not wait for a tick. The request must
    // be for the running byte of this record.
    w->LeggoTPS_Timer();
    QCOMPARE(b.linea.scritte.last(), trame::Lettura('R', 366, 1));
    b.RispondoTutto();
    QCOMPARE(w->Vis(R(SerieParametro::CutOff, 4))->text(), QStringLiteral("      42"));
    // The initial column follows the poll as well. The stored byte was just set to 0, so 42 can
    // only have come from the running memory.
    QCOMPARE(w->Iniziale(R(SerieParametro::CutOff, 4))->text(), QStringLiteral("      42"));
    // The record's stored text is brought level with the running one, so whatever reads it later
    // sees the adapted value.
    QCOMPARE(b.c->TabelleOn.CutOff[4].ValoreEE, b.c->TabelleOn.CutOff[4].ValoreRAM);
}

void TestMessaP::autoadattNonRZT()
{
    BancoMessaP b;
    b.Valore(R(SerieParametro::Autoadatt, 0), 170, 255);
    MessaP* w = b.Apro(8);
    // Two replies mean that only the type record is read, once from each memory. The ten values
    // are not requested in this edition.
    QCOMPARE(b.RispondoTutto(), 2);
    QCOMPARE(w->Iniziale(R(SerieParametro::Autoadatt, 0))->text(), b.app.Testo(631));
    // The running 255 selects entry 2, while the stored 170 shows text 631: the two columns are
    // decoded separately.
    QCOMPARE(w->Combo(R(SerieParametro::Autoadatt, 0))->currentIndex(), 2);
    for (int i = 1; i <= 10; ++i) {
        QVERIFY(!w->Campo(R(SerieParametro::Autoadatt, i))->isVisible());
        QVERIFY(!w->Iniziale(R(SerieParametro::Autoadatt, i))->isVisible());
    }
}

// Each list holds object names: the first is where the focus is put, the others where each Enter
// must take it. Renaming a control in the window breaks its row.
void TestMessaP::ordineInvio_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<bool>("rzt");
    QTest::addColumn<QStringList>("ordine");
    // Page 0 ends on the button that applies the reset, not on the general apply button as several
    // other pages do.
    QTest::newRow("0") << 0 << false
                       << QStringList{"ValLam0", "ValLam1", "ValLam2", "ValLam3", "ValLam4", "ApplicaR"};
    QTest::newRow("1") << 1 << false
                       << QStringList{"StepCut", "ValCut1", "ValCut2", "ValCut3", "ValCut4", "ValCut5", "Applica0"};
    // The bar is a stop of its own, between the third box and the frequency box it goes with.
    QTest::newRow("2") << 2 << false
                       << QStringList{"ValMin0", "ValMin1", "ValMin2", "BarraMin", "ValMin3", "ValMin4", "Applica0"};
    QTest::newRow("3") << 3 << false
                       << QStringList{"PCConf", "PCFunz", "ValPC2", "ValPC3", "ValPC4", "ValPC5", "Applica0"};
    QTest::newRow("4") << 4 << false << QStringList{"ValPmp0", "ValPmp1", "ValPmp2", "TipoPomp", "GiriPa"};
    QTest::newRow("5") << 5 << false << QStringList{"ValFG0", "ValFG1", "Applica0"};
    QTest::newRow("6") << 6 << false << QStringList{"ValFreq0", "ValFreq1", "ValFreq2", "Applica0"};
    QTest::newRow("7") << 7 << false << QStringList{"ValStechio0", "ValStechio1", "ValStechio2", "Applica0"};
    // The RZT list is built in a loop and has twelve stops, the type, ten values and the button.
    // Without RZT the hidden boxes are skipped and two remain.
    QStringList auto8{"TipoAA"};
    for (int i = 1; i <= 10; ++i)
        auto8 << QStringLiteral("ValAuto%1").arg(i);
    auto8 << "Applica0";
    QTest::newRow("8 RZT") << 8 << true << auto8;
    QTest::newRow("8") << 8 << false << QStringList{"TipoAA", "Applica0"};
}

void TestMessaP::ordineInvio()
{
    QFETCH(int, pagina);
    QFETCH(bool, rzt);
    QFETCH(QStringList, ordine);
    BancoMessaP b;
    b.app.VersioneRZT = rzt;
    MessaP* w = b.Apro(pagina);
    // The read must be over before the keys are sent, since the window and its buttons are
    // disabled until then.
    b.RispondoTutto();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* primo = w->findChild<QWidget*>(ordine.first());
    QVERIFY(primo);
    primo->setFocus();
    for (int i = 1; i < ordine.size(); ++i) {
        // The key goes to whichever widget has the focus, so a wrong step is caught at once and
        // not carried along to the end of the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), ordine[i]);
    }
}

void TestMessaP::poll()
{
    BancoMessaP b;
    b.Valore(R(SerieParametro::Lambda, 4), 0, 38);
    MessaP* w = b.Apro(0);
    b.RispondoTutto();
    QCOMPARE(w->Campo(R(SerieParametro::Lambda, 4))->text(), QStringLiteral("      38"));
    b.Valore(R(SerieParametro::Lambda, 4), 0, 40);
    // A tick sends one read of the running reset byte and sets a state of its own, which is what
    // lets the window stay enabled, unlike the first read.
    w->LeggoTPS_Timer();
    QCOMPARE(b.c->StatoComandi, StatoAggiornoMessaP);
    QCOMPARE(b.linea.scritte.last(), trame::Lettura('R', 156, 1));
    QVERIFY(w->isEnabled());  // the poll leaves the window usable
    // A tick while an exchange runs sends nothing.
    const auto scritte = b.linea.scritte.size();
    w->LeggoTPS_Timer();
    // The request from the first tick is still unanswered, so the second must leave the count of
    // frames as it was.
    QCOMPARE(b.linea.scritte.size(), scritte);
    b.RispondoTutto();
    // Both read-only displays of the reset take the new 40, while the edit box keeps the 38 of the
    // first read.
    QCOMPARE(w->LamDef(5)->text(), QStringLiteral("      40"));
    QCOMPARE(w->LamDef(4)->text(), QStringLiteral("      40"));
    // What the user may be typing stays.
    QCOMPARE(w->Campo(R(SerieParametro::Lambda, 4))->text(), QStringLiteral("      38"));
    // A poll time-out stops the poll and says so; the page stays usable.
    w->LeggoTPS_Timer();
    // The tick just above left a request pending, and calling the time-out slot ends it without
    // waiting for the real delay.
    b.c->TimeOutComandi_Timer();
    QVERIFY(!w->LeggoTPS().isActive());
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(231));
    QVERIFY(w->MP1()->isEnabled());
}

// A first read that breaks off leaves less usable than a failed poll: the window can be closed,
// but the page and apply buttons stay off because the boxes may hold values that never came from
// the ECU.
void TestMessaP::timeOutLettura()
{
    BancoMessaP b;
    MessaP* w = b.Apro(1);
    // One proper reply first, so that the read is cut off halfway and not at its very start.
    b.Ricevo(b.Risposta());
    // A reply of another digit count is not taken: the read ends by its time-out.
    b.Ricevo(trame::Incornicio("r0"));
    QCOMPARE(b.c->IndiceParametro, -1);
    b.c->TimeOutComandi_Timer();
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(231));
    QVERIFY(w->isEnabled());
    QVERIFY(w->Esci()->isEnabled());
    QVERIFY(!w->MP1()->isEnabled());
    QVERIFY(!w->Applica(0)->isEnabled());
    QVERIFY(!w->LeggoTPS().isActive());
}

void TestMessaP::chiusuraRifiutata()
{
    BancoMessaP b;
    MessaP* w = b.Apro(0);
    b.RispondoTutto();
    // The tick leaves a poll request unanswered, and that pending exchange is what makes the
    // window refuse to close.
    w->LeggoTPS_Timer();
    QVERIFY(w->ScambioInCorso());
    // The close box and Esc during a poll: the window stays.
    QVERIFY(!w->close());
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->isVisible());
    w->Esci()->click();
    QVERIFY(w->isVisible());
    // Once the reply is in, nothing is pending and the same Esc that was refused closes the
    // window.
    b.RispondoTutto();
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void TestMessaP::dopoAzzeramento()
{
    // A link reset closes the window; a reply that comes later touches no
    // control of it.
    BancoMessaP b;
    MessaP* w = b.Apro(2);
    // One reply only, so the reset arrives in the middle of the read.
    b.Ricevo(b.Risposta());
    b.c->AzzeroCollegamento();
    QVERIFY(!w->isVisible());
    // Deleting the window clears the bench's QPointer, so the bench neither reaches it again nor
    // deletes it twice.
    delete w;
    b.Connessa();
    // The reading state is put back by hand to imitate a reply that arrives for a window already
    // gone. The test passes if handling it touches nothing that was deleted.
    b.c->StatoComandi = StatoCaricoMessaP;
    b.Ricevo(trame::Incornicio("r05"));
    QVERIFY(b.finestra.isNull());
}

void TestMessaP::controlloPagina()
{
    // F1 with an enable rpm equal to the exit rpm: the page's message, the
    // box focused, nothing sent.
    BancoMessaP b;
    // The limits are widened so that 2500, 40 and 50 are in range and the only fault left is the
    // one the test makes.
    b.c->TabelleOn.CutOff[2].LimiteSup = 8000;
    b.c->TabelleOn.CutOff[4].LimiteSup = 255;
    b.c->TabelleOn.CutOff[5].LimiteSup = 255;
    // Only page 1 is opened, so the stored idle speed it is checked against is written straight
    // into the record. Blank, it would put a fault on the exit rpm.
    b.c->TabelleOn.Minimo[0].ValoreEE = QStringLiteral("    1000");
    b.Valore(R(SerieParametro::CutOff, 0), 1, 1);
    b.Valore(R(SerieParametro::CutOff, 4), 40, 40);
    b.Valore(R(SerieParametro::CutOff, 5), 50, 50);
    b.Valore(R(SerieParametro::CutOff, 2), 2500, 2500);
    b.Valore(R(SerieParametro::CutOff, 3), 1800, 1800);
    MessaP* w = b.Apro(1);
    b.RispondoTutto();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // 1800 equals the exit rpm, and enable must be strictly above it; 1801 further down is the
    // first value accepted.
    w->Campo(R(SerieParametro::CutOff, 2))->setText(QStringLiteral("1800"));
    const auto scritte = b.linea.scritte.size();
    QTest::keyClick(w, Qt::Key_F1);
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(452));
    QCOMPARE(QApplication::focusWidget(), w->Campo(R(SerieParametro::CutOff, 2)));
    // The check runs before anything goes out, so the number of frames is unchanged and the link
    // stays free.
    QCOMPARE(b.linea.scritte.size(), scritte);
    QCOMPARE(b.c->StatoComandi, StatoLibero);
    // A valid page leaves the label empty.
    w->Campo(R(SerieParametro::CutOff, 2))->setText(QStringLiteral("1801"));
    QVERIFY(w->ControlloPagina());
    // The earlier message has to be cleared by a good check, or the user would still see the old
    // fault.
    QVERIFY(w->EtichettaSegnalazione()->text().isEmpty());
}

void TestMessaP::controlloMappe()
{
    // Both full-load maps chosen, both with a bad cell: both grids open,
    // each with its first bad cell current.
    BancoMessaP b;
    // All rows are set to a valid rpm and both maps chosen, so the cells changed below are the
    // only faults.
    b.MappePienoInUso();
    MessaP* w = b.Apro(3);
    b.RispondoTutto();
    using G = MessaP::Griglie;
    // Grid column 1 is the value next to the rpm, with a limit of 255. 300 is well over it and 256
    // in the other grid is just one over.
    w->Griglia(G::GiriTPS)->ImpostoTesto(5, 1, QStringLiteral("300"));
    w->Griglia(G::GiriSTEP)->ImpostoTesto(2, 1, QStringLiteral("256"));
    w->Applica(0)->click();
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(454));
    QVERIFY(w->Griglia(G::GiriTPS)->isVisible());
    QVERIFY(w->Griglia(G::GiriSTEP)->isVisible());
    // Each grid must have its own bad row current, 5 here and 2 in the other, so the user finds
    // both faults without searching.
    QCOMPARE(w->Griglia(G::GiriTPS)->currentRow(), 5);
    QCOMPARE(w->Griglia(G::GiriTPS)->currentColumn(), 1);
    QCOMPARE(w->Griglia(G::GiriSTEP)->currentRow(), 2);
    // A row at rpm 65535 is not in use.
    w->Griglia(G::GiriTPS)->ImpostoTesto(5, 0, QStringLiteral("65535"));
    w->Griglia(G::GiriSTEP)->ImpostoTesto(2, 1, QStringLiteral("25"));
    // The 300 is still in row 5, but with its rpm at 65535 the row is skipped. The corrected 25
    // clears the other map.
    QVERIFY(w->ControlloPagina());
}

void TestMessaP::applicaReset_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QByteArray>("risposta");
    QTest::addColumn<QByteArray>("trama");    // empty: nothing sent
    QTest::addColumn<QString>("messaggio");   // string number, or empty
    QTest::addColumn<QString>("reset");       // the reset shown after
    // 45 is 2D in hex, written as one byte at address 156. 255 in the next row is FF, the largest
    // value that still fits.
    QTest::newRow("accolto") << "45" << QByteArray("wok") << QByteArray("W156001") + "2D" << "" << "45";
    QTest::newRow("al limite") << "255" << QByteArray("wok") << QByteArray("W156001") + "FF" << "" << "255";
    // 256 is over the limit, so the page's message appears, no frame leaves and the reset stays at
    // 38.
    QTest::newRow("fuori") << "256" << QByteArray() << QByteArray() << "451" << "38";
    // The frame is the same as for an accepted value; only the reply differs. The refusal has a
    // message of its own, and the displays must go on showing 38.
    QTest::newRow("rifiutato") << "45" << QByteArray("wko") << QByteArray("W156001") + "2D" << "450" << "38";
}

void TestMessaP::applicaReset()
{
    QFETCH(QString, valore);
    QFETCH(QByteArray, risposta);
    QFETCH(QByteArray, trama);
    QFETCH(QString, messaggio);
    QFETCH(QString, reset);
    BancoMessaP b;
    b.c->TabelleOn.Lambda[4].LimiteInf = 0;
    b.c->TabelleOn.Lambda[4].LimiteSup = 255;
    // The stored byte is 0 and the running one 38. The rows that fail expect 38 in the record's
    // stored text too, so for the reset that text follows the running value.
    b.Valore(R(SerieParametro::Lambda, 4), 0, 38);
    MessaP* w = b.Apro(0);
    b.RispondoTutto();
    w->Campo(R(SerieParametro::Lambda, 4))->setText(valore);
    const auto scritte = b.linea.scritte.size();
    QTest::keyClick(w, Qt::Key_F8);
    if (trama.isEmpty()) {
        QCOMPARE(b.linea.scritte.size(), scritte);
    } else {
        QCOMPARE(b.linea.scritte.last(), trame::Incornicio(trama));
        QCOMPARE(b.c->StatoComandi, StatoApplicaReset);
        // While the write is pending the window is locked and the poll stopped, so no other
        // request can be sent before the answer.
        QVERIFY(!w->isEnabled());
        QVERIFY(!w->LeggoTPS().isActive());
        // The answer comes from the row and not from the bench's simulated ECU, which acknowledges
        // every write and could not refuse one.
        b.Ricevo(trame::Incornicio(risposta));
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(w->isEnabled());
    }
    QCOMPARE(w->EtichettaSegnalazione()->text(), messaggio.isEmpty() ? QString() : b.app.Testo(messaggio.toInt()));
    QCOMPARE(w->LamDef(5)->text().trimmed(), reset);
    QCOMPARE(w->LamDef(4)->text().trimmed(), reset);
    QCOMPARE(b.c->TabelleOn.Lambda[4].ValoreEE.trimmed(), reset);
    const bool accolto = risposta == "wok";
    // The heading turns red only once the ECU took the value.
    QCOMPARE(w->Intestazione(0)->styleSheet().contains(QStringLiteral("#FF0000")), accolto);
    // The poll runs again after an accepted write, and was never stopped when nothing was sent.
    // After a refusal it stays off.
    QCOMPARE(w->LeggoTPS().isActive(), accolto || trama.isEmpty());
    if (accolto)
        QCOMPARE(b.c->TabelleOn.Lambda[4].GrezzoRAM, std::optional<std::int32_t>(valore.toInt()));
}

// As the test class is declared in this .cpp, the generated moc code is included after it.
QTEST_MAIN(TestMessaP)
#include "test_messap.moc"
