// The map grids and the lambda threshold-map panel.
#include "Ospite.h"

#include <CampoValore.h>
#include <GrigliaMappa.h>
#include <PannelloSoglie.h>
#include <TabelleParametri.h>

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Two editable grids that mirror each other, plus a line edit that serves only to take the focus
// away. The host is declared first because the initialisers below pass its window as parent. The
// window then owns the three widgets, so nothing here deletes them.
struct DueGriglie {
    Ospite o;
    GrigliaMappa* tps = new GrigliaMappa(GrigliaMappa::Tipo::Modifica, &o.finestra);
    GrigliaMappa* step = new GrigliaMappa(GrigliaMappa::Tipo::Modifica, &o.finestra);
    QLineEdit* altro = new QLineEdit(&o.finestra);
    DueGriglie()
    {
        for (GrigliaMappa* g : {tps, step}) {
            // Eight points match the rows 0 to 7 written below, which makes row 7 the last one
            // that invioGriglia relies on.
            g->ImpostoPunti(8);
            g->setGeometry(0, 0, 200, 300);
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 2; ++c)
                    g->ImpostoTesto(r, c, QStringLiteral("    1000"));
            g->show();
        }
        // The first grid is 200 wide, so starting at 300 and 600 keeps the three widgets from
        // overlapping.
        step->move(300, 0);
        altro->move(600, 0);
        altro->show();
        // The link is set in both directions, because giriInEntrambe types in either grid and
        // expects the other to follow.
        tps->ImpostoSpecchio(step);
        step->ImpostoSpecchio(tps);
    }
};

}  // namespace

class TestMappe : public QObject {
    Q_OBJECT
private slots:
    void giri256_data();
    void giri256();
    void tastiGriglia_data();
    void tastiGriglia();
    void invioGriglia();
    void giriInEntrambe();
    void grigliaBloccata();
    void grigliaIniziale();
    void colonnaPompa();
    void invioPannello();
    void tabPannello();
    void entrataPannello();
    void pannelloBloccato();
    void doppioClicChiude();
};

// The rows pin rounding to the nearest multiple of 256: 1000 / 256 is about 3.9, which goes to 4
// and gives 1024.
void TestMappe::giri256_data()
{
    QTest::addColumn<double>("giri");
    QTest::addColumn<double>("atteso");
    QTest::newRow("1000") << 1000.0 << 1024.0;
    // An exact half goes to the even multiple, not always upwards: 640 is 2.5 steps and drops to 2
    // (512), 896 is 3.5 steps and rises to 4 (1024), and 128 is 0.5 steps and drops to 0.
    QTest::newRow("640 al pari") << 640.0 << 512.0;
    QTest::newRow("896 al pari") << 896.0 << 1024.0;
    QTest::newRow("128 al pari") << 128.0 << 0.0;
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("3072 resta") << 3072.0 << 3072.0;
    // Rounding can add a digit: eight nines become 390625 * 256 = 100000000, one character more
    // than the eight a cell lets the user type.
    QTest::newRow("otto nove") << 99999999.0 << 100000000.0;
}

void TestMappe::giri256()
{
    QFETCH(double, giri);
    QFETCH(double, atteso);
    // QCOMPARE compares doubles with a relative tolerance, so the rows that expect 0 pass only on
    // an exact zero.
    QCOMPARE(GiriMultipli256(giri), atteso);
}

void TestMappe::tastiGriglia_data()
{
    QTest::addColumn<QString>("iniziale");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("risultato");
    // Blanks count towards the limit: four blanks and four digits already make eight characters,
    // so the 5 is refused.
    QTest::newRow("pieno: le cifre non entrano") << "    1000" << "5" << "    1000";
    // Space empties the cell first, which is what makes room for 25. Other tests here start their
    // typed text with a space for the same reason.
    QTest::newRow("spazio poi cifre") << "    1000" << " 25" << "25";
    QTest::newRow("lettere, punto e meno scartati") << "" << "1a.-2" << "12";
    QTest::newRow("otto al massimo") << "" << "123456789" << "12345678";
}

void TestMappe::tastiGriglia()
{
    QFETCH(QString, iniziale);
    QFETCH(QString, digitato);
    QFETCH(QString, risultato);
    DueGriglie d;
    QVERIFY(d.o.pronta());
    d.tps->setFocus();
    d.tps->setCurrentCell(2, 1);
    // The text is set after the cell has become current, so the keys meet exactly the row's
    // initial text, whatever entering the cell may do to it.
    d.tps->ImpostoTesto(2, 1, iniziale);
    Digito(d.tps, digitato);
    QCOMPARE(d.tps->Testo(2, 1), risultato);
}

void TestMappe::invioGriglia()
{
    DueGriglie d;
    QVERIFY(d.o.pronta());
    d.tps->setFocus();
    d.tps->setCurrentCell(0, 1);
    // Backspace takes the last digit, not a leading blank.
    QTest::keyClick(d.tps, Qt::Key_Backspace);
    // Seven characters are left, still unpadded: the cell is not reformatted while it is being
    // edited.
    QCOMPARE(d.tps->Testo(0, 1), QStringLiteral("    100"));
    // Enter runs along the row and then down, so from the last column it lands on the first column
    // of the next row.
    QTest::keyClick(d.tps, Qt::Key_Return);
    QCOMPARE(d.tps->currentRow(), 1);
    QCOMPARE(d.tps->currentColumn(), 0);
    // Leaving the cell wrote its standard form.
    QCOMPARE(d.tps->Testo(0, 1), QStringLiteral("     100"));
    // On the last cell Enter has nowhere to go and must neither wrap to the top nor leave the
    // grid.
    d.tps->setCurrentCell(7, 1);
    QTest::keyClick(d.tps, Qt::Key_Return);
    QCOMPARE(d.tps->currentRow(), 7);
    QCOMPARE(d.tps->currentColumn(), 1);
    d.tps->setCurrentCell(6, 0);
    // Space leaves the cell empty. Losing the focus then formats it as a zero padded to eight
    // characters, so an emptied cell does not stay blank.
    QTest::keyClick(d.tps, Qt::Key_Space);
    d.altro->setFocus();
    QCOMPARE(d.tps->Testo(6, 0), QStringLiteral("       0"));
}

void TestMappe::giriInEntrambe()
{
    DueGriglie d;
    QVERIFY(d.o.pronta());
    d.tps->setFocus();
    d.tps->setCurrentCell(3, 0);
    // The mirror follows each key with the raw text, leading zeros included. Only when the focus
    // leaves does the number get its standard form, 0025 becoming 25 padded to eight, and the
    // other grid receives that too.
    Digito(d.tps, QStringLiteral(" 0025"));
    QCOMPARE(d.step->Testo(3, 0), QStringLiteral("0025"));
    d.altro->setFocus();
    QCOMPARE(d.step->Testo(3, 0), QStringLiteral("      25"));
    d.step->setFocus();
    d.step->setCurrentCell(4, 0);
    // Same check in the other direction, from the second grid to the first.
    Digito(d.step, QStringLiteral(" 7"));
    QCOMPARE(d.tps->Testo(4, 0), QStringLiteral("7"));
    // The step column is the step grid's own.
    d.step->setCurrentCell(4, 1);
    Digito(d.step, QStringLiteral(" 9"));
    QCOMPARE(d.tps->Testo(4, 1), QStringLiteral("    1000"));
}

void TestMappe::grigliaBloccata()
{
    DueGriglie d;
    QVERIFY(d.o.pronta());
    d.tps->ImpostoBloccata(true);
    d.tps->setFocus();
    d.tps->setCurrentCell(0, 0);
    // Setting the text from code still works on a locked grid. Two characters leave room for more,
    // so a refused digit can only be due to the lock, and a reformatted cell would show six
    // leading blanks.
    d.tps->ImpostoTesto(0, 0, QStringLiteral("12"));
    Digito(d.tps, QStringLiteral(" 5"));
    QTest::keyClick(d.tps, Qt::Key_Backspace);
    d.altro->setFocus();
    // No key taken, no reformatting.
    QCOMPARE(d.tps->Testo(0, 0), QStringLiteral("12"));
    QCOMPARE(d.step->Testo(0, 0), QStringLiteral("    1000"));
}

void TestMappe::grigliaIniziale()
{
    Ospite o;
    QVERIFY(o.pronta());
    auto* g = new GrigliaMappa(GrigliaMappa::Tipo::Iniziale, &o.finestra);
    g->ImpostoPunti(5);
    g->show();
    // This kind of grid cannot take the focus, yet keyClick delivers the key straight to the
    // widget, so the key handling is tested as well. An accepted space would have emptied the
    // cell.
    QCOMPARE(g->focusPolicy(), Qt::NoFocus);
    g->setCurrentCell(0, 0);
    g->ImpostoTesto(0, 0, QStringLiteral("3"));
    QTest::keyClick(g, Qt::Key_Space);
    QCOMPARE(g->Testo(0, 0), QStringLiteral("3"));
}

void TestMappe::colonnaPompa()
{
    Ospite o;
    QVERIFY(o.pronta());
    auto* g = new GrigliaMappa(GrigliaMappa::Tipo::Modifica, &o.finestra);
    auto* altro = new QLineEdit(&o.finestra);
    g->ImpostoPunti(5);
    // The rounding to 256 applies to column 0 alone; the same 1000 typed in both columns ends as
    // 1024 in the first and 1000 in the second.
    g->ImpostoGiri256(true);
    g->setGeometry(0, 0, 200, 200);
    altro->move(300, 0);
    g->show();
    altro->show();
    g->setFocus();
    g->setCurrentCell(0, 0);
    Digito(g, QStringLiteral("1000"));
    // Moving to another cell of the same grid is enough to round and format the one left behind;
    // the focus need not leave the grid.
    g->setCurrentCell(0, 1);
    QCOMPARE(g->Testo(0, 0), QStringLiteral("    1024"));
    Digito(g, QStringLiteral("1000"));
    altro->setFocus();
    QCOMPARE(g->Testo(0, 1), QStringLiteral("    1000"));  // steps are only reformatted
}

void TestMappe::invioPannello()
{
    Ospite o;
    QVERIFY(o.pronta());
    auto* p = new PannelloSoglie(PannelloSoglie::Tipo::Modifica, &o.finestra);
    p->show();
    QSignalSpy fine(p, &PannelloSoglie::InvioFinale);
    // TPS 1..3, rpm 1..3, then each rpm column upwards, lean box before the
    // next cell's rich box (the rich box of cell 0 is skipped).
    QList<QWidget*> atteso;
    for (int k = 1; k <= 3; ++k)
        atteso << p->TPS(k);
    for (int k = 1; k <= 3; ++k)
        atteso << p->RPM(k);
    // The list ends up with 3 + 3 + 1 + 30 = 37 boxes, from TPS(1) to Inf(15).
    atteso << p->Inf(0);
    for (int i = 1; i < 16; ++i)
        atteso << p->Sup(i) << p->Inf(i);
    p->TPS(1)->setFocus();
    // Starts at 1 because the first box already has the focus. Each Enter goes to whichever widget
    // holds it, so a wrong step fails at once.
    for (int i = 1; i < atteso.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), atteso[i]);
    }
    // The signal belongs to the last box alone: none of the 36 steps before may emit it.
    QCOMPARE(fine.count(), 0);
    QTest::keyClick(p->Inf(15), Qt::Key_Return);
    QCOMPARE(fine.count(), 1);
    p->Sup(4)->setFocus();
    QTest::keyClick(p->Sup(4), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), p->Inf(4));
}

void TestMappe::tabPannello()
{
    Ospite o;
    QVERIFY(o.pronta());
    auto* p = new PannelloSoglie(PannelloSoglie::Tipo::Modifica, &o.finestra);
    p->show();
    const QList<QWidget*> tab = p->OrdineTab();
    // Three TPS, three rpm and all 32 threshold boxes. Unlike Enter, Tab also visits the rich box
    // of cell 0, at position 6.
    QCOMPARE(tab.size(), 38);
    QCOMPARE(tab[6], p->Sup(0));
    QCOMPARE(tab[7], p->Inf(0));
    p->TPS(1)->setFocus();
    for (int i = 1; i < tab.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tab[i]);
    }
    // The fixed axis ends take no focus.
    for (int k : {0, 4}) {
        QCOMPARE(p->TPS(k)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(p->RPM(k)->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(p->RPM(0)->text(), QStringLiteral("0"));
}

void TestMappe::entrataPannello()
{
    // A lean box trims on focus; a rich box only when clicked, so a rich box
    // reached with Enter keeps its 8 characters and takes no digit.
    Ospite o;
    QVERIFY(o.pronta());
    auto* p = new PannelloSoglie(PannelloSoglie::Tipo::Modifica, &o.finestra);
    p->show();
    DescrParametro inf, sup;
    inf.ValoreRAM = sup.ValoreRAM = QStringLiteral("      80");
    // The function reads the record when called, so the box gets the current text and not a copy
    // made at binding time.
    p->Inf(0)->Lego(&inf, [&inf] { return inf.ValoreRAM; });
    p->Sup(1)->Lego(&sup, [&sup] { return sup.ValoreRAM; });
    p->Inf(0)->setText(inf.ValoreRAM);
    p->Sup(1)->setText(sup.ValoreRAM);
    p->Inf(0)->setFocus();
    QCOMPARE(p->Inf(0)->text(), QStringLiteral("80"));
    QTest::keyClick(p->Inf(0), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), p->Sup(1));
    QCOMPARE(p->Sup(1)->text(), QStringLiteral("      80"));
    // The box still holds eight characters, so the digit finds no room.
    QTest::keyClick(p->Sup(1), Qt::Key_1);
    QCOMPARE(p->Sup(1)->text(), QStringLiteral("      80"));
    QTest::mouseClick(p->Sup(1), Qt::LeftButton);
    QCOMPARE(p->Sup(1)->text(), QStringLiteral("80"));
    // The period is dropped and the 1 is appended to 80, giving 801. Enter then leaves the box,
    // which pads the text to eight characters and turns it red.
    QTest::keyClick(p->Sup(1), Qt::Key_Period);
    QTest::keyClick(p->Sup(1), Qt::Key_1);
    QTest::keyClick(p->Sup(1), Qt::Key_Return);
    QCOMPARE(p->Inf(1)->hasFocus(), true);
    QCOMPARE(p->Sup(1)->text(), QStringLiteral("     801"));
    QCOMPARE(p->Sup(1)->AspettoAttuale(), Aspetto::Rosso);
}

void TestMappe::pannelloBloccato()
{
    Ospite o;
    QVERIFY(o.pronta());
    auto* p = new PannelloSoglie(PannelloSoglie::Tipo::Modifica, &o.finestra);
    p->show();
    p->ImpostoBloccato(true);
    for (int i = 0; i < 16; ++i) {
        QVERIFY(p->Inf(i)->Bloccato());
        QVERIFY(p->Sup(i)->Bloccato());
    }
    p->TPS(2)->setText(QStringLiteral("      40"));
    p->TPS(2)->setFocus();
    // The space would empty an unlocked box and the 1 would then enter. The unchanged text also
    // shows that a locked box is not trimmed on focus.
    Digito(p->TPS(2), QStringLiteral(" 1"));
    QCOMPARE(p->TPS(2)->text(), QStringLiteral("      40"));
    p->ImpostoBloccato(false);
    QVERIFY(!p->TPS(2)->Bloccato());
    // Unlocking the panel must not open the fixed axis ends: TPS(0) stays read-only.
    QVERIFY(p->TPS(0)->isReadOnly());
}

void TestMappe::doppioClicChiude()
{
    Ospite o;
    QVERIFY(o.pronta());
    auto* p = new PannelloSoglie(PannelloSoglie::Tipo::Iniziale, &o.finestra);
    p->show();
    // The initial-value kind fills only its own set of boxes; the accessors of the editable set
    // return null, so callers must know which kind they hold.
    QVERIFY(p->InfDef(3) && !p->Inf(3));
    QCOMPARE(p->RPMDef(0)->text(), QStringLiteral("0"));
    // The click lands near the panel's corner, on the panel itself, and hides it.
    QTest::mouseDClick(p, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!p->isVisible());
}

QTEST_MAIN(TestMappe)
#include "test_mappe.moc"
