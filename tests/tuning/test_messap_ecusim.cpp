// The tuning window against the ECU simulator on a pseudo-terminal: the
// frames each page sends, the simulator's bytes on the page through the
// conversions, the live poll following what the ECU changes, and the
// time-out of a read.
#include "BancoMessaPEcusim.h"

#include <BarraMin.h>
#include <CampoValore.h>
#include <ComboValore.h>
#include <MessaP.h>
#include <PannelloSoglie.h>

#include <ecusim/Immagini.h>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

RifParametro R(SerieParametro s, int i, int j = 0)
{
    return {s, i, j};
}

QString Testo(int v)
{
    return QString::number(v).rightJustified(8);
}

// What a box shows of a value: the bare number in the box that has the
// focus (the page's first once the read is over), as entering it trims.
QString Mostrato(const QWidget* campo, int v)
{
    return campo->hasFocus() ? QString::number(v) : Testo(v);
}

}  // namespace

class TestMessaPEcusim : public QObject {
    Q_OBJECT
private slots:
    void lambdaAftm();
    void lambdaAltriGeneri();
    void pagine_data();
    void pagine();
    void minimoConvertito();
    void pollTPS();
    void timeOut();
    void applicaReset();
};

void TestMessaPEcusim::lambdaAftm()
{
    BancoEcusim b;
    QVERIFY(b.Pronto(ecusim::Genere{}));
    MessaP* w = b.Apro(0);
    QVERIFY(b.FinoALibero(10000));
    QCOMPARE(b.Richieste().join(u' '),
             QStringLiteral("L080001 R384001 L081001 R383001 L224001 R423001 L232001 R422001 R156001"));
    const int ee[] = {80, 81, 224, 232};
    const int ram[] = {384, 383, 423, 422};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w->LamDef(i)->text(), Testo(b.EE(ee[i])));
        QCOMPARE(w->Campo(R(SerieParametro::Lambda, i))->text(), Mostrato(w->Campo(R(SerieParametro::Lambda, i)), b.RAM(ram[i])));
    }
    QCOMPARE(w->LamDef(5)->text(), Testo(b.RAM(156)));
    QVERIFY(!w->Combo(R(SerieParametro::Lambda, 5))->isVisible());
    QVERIFY(w->Applica(0)->isEnabled());
    QVERIFY(w->ApplicaR()->isEnabled());
    QVERIFY(w->LeggoTPS().isActive());
    // The poll re-reads the running reset, which the ECU nudges by itself.
    b.Passo(5000);
    w->LeggoTPS_Timer();
    QVERIFY(b.FinoALibero(3000));
    QCOMPARE(b.Richieste().last(), QStringLiteral("R156001"));
    QCOMPARE(w->LamDef(5)->text(), Testo(b.RAM(156)));
    QCOMPARE(w->LamDef(4)->text(), Testo(b.RAM(156)));
}

void TestMessaPEcusim::lambdaAltriGeneri()
{
    BancoEcusim b;
    b.app.VersioneRZT = true;  // a main-family D_OEM is served in RZT
    QVERIFY(b.Pronto(*ecusim::GenereDaNome(QStringLiteral("D_OEM"))));
    MessaP* w = b.Apro(0);
    QVERIFY(b.FinoALibero(30000));
    const QStringList r = b.Richieste();
    QCOMPARE(r.size(), 92);
    QCOMPARE(r.mid(90).join(u' '), QStringLiteral("L359001 R571001"));
    // The control type: the stored byte 00 is the threshold map.
    const int tipo = b.EE(255);
    QCOMPARE(w->Combo(R(SerieParametro::Lambda, 5))->currentIndex(), tipo == 0 ? 1 : 0);
    QCOMPARE(w->BLam()->TPS(1)->text(), Testo(b.RAM(573)));
    QCOMPARE(w->BLamDef()->TPSDef(1)->text(), Testo(b.EE(320)));
    QCOMPARE(w->BLam()->RPM(1)->text(), Testo(b.RAM(218, 2)));
    QCOMPARE(w->BLamDef()->RPMDef(1)->text(), Testo(b.EE(323, 2)));
}

void TestMessaPEcusim::pagine_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<bool>("rzt");
    QTest::addColumn<int>("trame");
    QTest::newRow("1") << 1 << false << 12;
    QTest::newRow("2") << 2 << false << 10;
    QTest::newRow("3") << 3 << false << 60;
    QTest::newRow("4") << 4 << false << 28;
    QTest::newRow("5") << 5 << false << 4;
    QTest::newRow("6") << 6 << false << 6;
    QTest::newRow("7") << 7 << false << 6;
    QTest::newRow("8") << 8 << false << 2;
    QTest::newRow("8 RZT") << 8 << true << 22;
}

void TestMessaPEcusim::pagine()
{
    QFETCH(int, pagina);
    QFETCH(bool, rzt);
    QFETCH(int, trame);
    BancoEcusim b;
    b.app.VersioneRZT = rzt;
    QVERIFY(b.Pronto(ecusim::Genere{}));
    MessaP* w = b.Apro(pagina);
    QVERIFY(b.FinoALibero(30000));
    QCOMPARE(b.Richieste().size(), trame);
    QVERIFY(w->MP1()->isEnabled());
    // Each plain value box shows the simulator's running bytes, each
    // initial label its stored bytes.
    for (RifParametro rif : RecordPagina(pagina)) {
        const DescrParametro& p = Parametro(b.c->TabelleOn, rif);
        CampoValore* campo = w->Campo(rif);
        if (!campo || !campo->isVisible() || RecordCombo(rif) || (rif.serie == SerieParametro::Minimo && rif.i == 3)
            || (rif.serie == SerieParametro::Pompata && rif.i > 0))
            continue;
        QCOMPARE(campo->text(), Mostrato(campo, b.RAM(p.IndirizzoRAM, p.NumByte)));
        QCOMPARE(w->Iniziale(rif)->text(), Testo(b.EE(p.IndirizzoEE, p.NumByte)));
    }
}

void TestMessaPEcusim::minimoConvertito()
{
    // Idle frequency raw 250 (8.5 on the scale) and pump times through
    // their conversions.
    BancoEcusim b;
    QVERIFY(b.Pronto(ecusim::Genere{}));
    b.ecu.Scrivo(false, 185, QByteArray::fromHex("00FA"));
    b.ecu.Scrivo(true, 40, QByteArray::fromHex("0064"));
    MessaP* w = b.Apro(2);
    QVERIFY(b.FinoALibero(10000));
    QCOMPARE(w->Campo(R(SerieParametro::Minimo, 3))->text(), Testo(9));
    QCOMPARE(w->Barra()->value(), 9);
    QCOMPARE(w->Iniziale(R(SerieParametro::Minimo, 3))->text(), Testo(10));
    delete w;
    b.ecu.Scrivo(false, 557, QByteArray::fromHex("32"));
    b.ecu.Scrivo(true, 222, QByteArray::fromHex("0078"));
    w = b.Apro(4);
    QVERIFY(b.FinoALibero(20000));
    QCOMPARE(w->Campo(R(SerieParametro::Pompata, 1))->text(), Testo(8));
    QCOMPARE(w->Iniziale(R(SerieParametro::Pompata, 2))->text(), Testo(1));
    QCOMPARE(b.c->TabelleOn.Pompata[1].GrezzoRAM, std::optional<std::int32_t>(50));
}

void TestMessaPEcusim::pollTPS()
{
    // TPS self-adaptation on: the cut-off page shows the ECU's thresholds
    // live and follows them.
    BancoEcusim b;
    QVERIFY(b.Pronto(ecusim::Genere{}));
    b.ecu.Scrivo(true, 25, "1");
    b.c->TabelleOn.ConfTPS[1].ValoreAttuale = QStringLiteral("      49");
    MessaP* w = b.Apro(1);
    QVERIFY(b.FinoALibero(10000));
    QVERIFY(w->LeggoTPS().isActive());
    QLabel* vis = w->Vis(R(SerieParametro::CutOff, 4));
    QVERIFY(vis->isVisible());
    QStringList visti;
    for (int k = 0; k < 3; ++k) {
        // Into the next 5 s period of the ECU's adaptation, with time to
        // poll before it moves again.
        b.Passo(int(5000 - b.ora % 5000) + 500);
        w->LeggoTPS_Timer();
        QVERIFY(b.FinoALibero(3000));
        QCOMPARE(b.Richieste().mid(b.Richieste().size() - 2).join(u' '), QStringLiteral("R366001 R369001"));
        QCOMPARE(vis->text(), Testo(b.RAM(366)));
        QCOMPARE(w->Iniziale(R(SerieParametro::CutOff, 4))->text(), Testo(b.RAM(366)));
        visti << vis->text().trimmed();
    }
    visti.removeDuplicates();
    QVERIFY(visti.size() > 1);
}

void TestMessaPEcusim::timeOut()
{
    BancoEcusim b;
    QVERIFY(b.Pronto(ecusim::Genere{}));
    QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::NessunaRisposta, true, 2, 1));
    MessaP* w = b.Apro(5);
    QVERIFY(b.FinoALibero(8000));
    QCOMPARE(b.timeOut, 1);
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(231));
    QVERIFY(!w->MP1()->isEnabled());
    QVERIFY(w->Esci()->isEnabled());
    QVERIFY(!w->Applica(0)->isEnabled());
}

void TestMessaPEcusim::applicaReset()
{
    // The new stepper reset lands in the simulator's RAM.
    BancoEcusim b;
    QVERIFY(b.Pronto(ecusim::Genere{}));
    b.ecu.ImpostoAdattamento(false);
    MessaP* w = b.Apro(0);
    QVERIFY(b.FinoALibero(10000));
    const int nuovo = b.RAM(156) + 3;
    w->Campo(R(SerieParametro::Lambda, 4))->setText(QString::number(nuovo));
    w->ApplicaR()->click();
    QVERIFY(b.FinoALibero(3000));
    QCOMPARE(b.Richieste().last(), QStringLiteral("W156001") + QString::number(nuovo, 16).toUpper().rightJustified(2, u'0'));
    QCOMPARE(b.RAM(156), nuovo);
    QCOMPARE(w->LamDef(5)->text(), Testo(nuovo));
    QVERIFY(w->LeggoTPS().isActive());
}

QTEST_MAIN(TestMessaPEcusim)
#include "test_messap_ecusim.moc"
