// The tuning window's writes on the link's bench: apply, apply the stored
// values and store, each acknowledgement on the page and in the ECU's
// memories; a refusal or a time-out said and the rest unsent; a value too
// wide refused before anything goes; the exit check's questions and the
// restore, which never writes a value nobody read.
#include "BancoMessaP.h"
#include "RispostaModale.h"

#include <CampoValore.h>
#include <ComboValore.h>
#include <GrigliaMappa.h>
#include <Messaggio.h>
#include <PannelloSoglie.h>
#include <Valori.h>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using S = SerieParametro;

RifParametro R(S s, int i, int j = 0)
{
    return {s, i, j};
}

// Limits that let the tests' values through the page's check.
void Limiti(BancoMessaP& b, int pagina)
{
    for (RifParametro r : RecordPagina(pagina)) {
        DescrParametro& p = Parametro(b.c->TabelleOn, r);
        p.LimiteInf = 0;
        p.LimiteSup = p.NumByte == 1 ? 255 : 65535;
    }
    b.c->TabelleOn.Minimo[3].LimiteInf = 1;
    b.c->TabelleOn.Minimo[3].LimiteSup = 10;
}

void Zona(BancoMessaP& b, char zona)
{
    b.c->DatiAttuali[0].ValoreUC[5] = QStringLiteral("   ") + QChar::fromLatin1(zona);
}

bool Rossa(const QLabel* intestazione)
{
    return intestazione->styleSheet().contains(QStringLiteral("#FF0000"));
}

// The ECU's memories hold, for every record of the page that was read or
// written, the raw value behind the page's texts.
void Concorda(const BancoMessaP& b, int pagina)
{
    for (RifParametro r : RecordPagina(pagina)) {
        const DescrParametro& p = Parametro(b.c->TabelleOn, r);
        if (p.GrezzoRAM && p.IndirizzoRAM)
            QCOMPARE(b.Memoria(false, p.IndirizzoRAM, p.NumByte), *p.GrezzoRAM);
        if (p.GrezzoEE)
            QCOMPARE(b.Memoria(true, p.IndirizzoEE, p.NumByte), *p.GrezzoEE);
    }
}

// Answers the exit questions in turn ('s' Yes, 'n' No), noting their texts.
struct Domande {
    QStringList testi;
    RispostaModale risposta;
    explicit Domande(const QString& risposte)
        : risposta([this, risposte](QWidget* m) {
              auto* box = qobject_cast<Messaggio*>(m);
              const int k = int(testi.size());
              testi << box->Segnalazione->text();
              (k < risposte.size() && risposte.at(k) == u's' ? box->TastoYes : box->TastoNo)->click();
          })
    {
    }
};

}  // namespace

Q_DECLARE_METATYPE(RifParametro)

class TestMessaPScritture : public QObject {
    Q_OBJECT
private slots:
    void applicaLambda();
    void memoria_data();
    void memoria();
    void interrotta_data();
    void interrotta();
    void fuoriMisura();
    void derivataCutOff();
    void uscita_data();
    void uscita();
    void azzeramentoDuranteDomanda();
    void ripristinoSoloLetti();
    void frequenzaMinimoUscita_data();
    void frequenzaMinimoUscita();
};

void TestMessaPScritture::applicaLambda()
{
    // AFTM at normal load: the four values, then the running thresholds.
    BancoMessaP b;
    Limiti(b, 0);
    Zona(b, '0');
    b.c->IndRAMSogliaLamInf = 381;
    b.c->IndRAMSogliaLamSup = 382;
    b.Valore(R(S::Lambda, 0), 20, 22);
    b.Valore(R(S::Lambda, 1), 40, 44);
    b.Valore(R(S::Lambda, 2), 5, 6);
    b.Valore(R(S::Lambda, 3), 3, 3);
    MessaP* w = b.Apro(0);
    b.RispondoTutto();
    w->Campo(R(S::Lambda, 0))->setText(QStringLiteral("25"));
    w->Campo(R(S::Lambda, 0))->Normalizzo();
    w->Campo(R(S::Lambda, 2))->setText(QStringLiteral("9"));
    w->Campo(R(S::Lambda, 2))->Normalizzo();
    QCOMPARE(w->Campo(R(S::Lambda, 2))->AspettoAttuale(), Aspetto::Rosso);
    QTest::keyClick(w, Qt::Key_F1);
    QCOMPARE(b.c->StatoComandi, StatoApplicaModifica);
    QVERIFY(!w->isEnabled());
    QVERIFY(!w->LeggoTPS().isActive());
    // Nothing painted until the ECU took everything.
    QVERIFY(!Rossa(w->Intestazione(0)));
    b.RispondoTutto();
    QCOMPARE(b.scritture.join(' '), QByteArray("W38400119 W3830012C W42300109 W42200103 W38100119 W3820012C"));
    QCOMPARE(b.Memoria(false, 423), 9);
    QCOMPARE(w->Campo(R(S::Lambda, 2))->AspettoAttuale(), Aspetto::Bianco);
    QCOMPARE(b.c->TabelleOn.Lambda[2].ValoreRAM.trimmed(), QStringLiteral("9"));
    QCOMPARE(b.c->TabelleOn.Lambda[1].LimiteInf, 25.0);
    QVERIFY(Rossa(w->Intestazione(0)));
    QVERIFY(!Rossa(w->Intestazione(1)));
    QVERIFY(w->isEnabled());
    QVERIFY(w->LeggoTPS().isActive());
    Concorda(b, 0);

    // F2: the stored values run again; the boxes keep what they show.
    b.scritture.clear();
    QTest::keyClick(w, Qt::Key_F2);
    b.RispondoTutto();
    QCOMPARE(b.scritture.join(' '), QByteArray("W38400114 W38300128 W42300105 W42200103 W38100114 W38200128"));
    QCOMPARE(b.c->TabelleOn.Lambda[2].ValoreRAM, b.c->TabelleOn.Lambda[2].ValoreEE);
    QCOMPARE(w->Campo(R(S::Lambda, 2))->text().trimmed(), QStringLiteral("9"));
    QVERIFY(Rossa(w->Intestazione(1)));
    QVERIFY(!Rossa(w->Intestazione(0)));
    Concorda(b, 0);
}

void TestMessaPScritture::memoria_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<RifParametro>("rif");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("trame");
    QTest::newRow("pump inhibition") << 4 << R(S::Pompata, 2) << "10" << 28;
    QTest::newRow("over-rev") << 5 << R(S::FuoriGiri, 0) << "6500" << 4;
    QTest::newRow("stoichiometry") << 7 << R(S::Stechiometria, 1) << "12" << 6;
    QTest::newRow("idle steps") << 2 << R(S::Minimo, 4) << "12" << 10;
}

void TestMessaPScritture::memoria()
{
    QFETCH(int, pagina);
    QFETCH(RifParametro, rif);
    QFETCH(QString, testo);
    QFETCH(int, trame);
    BancoMessaP b;
    Limiti(b, pagina);
    b.c->TabelleOn.CutOff[3].ValoreEE = QStringLiteral("    1800");
    b.Valore(R(S::FuoriGiri, 0), 6000, 6000);
    b.Valore(R(S::Minimo, 0), 900, 900);
    b.Valore(R(S::Minimo, 3), 150, 150);
    MessaP* w = b.Apro(pagina);
    b.RispondoTutto();
    w->Campo(rif)->setText(testo);
    w->Campo(rif)->Normalizzo();
    QTest::keyClick(w, Qt::Key_F5);
    QCOMPARE(b.c->StatoComandi, StatoMemorMessaP);
    b.RispondoTutto();
    QCOMPARE(b.scritture.size(), trame);
    QCOMPARE(b.c->StatoComandi, StatoLibero);
    // Each record: the value typed runs and is stored; its label shows it.
    for (RifParametro r : RecordPagina(pagina)) {
        const DescrParametro& p = Parametro(b.c->TabelleOn, r);
        QCOMPARE(p.ValoreEE, p.ValoreRAM);
        QCOMPARE(p.GrezzoEE, p.GrezzoRAM);
    }
    QCOMPARE(w->Iniziale(rif)->text().trimmed(), testo);
    QCOMPARE(w->Campo(rif)->AspettoAttuale(), Aspetto::Bianco);
    QVERIFY(Rossa(w->Intestazione(0)));
    Concorda(b, pagina);
    // The idle frequency shown as 10 for raw 150 went back as 150.
    if (pagina == 2) {
        const auto frequenza = std::find_if(b.scritture.begin(), b.scritture.end(),
                                            [](const QByteArray& t) { return t.startsWith("W185"); });
        QCOMPARE(*frequenza, QByteArray("W1850020096"));
    }
    if (pagina == 4)
        QCOMPARE(b.Memoria(true, 222, 2), 0x4B5);
}

void TestMessaPScritture::interrotta_data()
{
    QTest::addColumn<bool>("rifiuto");
    QTest::newRow("refused") << true;
    QTest::newRow("time-out") << false;
}

void TestMessaPScritture::interrotta()
{
    // The second record's "W" gets no "ok": the first is stored, the rest
    // unsent; the message says it, the window is usable.
    QFETCH(bool, rifiuto);
    BancoMessaP b;
    Limiti(b, 6);
    MessaP* w = b.Apro(6);
    b.RispondoTutto();
    for (int i = 0; i < 3; ++i) {
        w->Campo(R(S::Frequenza, i))->setText(QString::number(10 + i));
        w->Campo(R(S::Frequenza, i))->Normalizzo();
    }
    QTest::keyClick(w, Qt::Key_F5);
    b.Ricevo(b.Risposta());
    b.Ricevo(b.Risposta());
    const auto scritte = b.linea.scritte.size();
    if (rifiuto)
        b.Ricevo(trame::Incornicio("wko"));
    else
        b.c->TimeOutComandi_Timer();
    QCOMPARE(b.c->StatoComandi, StatoLibero);
    QCOMPARE(b.linea.scritte.size(), scritte);
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(450));
    QVERIFY(w->isEnabled());
    QVERIFY(b.c->TimeOutDati.isActive());
    QCOMPARE(w->Campo(R(S::Frequenza, 0))->AspettoAttuale(), Aspetto::Bianco);
    QCOMPARE(w->Iniziale(R(S::Frequenza, 0))->text().trimmed(), QStringLiteral("10"));
    QCOMPARE(w->Campo(R(S::Frequenza, 1))->AspettoAttuale(), Aspetto::Rosso);
    QCOMPARE(b.c->TabelleOn.Frequenza[1].ValoreRAM.trimmed(), QStringLiteral("0"));
    QVERIFY(!Rossa(w->Intestazione(0)));
    Concorda(b, 6);
    // A later reply finds nothing to acknowledge.
    b.c->StatoComandi = StatoLibero;
    b.Ricevo(trame::Incornicio("wok"));
    QCOMPARE(b.c->TabelleOn.Frequenza[1].ValoreRAM.trimmed(), QStringLiteral("0"));
}

void TestMessaPScritture::fuoriMisura()
{
    // A D_OEM on standard control: the map axes are not checked, yet an
    // rpm breakpoint wider than its two bytes stops the write at the field.
    BancoMessaP b(1);
    b.app.VersioneRZT = true;
    Limiti(b, 0);
    b.Valore(R(S::Lambda, 5), 255, 255);
    MessaP* w = b.Apro(0);
    b.RispondoTutto();
    QCOMPARE(w->Combo(R(S::Lambda, 5))->currentIndex(), 0);
    w->BLam()->RPM(2)->setText(QStringLiteral("70000"));
    const auto scritte = b.linea.scritte.size();
    w->Applica(0)->click();
    QCOMPARE(b.linea.scritte.size(), scritte);
    QCOMPARE(b.c->StatoComandi, StatoLibero);
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(451));
    QVERIFY(w->BLam()->isVisible());
    w->BLam()->RPM(2)->setText(QStringLiteral("7000"));
    w->InMemor()->click();
    QCOMPARE(b.c->StatoComandi, StatoMemorMessaP);
    QVERIFY(w->EtichettaSegnalazione()->text().isEmpty());
    QCOMPARE(b.RispondoTutto(), 85);
    QCOMPARE(b.Memoria(true, 325, 2), 7000);
    QCOMPARE(w->BLamDef()->RPMDef(2)->text().trimmed(), QStringLiteral("7000"));
}

void TestMessaPScritture::derivataCutOff()
{
    // The reset read first; its reply adds the cut-off stepper position.
    BancoMessaP b;
    Limiti(b, 1);
    b.c->IndRAMCutOff = 429;
    b.c->TabelleOn.Minimo[0].ValoreEE = QStringLiteral("    1000");
    b.Valore(R(S::CutOff, 1), 50, 50);
    b.Valore(R(S::CutOff, 2), 2500, 2500);
    b.Valore(R(S::CutOff, 3), 1800, 1800);
    b.Valore(R(S::CutOff, 5), 50, 50);
    b.ram[156] = 128;
    MessaP* w = b.Apro(1);
    b.RispondoTutto();
    QTest::keyClick(w, Qt::Key_F1);
    QCOMPARE(trame::PrimaTrama(b.c->StringaComandi), trame::Incornicio("R156001"));
    b.RispondoTutto();
    QCOMPARE(b.scritture.size(), 7);
    QCOMPARE(b.scritture.last(), QByteArray("W42900140"));
    QCOMPARE(b.ram[429], 0x40);
    QVERIFY(Rossa(w->Intestazione(0)));
    // No poll on the cut-off page with the TPS thresholds on the page.
    QVERIFY(!w->LeggoTPS().isActive());
}

void TestMessaPScritture::uscita_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("modifica");   // a field edited, not applied
    QTest::addColumn<bool>("applicato");  // running and stored values differ
    QTest::addColumn<QString>("risposte");
    QTest::addColumn<int>("via");         // 0 Esc, 1 Esci, 2 the close box
    QTest::addColumn<QString>("domande");
    QTest::addColumn<bool>("aperta");
    QTest::addColumn<bool>("poll");
    QTest::addColumn<int>("ripristino");  // frames of the restore
    QTest::newRow("nothing to ask") << 0 << false << false << "" << 0 << "" << false << false << 0;
    QTest::newRow("514 no") << 0 << true << false << "n" << 0 << "T514" << true << false << 0;
    QTest::newRow("514 yes") << 0 << true << false << "s" << 1 << "T514" << false << false << 0;
    QTest::newRow("511 no") << 0 << false << true << "n" << 0 << "T511" << true << true << 0;
    QTest::newRow("511 yes") << 0 << false << true << "s" << 0 << "T511" << false << false << 4;
    QTest::newRow("511 yes, close box") << 0 << false << true << "s" << 2 << "T511" << false << false << 4;
    QTest::newRow("514 yes, 511 yes") << 0 << true << true << "ss" << 1 << "T514 T511" << false << false << 4;
    QTest::newRow("OEM") << 2 << true << true << "" << 0 << "" << false << false << 0;
}

void TestMessaPScritture::uscita()
{
    QFETCH(int, tipo);
    QFETCH(bool, modifica);
    QFETCH(bool, applicato);
    QFETCH(QString, risposte);
    QFETCH(int, via);
    QFETCH(QString, domande);
    QFETCH(bool, aperta);
    QFETCH(bool, poll);
    QFETCH(int, ripristino);
    BancoMessaP b(tipo);
    Limiti(b, 0);
    b.Valore(R(S::Lambda, 2), 5, applicato ? 6 : 5);
    MessaP* w = b.Apro(0);
    b.RispondoTutto();
    QVERIFY(w->LeggoTPS().isActive());
    if (modifica) {
        w->Campo(R(S::Lambda, 3))->setText(QStringLiteral("7"));
        w->Campo(R(S::Lambda, 3))->Normalizzo();
    }
    Domande d(risposte);
    const int beep = b.beep;
    if (via == 0)
        QTest::keyClick(w, Qt::Key_Escape);
    else if (via == 1)
        w->Esci()->click();
    else
        QCOMPARE(w->close(), !domande.isEmpty() ? false : true);
    QCOMPARE(d.testi.join(u' '), domande);
    QCOMPARE(b.beep - beep, int(d.testi.size()));
    QCOMPARE(b.scritture.size(), 0);
    if (ripristino) {
        QCOMPARE(b.c->StatoComandi, StatoUscitaMessaP);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isEnabled());
        // The close box is refused while the restore runs.
        QVERIFY(!w->close());
        QCOMPARE(b.RispondoTutto(), ripristino);
        QCOMPARE(b.scritture.first(), QByteArray("W38400100"));
        QCOMPARE(b.Memoria(false, 423), 5);
        QCOMPARE(d.testi.join(u' '), domande);
    }
    QCOMPARE(w->isVisible(), aperta);
    QCOMPARE(w->LeggoTPS().isActive(), poll);
}

void TestMessaPScritture::azzeramentoDuranteDomanda()
{
    // A link loss while 511 is open closes the window and the box; nothing
    // is written.
    BancoMessaP b;
    Limiti(b, 0);
    b.Valore(R(S::Lambda, 2), 5, 6);
    MessaP* w = b.Apro(0);
    b.RispondoTutto();
    RispostaModale risposta([&b](QWidget* m) {
        b.c->AzzeroCollegamento();
        // As the main window closes every registered window.
        qobject_cast<QDialog*>(m)->done(QDialog::Rejected);
    });
    const auto scritte = b.linea.scritte.size();
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(risposta.aperte, 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(b.linea.scritte.size(), scritte);
    QCOMPARE(b.c->StatoComandi, StatoLibero);
    QVERIFY(!w->LeggoTPS().isActive());
}

void TestMessaPScritture::ripristinoSoloLetti()
{
    // The read timed out after the first record of the over-rev page: Yes
    // to 511 writes that record back, never the unread one as 0.
    BancoMessaP b;
    Limiti(b, 5);
    b.Valore(R(S::FuoriGiri, 0), 6000, 6200);
    b.Valore(R(S::FuoriGiri, 1), 5000, 5000);
    MessaP* w = b.Apro(5);
    b.Ricevo(b.Risposta());
    b.Ricevo(b.Risposta());
    b.c->TimeOutComandi_Timer();
    QCOMPARE(w->EtichettaSegnalazione()->text(), b.app.Testo(231));
    Domande d(QStringLiteral("s"));
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(d.testi.join(u' '), QStringLiteral("T511"));
    QCOMPARE(b.RispondoTutto(), 1);
    QCOMPARE(b.scritture, QList<QByteArray>{"W0990021770"});
    QVERIFY(!w->isVisible());
}

void TestMessaPScritture::frequenzaMinimoUscita_data()
{
    // Raw idle frequencies outside 100 to 1000 show unbounded as stored
    // values and within the scale as running ones.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("running");
    QTest::addColumn<QString>("domande");
    QTest::newRow("5 in both") << 5 << 5 << "";
    QTest::newRow("0 in both") << 0 << 0 << "";
    QTest::newRow("1200 in both") << 1200 << 1200 << "";
    QTest::newRow("5 stored, 100 running") << 5 << 100 << "T511";
    QTest::newRow("1200 stored, 1000 running") << 1200 << 1000 << "T511";
}

void TestMessaPScritture::frequenzaMinimoUscita()
{
    // Leaving an untouched idle page asks nothing while RAM and EEPROM
    // hold the same bytes, whatever numbers they show.
    QFETCH(int, stored);
    QFETCH(int, running);
    QFETCH(QString, domande);
    BancoMessaP b;
    Limiti(b, 2);
    b.Valore(R(S::Minimo, 3), stored, running);
    MessaP* w = b.Apro(2);
    b.RispondoTutto();
    Domande d(QStringLiteral("n"));
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(d.testi.join(u' '), domande);
    QCOMPARE(w->isVisible(), !domande.isEmpty());
    QCOMPARE(b.scritture.size(), 0);
}

QTEST_MAIN(TestMessaPScritture)
#include "test_messap_scritture.moc"
