// The tuning pages' records: the read and poll queues, the conversions of
// what the ECU holds, the raw values kept and the limits the read links.
#include <MappaEE.h>
#include <Numeri.h>
#include <PagineMessaP.h>
#include <Trame.h>

#include <QtTest>

namespace {

// Each call builds fresh tables and returns them by value, so a test may change limits or values
// in its own copy without reaching the next test.
TabelleParametri Tabelle(int tipo)
{
    TabelleParametri t;
    CostruiscoMappaEE(t, tipo, 0);
    return t;
}

// The frames of a queue as their bodies ("L080001 R384001 ...").
QStringList Corpi(const QByteArray& coda)
{
    QStringList r;
    // Cutting takes each frame off the front of its buffer, so the loop works on a copy and ends
    // when no frame comes back. mid(1, size - 2) then drops one byte at each end, leaving the
    // letter, address, count and any data.
    QByteArray resto = coda;
    while (auto t = trame::TaglioTrama(resto))
        r << QString::fromLatin1(t->mid(1, t->size() - 2));
    return r;
}

}  // namespace

class TestPagineMessaP : public QObject {
    Q_OBJECT
private slots:
    void codaLettura_data();
    void codaLettura();
    void pagina0Aftm();
    void risposte();
    void codaPoll_data();
    void codaPoll();
    void conversioni_data();
    void conversioni();
    void limiti();
    void grezzoResta();
};

void TestPagineMessaP::codaLettura_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("rzt");
    QTest::addColumn<int>("trame");
    // An empty ultime skips the check of the last two bodies, and the row then tests the frame
    // count and the closing R alone.
    QTest::addColumn<QString>("ultime");
    QTest::newRow("0 AFTM") << 0 << 0 << false << 9 << "R422001 R156001";
    QTest::newRow("0 D_OEM") << 0 << 1 << false << 92 << "L359001 R571001";
    QTest::newRow("0 OEM") << 0 << 2 << false << 92 << "L359001 R571001";
    QTest::newRow("1") << 1 << 0 << false << 12 << "L022001 R369001";
    QTest::newRow("2") << 2 << 0 << false << 10 << "L233001 R427001";
    QTest::newRow("3") << 3 << 0 << false << 60 << "";
    QTest::newRow("4") << 4 << 0 << false << 28 << "";
    QTest::newRow("5") << 5 << 0 << false << 4 << "L054002 R101002";
    QTest::newRow("6") << 6 << 0 << false << 6 << "";
    QTest::newRow("7") << 7 << 0 << false << 6 << "";
    QTest::newRow("8") << 8 << 0 << false << 2 << "L192001 R523001";
    QTest::newRow("8 RZT") << 8 << 0 << true << 22 << "L201001 R526001";
}

void TestPagineMessaP::codaLettura()
{
    QFETCH(int, pagina);
    QFETCH(int, tipo);
    QFETCH(bool, rzt);
    QFETCH(int, trame);
    QFETCH(QString, ultime);
    const TabelleParametri t = Tabelle(tipo);
    const QStringList corpi = Corpi(CodaLettura(VociPagina({pagina, tipo, rzt}), t));
    QCOMPARE(corpi.size(), trame);
    if (!ultime.isEmpty())
        QCOMPARE(corpi.mid(corpi.size() - 2).join(u' '), ultime);
    // Every page ends on a running value, so the read ends on an "r" reply.
    QVERIFY(corpi.last().startsWith(u'R'));
}

void TestPagineMessaP::pagina0Aftm()
{
    const TabelleParametri t = Tabelle(0);
    // Four pairs of a stored L and a running R, then R156001 alone: these are the 9 frames of the
    // first codaLettura row.
    QCOMPARE(Corpi(CodaLettura(VociPagina({0, 0, false}), t)).join(u' '),
             QStringLiteral("L080001 R384001 L081001 R383001 L224001 R423001 L232001 R422001 R156001"));
}

void TestPagineMessaP::risposte()
{
    // The replies of each letter walk the records of that letter.
    const QList<VocePagina> voci = VociPagina({0, 1, false});
    // Replies are counted from zero, separately for l and r. Four records here have both reads,
    // then one has only a stored read and another only a running one, so reply 4 is Lambda 5 for l
    // but Lambda 4 for r.
    RifParametro rif;
    QVERIFY(RecordRisposta(voci, 'l', 4, &rif));
    QCOMPARE(rif, (RifParametro{SerieParametro::Lambda, 5, 0}));
    QVERIFY(RecordRisposta(voci, 'r', 4, &rif));
    QCOMPARE(rif, (RifParametro{SerieParametro::Lambda, 4, 0}));
    QVERIFY(RecordRisposta(voci, 'l', 10, &rif));
    QCOMPARE(rif, (RifParametro{SerieParametro::AsseGiri, 0, 0}));
    QVERIFY(RecordRisposta(voci, 'r', 45, &rif));
    QCOMPARE(rif, (RifParametro{SerieParametro::MappaLamSup, 15, 0}));
    // The 92 frames of this page are 46 of each letter, so 45 is the last r index and 46 must give
    // no record.
    QVERIFY(!RecordRisposta(voci, 'r', 46, &rif));
    // The map comes row by row after six single records: row 0 is at 6 to 8 and row 1 at 9 to 11,
    // so reply 11 is row 1, column 2.
    const QList<VocePagina> pc = VociPagina({3, 0, false});
    QVERIFY(RecordRisposta(pc, 'l', 11, &rif));
    QCOMPARE(rif, (RifParametro{SerieParametro::MappaPC, 1, 2}));
}

void TestPagineMessaP::codaPoll_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<bool>("autoTPS");
    QTest::addColumn<bool>("mappaStep");
    QTest::addColumn<bool>("solaLettura");
    QTest::addColumn<QString>("corpi");
    QTest::newRow("0") << 0 << false << false << false << "R156001";
    QTest::newRow("1 adatta") << 1 << true << false << false << "R366001 R369001";
    QTest::newRow("1 non adatta") << 1 << false << false << false << "";
    QTest::newRow("2") << 2 << true << false << false << "";
    QTest::newRow("3 adatta") << 3 << true << false << false << "R367001 R368001";
    // The stepper column is polled only when mappaStep and solaLettura are both set; this row and
    // the last one set one each and expect an empty queue.
    QTest::newRow("3 mappa, modificabile") << 3 << false << true << false << "";
    QTest::newRow("3 mappa, sola lettura")
        << 3 << false << true << true << "L267001 L270001 L273001 L276001 L279001 L282001 L285001 L288001";
    QTest::newRow("3 sonda, sola lettura") << 3 << false << false << true << "";
}

void TestPagineMessaP::codaPoll()
{
    QFETCH(int, pagina);
    QFETCH(bool, autoTPS);
    QFETCH(bool, mappaStep);
    QFETCH(bool, solaLettura);
    QFETCH(QString, corpi);
    const TabelleParametri t = Tabelle(0);
    QByteArray attese;
    const QStringList c = Corpi(CodaPoll(VociPoll(pagina, autoTPS, mappaStep, solaLettura), t));
    // For this row the expected bodies are built from the tables, one for each map row, and the
    // corpi column is not compared; the return skips the general comparison below.
    if (pagina == 3 && mappaStep && solaLettura) {
        // The step column of the full-load map, whatever its addresses.
        QCOMPARE(c.size(), 8);
        for (int r = 0; r < 8; ++r)
            QCOMPARE(c[r], QString::fromLatin1("L" + trame::TreCifre(t.MappaPC[size_t(r)][2].IndirizzoEE) + "001"));
        return;
    }
    QCOMPARE(c.join(u' '), corpi);
}

void TestPagineMessaP::conversioni_data()
{
    QTest::addColumn<int>("serie");
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<int>("grezzo");
    QTest::addColumn<QString>("iniziale");
    QTest::addColumn<QString>("modifica");
    auto riga = [](const char* nome, SerieParametro s, int i, int j, int g, const char* ee, const char* ram) {
        QTest::newRow(nome) << int(s) << i << j << g << QString::fromLatin1(ee) << QString::fromLatin1(ram);
    };
    // The idle step is (1100 - raw) / 100: 100 gives 10, 1000 gives 1, and 250 gives 8.5, shown as
    // 9.
    riga("minimo 100", SerieParametro::Minimo, 3, 0, 100, "      10", "      10");
    riga("minimo 1000", SerieParametro::Minimo, 3, 0, 1000, "       1", "       1");
    riga("minimo 250 (8.5)", SerieParametro::Minimo, 3, 0, 250, "       9", "       9");
    // Only the running text is held within the limits 1 to 10. Raw 0 converts to 11, which stays
    // as the stored text but becomes 10 as the running one.
    riga("minimo 0 oltre", SerieParametro::Minimo, 3, 0, 0, "      11", "      10");
    riga("minimo 1100 sotto", SerieParametro::Minimo, 3, 0, 1100, "       0", "       1");
    riga("pompata tempo 50", SerieParametro::Pompata, 1, 0, 50, "       8", "       8");
    riga("pompata tempo 25", SerieParametro::Pompata, 1, 0, 25, "       4", "       4");
    riga("pompata inibizione 50", SerieParametro::Pompata, 2, 0, 50, "       0", "       0");
    riga("pompata inibizione 120", SerieParametro::Pompata, 2, 0, 120, "       1", "       1");
    riga("tipo pompata 2", SerieParametro::Pompata, 3, 0, 2, "       0", "       0");
    riga("tipo pompata 1", SerieParametro::Pompata, 3, 0, 1, "       1", "       1");
    riga("giri pompata 12", SerieParametro::MappaPompata, 0, 0, 12, "    3072", "    3072");
    riga("passi pompata 30", SerieParametro::MappaPompata, 0, 1, 30, "      30", "      30");
    // 170 and 255 give entries 1 and 2; the other codes tried here, 1 and 100, fall back to entry
    // 0.
    riga("autoadatt 170", SerieParametro::Autoadatt, 0, 0, 170, "       1", "       1");
    riga("autoadatt 255", SerieParametro::Autoadatt, 0, 0, 255, "       2", "       2");
    riga("autoadatt 1", SerieParametro::Autoadatt, 0, 0, 1, "       0", "       0");
    riga("autoadatt 100", SerieParametro::Autoadatt, 0, 0, 100, "       0", "       0");
    riga("stepcut 3", SerieParametro::CutOff, 0, 0, 3, "       3", "       3");
    // On this list an unknown code shows as -1; it is not moved to the nearest entry.
    riga("stepcut 7 fuori", SerieParametro::CutOff, 0, 0, 7, "      -1", "      -1");
    riga("pcconf 2 fuori", SerieParametro::PienoCarico, 0, 0, 2, "      -1", "      -1");
    riga("ffff", SerieParametro::CutOff, 2, 0, 0xFFFF, "   65535", "   65535");
}

void TestPagineMessaP::conversioni()
{
    QFETCH(int, serie);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(int, grezzo);
    QFETCH(QString, iniziale);
    QFETCH(QString, modifica);
    TabelleParametri t = Tabelle(0);
    t.Minimo[3].LimiteInf = 1;
    t.Minimo[3].LimiteSup = 10;
    const RifParametro rif{SerieParametro(serie), i, j};
    // The last argument picks the side: false files the reply as stored, true as running. The same
    // raw value goes to both, so one row shows where the two texts differ.
    RegistroLettura(t, rif, grezzo, false);
    RegistroLettura(t, rif, grezzo, true);
    QCOMPARE(Parametro(t, rif).ValoreEE, iniziale);
    QCOMPARE(Parametro(t, rif).ValoreRAM, modifica);
}

void TestPagineMessaP::limiti()
{
    TabelleParametri t = Tabelle(0);
    auto letto = [&t](SerieParametro s, int i, int g, bool ram) { RegistroLettura(t, {s, i, 0}, g, ram); };
    letto(SerieParametro::Lambda, 0, 60, true);
    letto(SerieParametro::Lambda, 1, 80, true);
    // Neighbours bound each other: running values of 60 and 80 make 80 the top of the first and 60
    // the bottom of the second.
    QCOMPARE(t.Lambda[0].LimiteSup, 80.0);
    QCOMPARE(t.Lambda[1].LimiteInf, 60.0);

    // The bottom limit of CutOff 3 comes from the stored text of Minimo 0, which must be in place
    // before the cut-off replies: 1000 + 1 = 1001. The two cut-off values stay one apart, hence
    // 1800 + 1 and 2500 - 1.
    t.Minimo[0].ValoreEE = QStringLiteral("    1000");
    letto(SerieParametro::CutOff, 2, 2500, true);
    letto(SerieParametro::CutOff, 3, 1800, true);
    QCOMPARE(t.CutOff[2].LimiteInf, 1801.0);
    QCOMPARE(t.CutOff[3].LimiteInf, 1001.0);
    QCOMPARE(t.CutOff[3].LimiteSup, 2499.0);
    letto(SerieParametro::CutOff, 4, 40, true);
    letto(SerieParametro::CutOff, 5, 50, true);
    QCOMPARE(t.CutOff[5].LimiteInf, 41.0);

    // The link also runs the other way: a Minimo 0 reply takes its top limit from the stored
    // CutOff 3, 1800 - 1 = 1799. The replies above were filed as running, so the stored text is
    // set by hand.
    t.CutOff[3].ValoreEE = QStringLiteral("    1800");
    letto(SerieParametro::Minimo, 0, 900, true);
    QCOMPARE(t.Minimo[0].LimiteSup, 1799.0);
    letto(SerieParametro::Minimo, 1, 70, true);
    letto(SerieParametro::Minimo, 2, 90, true);
    QCOMPARE(t.Minimo[1].LimiteSup, 90.0);
    QCOMPARE(t.Minimo[2].LimiteInf, 70.0);

    letto(SerieParametro::PienoCarico, 2, 200, true);
    letto(SerieParametro::PienoCarico, 3, 180, true);
    QCOMPARE(t.PienoCarico[3].LimiteSup, 200.0);
    letto(SerieParametro::PienoCarico, 4, 100, true);
    letto(SerieParametro::PienoCarico, 5, 120, true);
    QCOMPARE(t.PienoCarico[4].LimiteSup, 120.0);
    QCOMPARE(t.PienoCarico[5].LimiteInf, 100.0);

    letto(SerieParametro::FuoriGiri, 0, 5000, true);
    letto(SerieParametro::FuoriGiri, 1, 4000, true);
    // FuoriGiri 1 must stay 150 below FuoriGiri 0: 5000 - 150 = 4850.
    QCOMPARE(t.FuoriGiri[1].LimiteSup, 4850.0);

    // Stored values link nothing.
    const double prima = t.Lambda[0].LimiteSup;
    letto(SerieParametro::Lambda, 1, 99, false);
    QCOMPARE(t.Lambda[0].LimiteSup, prima);
}

void TestPagineMessaP::grezzoResta()
{
    TabelleParametri t = Tabelle(0);
    t.Minimo[3].LimiteInf = 1;
    t.Minimo[3].LimiteSup = 10;
    // Raw 50 shows as 0 here, and 150 below is 9.5 idle steps, which whole-number text cannot
    // hold, so the raw value is the only exact copy of what was read.
    RegistroLettura(t, {SerieParametro::Pompata, 2, 0}, 50, true);
    QCOMPARE(t.Pompata[2].GrezzoRAM, std::optional<std::int32_t>(50));
    RegistroLettura(t, {SerieParametro::Minimo, 3, 0}, 150, true);
    QCOMPARE(t.Minimo[3].GrezzoRAM, std::optional<std::int32_t>(150));
    RegistroLettura(t, {SerieParametro::CutOff, 0, 0}, 7, false);
    QCOMPARE(t.CutOff[0].GrezzoEE, std::optional<std::int32_t>(7));
    // The control type keeps its byte; the reset its one running value.
    RegistroLettura(t, {SerieParametro::Lambda, 5, 0}, 0xFF, false);
    // Filed as stored, this reply fills the running side too, since the record has no running
    // read. 0xFF shows as entry 0, and 0 as entry 1.
    QCOMPARE(t.Lambda[5].ValoreRAM, QStringLiteral("       0"));
    QCOMPARE(t.Lambda[5].GrezzoRAM, std::optional<std::int32_t>(0xFF));
    RegistroLettura(t, {SerieParametro::Lambda, 5, 0}, 0, false);
    QCOMPARE(t.Lambda[5].ValoreEE, QStringLiteral("       1"));
    RegistroLettura(t, {SerieParametro::Lambda, 4, 0}, 38, true);
    // The mirror case: Lambda 4 has only a running read, so its reply fills the stored side as
    // well.
    QCOMPARE(t.Lambda[4].ValoreEE, QStringLiteral("      38"));
    QCOMPARE(t.Lambda[4].GrezzoEE, std::optional<std::int32_t>(38));
    RegistroPoll(t, {SerieParametro::CutOff, 4, 0}, 42);
    QCOMPARE(t.CutOff[4].ValoreEE, QStringLiteral("      42"));
    QCOMPARE(t.CutOff[4].ValoreRAM, QStringLiteral("      42"));
}

QTEST_MAIN(TestPagineMessaP)
#include "test_paginemessap.moc"
