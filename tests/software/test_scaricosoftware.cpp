// The download exchange: what goes on the line and what the window shows,
// against a recording line (refusals, reply forms, a failed write) and end
// to end against the ECU simulator on a pseudo-terminal.
#include "BancoScarico.h"
#include "ImpiantoEcusim.h"

#include <QtTest>

namespace {

const QByteArray PI = trame::Incornicio("PI");
QByteArray Pe(char d)
{
    return trame::Incornicio(QByteArray("pe") + d);
}

// The download on the recording line of the link's bench.
struct BancoLinea : Banco {
    FinestraScarico finestra;
    InoltroProgFlash inoltro;
    ScaricoSoftware scarico{app, *c, finestra};

    BancoLinea()
    {
        finestra.scarico = &scarico;
        inoltro.Aperta = &finestra;
        c->Servizio.Software = &inoltro;
    }
};

// The download on a pseudo-terminal against the simulator.
struct BancoEcu : Impianto {
    FinestraScarico finestra;
    InoltroProgFlash inoltro;
    std::unique_ptr<ScaricoSoftware> scarico;
    int beep = 0;

    bool Preparo(QString* errore)
    {
        if (!Avvio(errore))
            return false;
        scarico = std::make_unique<ScaricoSoftware>(app, *c, finestra);
        finestra.scarico = scarico.get();
        inoltro.Aperta = &finestra;
        c->Servizio.Software = &inoltro;
        platform::ImpostoBeep([this] { ++beep; });
        return true;
    }
    ~BancoEcu() { platform::ImpostoBeep({}); }

    // Runs until the download has ended (at most `ms`).
    bool FinoAFine(int ms)
    {
        for (int t = 0; t < ms; t += 100) {
            Passo(100);
            if (c->StatoComandi != StatoAggiornamentoSW)
                return true;
        }
        return false;
    }

    QList<QByteArray> Ricevute() const
    {
        QList<QByteArray> r;
        for (const ecusim::Voce& v : ecu.registro().filtro(ecusim::Voce::Ricevuta))
            r << v.dati;
        return r;
    }
    QList<QByteArray> Record() const
    {
        QList<QByteArray> r;
        for (const ecusim::Voce& v : ecu.registro().filtro(ecusim::Voce::RecordRicevuto))
            r << v.dati;
        return r;
    }
    int Risposte() const { return int(ecu.registro().filtro(ecusim::Voce::Inviata, 'p').size()); }
};

QStringList Progresso(int da, int a)
{
    QStringList r;
    for (int n = da; n <= a; ++n)
        r << QStringLiteral("T692%1)").arg(n);
    return r;
}

}  // namespace

class TestScaricoSoftware : public QObject {
    Q_OBJECT

private slots:
    // Refused before anything is sent: the window shows why, nothing goes
    // on the line, no exchange is left pending.
    void rifiuti_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("segnalazioni");
        QTest::addColumn<int>("beep");
        QTest::newRow("bad checksum") << "checksum" << QStringList{"T693", "T694"} << 0;
        QTest::newRow("missing file") << "mancante" << QStringList{"T693", "T694"} << 0;
        QTest::newRow("main-family D_OEM, standard edition") << "doem" << QStringList{"T360"} << 1;
        QTest::newRow("closed port") << "chiusa" << QStringList{"T693", "T707"} << 1;
    }
    void rifiuti()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, segnalazioni);
        QFETCH(int, beep);
        BancoLinea b;
        b.Connessa(caso == "doem" ? 1 : 0);
        b.c->TimeOutDati.start();
        QString file = ScrivoS19(b.app.DirProgramma, 300, caso == "checksum");
        if (caso == "mancante")
            QFile::remove(file);
        if (caso == "chiusa")
            b.linea.scrivibile = false;

        b.scarico.Avvio(file);
        QCOMPARE(b.finestra.segnalazioni, segnalazioni);
        QCOMPARE(b.beep, beep);
        QVERIFY(b.linea.scritte.isEmpty());
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(!b.c->TimeOutComandi.isActive());
        QVERIFY(b.finestra.abilitata);
        QVERIFY(!platform::ClessidraVisibile());
        // A refused file leaves the watchdog to the next live frame; a closed
        // port ends like a time-out, which gives it back to the live data.
        QCOMPARE(b.c->TimeOutDati.isActive(), caso == "doem" || caso == "chiusa");
    }

    // STX "p" "e" d ETX answers, and one cut short after "pe" refuses the
    // record; any other form is not an answer, nor is a second one waiting.
    void formeDellaRisposta_data()
    {
        QTest::addColumn<QByteArray>("arrivo");
        QTest::addColumn<int>("record");  // records written after "PI"
        QTest::addColumn<QString>("fine");  // empty: the download still runs
        QTest::newRow("pe0") << Pe('0') << 1 << "";
        QTest::newRow("pe1") << Pe('1') << 0 << "T706";
        QTest::newRow("cut short after pe") << trame::Incornicio("pe") << 0 << "T706";
        QTest::newRow("cut short after p") << trame::Incornicio("p") << 0 << "";
        QTest::newRow("long") << trame::Incornicio("pe00") << 0 << "";
        QTest::newRow("third character") << trame::Incornicio("px0") << 0 << "";
        QTest::newRow("two answers waiting") << Pe('0') + Pe('0') << 0 << "";
        QTest::newRow("a live frame before it") << TramaViva() + Pe('0') << 1 << "";
    }
    void formeDellaRisposta()
    {
        QFETCH(QByteArray, arrivo);
        QFETCH(int, record);
        QFETCH(QString, fine);
        BancoLinea b;
        b.Connessa();
        b.scarico.Avvio(ScrivoS19(b.app.DirProgramma, 300));
        QCOMPARE(b.linea.scritte, QList<QByteArray>{PI});
        b.c->AccodoRicezione(arrivo);
        b.c->ElaboroRicezione();
        b.c->ElaboroRicezione();
        QCOMPARE(b.linea.scritte.size(), 1 + record);
        if (!fine.isEmpty()) {
            QCOMPARE(b.finestra.segnalazioni.last(), fine);
            QCOMPARE(b.beep, 0);
            QCOMPARE(b.c->StatoComandi, StatoLibero);
            QVERIFY(!b.c->TimeOutComandi.isActive());
            QVERIFY(b.finestra.abilitata);
            return;
        }
        QCOMPARE(b.c->StatoComandi, StatoAggiornamentoSW);
        if (record == 0) {
            b.c->TimeOutComandi_Timer();
            QCOMPARE(b.finestra.segnalazioni.last(), QString("T707"));
            QCOMPARE(b.c->StatoComandi, StatoLibero);
            QVERIFY(b.finestra.abilitata);
        }
    }

    // A write that fails half-way (a pulled adapter) ends the download at
    // once; a reply that comes afterwards is ignored; Salva starts again
    // from "PI" and the first record.
    void scritturaFallita()
    {
        BancoLinea b;
        b.Connessa();
        const QString file = ScrivoS19(b.app.DirProgramma, 300);
        b.scarico.Avvio(file);
        b.Ricevo(Pe('0'));
        b.linea.scrivibile = false;
        b.Ricevo(Pe('0'));
        QCOMPARE(b.finestra.segnalazioni.last(), QString("T707"));
        QCOMPARE(b.beep, 1);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(!b.c->TimeOutComandi.isActive());
        QVERIFY(b.finestra.abilitata);
        b.Ricevo(Pe('0'));
        QCOMPARE(b.linea.scritte.size(), 2);

        b.linea.scrivibile = true;
        b.scarico.Avvio(file);
        b.Ricevo(Pe('0'));
        QCOMPARE(b.linea.scritte.size(), 4);
        QCOMPARE(b.linea.scritte[2], PI);
        QCOMPARE(b.linea.scritte[3], RecordAttesi(300).first());
    }

    // An ECU without software streams nothing, so the initial read is still
    // due while the download runs: the replies reach the download, and only
    // the first frame after it starts the read.
    void letturaInizialeDopoIlDownload()
    {
        BancoLinea b;
        QVERIFY(b.c->LetturaIniziale);
        b.scarico.Avvio(ScrivoS19(b.app.DirProgramma, 64));
        b.Ricevo(Pe('0'));
        b.Ricevo(Pe('0'));
        QCOMPARE(b.finestra.segnalazioni.last(), QString("T704"));
        QCOMPARE(b.linea.scritte, (QList<QByteArray>{PI, RecordAttesi(64).first()}));
        QCOMPARE(b.principale.chiusure, 0);
        b.Ricevo(TramaViva());
        QCOMPARE(b.c->StatoComandi, StatoLetturaIniziale);
        QCOMPARE(b.linea.scritte.last(), trame::Lettura('L', 0, 16));
    }

    // End to end: "PI", exactly the k records of the file, k + 1 "pe0", the
    // progress of each record and 704 with one beep; nothing else on the line.
    void downloadCompleto_data()
    {
        QTest::addColumn<bool>("avvio");
        QTest::newRow("running ECU") << false;
        QTest::newRow("ECU without software") << true;
    }
    void downloadCompleto()
    {
        QFETCH(bool, avvio);
        BancoEcu im;
        QString errore;
        QVERIFY2(im.Preparo(&errore), qPrintable(errore));
        if (avvio) {
            im.ecu.ImpostoAvvio(true);
        } else {
            QVERIFY(im.FinoAFineLettura(10000));
            im.Passo(500);
        }
        im.ecu.registro().svuoto();
        const int k = 5;
        im.scarico->Avvio(ScrivoS19(im.app.DirProgramma, 300));
        QVERIFY(im.FinoAFine(5000));

        QCOMPARE(im.Ricevute(), QList<QByteArray>{PI});
        QCOMPARE(im.Record(), RecordAttesi(300));
        QCOMPARE(im.Record().size(), k);
        QCOMPARE(im.ecu.RecordRicevuti(), RecordAttesi(300));
        QCOMPARE(im.Risposte(), k + 1);
        QVERIFY(im.ecu.registro().filtro(ecusim::Voce::ScartoRicevuto).isEmpty());
        QCOMPARE(im.finestra.segnalazioni, QStringList{"T693"} + Progresso(1, k) + QStringList{"T704"});
        QCOMPARE(im.beep, 1);
        QCOMPARE(im.timeOut, 0);
        QVERIFY(im.finestra.abilitata);
        QCOMPARE(im.c->LetturaIniziale, avvio);
        if (avvio) {
            // Once the ECU runs its software, the first frame starts the read.
            im.ecu.ImpostoAvvio(false);
            QVERIFY(im.FinoAFineLettura(10000));
            QCOMPARE(im.RichiesteL().first(), trame::Lettura('L', 0, 16));
        }
    }

    // The ECU refuses a record, stops answering, or the line closes.
    void guasti_data()
    {
        QTest::addColumn<int>("guasto");
        QTest::addColumn<int>("dopo");  // replies answered before the fault
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<int>("beep");
        QTest::addColumn<int>("timeOut");
        QTest::newRow("not-ok on record 3") << int(ecusim::Guasto::NonOk) << 3 << 3 << "T706" << 0 << 0;
        QTest::newRow("reply to record 2 cut short") << int(ecusim::Guasto::Corta) << 2 << 2 << "T706" << 0 << 0;
        QTest::newRow("no reply after record 5") << int(ecusim::Guasto::NessunaRisposta) << 5 << 5 << "T707" << 1 << 1;
        QTest::newRow("garbled reply to record 2") << int(ecusim::Guasto::Alterata) << 2 << 2 << "T707" << 1 << 1;
        QTest::newRow("line closed after record 2") << int(ecusim::Guasto::LineaChiusa) << 2 << 2 << "T707" << 1 << -1;
    }
    void guasti()
    {
        QFETCH(int, guasto);
        QFETCH(int, dopo);
        QFETCH(int, record);
        QFETCH(QString, fine);
        QFETCH(int, beep);
        QFETCH(int, timeOut);
        BancoEcu im;
        QString errore;
        QVERIFY2(im.Preparo(&errore), qPrintable(errore));
        im.ecu.ImpostoAvvio(true);
        const auto g = ecusim::Guasto(guasto);
        if (g != ecusim::Guasto::LineaChiusa)
            QVERIFY(im.ecu.ImpostoGuasto(g, true, dopo, 1));
        im.scarico->Avvio(ScrivoS19(im.app.DirProgramma, 20 * 64));
        if (g == ecusim::Guasto::LineaChiusa) {
            for (int t = 0; t < 5000 && im.Record().size() < record; t += 10)
                im.Passo(10);
            QVERIFY(im.ecu.ImpostoGuasto(g, true));
        }
        QVERIFY(im.FinoAFine(8000));
        QCOMPARE(im.Record().size(), record);
        QCOMPARE(im.finestra.segnalazioni.last(), fine);
        QVERIFY(!im.finestra.segnalazioni.contains("T704"));
        QCOMPARE(im.beep, beep);
        if (timeOut >= 0)
            QCOMPARE(im.timeOut, timeOut);
        QVERIFY(im.finestra.abilitata);
        QCOMPARE(im.c->StatoComandi, StatoLibero);
    }
};

QTEST_GUILESS_MAIN(TestScaricoSoftware)
#include "test_scaricosoftware.moc"
