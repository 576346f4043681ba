// The identification window and the methane presets against the ECU
// simulator on a pseudo-terminal: the reads by kind and what they show, a
// new code written and read back after the link starts again, a refused
// write said; the presets read, stored, and held by the simulator.
#include "ImpiantoEcusim.h"

#include <CampoValore.h>
#include <GrigliaMappa.h>
#include <Ident.h>
#include <Identificazione.h>
#include <AutoTarOff.h>
#include <InMetano.h>
#include <ManTarOff.h>
#include <Metano.h>
#include <RiquadriTaratura.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// The whole program side joined to a simulated unit. Replies come on their own here, so a test
// starts an action and then waits for the line to be free, with a limit in milliseconds, before it
// looks at the result.
struct BancoImpostazioni : Impianto {
    bool Pronto(const QString& genere)
    {
        QString errore;
        if (!Avvio(&errore))
            return false;
        // The name must be one the simulator knows, as the result is dereferenced unchecked. The
        // image has to be loaded before the wait, because the first read takes the kind from it.
        ecu.CaricoImmagine(ecusim::ImmagineCampione(*ecusim::GenereDaNome(genere)));
        return FinoAFineLettura(15000);
    }
    // Reads n bytes at an address as one number, from EEPROM or RAM, so a two-byte value such as
    // 300 compares directly.
    int Byte(bool eeprom, int a, int n = 1) const { return eeprom ? EE(a, n) : RAM(a, n); }
};

}  // namespace

class TestIdentMetanoEcusim : public QObject {
    Q_OBJECT
private slots:
    void letturaIdent_data();
    void letturaIdent();
    void nuovoCodice();
    void codiceRifiutato_data();
    void codiceRifiutato();
    void metano_data();
    void metano();
    void metanoInterrotto_data();
    void metanoInterrotto();
    void risposteNonValide_data();
    void risposteNonValide();
};

void TestIdentMetanoEcusim::letturaIdent_data()
{
    QTest::addColumn<QString>("genere");
    QTest::addColumn<int>("richieste");
    QTest::addColumn<QString>("informazioni");
    QTest::newRow("AFTM") << "AFTM" << 5 << "V1.05.A01   (AFTM)";
    QTest::newRow("OEM") << "OEM" << 9 << "V1.05.A01.VK.SIM.01.R   (OEM)";
    // A D_OEM unit is recognised by a code made of S alone, which is why its information line ends
    // in SS.SSS.SS.S.
    QTest::newRow("D_OEM") << "D_OEM" << 10 << "V1.05.A01.SS.SSS.SS.S   (D_OEM)";
}

void TestIdentMetanoEcusim::letturaIdent()
{
    QFETCH(QString, genere);
    QFETCH(int, richieste);
    QFETCH(QString, informazioni);
    BancoImpostazioni b;
    b.app.VersioneRZT = true;
    QVERIFY(b.Pronto(genere));
    // Marks the point from which Richieste counts, leaving out the frames of the first connection.
    b.Segno();
    Ident w(b.app, *b.c);
    QVERIFY(b.FinoALibero(10000));
    QCOMPARE(b.Richieste().size(), richieste);
    QCOMPARE(w.InfCentra[0]->text(), QStringLiteral("12345678"));
    QCOMPARE(w.InfCentra[1]->text(), QStringLiteral("0042"));
    // The suffix is worked out from the simulator's own bytes 304 to 307, so the check holds
    // whatever the sample image has there.
    QCOMPARE(w.InfCentra[2]->text(), QStringLiteral("P1000001") + SuffissoProdotto(b.ecu.Eeprom().mid(304, 4)));
    QCOMPARE(w.InfCentra[3]->text(), informazioni);
    if (genere == u"D_OEM")
        QCOMPARE(w.InfCentra[5]->text().trimmed(), QStringLiteral("SIM0001"));
}

void TestIdentMetanoEcusim::nuovoCodice()
{
    // An OEM unit becomes a D_OEM one: the code of eight "S", then the link
    // starts again and the new read decides the kind from it.
    BancoImpostazioni b;
    b.app.VersioneRZT = true;
    QVERIFY(b.Pronto(QStringLiteral("OEM")));
    // Guarded for the same reason as in any window the restart closes: the callback may run after
    // it is gone.
    QPointer<Ident> w = new Ident(b.app, *b.c);
    b.principale.allaChiusura = [&w] {
        if (w)
            w->done(QDialog::Rejected);
    };
    w->show();
    QVERIFY(b.FinoALibero(10000));
    QVERIFY(w->BoxC->isVisible());
    w->TastoOEM->click();
    b.Segno();
    w->Salva->click();
    // Waits for the five writes only. The restart is still to come, so LetturaIniziale is set at
    // this point and the kind is still the old one.
    QVERIFY(b.FinoALibero(10000));
    QCOMPARE(b.Richieste().join(u' '),
             QStringLiteral("I2830085353535353535353 I0460025353 I182003535353 I2500025353 I36800153"));
    QVERIFY(!w->isVisible());
    QVERIFY(b.c->LetturaIniziale);
    // The new first read has to finish before the code and the kind mean anything: it finds eight
    // S and changes the kind from 2 to 1.
    QVERIFY(b.FinoAFineLettura(20000));
    QCOMPARE(b.c->CodiceIdentificativo, QStringLiteral("SSSSSSSS"));
    QCOMPARE(b.c->TipoCentralina, 1);
    delete w.data();
}

void TestIdentMetanoEcusim::codiceRifiutato_data()
{
    // The fault travels as an int and is cast back in the test, as an enum would first have to be
    // declared to the meta-type system.
    QTest::addColumn<int>("guasto");
    // The time-outs expected: a refusal ends the write at once, silence ends it by one time-out.
    QTest::addColumn<int>("timeOut");
    QTest::newRow("not-ok after 2") << int(ecusim::Guasto::NonOk) << 0;
    QTest::newRow("no reply after 2") << int(ecusim::Guasto::NessunaRisposta) << 1;
}

void TestIdentMetanoEcusim::codiceRifiutato()
{
    // The third write refused or unanswered: said, no link reset, the rest unsent.
    QFETCH(int, guasto);
    BancoImpostazioni b;
    b.app.VersioneRZT = true;
    QVERIFY(b.Pronto(QStringLiteral("OEM")));
    Ident w(b.app, *b.c);
    QVERIFY(b.FinoALibero(10000));
    // Only the last letter changes; the other boxes keep what was read, so the code to write is
    // VKSIM01H.
    w.DatiCentr[4]->setText(QStringLiteral("H"));
    // The first two writes are let through, so the third meets the fault. It must be set after the
    // window's reads, which would otherwise use it up.
    QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto(guasto), true, 2, 1));
    b.Segno();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A real mouse click, because click() would not give the button the focus that is checked
    // further down. Disabling the window takes that focus away, so it has to be restored.
    QTest::mouseClick(w.Salva, Qt::LeftButton);
    QVERIFY(!w.isEnabled());
    QVERIFY(b.FinoALibero(10000));
    QCOMPARE(b.Richieste().size(), 3);
    QTEST(b.timeOut, "timeOut");
    QCOMPARE(w.EtichettaSegnalazione->text(), b.app.Testo(232));
    QVERIFY(w.isEnabled());
    // The button pressed has the focus back.
    QCOMPARE(QApplication::focusWidget(), w.Salva);
    QVERIFY(!b.c->LetturaIniziale);
    QCOMPARE(b.azzeramenti, 0);
    // Address 368 belongs to the fifth write, which was never sent, so the old R is still there.
    QCOMPARE(b.Byte(true, 368), int('R'));
    // The first writes stand in the ECU: the code is half written.
    QCOMPARE(b.ecu.Eeprom().mid(283, 8), QByteArray("VKSIM01H"));
}

void TestIdentMetanoEcusim::metano_data()
{
    QTest::addColumn<QString>("genere");
    QTest::addColumn<QString>("letture");
    // The kinds differ in where the two thresholds are stored; the pump map starts at 208 for
    // both.
    QTest::newRow("AFTM") << "AFTM" << "L080001 L081001 L208001 L210001 L212001 L214001 L216001";
    QTest::newRow("OEM") << "OEM" << "L330001 L329001 L208001 L210001 L212001 L214001 L216001";
}

void TestIdentMetanoEcusim::metano()
{
    QFETCH(QString, genere);
    QFETCH(QString, letture);
    BancoImpostazioni b;
    QVERIFY(b.Pronto(genere));
    b.ecu.ImpostoAdattamento(false);
    const TabelleParametri& t = b.c->TabelleOn;
    b.Segno();
    InMetano w(b.app, *b.c);
    QVERIFY(b.FinoALibero(10000));
    QCOMPARE(b.Richieste().join(u' '), letture);
    // The expected values are taken from the simulator at the addresses in the tables, so the test
    // also proves that the window read the right places.
    QCOMPARE(w.ValMetano[3]->Valore(), double(b.Byte(true, t.Lambda[0].IndirizzoEE)));
    QCOMPARE(w.ValMetano[4]->Valore(), double(b.Byte(true, t.Lambda[1].IndirizzoEE)));
    QCOMPARE(w.Giri_TPS->Testo(0, 0).trimmed().toInt(), b.Byte(true, 208) * 256);
    // One over the limit of 40: the check must refuse it before a single frame leaves.
    w.Giri_TPS->ImpostoTesto(2, 1, QStringLiteral("41"));
    b.Segno();
    w.InMemor->click();
    QCOMPARE(w.EtichettaSegnalazione->text(), b.app.Testo(648));
    QCOMPARE(b.Richieste().size(), 0);
    w.Giri_TPS->ImpostoTesto(2, 1, QStringLiteral("4"));
    w.InMemor->click();
    QVERIFY(b.FinoALibero(20000));
    QCOMPARE(b.Richieste().size(), 32);
    QCOMPARE(w.EtichettaSegnalazione->text(), b.app.Testo(513));
    // The simulator holds the sixteen values in both memories.
    const ValoriMetano v = w.Valori();
    for (int k = 0; k < 5; ++k) {
        const DescrParametro& p = Parametro(t, RecordMetano[size_t(k)]);
        // The frequency is shown as a position but stored as a number: position 8 is stored as
        // 300. The other four fields are stored as they are.
        const int atteso = k == 1 ? 1000 - (v.campi[1] - 1) * 100 : int(v.campi[size_t(k)]);
        QCOMPARE(b.Byte(true, p.IndirizzoEE, p.NumByte), atteso);
        QCOMPARE(b.Byte(false, p.IndirizzoRAM, p.NumByte), atteso);
    }
    QCOMPARE(b.Byte(true, t.Pompata[3].IndirizzoEE), 0);
    for (int r = 0; r < RighePompaMetano; ++r) {
        // The stored byte times 256 gives back the rpm exactly, because the rows were left as read
        // and are therefore multiples of 256.
        QCOMPARE(b.Byte(true, t.MappaPompata[size_t(r)][0].IndirizzoEE) * 256, int(v.mappa[size_t(r)][0]));
        QCOMPARE(b.Byte(false, t.MappaPompata[size_t(r)][1].IndirizzoRAM), int(v.mappa[size_t(r)][1]));
    }
    // Address 213 is 208 + 2 * 2 + 1, the steps of row 2, where 4 replaced the refused 41.
    QCOMPARE(b.Byte(true, 213), 4);
}

void TestIdentMetanoEcusim::metanoInterrotto_data()
{
    QTest::addColumn<int>("guasto");
    QTest::addColumn<int>("timeOut");
    QTest::newRow("not-ok after 4") << int(ecusim::Guasto::NonOk) << 0;
    QTest::newRow("no reply after 4") << int(ecusim::Guasto::NessunaRisposta) << 1;
}

void TestIdentMetanoEcusim::metanoInterrotto()
{
    // The fifth frame of the store refused or unanswered: the store stops
    // there and says so; the values acknowledged before stay in the ECU.
    QFETCH(int, guasto);
    BancoImpostazioni b;
    QVERIFY(b.Pronto(QStringLiteral("AFTM")));
    b.ecu.ImpostoAdattamento(false);
    const TabelleParametri& t = b.c->TabelleOn;
    InMetano w(b.app, *b.c);
    QVERIFY(b.FinoALibero(10000));
    // The second and third values of the store. Each takes two frames, so four good frames
    // complete the frequency and the fifth is the first one for the steps.
    const DescrParametro& frequenza = Parametro(t, RecordMetano[1]);
    const DescrParametro& passi = Parametro(t, RecordMetano[2]);
    const int passiPrima = b.Byte(true, passi.IndirizzoEE, passi.NumByte);
    // An old message that the outcome of the store has to replace.
    w.Segnalazione(QStringLiteral("old"));
    QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto(guasto), true, 4, 1));
    b.Segno();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.InMemor, Qt::LeftButton);
    QVERIFY(!w.isEnabled());
    QVERIFY(b.FinoALibero(10000));
    QCOMPARE(b.Richieste().size(), 5);
    QTEST(b.timeOut, "timeOut");
    QCOMPARE(w.EtichettaSegnalazione->text(), b.app.Testo(232));
    QVERIFY(w.isEnabled());
    QVERIFY(w.InMemor->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.InMemor);
    // The proposed position 8 is stored as 300. Both memories hold it, since its two frames were
    // acknowledged before the fault.
    QCOMPARE(b.Byte(true, frequenza.IndirizzoEE, frequenza.NumByte), 300);
    QCOMPARE(b.Byte(false, frequenza.IndirizzoRAM, frequenza.NumByte), 300);
    // The steps keep the value noted before the store: the frame that met the fault must not have
    // changed them.
    QCOMPARE(b.Byte(true, passi.IndirizzoEE, passi.NumByte), passiPrima);
}

void TestIdentMetanoEcusim::risposteNonValide_data()
{
    // A reply cut short, with digits that are not hexadecimal, or under
    // another letter is not taken: the read ends by its time-out.
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<int>("guasto");
    QTest::addColumn<int>("messaggio");
    QTest::newRow("first-acquisition results, short") << "AutoTarOff" << int(ecusim::Guasto::Corta) << 236;
    QTest::newRow("manual results, garbled") << "ManTarOff" << int(ecusim::Guasto::Alterata) << 237;
    QTest::newRow("identification, wrong letter") << "Ident" << int(ecusim::Guasto::LetteraSbagliata) << 231;
    QTest::newRow("methane, short") << "InMetano" << int(ecusim::Guasto::Corta) << 231;
}

void TestIdentMetanoEcusim::risposteNonValide()
{
    QFETCH(QString, finestra);
    QFETCH(int, guasto);
    QFETCH(int, messaggio);
    BancoImpostazioni b;
    QVERIFY(b.Pronto(QStringLiteral("AFTM")));
    // Set before the window is created, as the constructor sends the first request.
    QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto(guasto), true));
    // Owns whichever window the row names; they are created without a parent, so nothing else
    // deletes them. The label pointer and the function below point into it and are good only while
    // it lives.
    std::unique_ptr<QDialog> w;
    QLabel* segnalazione = nullptr;
    std::function<QString()> primo;  // what the first reply would fill
    if (finestra == u"AutoTarOff") {
        auto* f = new AutoTarOff(b.app, *b.c, nullptr);
        segnalazione = f->EtichettaSegnalazione;
        primo = [f] { return f->Risultati->TPSTar[0]->text(); };
        w.reset(f);
    } else if (finestra == u"ManTarOff") {
        auto* f = new ManTarOff(b.app, *b.c, nullptr);
        segnalazione = f->EtichettaSegnalazione;
        primo = [f] { return f->Risultati->DatiTar[0]->text(); };
        w.reset(f);
    } else if (finestra == u"Ident") {
        auto* f = new Ident(b.app, *b.c);
        segnalazione = f->EtichettaSegnalazione;
        primo = [f] { return f->InfCentra[0]->text(); };
        w.reset(f);
    } else {
        auto* f = new InMetano(b.app, *b.c);
        segnalazione = f->EtichettaSegnalazione;
        primo = [f] { return f->ValMetano[3]->text(); };
        w.reset(f);
    }
    QVERIFY(!w->isEnabled());
    QVERIFY(b.FinoALibero(10000));
    // Exactly one time-out: the bad reply is ignored and the read is not tried again.
    QCOMPARE(b.timeOut, 1);
    QCOMPARE(segnalazione->text(), b.app.Testo(messaggio));
    // Nothing of the bad reply may reach the window, not even the part that arrived intact.
    QVERIFY(primo().trimmed().isEmpty());
    QVERIFY(w->isEnabled());
    // The cast gives null for the other three windows. For the methane one the store must stay
    // barred, as it has no values read from the unit to start from.
    if (auto* metano = qobject_cast<InMetano*>(w.get()))
        QVERIFY(!metano->InMemor->isEnabled());
}

QTEST_MAIN(TestIdentMetanoEcusim)
#include "test_ident_metano_ecusim.moc"
