// The page checks: every rule in its order, the edges of the ranges, the
// field at fault and the message.
#include <ControlliMessaP.h>
#include <MappaEE.h>

#include <QtTest>
#include <map>

namespace {

using S = SerieParametro;

// Packs a reference into one int for use as a map key. Keys stay distinct while j is below 10 and
// i below 100: row 2, column 1 gives 21 above the series' base, and index 10 with j 0 gives 100.
int Chiave(RifParametro r)
{
    return int(r.serie) * 1000 + r.i * 10 + r.j;
}

// A valid page of each kind: every value inside limits set here.
struct Pagina {
    // The context below keeps the address of this table and a lambda holding this object's
    // pointer, so a Pagina must stay where it was built and must not be copied or moved.
    TabelleParametri t;
    std::map<int, double> valori;
    ContestoControllo c;

    Pagina()
    {
        // The table has to be built before any limit is set, since limiti() writes into its
        // descriptors. Kind 1 matches the tipoCentralina given to the context at the end.
        CostruiscoMappaEE(t, 1, 0);
        // Sets both limits of a record and its page value in one go, so a baseline value and its
        // range are always changed together.
        auto limiti = [this](RifParametro r, double inf, double sup, double v) {
            DescrParametro& p = Parametro(t, r);
            p.LimiteInf = inf;
            p.LimiteSup = sup;
            valori[Chiave(r)] = v;
        };
        limiti({S::Lambda, 0}, 10, 200, 60);
        limiti({S::Lambda, 1}, 10, 200, 80);
        limiti({S::Lambda, 2}, 1, 50, 5);
        limiti({S::Lambda, 3}, 1, 50, 5);
        // The lower map stays at 60 and the upper at 80 in all sixteen cells, which leaves room to
        // break either the range or the order of a single cell.
        for (int i = 0; i < 16; ++i) {
            limiti({S::MappaLamInf, i}, 10, 200, 60);
            limiti({S::MappaLamSup, i}, 10, 200, 80);
        }
        // The axis rises 20, 60, 100, 140, 180. The cases that move point 2 rely on its neighbours
        // being 60 and 140.
        for (int k = 0; k < 5; ++k)
            limiti({S::AsseTPS, k}, 0, 255, 20 + 40 * k);
        for (int k = 0; k < 4; ++k)
            limiti({S::AsseGiri, k}, 0, 9000, 1000 * (k + 1));
        limiti({S::CutOff, 0}, 0, 3, 1);
        limiti({S::CutOff, 1}, 0, 100, 50);
        // These two values and the stored idle text below form a chain, enable 2500 above exit
        // 1800 above idle 1000. Moving one of them can break a rule that a case does not mean to
        // test.
        limiti({S::CutOff, 2}, 0, 6000, 2500);
        limiti({S::CutOff, 3}, 0, 6000, 1800);
        limiti({S::CutOff, 4}, 0, 255, 40);
        limiti({S::CutOff, 5}, 0, 255, 50);
        limiti({S::Minimo, 0}, 500, 3000, 900);
        limiti({S::Minimo, 1}, 10, 200, 70);
        limiti({S::Minimo, 2}, 10, 200, 90);
        limiti({S::Minimo, 3}, 1, 10, 5);
        limiti({S::Minimo, 4}, 1, 50, 5);
        // Cut-off and idle are each checked against the stored value of the other page, which is
        // read from the descriptor's text and not through valore(). Hence these two
        // eight-character texts beside the page values.
        t.Minimo[0].ValoreEE = QStringLiteral("    1000");
        t.CutOff[3].ValoreEE = QStringLiteral("    1800");
        // Both choices are 0, so neither full-load map is in use in the baseline. A case must set
        // one to 1 before its cells count.
        limiti({S::PienoCarico, 0}, 0, 1, 0);
        limiti({S::PienoCarico, 1}, 0, 1, 0);
        limiti({S::PienoCarico, 2}, 0, 255, 200);
        limiti({S::PienoCarico, 3}, 0, 255, 180);
        limiti({S::PienoCarico, 4}, 10, 200, 100);
        limiti({S::PienoCarico, 5}, 10, 200, 120);
        for (int r = 0; r < 8; ++r) {
            // The rpm limit reaches 65535 so that the value marking an unused row is itself inside
            // the range.
            limiti({S::MappaPC, r, 0}, 500, 65535, 1000 + 500 * r);
            limiti({S::MappaPC, r, 1}, 0, 255, 100);
            limiti({S::MappaPC, r, 2}, 0, 255, 100);
        }
        for (int i = 0; i < 3; ++i)
            limiti({S::Pompata, i}, 0, 100, 10);
        limiti({S::Pompata, 3}, 0, 1, 0);
        for (int r = 0; r < 5; ++r) {
            limiti({S::MappaPompata, r, 0}, 0, 65280, 1024);
            limiti({S::MappaPompata, r, 1}, 0, 255, 30);
        }
        limiti({S::FuoriGiri, 0}, 1000, 9000, 6000);
        limiti({S::FuoriGiri, 1}, 1000, 5850, 5000);
        for (int i = 0; i < 3; ++i) {
            limiti({S::Frequenza, i}, 100, 1000, 500);
            limiti({S::Stechiometria, i}, 0, 255, 100);
        }
        limiti({S::Autoadatt, 0}, 0, 255, 1);
        for (int i = 1; i <= 10; ++i)
            limiti({S::Autoadatt, i}, 0, 255, 10);
        c.tabelle = &t;
        // at() throws for a record that was given no value. A check that began to read one, such
        // as Lambda 4, would show up on the baseline instead of silently seeing 0.
        c.valore = [this](RifParametro r) { return valori.at(Chiave(r)); };
        c.tipoCentralina = 1;
    }
};

// Writes each fault as series/i/j, in the order reported, so comparing the texts also checks the
// order. No faults gives an empty text.
QString Nome(const QList<RifParametro>& errori)
{
    QStringList r;
    for (const RifParametro& e : errori)
        r << QStringLiteral("%1/%2/%3").arg(int(e.serie)).arg(e.i).arg(e.j);
    return r.join(u' ');
}

QString N(RifParametro r)
{
    return Nome({r});
}

}  // namespace

// Runs the page checks without a window or a link. One table-driven test changes a few values of a
// valid page per row, and a second one covers the untouched page and the blank stored values.
class TestControlli : public QObject {
    Q_OBJECT
private slots:
    void regole_data();
    void regole();
    void valide();
};

void TestControlli::regole_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("tipoControllo");
    QTest::addColumn<bool>("autoTPS");
    QTest::addColumn<bool>("rzt");
    // Changes: record key and value; "EE" changes a stored value text.
    QTest::addColumn<QList<QPair<int, double>>>("cambi");
    QTest::addColumn<QString>("atteso");  // fields at fault, empty: valid
    QTest::addColumn<int>("messaggio");
    using C = QList<QPair<int, double>>;
    // Builds the key of a changed value the same way Pagina does, so a change replaces the
    // baseline value and leaves no second entry beside it.
    auto k = [](S s, int i, int j = 0) { return Chiave({s, i, j}); };
    // Keeps each case on one line. The order of the streamed values must follow the addColumn
    // calls above, because Qt matches them by position and type.
    auto riga = [](const char* n, int p, int tipo, int tc, bool a, bool rzt, C c, QString atteso, int m) {
        QTest::newRow(n) << p << tipo << tc << a << rzt << c << atteso << m;
    };
    // Lambda: standard thresholds, equal passes, limits included.
    riga("lam uguali", 0, 0, 0, false, false, {{k(S::Lambda, 0), 80}}, "", 451);
    // 10 and 200 are the exact limits of the two records, so both ends of the range count as
    // valid.
    riga("lam al limite", 0, 0, 0, false, false, {{k(S::Lambda, 0), 10}, {k(S::Lambda, 1), 200}}, "", 451);
    riga("lam magro sotto", 0, 0, 0, false, false, {{k(S::Lambda, 0), 9}}, N({S::Lambda, 0}), 451);
    // 81 is inside 10 to 200 but above the other threshold at 80. The fault is put on the lower
    // record of the pair, not on the upper one.
    riga("lam magro sopra ricco", 0, 0, 0, false, false, {{k(S::Lambda, 0), 81}}, N({S::Lambda, 0}), 451);
    riga("lam ricco sopra", 0, 0, 0, false, false, {{k(S::Lambda, 1), 201}}, N({S::Lambda, 1}), 451);
    riga("lam passi", 0, 0, 0, false, false, {{k(S::Lambda, 3), 51}}, N({S::Lambda, 3}), 451);
    // 999 raises no fault because the page check leaves Lambda 4 out; the window checks it when
    // the reset alone is applied.
    riga("lam reset non controllato", 0, 0, 0, false, false, {{k(S::Lambda, 4), 999}}, "", 451);
    // Kind 0 does not look at the map even with control type 1. Kind 1 does so only with type 1,
    // and kind 2 even with type 0, as the next cases show.
    riga("AFTM ignora la mappa", 0, 0, 1, false, false, {{k(S::MappaLamInf, 3), 0}}, "", 451);
    riga("D_OEM standard ignora la mappa", 0, 1, 0, false, false, {{k(S::MappaLamInf, 3), 0}}, "", 451);
    riga("D_OEM mappa cella", 0, 1, 1, false, false, {{k(S::MappaLamInf, 3), 0}}, N({S::MappaLamInf, 3}), 451);
    riga("D_OEM mappa ricca", 0, 1, 1, false, false, {{k(S::MappaLamSup, 7), 201}}, N({S::MappaLamSup, 7}), 451);
    riga("D_OEM mappa ordine", 0, 1, 1, false, false, {{k(S::MappaLamInf, 9), 90}}, N({S::MappaLamInf, 9}), 451);
    // With the map in force the two standard thresholds are skipped, so a 0 below the limit of 10
    // passes.
    riga("D_OEM mappa ignora standard", 0, 1, 1, false, false, {{k(S::Lambda, 0), 0}}, "", 451);
    // The upper cell at 0 is out of range and also below its lower cell at 60, yet a single fault
    // is expected, on the upper cell.
    riga("OEM standard controlla la mappa", 0, 2, 0, false, false, {{k(S::MappaLamSup, 0), 0}},
         N({S::MappaLamSup, 0}), 451);
    // 150 is above the next point at 140, and the fault falls on the point that is too high, not
    // on its neighbour.
    riga("asse TPS fuori ordine", 0, 1, 1, false, false, {{k(S::AsseTPS, 2), 150}}, N({S::AsseTPS, 2}), 451);
    riga("asse TPS uguali", 0, 1, 1, false, false, {{k(S::AsseTPS, 2), 60}}, "", 451);
    riga("asse giri fuori ordine", 0, 1, 1, false, false, {{k(S::AsseGiri, 0), 2500}}, N({S::AsseGiri, 0}), 451);
    riga("assi solo con la mappa", 0, 1, 0, false, false, {{k(S::AsseTPS, 2), 150}}, "", 451);
    // Cut-off.
    riga("stepcut nessuna voce", 1, 0, 0, false, false, {{k(S::CutOff, 0), -1}}, N({S::CutOff, 0}), 452);
    // Enable must be strictly above exit: 1800 against 1800 fails and 1801 passes. Lambda
    // thresholds, by contrast, may be equal.
    riga("abilita uguale uscita", 1, 0, 0, false, false, {{k(S::CutOff, 2), 1800}}, N({S::CutOff, 2}), 452);
    riga("abilita uscita + 1", 1, 0, 0, false, false, {{k(S::CutOff, 2), 1801}}, "", 452);
    // The page's exit rpm is compared with the stored idle text of 1000, also strictly, so 1001 is
    // the lowest value that passes here.
    riga("uscita uguale minimo EE", 1, 0, 0, false, false, {{k(S::CutOff, 3), 1000}}, N({S::CutOff, 3}), 452);
    riga("uscita minimo EE + 1", 1, 0, 0, false, false, {{k(S::CutOff, 3), 1001}}, "", 452);
    riga("TPS uscita uguale entrata", 1, 0, 0, false, false, {{k(S::CutOff, 5), 40}}, N({S::CutOff, 5}), 452);
    // The same equal pair that failed above passes once autoTPS is set, since the TPS thresholds
    // are then left out of the check.
    riga("TPS adattato non controllato", 1, 0, 0, true, false, {{k(S::CutOff, 5), 40}}, "", 452);
    // Idle.
    riga("minimo uguale cut-off EE", 2, 0, 0, false, false, {{k(S::Minimo, 0), 1800}}, N({S::Minimo, 0}), 453);
    // The stored cut-off exit is 1800, so 1799 is the highest idle speed that passes.
    riga("minimo cut-off EE - 1", 2, 0, 0, false, false, {{k(S::Minimo, 0), 1799}}, "", 453);
    riga("minimo soglie uguali", 2, 0, 0, false, false, {{k(S::Minimo, 1), 90}}, "", 453);
    riga("minimo ricco sopra", 2, 0, 0, false, false, {{k(S::Minimo, 2), 201}}, N({S::Minimo, 2}), 453);
    riga("frequenza 11", 2, 0, 0, false, false, {{k(S::Minimo, 3), 11}}, N({S::Minimo, 3}), 453);
    // Full load.
    riga("pcconf nessuna voce", 3, 0, 0, false, false, {{k(S::PienoCarico, 0), -1}}, N({S::PienoCarico, 0}), 454);
    riga("pc uscita sopra entrata", 3, 0, 0, false, false, {{k(S::PienoCarico, 3), 201}},
         N({S::PienoCarico, 3}), 454);
    riga("pc TPS adattato", 3, 0, 0, true, false, {{k(S::PienoCarico, 3), 201}}, "", 454);
    riga("pc soglie uguali", 3, 0, 0, false, false, {{k(S::PienoCarico, 4), 120}}, "", 454);
    riga("mappa entrata", 3, 0, 0, false, false, {{k(S::PienoCarico, 0), 1}, {k(S::MappaPC, 2, 1), 300}},
         N({S::MappaPC, 2, 1}), 454);
    // Without the choice set to 1 the cell at 300 is never examined, although its limit is 255.
    riga("mappa entrata non scelta", 3, 0, 0, false, false, {{k(S::MappaPC, 2, 1), 300}}, "", 454);
    // A row whose rpm is 65535 is skipped whole, so its cell at 300 is no fault even with the map
    // in use.
    riga("riga 65535 non in uso", 3, 0, 0, false, false,
         {{k(S::PienoCarico, 0), 1}, {k(S::MappaPC, 2, 0), 65535}, {k(S::MappaPC, 2, 1), 300}}, "", 454);
    // Each map in use reports its own fault. The entry map comes first although its bad row, 4, is
    // below row 1 of the other.
    riga("due mappe, due celle", 3, 0, 0, false, false,
         {{k(S::PienoCarico, 0), 1}, {k(S::PienoCarico, 1), 1}, {k(S::MappaPC, 4, 1), 300}, {k(S::MappaPC, 1, 2), 300}},
         N({S::MappaPC, 4, 1}) + u' ' + N({S::MappaPC, 1, 2}), 454);
    // The rpm column belongs to both maps, so it is checked here with only the second one chosen.
    // 499 is one under the limit.
    riga("giri sotto", 3, 0, 0, false, false, {{k(S::PienoCarico, 1), 1}, {k(S::MappaPC, 0, 0), 499}},
         N({S::MappaPC, 0, 0}), 454);
    // Pump.
    riga("pompata tipo 2", 4, 0, 0, false, false, {{k(S::Pompata, 3), 2}}, N({S::Pompata, 3}), 455);
    riga("pompata giri", 4, 0, 0, false, false, {{k(S::MappaPompata, 4, 0), 65536}}, N({S::MappaPompata, 4, 0}),
         455);
    riga("pompata tempo", 4, 0, 0, false, false, {{k(S::Pompata, 1), 101}}, N({S::Pompata, 1}), 455);
    // Over-rev, frequency, stoichiometry, self-adaptivity.
    riga("ritorno sopra limite", 5, 0, 0, false, false, {{k(S::FuoriGiri, 1), 5851}}, N({S::FuoriGiri, 1}), 456);
    riga("ritorno al limite", 5, 0, 0, false, false, {{k(S::FuoriGiri, 1), 5850}}, "", 456);
    riga("frequenza 624", 6, 0, 0, false, false, {{k(S::Frequenza, 2), 99}}, N({S::Frequenza, 2}), 624);
    riga("stechiometria", 7, 0, 0, false, false, {{k(S::Stechiometria, 0), 256}}, N({S::Stechiometria, 0}), 628);
    riga("tipo AA nessuno", 8, 0, 0, false, false, {{k(S::Autoadatt, 0), -1}}, N({S::Autoadatt, 0}), 645);
    // The ten values are checked only when rzt is set: the same 300 passes here and fails in the
    // next case.
    riga("valori AA fuori RZT", 8, 0, 0, false, false, {{k(S::Autoadatt, 10), 300}}, "", 645);
    riga("valori AA in RZT", 8, 0, 0, false, true, {{k(S::Autoadatt, 10), 300}}, N({S::Autoadatt, 10}), 645);
}

// Applies one row to a fresh valid page, so no case sees the changes of another.
void TestControlli::regole()
{
    QFETCH(int, pagina);
    QFETCH(int, tipo);
    QFETCH(int, tipoControllo);
    QFETCH(bool, autoTPS);
    QFETCH(bool, rzt);
    using C = QList<QPair<int, double>>;
    QFETCH(C, cambi);
    QFETCH(QString, atteso);
    QFETCH(int, messaggio);
    Pagina p;
    p.c.tipoCentralina = tipo;
    p.c.tipoControllo = tipoControllo;
    p.c.autoTPS = autoTPS;
    p.c.rzt = rzt;
    // A change replaces only the page value. Limits and stored texts keep the baseline, so each
    // fault comes from the listed values, the kind or the flags.
    for (const auto& [chiave, valore] : cambi)
        p.valori[chiave] = valore;
    const EsitoControllo e = ControlloPagina(pagina, p.c);
    QCOMPARE(Nome(e.errori), atteso);
    // The message number is compared on valid rows as well: the check must name its page's message
    // even when it finds no fault.
    QCOMPARE(e.messaggio, messaggio);
}

void TestControlli::valide()
{
    // Every page of the baseline passes; a blank stored value of the other
    // page (its read interrupted) makes cut-off and idle fail.
    Pagina p;
    for (int pagina = 0; pagina < 9; ++pagina)
        QVERIFY2(ControlloPagina(pagina, p.c).Valido(), qPrintable(QString::number(pagina)));
    // Blank the stored idle speed and the cut-off exit has nothing to be compared with. It must
    // count as a fault on the exit, although 1800 is within its own limits.
    p.t.Minimo[0].ValoreEE = QString(8, u' ');
    QCOMPARE(Nome(CtrlCutOff(p.c).errori), N({S::CutOff, 3}));
    // The same the other way round: without a stored cut-off exit the idle speed of 900 cannot be
    // accepted.
    p.t.CutOff[3].ValoreEE = QString(8, u' ');
    QCOMPARE(Nome(CtrlMinimo(p.c).errori), N({S::Minimo, 0}));
}

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included
// here, after the class is complete.
QTEST_MAIN(TestControlli)
#include "test_controlli.moc"
