// The tuning pages' write queues: which frames apply, apply-stored, store
// and the restore send by page, kind, zone and TPS setting; the data of a
// value through its conversion, raw when untouched; values wider than their
// record refused; the writes derived from the stepper reset; the exit
// comparisons.
#include <MappaEE.h>
#include <Numeri.h>
#include <ScrittureMessaP.h>
#include <Trame.h>

#include <QtTest>

#include <algorithm>
#include <map>

namespace {

using S = SerieParametro;

RifParametro R(S s, int i, int j = 0)
{
    return {s, i, j};
}

int Chiave(RifParametro r)
{
    // Packs the reference into one map key. Keys stay distinct while j is below 10 and i below
    // 100: row 2, column 1 of a map adds 21 to the thousands of its series.
    return int(r.serie) * 1000 + r.i * 10 + r.j;
}

// A page as read from an ECU: every record's stored and running raw value
// taken through the page read, the fields showing the running values
// unless a test edits them.
struct Pagina {
    TabelleParametri t;
    // Holds only the fields a test has edited, by Chiave; for the others the valore function falls
    // back to the running text.
    std::map<int, double> campi;
    // The context points at t, and its valore function captures this, so a Pagina must not be
    // copied or moved: the copy would go on reading the first object's tables and fields.
    ContestoScrittura c;

    explicit Pagina(int pagina, int tipo = 0)
    {
        CostruiscoMappaEE(t, tipo, 0);
        t.Minimo[3].LimiteInf = 1;
        t.Minimo[3].LimiteSup = 10;
        t.ConfTPS[1].ValoreAttuale = QStringLiteral("      48");
        c.tabelle = &t;
        c.pagina = pagina;
        c.tipoCentralina = tipo;
        c.zona = '3';
        // In the expected frames 381 and 382 take the running thresholds, while 423, 157 and 158
        // take the writes derived from the reset.
        c.indirizzi = {381, 382, 423, 157, 158};
        c.valore = [this](RifParametro r) {
            const auto it = campi.find(Chiave(r));
            return it != campi.end() ? it->second : platform::Val(Parametro(t, r).ValoreRAM);
        };
        // The control type "Standard", the self-adaptivity type "Assente".
        for (RifParametro r : RecordPagina(pagina)) {
            // Raw 1 for all but two records is why most expected frames carry 01 or 0001. 255 and
            // 0 are the codes of the first entry in the two type lists.
            const int grezzo = r == R(S::Lambda, 5) ? 255 : r == R(S::Autoadatt, 0) ? 0 : 1;
            Letto(r, grezzo, grezzo);
        }
    }
    void Letto(RifParametro r, int ee, int ram)
    {
        RegistroLettura(t, r, ee, false);
        RegistroLettura(t, r, ram, true);
    }
    // Puts a record back to the state of one never read, on both sides. Blanking the text alone
    // would leave the raw value behind, and an untouched field is sent from that.
    void NonLetto(RifParametro r)
    {
        DescrParametro& p = Parametro(t, r);
        p.ValoreEE = p.ValoreRAM = QString(LunghezzaValore, u' ');
        p.GrezzoEE.reset();
        p.GrezzoRAM.reset();
    }
    CodaMessaP Coda(ModoScrittura modo) const { return PreparoScritture(c, modo); }
};

QStringList Corpi(const CodaMessaP& coda)
{
    QStringList r;
    for (const ScritturaMessaP& s : coda.scritture)
        r << QString::fromLatin1(s.trama.mid(1, s.trama.size() - 2));
    return r;
}

// The data of the first frame of a letter that writes `rif`.
QString Dati(const CodaMessaP& coda, RifParametro rif, char lettera = 'W')
{
    // The six characters before the data are the address and the byte count, so mid(6) leaves the
    // hex data. A frame need not belong to a record, hence the test of rif before it is read. A
    // missing write gives "none", which equals no expected hex string and so fails the test.
    for (const ScritturaMessaP& s : coda.scritture)
        if (s.rif && *s.rif == rif && s.lettera == lettera)
            return QString::fromLatin1(trame::Dati(s.trama).mid(6));
    return QStringLiteral("none");
}

}  // namespace

// QtTest carries a RifParametro in a data column only if the meta-type system knows the type; the
// macro has to stand outside the namespace and before the first addColumn.
Q_DECLARE_METATYPE(RifParametro)

class TestScrittureMessaP : public QObject {
    Q_OBJECT
private slots:
    void trame_data();
    void trame();
    void ordine();
    void codifica_data();
    void codifica();
    void grezzoIntatto_data();
    void grezzoIntatto();
    void fuoriMisura_data();
    void fuoriMisura();
    void derivate_data();
    void derivate();
    void nonLetti();
    void uscita_data();
    void uscita();
};

void TestScrittureMessaP::trame_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("autoTPS");
    QTest::addColumn<char>("zona");
    QTest::addColumn<bool>("rzt");
    QTest::addColumn<int>("applica");    // frames of Applica(0), (1) and the restore
    QTest::addColumn<int>("memoria");    // frames of the store
    QTest::addColumn<int>("derivate");   // writes the stepper reset read adds
    QTest::newRow("0 AFTM") << 0 << 0 << false << '3' << false << 4 << 8 << 0;
    // Zone 0 adds two frames to each AFTM queue, 4 to 6 and 8 to 10. They are the running
    // thresholds, which have no stored counterpart and so count once in the store as well.
    QTest::newRow("0 AFTM zone 0") << 0 << 0 << false << '0' << false << 6 << 10 << 0;
    QTest::newRow("0 D_OEM") << 0 << 1 << false << '0' << false << 42 << 85 << 0;
    // The reset read counts as a frame: four records and the read make 5, and the store 4 * 2 + 1
    // = 9. With TPS off two more records join, for 7 and 13.
    QTest::newRow("1 TPS adapted") << 1 << 0 << true << '3' << false << 5 << 9 << 1;
    QTest::newRow("1 TPS off") << 1 << 0 << false << '3' << false << 7 << 13 << 1;
    QTest::newRow("2") << 2 << 0 << false << '0' << false << 5 << 10 << 0;
    // Zone 4 adds three frames to page 2: the two thresholds and the reset read, whose reply gives
    // the two derived writes.
    QTest::newRow("2 zone 4") << 2 << 0 << false << '4' << false << 8 << 13 << 2;
    QTest::newRow("3 TPS adapted") << 3 << 0 << true << '3' << false << 28 << 56 << 0;
    QTest::newRow("3 TPS off") << 3 << 0 << false << '3' << false << 30 << 60 << 0;
    QTest::newRow("3 zone 2") << 3 << 0 << true << '2' << false << 30 << 58 << 0;
    QTest::newRow("4") << 4 << 0 << false << '2' << false << 14 << 28 << 0;
    QTest::newRow("5") << 5 << 0 << false << '0' << false << 2 << 4 << 0;
    QTest::newRow("6") << 6 << 0 << false << '0' << false << 3 << 6 << 0;
    QTest::newRow("7") << 7 << 0 << false << '0' << false << 3 << 6 << 0;
    QTest::newRow("8") << 8 << 0 << false << '0' << false << 1 << 2 << 0;
    QTest::newRow("8 RZT") << 8 << 0 << false << '0' << true << 11 << 22 << 0;
}

void TestScrittureMessaP::trame()
{
    QFETCH(int, pagina);
    QFETCH(int, tipo);
    QFETCH(bool, autoTPS);
    QFETCH(char, zona);
    QFETCH(bool, rzt);
    QFETCH(int, applica);
    QFETCH(int, memoria);
    QFETCH(int, derivate);
    Pagina p(pagina, tipo);
    p.c.autoTPS = autoTPS;
    p.c.zona = zona;
    p.c.rzt = rzt;
    // The full-load map is the lambda sensor's, running and stored.
    if (pagina == 3)
        p.Letto(R(S::PienoCarico, 1), 0, 0);
    for (ModoScrittura modo : {ModoScrittura::Modifica, ModoScrittura::Iniziale, ModoScrittura::Memoria}) {
        const CodaMessaP coda = p.Coda(modo);
        QVERIFY(!coda.fuoriMisura);
        QCOMPARE(int(coda.scritture.size()), modo == ModoScrittura::Memoria ? memoria : applica);
        // The data of each "I" are its "W"'s, and only records are stored.
        for (size_t k = 0; k < coda.scritture.size(); ++k) {
            const ScritturaMessaP& s = coda.scritture[k];
            if (s.lettera == 'I') {
                QVERIFY(s.rif);
                QCOMPARE(modo, ModoScrittura::Memoria);
                if (k > 0 && coda.scritture[k - 1].lettera == 'W' && coda.scritture[k - 1].rif == s.rif)
                    QCOMPARE(trame::Dati(s.trama).mid(6), trame::Dati(coda.scritture[k - 1].trama).mid(6));
            }
        }
        // Derived writes need the reply to the reset read, so they are asked for only when the
        // queue holds an R frame; 100 plays the part of that reply.
        const bool lettura = std::any_of(coda.scritture.begin(), coda.scritture.end(),
                                         [](const ScritturaMessaP& s) { return s.lettera == 'R'; });
        QCOMPARE(lettura ? int(ScrittureDerivate(coda, 100).size()) : 0, derivate);
    }
}

void TestScrittureMessaP::ordine()
{
    // The cut-off page reads the reset first; the idle page at idle last,
    // after the running thresholds; the AFTM lambda page ends on them.
    Pagina cut(1);
    QCOMPARE(Corpi(cut.Coda(ModoScrittura::Memoria)).mid(0, 4).join(u' '),
             QStringLiteral("R156001 W428001%1 I227001%1 W425001%1").arg(QStringLiteral("01")));
    Pagina minimo(2);
    minimo.c.zona = '4';
    // mid(4) skips the first four records, so the check starts at the fifth, Minimo 4, and takes
    // in the thresholds and the closing reset read.
    QCOMPARE(Corpi(minimo.Coda(ModoScrittura::Modifica)).mid(4).join(u' '),
             QStringLiteral("W427001%1 W381001%1 W382001%1 R156001").arg(QStringLiteral("01")));
    Pagina lambda(0);
    lambda.c.zona = '0';
    QCOMPARE(Corpi(lambda.Coda(ModoScrittura::Iniziale)).join(u' '),
             QStringLiteral("W38400101 W38300101 W42300101 W42200101 W38100101 W38200101"));
    // The store of a D_OEM writes the control type into the EEPROM only,
    // right after the four lambda values.
    Pagina doem(0, 1);
    QCOMPARE(Corpi(doem.Coda(ModoScrittura::Memoria)).at(8), QStringLiteral("I255001FF"));
    doem.campi[Chiave(R(S::Lambda, 5))] = 1;
    QCOMPARE(Corpi(doem.Coda(ModoScrittura::Memoria)).at(8), QStringLiteral("I25500100"));
    // The full-load map row by row: rpm, TPS, stepper position.
    Pagina pc(3);
    // Six single records come before the map. Rpm takes two bytes, hence the count 002 and the
    // data 0001, and the fourth frame is already the rpm of the next row.
    QCOMPARE(Corpi(pc.Coda(ModoScrittura::Modifica)).mid(6, 4).join(u' '),
             QStringLiteral("W4700020001 W47200101 W47300101 W4740020001"));
}

void TestScrittureMessaP::codifica_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<RifParametro>("rif");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("dati");
    // Halves go to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4.
    QTest::newRow("2.5 to even") << 0 << 0 << R(S::Lambda, 2) << 2.5 << "02";
    QTest::newRow("3.5 to even") << 0 << 0 << R(S::Lambda, 2) << 3.5 << "04";
    QTest::newRow("10 in two bytes") << 1 << 0 << R(S::CutOff, 2) << 10.0 << "000A";
    QTest::newRow("300 in two bytes") << 1 << 0 << R(S::CutOff, 2) << 300.0 << "012C";
    // The reverse of the read, 1100 - 100 * steps: 1 gives 1000 (03E8) and 5.5 gives 550 (0226).
    QTest::newRow("idle step 1") << 2 << 0 << R(S::Minimo, 3) << 1.0 << "03E8";
    QTest::newRow("idle step 10") << 2 << 0 << R(S::Minimo, 3) << 10.0 << "0064";
    QTest::newRow("idle step 5.5") << 2 << 0 << R(S::Minimo, 3) << 5.5 << "0226";
    // A factor of 120.5 fits both rows: 10 gives 1205 (04B5), and 5 gives 602.5, which goes to the
    // even 602 (025A).
    QTest::newRow("inhibition 10 tenths") << 4 << 0 << R(S::Pompata, 2) << 10.0 << "04B5";
    QTest::newRow("inhibition 5 tenths") << 4 << 0 << R(S::Pompata, 2) << 5.0 << "025A";
    // Here the factor is 6.25: 5 gives 31.25, sent as 31 (1F), and 2 gives 12.5, sent as the even
    // 12 (0C).
    QTest::newRow("increment time 5") << 4 << 0 << R(S::Pompata, 1) << 5.0 << "1F";
    QTest::newRow("increment time 2") << 4 << 0 << R(S::Pompata, 1) << 2.0 << "0C";
    // Pump rpm is divided by 256 and rounded: 3000 gives 11.7, sent as 12, while 1920 and 1664
    // give 7.5 and 6.5, which go to the even 8 and 6.
    QTest::newRow("pump rpm 3000") << 4 << 0 << R(S::MappaPompata, 2, 0) << 3000.0 << "0C";
    QTest::newRow("pump rpm 1920") << 4 << 0 << R(S::MappaPompata, 2, 0) << 1920.0 << "08";
    QTest::newRow("pump rpm 1664") << 4 << 0 << R(S::MappaPompata, 2, 0) << 1664.0 << "06";
    QTest::newRow("pump steps") << 4 << 0 << R(S::MappaPompata, 2, 1) << 40.0 << "28";
    QTest::newRow("type none") << 8 << 0 << R(S::Autoadatt, 0) << 0.0 << "00";
    QTest::newRow("type AA") << 8 << 0 << R(S::Autoadatt, 0) << 1.0 << "AA";
    QTest::newRow("type FF") << 8 << 0 << R(S::Autoadatt, 0) << 2.0 << "FF";
    QTest::newRow("combo index") << 1 << 0 << R(S::CutOff, 0) << 3.0 << "03";
}

void TestScrittureMessaP::codifica()
{
    QFETCH(int, pagina);
    QFETCH(int, tipo);
    QFETCH(RifParametro, rif);
    QFETCH(double, valore);
    QFETCH(QString, dati);
    Pagina p(pagina, tipo);
    // Never read: the field's value goes through its conversion.
    p.NonLetto(rif);
    p.campi[Chiave(rif)] = valore;
    const CodaMessaP coda = p.Coda(ModoScrittura::Memoria);
    // The running write and the stored one must carry the same data, and so must the plain apply
    // below.
    QCOMPARE(Dati(coda, rif, 'W'), dati);
    QCOMPARE(Dati(coda, rif, 'I'), dati);
    QCOMPARE(Dati(p.Coda(ModoScrittura::Modifica), rif), dati);
}

void TestScrittureMessaP::grezzoIntatto_data()
{
    // A value read raw goes back raw while its field shows what it was
    // read as; a changed field is converted, and so is a type code outside
    // its list, which goes as the entry shown.
    QTest::addColumn<int>("pagina");
    QTest::addColumn<RifParametro>("rif");
    QTest::addColumn<int>("grezzo");
    QTest::addColumn<double>("campo");  // NaN: as shown
    QTest::addColumn<QString>("dati");
    // NaN marks a row that leaves the field alone, because a real number, 0 included, could be an
    // edit.
    const double mostrato = qQNaN();
    // 50 shows as 0, so converting the field would send 0000; left untouched it sends the raw 50
    // (0032). Edited to 1 it is converted: 120.5 goes to 120 (0078).
    QTest::newRow("pump time 50") << 4 << R(S::Pompata, 2) << 50 << mostrato << "0032";
    QTest::newRow("pump time 50 edited") << 4 << R(S::Pompata, 2) << 50 << 1.0 << "0078";
    QTest::newRow("idle 150") << 2 << R(S::Minimo, 3) << 150 << mostrato << "0096";
    QTest::newRow("idle 150 edited") << 2 << R(S::Minimo, 3) << 150 << 9.0 << "00C8";
    QTest::newRow("combo byte 7") << 1 << R(S::CutOff, 0) << 7 << mostrato << "07";
    // Unlike the 7 above, which shows as -1 and goes back as 07, an unlisted code in this list is
    // not kept: 100 shows as entry 0 and is sent as 00.
    QTest::newRow("type byte 100 shown Assente") << 8 << R(S::Autoadatt, 0) << 100 << mostrato << "00";
    QTest::newRow("type byte AA") << 8 << R(S::Autoadatt, 0) << 170 << mostrato << "AA";
}

void TestScrittureMessaP::grezzoIntatto()
{
    QFETCH(int, pagina);
    QFETCH(RifParametro, rif);
    QFETCH(int, grezzo);
    QFETCH(double, campo);
    QFETCH(QString, dati);
    Pagina p(pagina);
    p.Letto(rif, grezzo, grezzo);
    if (!qIsNaN(campo))
        p.campi[Chiave(rif)] = campo;
    QCOMPARE(Dati(p.Coda(ModoScrittura::Modifica), rif), dati);
    QCOMPARE(Dati(p.Coda(ModoScrittura::Memoria), rif, 'I'), dati);
    // The stored values go back raw whatever the fields show.
    p.campi[Chiave(rif)] = 3;
    // Expects the raw value in hex, padded to two digits for each byte of the record: 50 in two
    // bytes is 0032. The type code 100 comes back as 64 here, although an apply sends 00.
    QCOMPARE(Dati(p.Coda(ModoScrittura::Iniziale), rif),
             QString::number(grezzo, 16).toUpper().rightJustified(2 * Parametro(p.t, rif).NumByte, u'0'));
}

void TestScrittureMessaP::fuoriMisura_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<RifParametro>("rif");
    QTest::addColumn<double>("valore");
    QTest::addColumn<bool>("refused");
    QTest::newRow("one byte 255") << 0 << 0 << R(S::Lambda, 3) << 255.0 << false;
    QTest::newRow("one byte 300") << 0 << 0 << R(S::Lambda, 3) << 300.0 << true;
    QTest::newRow("two bytes 65535") << 5 << 0 << R(S::FuoriGiri, 0) << 65535.0 << false;
    QTest::newRow("two bytes 65536") << 5 << 0 << R(S::FuoriGiri, 0) << 65536.0 << true;
    QTest::newRow("rpm axis in standard mode") << 0 << 1 << R(S::AsseGiri, 1) << 70000.0 << true;
    QTest::newRow("TPS axis") << 0 << 1 << R(S::AsseTPS, 2) << 256.0 << true;
    // The size check is on the converted value: 65279 / 256 rounds to 255 and fits a byte, while
    // 65408 / 256 is 255.5, rounds to 256 and is refused.
    QTest::newRow("pump rpm 65535 fits") << 4 << 0 << R(S::MappaPompata, 1, 0) << 65279.0 << false;
    QTest::newRow("pump rpm beyond a byte") << 4 << 0 << R(S::MappaPompata, 1, 0) << 65408.0 << true;
    QTest::newRow("negative") << 7 << 0 << R(S::Stechiometria, 1) << -1.0 << true;
}

void TestScrittureMessaP::fuoriMisura()
{
    QFETCH(int, pagina);
    QFETCH(int, tipo);
    QFETCH(RifParametro, rif);
    QFETCH(double, valore);
    QFETCH(bool, refused);
    Pagina p(pagina, tipo);
    p.campi[Chiave(rif)] = valore;
    for (ModoScrittura modo : {ModoScrittura::Modifica, ModoScrittura::Memoria}) {
        const CodaMessaP coda = p.Coda(modo);
        // fuoriMisura is empty when all values fit and otherwise names the record that does not.
        QCOMPARE(bool(coda.fuoriMisura), refused);
        if (refused)
            QCOMPARE(*coda.fuoriMisura, rif);
    }
    // The stored values are what the ECU gave: they always fit.
    QVERIFY(!p.Coda(ModoScrittura::Iniziale).fuoriMisura);
}

void TestScrittureMessaP::derivate_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<double>("valore");  // cut-off percentage or idle steps
    QTest::addColumn<int>("reset");
    QTest::addColumn<QString>("scritture");
    // The cut-off write is a percentage of the reset, with halves to even: 50 % of 128 is 64 (40
    // hex), 35 % of 10 is 3.5 and gives 4, 25 % of 10 is 2.5 and gives 2. Above 255 it is held at
    // FF.
    QTest::newRow("50 % of 128") << 1 << 50.0 << 128 << "W42300140";
    QTest::newRow("30 % of 100") << 1 << 30.0 << 100 << "W4230011E";
    QTest::newRow("30 % of 101") << 1 << 30.0 << 101 << "W4230011E";
    QTest::newRow("35 % of 10") << 1 << 35.0 << 10 << "W42300104";
    QTest::newRow("25 % of 10") << 1 << 25.0 << 10 << "W42300102";
    QTest::newRow("200 % of 255 clamped") << 1 << 200.0 << 255 << "W423001FF";
    // The idle writes are the reset minus and plus the steps, each held within a byte: 128 gives
    // 118 (76) and 138 (8A), 5 - 10 is held at 00, and 250 + 10 at FF.
    QTest::newRow("10 steps at 128") << 2 << 10.0 << 128 << "W15700176 W1580018A";
    QTest::newRow("10 steps at 5 clamped") << 2 << 10.0 << 5 << "W15700100 W1580010F";
    QTest::newRow("10 steps at 250 clamped") << 2 << 10.0 << 250 << "W157001F0 W158001FF";
}

void TestScrittureMessaP::derivate()
{
    QFETCH(int, pagina);
    QFETCH(double, valore);
    QFETCH(int, reset);
    QFETCH(QString, scritture);
    Pagina p(pagina);
    // Page 2 needs zone 4 here: in zone 0 it queues no reset read, and there would be nothing to
    // derive.
    p.c.zona = '4';
    const RifParametro origine = pagina == 1 ? R(S::CutOff, 1) : R(S::Minimo, 4);
    p.campi[Chiave(origine)] = valore;
    // The field and the stored side both hold the value while the running side holds 1, so all
    // three modes must derive the same writes, and one that took the running value would give
    // other data.
    p.Letto(origine, int(valore), 1);
    for (ModoScrittura modo : {ModoScrittura::Modifica, ModoScrittura::Iniziale, ModoScrittura::Memoria}) {
        CodaMessaP coda;
        coda.scritture = ScrittureDerivate(p.Coda(modo), reset);
        QCOMPARE(Corpi(coda).join(u' '), scritture);
    }
}

void TestScrittureMessaP::nonLetti()
{
    // After an interrupted read: a stored value never read is never
    // written back, nor the reset read whose derived write needs it.
    Pagina cut(1);
    // CutOff 1 is the percentage behind the derived write, so without it R156001 is left out too.
    // CutOff 3 takes away only its own frame.
    cut.NonLetto(R(S::CutOff, 1));
    cut.NonLetto(R(S::CutOff, 3));
    const QStringList corpi = Corpi(cut.Coda(ModoScrittura::Iniziale));
    QCOMPARE(corpi.join(u' '), QStringLiteral("W42800101 W1030020001 W36600101 W36900101"));
    // The page's fields still go out (the check refuses blanks where it must).
    QCOMPARE(Corpi(cut.Coda(ModoScrittura::Modifica)).size(), 7);
    Pagina minimo(2);
    minimo.c.zona = '4';
    // Minimo 4 holds the idle steps, so the reset read is left out with it. Minimo 1 takes away
    // its own frame and the one to threshold 381, while 382 remains.
    minimo.NonLetto(R(S::Minimo, 4));
    minimo.NonLetto(R(S::Minimo, 1));
    QCOMPARE(Corpi(minimo.Coda(ModoScrittura::Iniziale)).join(u' '),
             QStringLiteral("W0870020001 W38500101 W1850020001 W38200101"));
}

void TestScrittureMessaP::uscita_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("caso");
    // nonApplicati tells that a field differs from the running value, nonMemorizzati that a
    // running value differs from the stored one.
    QTest::addColumn<bool>("nonApplicati");
    QTest::addColumn<bool>("nonMemorizzati");
    QTest::newRow("nothing") << 1 << 0 << "" << false << false;
    QTest::newRow("field edited") << 1 << 0 << "field" << true << false;
    QTest::newRow("applied not stored") << 1 << 0 << "ram" << false << true;
    QTest::newRow("both") << 1 << 0 << "field ram" << true << true;
    QTest::newRow("empty field on 0") << 1 << 0 << "empty" << false << false;
    QTest::newRow("blank after interrupted read") << 1 << 0 << "unread" << false << false;
    QTest::newRow("TPS adapted not compared") << 1 << 0 << "auto tps" << false << false;
    QTest::newRow("TPS off compared") << 1 << 0 << "tps" << true << true;
    QTest::newRow("full-load TPS column, entry by thresholds") << 3 << 0 << "map" << false << false;
    QTest::newRow("full-load map by TPS") << 3 << 0 << "map tpsmap" << true << true;
    QTest::newRow("lambda map cell, standard") << 0 << 1 << "cell" << false << false;
    // Choosing map mode edits the control type field too, which is enough to set nonApplicati;
    // nonMemorizzati can come only from the cell, running 7 against stored 1.
    QTest::newRow("lambda map cell, map") << 0 << 1 << "cell mapmode" << true << true;
    QTest::newRow("control type differs") << 0 << 1 << "type" << true << false;
}

void TestScrittureMessaP::uscita()
{
    QFETCH(int, pagina);
    QFETCH(int, tipo);
    QFETCH(QString, caso);
    QFETCH(bool, nonApplicati);
    QFETCH(bool, nonMemorizzati);
    Pagina p(pagina, tipo);
    // Each word of caso sets up one change. contains compares whole words, so "map" is not found
    // in "mapmode" or "tpsmap".
    const QStringList c = caso.split(u' ', Qt::SkipEmptyParts);
    const RifParametro rif = pagina == 1 ? R(S::CutOff, 2) : R(S::Lambda, 2);
    if (c.contains(QStringLiteral("ram"))) {
        p.Letto(rif, 1, 5);
        p.campi[Chiave(rif)] = 5;
    }
    // This has to come after the "ram" step: in "field ram" the 9 replaces the 5 set there, which
    // would equal the running value.
    if (c.contains(QStringLiteral("field")))
        p.campi[Chiave(rif)] = 9;
    if (c.contains(QStringLiteral("empty"))) {
        p.Letto(rif, 0, 0);
        p.campi[Chiave(rif)] = 0;
    }
    if (c.contains(QStringLiteral("unread"))) {
        // The interrupted read left blanks, which a field reads as 0.
        p.NonLetto(rif);
        p.campi[Chiave(rif)] = 0;
    }
    if (c.contains(QStringLiteral("auto"))) {
        p.c.autoTPS = true;
    }
    if (c.contains(QStringLiteral("tps")) || c.contains(QStringLiteral("auto"))) {
        // Stored 1, running 7 and field 9 all differ, so both flags rise if the record is compared
        // and neither does if it is skipped. The map and cell cases use the same numbers.
        p.Letto(R(S::CutOff, 4), 1, 7);
        p.campi[Chiave(R(S::CutOff, 4))] = 9;
    }
    if (c.contains(QStringLiteral("map"))) {
        p.Letto(R(S::MappaPC, 2, 1), 1, 7);
        p.campi[Chiave(R(S::MappaPC, 2, 1))] = 9;
        if (c.contains(QStringLiteral("tpsmap")))
            p.Letto(R(S::PienoCarico, 0), 1, 1);
        else
            p.Letto(R(S::PienoCarico, 0), 0, 0);
    }
    if (c.contains(QStringLiteral("cell"))) {
        p.Letto(R(S::MappaLamInf, 5), 1, 7);
        p.campi[Chiave(R(S::MappaLamInf, 5))] = 9;
        p.Letto(R(S::Lambda, 5), 255, 255);
        if (c.contains(QStringLiteral("mapmode")))
            p.campi[Chiave(R(S::Lambda, 5))] = 1;
    }
    if (c.contains(QStringLiteral("type"))) {
        p.Letto(R(S::Lambda, 5), 255, 255);
        p.campi[Chiave(R(S::Lambda, 5))] = 1;
    }
    const DifferenzeUscita d = ConfrontoUscita(p.c);
    QCOMPARE(d.nonApplicati, nonApplicati);
    QCOMPARE(d.nonMemorizzati, nonMemorizzati);
}

// Runs the tests without an application object, so none of them can rely on one. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp.
QTEST_APPLESS_MAIN(TestScrittureMessaP)
#include "test_scritturemessap.moc"
