// The tuning pages as the off-line editor hosts them: one value column, no
// initial-value grids or panel, Enter that stops at a page's last field,
// and the focus of a refused field that its page's choice hides.
#include "Ospite.h"

#include <Applicazione.h>
#include <CampoValore.h>
#include <ComboValore.h>
#include <GrigliaMappa.h>
#include <PaginaTaratura.h>
#include <PannelloSoglie.h>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Shortens the references below; the second index stays 0 for series that need only one.
RifParametro R(SerieParametro s, int i, int j = 0)
{
    return {s, i, j};
}

// Gives each record of page 3 a zero in both stored values and an upper limit of 255, so the
// fields start from valid text. Lower limits keep their defaults.
void Riempio(TabelleParametri& t)
{
    for (RifParametro rif : RecordPagina(3)) {
        DescrParametro& p = Parametro(t, rif);
        p.LimiteSup = 255;
        p.ValoreEE = p.ValoreRAM = TestoValore(0);
    }
}

}  // namespace

// Each test builds a real page from its options. The flag "iniziale" separates the two hosts: true
// gives the on-line layout with initial values, false the off-line one. Tables and host window are
// declared before the page, so they outlive it.
class TestPaginaTaratura : public QObject {
    Q_OBJECT
private slots:
    void colonne_data()
    {
        QTest::addColumn<bool>("iniziale");
        QTest::newRow("on line") << true;
        QTest::newRow("off line") << false;
    }
    // Off line the page has no initial-value column and none of its grids,
    // buttons and panel; the edit controls are the same.
    void colonne()
    {
        // The page is never shown here: the checks are about which controls exist, not which are
        // visible.
        QFETCH(bool, iniziale);
        Applicazione app;
        TabelleParametri t;
        Ospite o;
        for (int pagina : {0, 3, 4}) {
            OpzioniPagina op;
            op.pagina = pagina;
            op.tabelle = &t;
            op.iniziale = iniziale;
            op.tipoCentralina = 1;
            op.ospite = &o.finestra;
            PaginaTaratura p(app, op, &o.finestra);
            QVERIFY(p.Griglia(PaginaTaratura::Griglie::GiriTPS));
            // Comparing the null test with the flag lets one line check both hosts: present on
            // line, absent off line.
            QCOMPARE(p.Griglia(PaginaTaratura::Griglie::GiriTPSDef) != nullptr, iniziale);
            QCOMPARE(p.Intestazione(0) != nullptr, iniziale);
            for (RifParametro rif : RecordPagina(pagina)) {
                // The records of these two series have no field or combo of their own to look up,
                // so they are left out of the check.
                if (rif.serie == SerieParametro::MappaPC || rif.serie == SerieParametro::MappaPompata)
                    continue;
                QVERIFY(p.Campo(rif) || p.Combo(rif));
                QCOMPARE(p.Iniziale(rif) != nullptr, iniziale);
            }
            // The lambda map button and its initial-value twin are checked on page 0 only.
            if (pagina == 0) {
                QVERIFY(p.BLam());
                QCOMPARE(p.BLamDef() != nullptr, iniziale);
                QCOMPARE(p.TastoMappa("SoglieLamDef") != nullptr, iniziale);
            }
            // On page 4 the same grid accessor returns a widget whose object name depends on the
            // host, so code that finds it by name must allow for both.
            if (pagina == 4)
                QCOMPARE(p.Griglia(PaginaTaratura::Griglie::GiriTPS)->objectName(),
                         iniziale ? QString("Giri_TPS") : QString("Pomp"));
        }
    }

    // Enter from the last field goes to the window's write button on line
    // and stays on the field off line.
    void invioFinale_data()
    {
        QTest::addColumn<bool>("conFine");
        QTest::newRow("to the button") << true;
        QTest::newRow("stays") << false;
    }
    void invioFinale()
    {
        QFETCH(bool, conFine);
        Applicazione app;
        TabelleParametri t;
        // The upper limit is raised before the page is built, so it is in place when Enter leaves
        // the field.
        for (auto& r : t.FuoriGiri)
            r.LimiteSup = 10000;
        Ospite o;
        // A child widget on the stack must be declared after its parent's owner: it is then
        // destroyed first and detaches itself, and the window does not delete it a second time.
        QPushButton applica("Applica", &o.finestra);
        applica.move(600, 500);
        applica.show();
        OpzioniPagina op;
        op.pagina = 5;
        op.tabelle = &t;
        op.iniziale = conFine;
        // A null button is what tells the page to keep the focus on its last field.
        op.fine = conFine ? &applica : nullptr;
        PaginaTaratura p(app, op, &o.finestra);
        p.show();
        QVERIFY(o.pronta());
        CampoValore* ultimo = p.Campo(R(SerieParametro::FuoriGiri, 1));
        ultimo->setFocus();
        QTRY_VERIFY(ultimo->hasFocus());
        QTest::keyClick(ultimo, Qt::Key_Return);
        // The retrying check lets the event loop run until the focus has settled; the plain one
        // after it then confirms that exactly one of the two widgets has it.
        QTRY_COMPARE(applica.hasFocus(), conFine);
        QCOMPARE(ultimo->hasFocus(), !conFine);
    }

    // Off line only the pump type among the tuning combos turns red.
    void comboRossa_data()
    {
        QTest::addColumn<bool>("iniziale");
        QTest::addColumn<int>("pagina");
        // The series travels as an int and is cast back in the test, so the enum needs no
        // meta-type declaration.
        QTest::addColumn<int>("serie");
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("rossa");
        QTest::newRow("off line, pump type") << false << 4 << int(SerieParametro::Pompata) << 3 << true;
        QTest::newRow("off line, cut-off step") << false << 1 << int(SerieParametro::CutOff) << 0 << false;
        QTest::newRow("off line, full-load mode") << false << 3 << int(SerieParametro::PienoCarico) << 0 << false;
        // The same cut-off combo as two rows above, with the other host: the colour depends on the
        // host and not only on the record.
        QTest::newRow("on line, cut-off step") << true << 1 << int(SerieParametro::CutOff) << 0 << true;
    }
    void comboRossa()
    {
        QFETCH(bool, iniziale);
        QFETCH(int, pagina);
        QFETCH(int, serie);
        QFETCH(int, indice);
        QFETCH(bool, rossa);
        Applicazione app;
        TabelleParametri t;
        const RifParametro rif = R(SerieParametro(serie), indice);
        // The record gets a value of 0 before the page is built, matching entry 0 chosen below, so
        // entry 1 is a real change.
        Parametro(t, rif).ValoreRAM = TestoValore(0);
        Ospite o;
        OpzioniPagina op;
        op.pagina = pagina;
        op.tabelle = &t;
        op.iniziale = iniziale;
        PaginaTaratura p(app, op, &o.finestra);
        p.show();
        QVERIFY(o.pronta());
        ComboValore* c = p.Combo(rif);
        c->Scelgo(0);
        c->setFocus();
        QTRY_VERIFY(c->hasFocus());
        QTest::keyClick(c, Qt::Key_Down);
        // Makes sure entry 1 is current; when the Down key has already moved there, this changes
        // nothing.
        c->setCurrentIndex(1);
        // The focus is moved away before the colour is read, since the combo must have been left
        // for the result to count.
        p.setFocus();
        o.finestra.setFocus();
        QTRY_VERIFY(!c->hasFocus());
        // Only red or not red is compared, so a row that expects false accepts whatever other look
        // the combo has.
        QCOMPARE(c->AspettoAttuale() == Aspetto::Rosso, rossa);
    }

    // A refused full-load threshold that the mode hides gives the focus to
    // the mode's combo; a shown one takes it itself.
    void erroreNascosto_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("fuoco");
        QTest::newRow("threshold shown") << 0 << 2 << "ValPC2";
        // Each hidden field leads to the combo that governs it: threshold 2 to the first combo,
        // lambda 4 to the second.
        QTest::newRow("threshold under the map mode") << 1 << 2 << "PCConf";
        QTest::newRow("lambda under the map control") << 1 << 4 << "PCFunz";
    }
    void erroreNascosto()
    {
        QFETCH(int, modo);
        QFETCH(int, campo);
        QFETCH(QString, fuoco);
        Applicazione app;
        TabelleParametri t;
        Riempio(t);
        Ospite o;
        OpzioniPagina op;
        op.pagina = 3;
        op.tabelle = &t;
        op.iniziale = false;
        PaginaTaratura p(app, op, &o.finestra);
        // The page must be shown, because a widget in a hidden page cannot receive the focus.
        p.show();
        QVERIFY(o.pronta());
        // Both combos get the same mode, so the field index alone decides which of them takes the
        // focus in the last two rows.
        p.Combo(R(SerieParametro::PienoCarico, 0))->Scelgo(modo);
        p.Combo(R(SerieParametro::PienoCarico, 1))->Scelgo(modo);
        p.MostroErrore(R(SerieParametro::PienoCarico, campo), true);
        // Waits until some widget has the focus, because the next line dereferences the pointer.
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), fuoco);
    }
};

QTEST_MAIN(TestPaginaTaratura)
#include "test_paginataratura.moc"
