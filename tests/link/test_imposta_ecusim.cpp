// The settings window's exchanges end to end against the ECU simulator: the
// page reads show the ECU's bytes, the writes leave in its EEPROM what the
// page shows, faults end them with their messages, and the TPS minimum
// capture moves the thresholds it holds.
#include "ImpiantoImposta.h"

#include <PagineImposta.h>

#include <Numeri.h>

#include <QtTest>

namespace {

using ecusim::Guasto;

struct BancoImposta : ImpiantoImposta {
    ImpostaFalsa f;
};

QList<QByteArray> Frames(QByteArray coda)
{
    QList<QByteArray> r;
    while (auto t = trame::TaglioTrama(coda))
        r << *t;
    return r;
}

}  // namespace

class TestImpostaEcusim : public QObject {
    Q_OBJECT

private slots:
    // Each page of each kind: the "L" frames of the page in order, and every
    // record showing the ECU's bytes.
    void lettura_data()
    {
        QTest::addColumn<QString>("genere");
        QTest::addColumn<int>("pagina");
        for (const char* g : {"AFTM", "D_OEM", "Q_OEM"})
            for (int p = 0; p < NumeroPagineImposta; ++p)
                QTest::addRow("%s pagina %d", g, p) << QString::fromLatin1(g) << p;
    }
    void lettura()
    {
        QFETCH(QString, genere);
        QFETCH(int, pagina);
        BancoImposta b;
        QString errore;
        // An overlap that does not divide by 120, a relay code of 1, a
        // self-adapting code out of range, a long-list rpm factor.
        QVERIFY2(b.Connetto(genere, {{6, 0}, {7, 100}, {2, 1}, {25, 0}, {49, 7}, {60, 0x03}, {61, 0x84}}, &errore),
                 qPrintable(errore));
        const int prima = b.Ricevute('L').size();
        QVERIFY(b.c->AvvioCaricoImposta(&b.f, pagina));
        QVERIFY(b.FinoAFine());
        QCOMPARE(b.Ricevute('L').mid(prima), Frames(CodaLetturaImposta(b.c->TabelleOn, pagina, b.c->TpsVivo())));
        const auto record = RecordPagina(b.c->TabelleOn, pagina);
        const bool gemella = b.c->CentralinaGemella == 1;
        for (int k = 0; k < int(record.size()); ++k) {
            const DescrImpostazione& r = *record[size_t(k)];
            if (pagina == 2 && k == 0 && gemella) {
                QCOMPARE(r.ValoreIniziale, TestoValore(-1));
                continue;
            }
            const int grezzo = b.EE(r.IndirizzoEE, r.NumByte);
            QCOMPARE(r.GrezzoIniziale, std::optional<std::int32_t>(grezzo));
            QCOMPARE(r.ValoreIniziale, TestoDaGrezzo(CampoRecord(pagina, k), grezzo, b.c->ListaFattoreOn()));
        }
        if (pagina == 0)
            QCOMPARE(b.c->TabelleOn.Commutazione[2].ValoreIniziale, TestoValore(1));
        if (pagina == 1 && b.c->TpsVivo())
            QCOMPARE(b.c->Imposta.SogliaGiriMinimo, 900.0);
        QVERIFY(b.f.eventi.contains("Abilito:1"));
        QCOMPARE(b.timeOut, 0);
    }

    // The ECU stops answering after two replies of the tank page: two fields
    // filled, "Lettura interrotta!", only the way out.
    void letturaInterrotta()
    {
        BancoImposta b;
        QString errore;
        QVERIFY2(b.Connetto("AFTM", {}, &errore), qPrintable(errore));
        QVERIFY(b.ecu.ImpostoGuasto(Guasto::NessunaRisposta, true, 2));
        b.c->AvvioCaricoImposta(&b.f, 3);
        QVERIFY(b.FinoAFine(8000));
        QCOMPARE(b.timeOut, 1);
        QCOMPARE(b.f.eventi, (QStringList{"MostroRecord:0", "MostroRecord:1", "Segnalazione:T231", "AbilitoEsci",
                                          "Abilito:1"}));
        QCOMPARE(b.c->TabelleOn.Serbatoio[2].ValoreAttuale, QString(8, u' '));
    }

    // After every write the ECU's EEPROM holds what the page shows.
    void scrittura_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("origine");
        QTest::addColumn<QStringList>("mostrati");
        QTest::newRow("commutazione dalla pagina") << 0 << int(OrigineScrittura::Pagina)
                                                   << QStringList{"40", "2200", "7", "12", "5"};
        QTest::newRow("serbatoio dalla pagina") << 3 << int(OrigineScrittura::Pagina)
                                                << QStringList{"20", "200", "29", "72", "115", "158", "211"};
        QTest::newRow("fattore default") << 6 << int(OrigineScrittura::Default) << QStringList{};
        QTest::newRow("TPS ripristinato") << 1 << int(OrigineScrittura::Iniziali) << QStringList{};
        QTest::newRow("inibizione dalla pagina") << 5 << int(OrigineScrittura::Pagina) << QStringList{"300", "4"};
    }
    void scrittura()
    {
        QFETCH(int, pagina);
        QFETCH(int, origine);
        QFETCH(QStringList, mostrati);
        BancoImposta b;
        QString errore;
        QVERIFY2(b.Connetto("AFTM", {{6, 0}, {7, 100}, {25, 0}}, &errore), qPrintable(errore));
        b.c->AvvioCaricoImposta(&b.f, pagina);
        QVERIFY(b.FinoAFine());
        b.f.eventi.clear();
        QVERIFY(b.c->AvvioScritturaImposta(&b.f, pagina, OrigineScrittura(origine), mostrati));
        QVERIFY(b.FinoAFine());
        QCOMPARE(b.f.eventi.mid(b.f.eventi.size() - 2), (QStringList{"Segnalazione:T513", "Abilito:1"}));
        const auto record = RecordPagina(b.c->TabelleOn, pagina);
        for (int k = 0; k < int(record.size()); ++k) {
            const DescrImpostazione& r = *record[size_t(k)];
            const int grezzo = b.EE(r.IndirizzoEE, r.NumByte);
            QCOMPARE(r.GrezzoAttuale, std::optional<std::int32_t>(grezzo));
            QCOMPARE(platform::Val(r.ValoreAttuale),
                     MostratoDaGrezzo(CampoRecord(pagina, k), grezzo, b.c->ListaFattoreOn()));
            if (origine == int(OrigineScrittura::Pagina))
                QCOMPARE(platform::Val(r.ValoreAttuale), mostrati[k].toDouble());
        }
        if (origine == int(OrigineScrittura::Iniziali))
            QCOMPARE(b.EE(25, 1), 0);
        QCOMPARE(b.timeOut, 0);
    }

    // The ECU refuses or stops answering the third write: two fields white,
    // "Scrittura interrotta!", the third value not in the ECU.
    void scritturaInterrotta_data()
    {
        QTest::addColumn<int>("guasto");
        QTest::newRow("not-ok after 2") << int(Guasto::NonOk);
        QTest::newRow("no-reply after 2") << int(Guasto::NessunaRisposta);
    }
    void scritturaInterrotta()
    {
        QFETCH(int, guasto);
        BancoImposta b;
        QString errore;
        QVERIFY2(b.Connetto("AFTM", {}, &errore), qPrintable(errore));
        b.c->AvvioCaricoImposta(&b.f, 3);
        QVERIFY(b.FinoAFine());
        const int riserva = b.EE(113, 1);
        b.f.eventi.clear();
        QVERIFY(b.ecu.ImpostoGuasto(Guasto(guasto), true, 2));
        b.c->AvvioScritturaImposta(&b.f, 3, OrigineScrittura::Pagina,
                                   {"21", "201", QString::number(riserva + 1), "93", "128", "163", "212"});
        QVERIFY(b.FinoAFine(8000));
        QCOMPARE(b.f.eventi, (QStringList{"SegnoScritto:0", "SegnoScritto:1", "Segnalazione:T232", "Abilito:1"}));
        QCOMPARE(b.EE(112, 1), 21);
        QCOMPARE(b.EE(118, 1), 201);
        if (guasto == int(Guasto::NonOk))
            QCOMPARE(b.EE(113, 1), riserva);
        QCOMPARE(b.c->TabelleOn.Serbatoio[2].ValoreAttuale, TestoValore(riserva));
    }

    // The capture on a D_OEM ECU in RZT: the new minimum and the thresholds
    // moved with it are in the ECU's EEPROM.
    void memorTPS_data()
    {
        QTest::addColumn<bool>("mappa");
        QTest::newRow("senza mappa") << false;
        QTest::newRow("con la mappa") << true;
    }
    void memorTPS()
    {
        QFETCH(bool, mappa);
        BancoImposta b;
        QString errore;
        // Minimum 30, thresholds 60, 70, 200, 210, map breakpoints 80, 120,
        // 160; an idle threshold no engine speed passes.
        QVERIFY2(b.Connetto("D_OEM",
                            {{18, 30}, {20, 60}, {22, 70}, {21, 200}, {23, 210}, {320, 80}, {321, 120}, {322, 160},
                             {60, 0xFF}, {61, 0xFF}},
                            &errore),
                 qPrintable(errore));
        b.c->AvvioCaricoImposta(&b.f, 1);
        QVERIFY(b.FinoAFine());
        b.c->TabelleOn.Lambda[5].ValoreRAM = TestoValore(mappa ? 1 : 0);
        b.f.eventi.clear();
        const int letturePrima = b.Ricevute('L').size();
        const int scrittePrima = b.Ricevute('I').size();
        QVERIFY(b.c->AvvioMemorTPS(&b.f, 25));
        QVERIFY(b.FinoAFine());
        QCOMPARE(b.Ricevute('L').size() - letturePrima, mappa ? 8 : 5);
        QCOMPARE(b.Ricevute('I').size() - scrittePrima, mappa ? 8 : 5);
        QCOMPARE(b.EE(18, 1), 25);
        QCOMPARE(b.EE(20, 1), 55);
        QCOMPARE(b.EE(22, 1), 65);
        QCOMPARE(b.EE(21, 1), 195);
        QCOMPARE(b.EE(23, 1), 205);
        QCOMPARE(b.EE(320, 1), mappa ? 75 : 80);
        QCOMPARE(b.f.eventi, (QStringList{"Abilito:1", "SegnalazioneTPS:T513"}));
    }

    // The second write refused: 317 with the byte written, the rest not sent.
    void memorTPSRifiutato()
    {
        BancoImposta b;
        QString errore;
        QVERIFY2(b.Connetto("D_OEM", {{18, 30}, {20, 60}, {60, 0xFF}, {61, 0xFF}}, &errore), qPrintable(errore));
        b.c->AvvioCaricoImposta(&b.f, 1);
        QVERIFY(b.FinoAFine());
        b.c->TabelleOn.Lambda[5].ValoreRAM = TestoValore(0);
        b.f.eventi.clear();
        QVERIFY(b.ecu.ImpostoGuasto(Guasto::NonOk, true, 6));
        QVERIFY(b.c->AvvioMemorTPS(&b.f, 25));
        QVERIFY(b.FinoAFine());
        QCOMPARE(b.f.eventi, (QStringList{"Segnalazione:T317 (18)", "Abilito:1"}));
        QCOMPARE(b.EE(18, 1), 25);
        QCOMPARE(b.EE(20, 1), 60);
    }
};

QTEST_GUILESS_MAIN(TestImpostaEcusim)
#include "test_imposta_ecusim.moc"
