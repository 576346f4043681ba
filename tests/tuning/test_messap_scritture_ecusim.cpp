// The tuning window's writes against the ECU simulator on a pseudo-terminal:
// the frames each page sends by kind, zone and TPS setting, as the
// simulator logged them; after a good write the simulator's RAM, and its
// EEPROM for a store, holds the bytes behind every value the page shows;
// after a refusal mid-way exactly the acknowledged ones; a lost reply is
// said; leaving restores the stored values and never writes one nobody read.
#include "BancoMessaPEcusim.h"
#include "RispostaModale.h"

#include <CampoValore.h>
#include <ComboValore.h>
#include <GrigliaMappa.h>
#include <Messaggio.h>
#include <Numeri.h>
#include <PannelloSoglie.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using S = SerieParametro;

RifParametro R(S s, int i, int j = 0)
{
    return {s, i, j};
}

struct BancoScritture : BancoEcusim {
    bool Pronto(const QString& genere, bool autoTPS)
    {
        if (!BancoEcusim::Pronto(*ecusim::GenereDaNome(genere)))
            return false;
        // Running values the ECU moves by itself would not hold still.
        ecu.ImpostoAdattamento(false);
        ecu.Scrivo(true, 25, autoTPS ? "1" : "0");
        c->TabelleOn.ConfTPS[1].ValoreAttuale = autoTPS ? QStringLiteral("      49") : QStringLiteral("      48");
        return true;
    }

    // Holds the engine in a zone and lets a live frame bring it.
    bool Zona(char zona)
    {
        ecu.ImpostoZona(zona);
        for (int t = 0; t < 2000 && c->ZonaLavoro() != zona; t += 100)
            Passo(100);
        return c->ZonaLavoro() == zona;
    }

    // A value of the page one step away, within its limits: typed in its
    // box or grid cell, or chosen in its combo.
    void Cambio(RifParametro rif)
    {
        const DescrParametro& p = Parametro(c->TabelleOn, rif);
        const double v = platform::Val(p.ValoreRAM);
        if (ComboValore* combo = finestra->Combo(rif)) {
            combo->Scelgo((int(v) + 1) % combo->count());
            return;
        }
        const double nuovo = v + 1 <= p.LimiteSup ? v + 1 : v - 1;
        using G = MessaP::Griglie;
        if (rif.serie == S::MappaPC || rif.serie == S::MappaPompata) {
            const bool passi = rif.serie == S::MappaPC && rif.j == 2;
            finestra->Griglia(passi ? G::GiriSTEP : G::GiriTPS)
                ->ImpostoTesto(rif.i, passi ? 1 : rif.j, QString::number(nuovo));
            return;
        }
        CampoValore* campo = finestra->Campo(rif);
        campo->setText(QString::number(nuovo));
        campo->Normalizzo();
    }

    // Every record of the page the link holds a raw value of stands so in
    // the simulator's memories.
    void Concorda(int pagina) const
    {
        for (RifParametro r : RecordPagina(pagina)) {
            const DescrParametro& p = Parametro(c->TabelleOn, r);
            if (p.GrezzoRAM && p.IndirizzoRAM)
                QCOMPARE(RAM(p.IndirizzoRAM, p.NumByte), *p.GrezzoRAM);
            if (p.GrezzoEE)
                QCOMPARE(EE(p.IndirizzoEE, p.NumByte), *p.GrezzoEE);
        }
    }
};

// The window in front, as the installer works with it.
bool Attiva(QWidget* w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// A key pressed where the focus is.
void Tasto(int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasto), modificatori);
}

// Tab until `meta` has the focus; false when the chain never reaches it.
bool TabFino(QWidget* meta)
{
    for (int n = 0; n < 60 && QApplication::focusWidget() != meta; ++n)
        Tasto(Qt::Key_Tab);
    return QApplication::focusWidget() == meta;
}

bool Rossa(const QLabel* intestazione)
{
    return intestazione->styleSheet().contains(QStringLiteral("#FF0000"));
}

}  // namespace

Q_DECLARE_METATYPE(RifParametro)

class TestMessaPScrittureEcusim : public QObject {
    Q_OBJECT
private slots:
    void scrittura_data();
    void scrittura();
    void rifiuto_data();
    void rifiuto();
    void ripristino();
    void ripristinoDopoLetturaInterrotta();
    void codiciFuoriLista_data();
    void codiciFuoriLista();
    void campioni_data();
    void campioni();
    void mappaDaTastiera_data();
    void mappaDaTastiera();
    void fuocoDopoLettura_data();
    void fuocoDopoLettura();
    void fuocoDopoScrittura_data();
    void fuocoDopoScrittura();
};

void TestMessaPScrittureEcusim::scrittura_data()
{
    QTest::addColumn<QString>("genere");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tasto");  // 0 Applica(0), 1 Applica(1), 2 InMemor
    QTest::addColumn<char>("zona");
    QTest::addColumn<bool>("autoTPS");
    QTest::addColumn<bool>("rzt");
    QTest::addColumn<RifParametro>("rif");  // the value changed before
    QTest::addColumn<int>("trame");
    QTest::addColumn<QString>("ultima");    // the last request, when it tells
    QTest::addColumn<bool>("mappaPassi");   // full load under the rpm x step map, else the lambda sensor
    QTest::addColumn<int>("livelloMinimo"); // the idle frequency word in EEPROM and RAM, -1 as the image has it
    const RifParametro l3 = R(S::Lambda, 3);
    QTest::newRow("0 AFTM apply") << "AFTM" << 0 << 0 << '2' << false << false << l3 << 4 << "" << false << -1;
    QTest::newRow("0 AFTM apply zone 0") << "AFTM" << 0 << 0 << '0' << false << false << l3 << 6 << "W382001" << false << -1;
    QTest::newRow("0 AFTM store") << "AFTM" << 0 << 2 << '2' << false << false << l3 << 8 << "I232001" << false << -1;
    QTest::newRow("0 AFTM store zone 0") << "AFTM" << 0 << 2 << '0' << false << false << l3 << 10 << "W382001" << false << -1;
    QTest::newRow("0 D_OEM apply") << "D_OEM" << 0 << 0 << '0' << false << true << R(S::MappaLamSup, 5) << 42 << "" << false << -1;
    QTest::newRow("0 D_OEM store") << "D_OEM" << 0 << 2 << '0' << false << true << R(S::MappaLamSup, 5) << 85 << "" << false << -1;
    QTest::newRow("0 D_OEM apply back") << "D_OEM" << 0 << 1 << '0' << false << true << l3 << 42 << "" << false << -1;
    QTest::newRow("1 apply") << "AFTM" << 1 << 0 << '0' << true << false << R(S::CutOff, 1) << 6 << "W424001" << false << -1;
    QTest::newRow("1 apply off") << "AFTM" << 1 << 0 << '0' << false << false << R(S::CutOff, 1) << 8 << "W424001" << false << -1;
    QTest::newRow("1 store") << "AFTM" << 1 << 2 << '0' << true << false << R(S::CutOff, 1) << 10 << "W424001" << false << -1;
    QTest::newRow("1 store off") << "AFTM" << 1 << 2 << '0' << false << false << R(S::CutOff, 1) << 14 << "W424001" << false << -1;
    QTest::newRow("1 apply back") << "AFTM" << 1 << 1 << '0' << false << false << R(S::CutOff, 1) << 8 << "W424001" << false << -1;
    QTest::newRow("2 apply") << "AFTM" << 2 << 0 << '0' << false << false << R(S::Minimo, 4) << 5 << "W427001" << false << -1;
    QTest::newRow("2 apply zone 4") << "AFTM" << 2 << 0 << '4' << false << false << R(S::Minimo, 4) << 10 << "W158001" << false << -1;
    QTest::newRow("2 store") << "AFTM" << 2 << 2 << '0' << false << false << R(S::Minimo, 4) << 10 << "I233001" << false << -1;
    // A word beyond the level scale: the page shows 10, the label 11.
    QTest::newRow("2 store idle word beyond the scale") << "AFTM" << 2 << 2 << '0' << false << false << R(S::Minimo, 4) << 10 << "I233001" << false << 5;
    QTest::newRow("2 store zone 4") << "AFTM" << 2 << 2 << '4' << false << false << R(S::Minimo, 4) << 15 << "W158001" << false << -1;
    QTest::newRow("3 apply") << "AFTM" << 3 << 0 << '0' << true << false << R(S::MappaPC, 3, 0) << 28 << "" << false << -1;
    QTest::newRow("3 apply off") << "AFTM" << 3 << 0 << '0' << false << false << R(S::MappaPC, 3, 0) << 30 << "" << false << -1;
    QTest::newRow("3 apply zone 2") << "AFTM" << 3 << 0 << '2' << true << false << R(S::MappaPC, 3, 0) << 30 << "W382001" << false << -1;
    QTest::newRow("3 store zone 2") << "AFTM" << 3 << 2 << '2' << true << false << R(S::PienoCarico, 5) << 58 << "W382001" << false << -1;
    QTest::newRow("3 apply back zone 2") << "AFTM" << 3 << 1 << '2' << true << false << R(S::PienoCarico, 5) << 30 << "W382001" << false << -1;
    QTest::newRow("3 apply zone 2 step map") << "AFTM" << 3 << 0 << '2' << true << false << R(S::MappaPC, 3, 0) << 28 << "" << true << -1;
    QTest::newRow("3 store") << "AFTM" << 3 << 2 << '0' << true << false << R(S::PienoCarico, 5) << 56 << "" << false << -1;
    QTest::newRow("3 store off") << "AFTM" << 3 << 2 << '0' << false << false << R(S::PienoCarico, 5) << 60 << "" << false << -1;
    QTest::newRow("4 apply") << "AFTM" << 4 << 0 << '0' << false << false << R(S::Pompata, 2) << 14 << "" << false << -1;
    QTest::newRow("4 store") << "AFTM" << 4 << 2 << '0' << false << false << R(S::MappaPompata, 2, 1) << 28 << "" << false << -1;
    QTest::newRow("5 apply") << "AFTM" << 5 << 0 << '0' << false << false << R(S::FuoriGiri, 1) << 2 << "" << false << -1;
    QTest::newRow("5 store") << "AFTM" << 5 << 2 << '0' << false << false << R(S::FuoriGiri, 1) << 4 << "" << false << -1;
    QTest::newRow("6 store") << "AFTM" << 6 << 2 << '0' << false << false << R(S::Frequenza, 1) << 6 << "" << false << -1;
    QTest::newRow("7 apply") << "AFTM" << 7 << 0 << '0' << false << false << R(S::Stechiometria, 2) << 3 << "" << false << -1;
    QTest::newRow("8 apply") << "AFTM" << 8 << 0 << '0' << false << false << R(S::Autoadatt, 0) << 1 << "" << false << -1;
    QTest::newRow("8 RZT store") << "AFTM" << 8 << 2 << '0' << false << true << R(S::Autoadatt, 4) << 22 << "" << false << -1;
}

void TestMessaPScrittureEcusim::scrittura()
{
    QFETCH(QString, genere);
    QFETCH(int, pagina);
    QFETCH(int, tasto);
    QFETCH(char, zona);
    QFETCH(bool, autoTPS);
    QFETCH(bool, rzt);
    QFETCH(RifParametro, rif);
    QFETCH(int, trame);
    QFETCH(QString, ultima);
    QFETCH(bool, mappaPassi);
    QFETCH(int, livelloMinimo);
    BancoScritture b;
    b.app.VersioneRZT = rzt;
    QVERIFY(b.Pronto(genere, autoTPS));
    if (livelloMinimo >= 0) {
        const QByteArray parola = QByteArray::fromHex(QByteArray::number(livelloMinimo, 16).rightJustified(4, '0'));
        QVERIFY(b.ecu.Scrivo(true, 40, parola));
        QVERIFY(b.ecu.Scrivo(false, 185, parola));
    }
    if (pagina == 3) {
        const QByteArray controllo = QByteArray::fromHex(mappaPassi ? "01" : "00");
        b.ecu.Scrivo(true, 229, controllo);
        b.ecu.Scrivo(false, 434, controllo);
    }
    MessaP* w = b.Apro(pagina);
    QVERIFY(b.FinoALibero(30000));
    QVERIFY(b.Zona(zona));
    b.Cambio(rif);
    b.Segno();
    QPushButton* tasti[] = {w->Applica(0), w->Applica(1), w->InMemor()};
    tasti[tasto]->click();
    QVERIFY2(w->EtichettaSegnalazione()->text().isEmpty(), qPrintable(w->EtichettaSegnalazione()->text()));
    QVERIFY(b.FinoALibero(60000));
    const QStringList richieste = b.Richieste();
    QCOMPARE(richieste.size(), trame);
    if (!ultima.isEmpty())
        QVERIFY2(richieste.last().startsWith(ultima), qPrintable(richieste.last()));
    // The cut-off page reads the stepper reset before anything else.
    if (pagina == 1)
        QCOMPARE(richieste.first(), QStringLiteral("R156001"));
    // Every frame acknowledged: nothing said, the heading written red.
    QVERIFY(w->EtichettaSegnalazione()->text().isEmpty());
    QVERIFY(w->isEnabled());
    QVERIFY(Rossa(w->Intestazione(tasto == 1 ? 1 : 0)));
    b.Concorda(pagina);
    const DescrParametro& p = Parametro(b.c->TabelleOn, rif);
    if (tasto == 2)
        QCOMPARE(p.ValoreEE, p.ValoreRAM);
    if (tasto == 1)
        QCOMPARE(p.GrezzoRAM, p.GrezzoEE);
    // A word the page shows within its scale goes back as it was.
    if (livelloMinimo >= 0) {
        QCOMPARE(b.EE(40, 2), livelloMinimo);
        QCOMPARE(b.RAM(185, 2), livelloMinimo);
    }
    if (tasto != 2)
        return;
    // After a store every initial value shows what the ECU holds: what the
    // page shows when it opens again.
    QHash<QString, QString> etichette;
    auto nome = [](RifParametro r) { return QStringLiteral("%1 %2 %3").arg(int(r.serie)).arg(r.i).arg(r.j); };
    for (RifParametro r : RecordPagina(pagina))
        if (QLabel* l = w->Iniziale(r))
            etichette.insert(nome(r), l->text());
    QVERIFY(!etichette.isEmpty());
    delete w;
    w = b.Apro(pagina);
    QVERIFY(b.FinoALibero(30000));
    for (RifParametro r : RecordPagina(pagina))
        if (QLabel* l = w->Iniziale(r))
            QCOMPARE(etichette.value(nome(r)) + u' ' + nome(r), l->text() + u' ' + nome(r));
}

void TestMessaPScrittureEcusim::rifiuto_data()
{
    QTest::addColumn<int>("guasto");
    QTest::newRow("refused") << int(ecusim::Guasto::NonOk);
    QTest::newRow("no reply") << int(ecusim::Guasto::NessunaRisposta);
    QTest::newRow("garbled") << int(ecusim::Guasto::Alterata);
}

void TestMessaPScrittureEcusim::rifiuto()
{
    // The store of the control-frequency page loses its third request, the
    // second record's "W": the first record is stored, the rest unsent.
    QFETCH(int, guasto);
    BancoScritture b;
    QVERIFY(b.Pronto(QStringLiteral("AFTM"), false));
    MessaP* w = b.Apro(6);
    QVERIFY(b.FinoALibero(10000));
    for (int i = 0; i < 3; ++i)
        b.Cambio(R(S::Frequenza, i));
    const int prima = b.RAM(183, 2);
    b.Segno();
    QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto(guasto), true, 2, 1));
    w->InMemor()->click();
    QVERIFY(b.FinoALibero(8000));
    QCOMPARE(b.Richieste().size(), 3);
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(450));
    QVERIFY(w->isEnabled());
    // The box with the focus (the first, given back) shows its bare number.
    QCOMPARE(w->Iniziale(R(S::Frequenza, 0))->text().trimmed(), w->Campo(R(S::Frequenza, 0))->text().trimmed());
    QVERIFY(w->Iniziale(R(S::Frequenza, 1))->text().trimmed() != w->Campo(R(S::Frequenza, 1))->text().trimmed());
    QVERIFY(!Rossa(w->Intestazione(0)));
    // Refused, the ECU took nothing of it; lost or garbled, it did.
    QCOMPARE(b.RAM(183, 2) == prima, guasto == int(ecusim::Guasto::NonOk));
    if (guasto == int(ecusim::Guasto::NonOk))
        b.Concorda(6);
}

void TestMessaPScrittureEcusim::ripristino()
{
    // Applied, not stored: Esc asks 511; Yes writes the stored values back
    // and the window closes once the ECU took them all.
    BancoScritture b;
    QVERIFY(b.Pronto(QStringLiteral("AFTM"), false));
    MessaP* w = b.Apro(2);
    QVERIFY(b.FinoALibero(10000));
    QVERIFY(b.Zona('4'));
    b.Cambio(R(S::Minimo, 4));
    b.Cambio(R(S::Minimo, 0));
    w->Applica(0)->click();
    QVERIFY(b.FinoALibero(10000));
    QVERIFY(b.RAM(427) != b.EE(233));
    QStringList domande;
    RispostaModale risposta([&domande](QWidget* m) {
        auto* box = qobject_cast<Messaggio*>(m);
        domande << box->Segnalazione->text();
        box->TastoYes->click();
    });
    b.Segno();
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(domande, QStringList{b.app.Testo(511)});
    QVERIFY(b.FinoALibero(10000));
    QVERIFY(!w->isVisible());
    const QStringList richieste = b.Richieste();
    QCOMPARE(richieste.size(), 10);
    QCOMPARE(richieste.at(7), QStringLiteral("R156001"));
    for (RifParametro r : RecordPagina(2)) {
        const DescrParametro& p = Parametro(b.c->TabelleOn, r);
        QCOMPARE(b.RAM(p.IndirizzoRAM, p.NumByte), b.EE(p.IndirizzoEE, p.NumByte));
    }
    // The stepper limits at idle follow the stored steps.
    const int passi = b.EE(233);
    QCOMPARE(b.RAM(157), std::clamp(b.RAM(156) - passi, 0, 255));
    QCOMPARE(b.RAM(158), std::clamp(b.RAM(156) + passi, 0, 255));
}

void TestMessaPScrittureEcusim::ripristinoDopoLetturaInterrotta()
{
    // The over-rev page's read loses its third reply: only the first
    // record was read. Its running value differs from the stored one; Yes
    // to 511 writes that record back and nothing else.
    BancoScritture b;
    QVERIFY(b.Pronto(QStringLiteral("AFTM"), false));
    const int ee = b.EE(52, 2);
    QVERIFY(b.ecu.Scrivo(false, 99, QByteArray::fromHex("1900")));
    QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::NessunaRisposta, true, 2, 1));
    MessaP* w = b.Apro(5);
    QVERIFY(b.FinoALibero(8000));
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(231));
    RispostaModale risposta([](QWidget* m) { qobject_cast<Messaggio*>(m)->TastoYes->click(); });
    b.Segno();
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(risposta.aperte, 1);
    QVERIFY(b.FinoALibero(8000));
    QCOMPARE(b.Richieste(), QStringList{QStringLiteral("W099002") + QString::number(ee, 16).toUpper().rightJustified(4, u'0')});
    QCOMPARE(b.RAM(99, 2), ee);
    QVERIFY(!w->isVisible());
}

QTEST_MAIN(TestMessaPScrittureEcusim)
#include "test_messap_scritture_ecusim.moc"

void TestMessaPScrittureEcusim::codiciFuoriLista_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("indirizzoEE");
    QTest::addColumn<int>("indirizzoRAM");
    QTest::addColumn<int>("memorizzato");
    QTest::addColumn<int>("scritto");
    QTest::newRow("pump type 2") << 4 << 10 << 575 << 2 << 0;
    QTest::newRow("pump type 1") << 4 << 10 << 575 << 1 << 1;
    QTest::newRow("self-adaptivity 55") << 8 << 192 << 523 << 0x55 << 0;
    QTest::newRow("self-adaptivity FF") << 8 << 192 << 523 << 0xFF << 0xFF;
}

void TestMessaPScrittureEcusim::codiciFuoriLista()
{
    // A stored code outside its combo's list shows the fallback entry; the
    // store (F5) writes that entry's code, in RAM and EEPROM alike, while a
    // code of the list goes back as it was.
    QFETCH(int, pagina);
    QFETCH(int, indirizzoEE);
    QFETCH(int, indirizzoRAM);
    QFETCH(int, memorizzato);
    QFETCH(int, scritto);
    BancoScritture b;
    QVERIFY(b.Pronto(QStringLiteral("AFTM"), false));
    const QByteArray codice(1, char(memorizzato));
    QVERIFY(b.ecu.Scrivo(true, indirizzoEE, codice));
    QVERIFY(b.ecu.Scrivo(false, indirizzoRAM, codice));
    MessaP* w = b.Apro(pagina);
    QVERIFY(b.FinoALibero(30000));
    QTest::keyClick(w, Qt::Key_F5);
    QVERIFY(b.FinoALibero(60000));
    QVERIFY2(w->EtichettaSegnalazione()->text().isEmpty(), qPrintable(w->EtichettaSegnalazione()->text()));
    QCOMPARE(b.EE(indirizzoEE), scritto);
    QCOMPARE(b.RAM(indirizzoRAM), scritto);
}

void TestMessaPScrittureEcusim::campioni_data()
{
    QTest::addColumn<QString>("genere");
    for (const char* g : {"AFTM", "D_OEM", "OEM", "Q_AFTM", "Q_D_OEM", "Q_OEM"})
        QTest::newRow(g) << QString::fromLatin1(g);
}

void TestMessaPScrittureEcusim::campioni()
{
    // The simulator's built-in image of every kind passes every page's
    // check: each page stores (F5, where the kind lets it) without a word,
    // the EEPROM keeps every byte, and leaving an untouched page asks
    // nothing.
    QFETCH(QString, genere);
    BancoScritture b;
    b.app.VersioneRZT = true;
    QVERIFY(b.Pronto(genere, true));
    const QByteArray campione = b.ecu.Eeprom();
    auto esco = [&](MessaP* w, int pagina) {
        RispostaModale domanda([](QWidget* m) { m->close(); });
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(b.FinoALibero(10000));
        QVERIFY2(domanda.aperte == 0, qPrintable(QStringLiteral("page %1 asked").arg(pagina)));
        QVERIFY(!w->isVisible());
        delete w;
    };
    for (int pagina = 0; pagina < 9; ++pagina) {
        MessaP* w = b.Apro(pagina);
        QVERIFY(b.FinoALibero(30000));
        QVERIFY2(w->EtichettaSegnalazione()->text().isEmpty(), qPrintable(w->EtichettaSegnalazione()->text()));
        esco(w, pagina);
        w = b.Apro(pagina);
        QVERIFY(b.FinoALibero(30000));
        if (w->InMemor()->isEnabled()) {
            QTest::keyClick(w, Qt::Key_F5);
            QVERIFY(b.FinoALibero(60000));
            QVERIFY2(w->EtichettaSegnalazione()->text().isEmpty(),
                     qPrintable(QStringLiteral("page %1: %2").arg(pagina).arg(w->EtichettaSegnalazione()->text())));
        }
        esco(w, pagina);
    }
    QCOMPARE(b.ecu.Eeprom(), campione);
}

void TestMessaPScrittureEcusim::mappaDaTastiera_data()
{
    QTest::addColumn<QString>("genere");
    QTest::addColumn<bool>("oem");        // the OEM edition
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("tasto");   // the map's button
    QTest::addColumn<RifParametro>("rif"); // the cell typed into
    QTest::addColumn<QString>("testo");   // what is typed, empty: the running value one step away
    QTest::addColumn<int>("scritto");     // the byte the ECU takes for it, for a text typed
    QTest::addColumn<int>("comando");     // F1 applies, F5 stores
    QTest::addColumn<QStringList>("trame"); // requests the ECU must get
    QTest::newRow("pump map, rpm") << "AFTM" << false << 4 << "GiriPa" << R(S::MappaPompata, 0, 0) << "1000" << 4
                                   << int(Qt::Key_F5) << QStringList{"W50200104", "I20800104"};
    QTest::newRow("pump map, steps") << "AFTM" << false << 4 << "GiriPa" << R(S::MappaPompata, 3, 1) << "" << 0
                                     << int(Qt::Key_F1) << QStringList{};
    QTest::newRow("full load, rpm x TPS") << "AFTM" << false << 3 << "Giri" << R(S::MappaPC, 2, 1) << "" << 0
                                          << int(Qt::Key_F1) << QStringList{};
    QTest::newRow("full load, rpm x step") << "AFTM" << false << 3 << "Motor" << R(S::MappaPC, 4, 2) << "" << 0
                                           << int(Qt::Key_F5) << QStringList{};
    QTest::newRow("lambda map, OEM edition") << "D_OEM" << true << 0 << "SoglieLam" << R(S::MappaLamSup, 5) << ""
                                             << 0 << int(Qt::Key_F1) << QStringList{};
}

void TestMessaPScrittureEcusim::mappaDaTastiera()
{
    // By keys alone: Tab to the map's button, Space opens the map, the next
    // Tab is in it; the cell reached by the arrows (the grids) or by Tab
    // (the panel) takes Space, the value and Enter; F1 or F5 writes it.
    QFETCH(QString, genere);
    QFETCH(bool, oem);
    QFETCH(int, pagina);
    QFETCH(QString, tasto);
    QFETCH(RifParametro, rif);
    QFETCH(QString, testo);
    QFETCH(int, scritto);
    QFETCH(int, comando);
    QFETCH(QStringList, trame);
    BancoScritture b;
    b.app.VersioneOEM = oem;
    QVERIFY(b.Pronto(genere, false));
    if (pagina == 3) {
        // Both full-load maps in use.
        for (int a : {228, 229})
            QVERIFY(b.ecu.Scrivo(true, a, QByteArray(1, 1)));
        for (int a : {433, 434})
            QVERIFY(b.ecu.Scrivo(false, a, QByteArray(1, 1)));
    }
    if (pagina == 0) {
        // The D_OEM running its threshold map.
        QVERIFY(b.ecu.Scrivo(true, b.c->TabelleOn.Lambda[5].IndirizzoEE, QByteArray(1, 0)));
    }
    MessaP* w = b.Apro(pagina);
    QVERIFY(Attiva(w));
    QVERIFY(b.FinoALibero(30000));
    QVERIFY(w->isEnabled());
    QPushButton* pulsante = w->TastoMappa(tasto);
    QVERIFY(TabFino(pulsante));
    Tasto(Qt::Key_Space);
    Tasto(Qt::Key_Tab);
    QWidget* cella = nullptr;
    const DescrParametro& p = Parametro(b.c->TabelleOn, rif);
    if (pagina == 0) {
        QVERIFY(w->BLam()->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->BLam()->TPS(1));
        cella = w->BLam()->Sup(rif.i);
        for (int n = 0; n < 40 && QApplication::focusWidget() != cella; ++n) {
            QVERIFY(w->BLam()->isAncestorOf(QApplication::focusWidget()));
            Tasto(Qt::Key_Tab);
        }
    } else {
        using G = MessaP::Griglie;
        GrigliaMappa* g = w->Griglia(rif.serie == S::MappaPC && rif.j == 2 ? G::GiriSTEP : G::GiriTPS);
        QVERIFY(g->isVisible());
        QCOMPARE(QApplication::focusWidget(), g);
        for (int r = 0; r < rif.i; ++r)
            Tasto(Qt::Key_Down);
        if (rif.j > 0)
            Tasto(Qt::Key_Right);
        QCOMPARE(g->currentRow(), rif.i);
        cella = g;
    }
    QCOMPARE(QApplication::focusWidget(), cella);
    if (testo.isEmpty()) {
        const double v = platform::Val(p.ValoreRAM);
        scritto = int(v + 1 <= p.LimiteSup ? v + 1 : v - 1);
        testo = QString::number(scritto);
    }
    Tasto(Qt::Key_Space);
    QTest::keyClicks(QApplication::focusWidget(), testo);
    Tasto(Qt::Key_Return);
    b.Segno();
    Tasto(comando);
    QVERIFY2(w->EtichettaSegnalazione()->text().isEmpty(), qPrintable(w->EtichettaSegnalazione()->text()));
    QVERIFY(b.FinoALibero(60000));
    const QStringList richieste = b.Richieste();
    for (const QString& t : trame)
        QVERIFY2(richieste.contains(t), qPrintable(t + u' ' + richieste.join(u' ')));
    QCOMPARE(b.RAM(p.IndirizzoRAM, p.NumByte), scritto);
    if (comando == Qt::Key_F5)
        QCOMPARE(b.EE(p.IndirizzoEE, p.NumByte), scritto);
}

void TestMessaPScrittureEcusim::fuocoDopoLettura_data()
{
    QTest::addColumn<QString>("genere");
    QTest::addColumn<bool>("oem");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("primo");  // the field with the focus once the page is read
    QTest::newRow("over-rev, Q_AFTM, OEM edition") << "Q_AFTM" << true << 5 << "ValFG0";
    QTest::newRow("lambda, AFTM") << "AFTM" << false << 0 << "ValLam0";
    QTest::newRow("lambda, D_OEM, OEM edition") << "D_OEM" << true << 0 << "ScelgoMAP";
    QTest::newRow("full load") << "AFTM" << false << 3 << "PCConf";
    QTest::newRow("pump, OEM kind (locked)") << "OEM" << true << 4 << "ValPmp0";
    QTest::newRow("self-adaptivity") << "AFTM" << false << 8 << "TipoAA";
}

void TestMessaPScrittureEcusim::fuocoDopoLettura()
{
    // When the read ends the page's first field has the focus: typed keys
    // go there (a locked field takes none), and Enter then F1 apply them.
    QFETCH(QString, genere);
    QFETCH(bool, oem);
    QFETCH(int, pagina);
    QFETCH(QString, primo);
    BancoScritture b;
    b.app.VersioneOEM = oem;
    QVERIFY(b.Pronto(genere, false));
    MessaP* w = b.Apro(pagina);
    QVERIFY(Attiva(w));
    QVERIFY(b.FinoALibero(30000));
    QWidget* fuoco = QApplication::focusWidget();
    QVERIFY(fuoco);
    QCOMPARE(fuoco->objectName(), primo);
    auto* campo = qobject_cast<CampoValore*>(fuoco);
    if (!campo)
        return;
    const DescrParametro& p = *static_cast<DescrParametro*>(campo->Record());
    const double v = platform::Val(p.ValoreRAM);
    const int nuovo = int(v + 1 <= p.LimiteSup ? v + 1 : v - 1);
    const QString prima = campo->text();
    Tasto(Qt::Key_Space);
    QTest::keyClicks(fuoco, QString::number(nuovo));
    Tasto(Qt::Key_Return);
    if (campo->Bloccato()) {
        QCOMPARE(campo->text(), prima);
        QVERIFY(!w->Applica(0)->isEnabled());
        return;
    }
    QVERIFY(!campo->hasFocus());
    b.Segno();
    Tasto(Qt::Key_F1);
    QVERIFY2(w->EtichettaSegnalazione()->text().isEmpty(), qPrintable(w->EtichettaSegnalazione()->text()));
    QVERIFY(b.FinoALibero(30000));
    QCOMPARE(b.RAM(p.IndirizzoRAM, p.NumByte), nuovo);
}

void TestMessaPScrittureEcusim::fuocoDopoScrittura_data()
{
    QTest::addColumn<QString>("genere");
    QTest::addColumn<bool>("oem");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tasto");  // the key that sends the first value
    QTest::newRow("lambda, apply") << "AFTM" << false << 0 << int(Qt::Key_F1);
    QTest::newRow("lambda, store") << "AFTM" << false << 0 << int(Qt::Key_F5);
    QTest::newRow("lambda, apply back") << "AFTM" << false << 0 << int(Qt::Key_F2);
    QTest::newRow("over-rev, Q_AFTM, OEM edition, apply") << "Q_AFTM" << true << 5 << int(Qt::Key_F1);
    QTest::newRow("over-rev, Q_AFTM, OEM edition, store") << "Q_AFTM" << true << 5 << int(Qt::Key_F5);
}

void TestMessaPScrittureEcusim::fuocoDopoScrittura()
{
    // A value typed in a field and sent by its key: once the ECU has
    // answered the field has the focus again, and a second value typed
    // there goes to the ECU with F1, by keys alone.
    QFETCH(QString, genere);
    QFETCH(bool, oem);
    QFETCH(int, pagina);
    QFETCH(int, tasto);
    BancoScritture b;
    b.app.VersioneOEM = oem;
    QVERIFY(b.Pronto(genere, false));
    MessaP* w = b.Apro(pagina);
    QVERIFY(Attiva(w));
    QVERIFY(b.FinoALibero(30000));
    auto* campo = qobject_cast<CampoValore*>(QApplication::focusWidget());
    QVERIFY(campo);
    const DescrParametro& p = *static_cast<DescrParametro*>(campo->Record());
    const int v = int(platform::Val(p.ValoreRAM));
    const int primo = v + 1 <= p.LimiteSup ? v + 1 : v - 1;
    const int secondo = v + 2 <= p.LimiteSup ? v + 2 : v - 2;
    QVERIFY(secondo >= p.LimiteInf);
    Tasto(Qt::Key_Space);
    QTest::keyClicks(campo, QString::number(primo));
    Tasto(tasto);
    QVERIFY(!w->isEnabled());
    QVERIFY(b.FinoALibero(30000));
    QVERIFY(w->isEnabled());
    QCOMPARE(QApplication::focusWidget(), campo);
    Tasto(Qt::Key_Space);
    QTest::keyClicks(QApplication::focusWidget(), QString::number(secondo));
    Tasto(Qt::Key_F1);
    QVERIFY2(w->EtichettaSegnalazione()->text().isEmpty(), qPrintable(w->EtichettaSegnalazione()->text()));
    QVERIFY(b.FinoALibero(30000));
    QCOMPARE(b.RAM(p.IndirizzoRAM, p.NumByte), secondo);
}
