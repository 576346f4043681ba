// The receive buffer and the 100 ms dispatcher: frames cut at the last STX
// before the first ETX, every live frame waiting handled in a tick as if on
// a tick of its own and any other frame one a tick, the slow-PC rule, the
// gate for an ECU this edition may not serve, the initial-read trigger,
// dispatch by letter, the buffer cap and the receive indicators.
#include "Falsi.h"

#include <Spie.h>

#include <QtTest>

Q_DECLARE_METATYPE(ColoreSpia)

namespace {
const QByteArray STX(1, '\x02');
const QByteArray ETX(1, '\x03');
constexpr int StatoSonda = 999;  // an exchange state with a probe branch
}  // namespace

class TestRicezione : public QObject {
    Q_OBJECT

    // Every frame that reached a handler, in order.
    static QList<QByteArray> Consegnate(Banco& b, const QList<QByteArray>& sonda)
    {
        return b.software.trame + b.taratura.trame + sonda;
    }

    // An exchange waiting for the reply to a 2-byte read, whose reply
    // branch keeps every frame it gets in `sonda`.
    static void AttendoSonda(Banco& b, QList<QByteArray>& sonda)
    {
        b.c->RegistroRamo(StatoSonda, 'l', [&sonda](const QByteArray& t) { sonda << t; });
        b.c->StatoComandi = StatoSonda;
        b.c->StringaComandi = trame::Lettura('L', 0, 2);
    }

private slots:
    void taglio_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<QByteArray>("consegnata");  // empty: none
        QTest::addColumn<QByteArray>("resto");
        QTest::addColumn<QByteArray>("label");
        const QByteArray mai("(mai scritto)");
        QTest::newRow("solo spazi") << QByteArray("   ") << QByteArray() << QByteArray("   ") << mai;
        QTest::newRow("senza STX") << QByteArray("abc\x03") << QByteArray() << QByteArray("abc\x03")
                                   << QByteArray("abc\x03");
        QTest::newRow("due caratteri, trama rotta, risposta")
            << QByteArray("xy" + STX + "D0850128" + STX + "l01F4" + ETX) << QByteArray(STX + "l01F4" + ETX)
            << QByteArray() << QByteArray("xy" + STX + "D0850128" + STX + "l01F4" + ETX);
        QTest::newRow("senza ETX aspetta") << QByteArray("zz" + STX + "l01") << QByteArray()
                                           << QByteArray(STX + "l01") << QByteArray("zz" + STX + "l01");
        QTest::newRow("una per tick") << QByteArray(" " + STX + "T1" + ETX + STX + "T2" + ETX)
                                      << QByteArray(STX + "T1" + ETX) << QByteArray(STX + "T2" + ETX)
                                      << QByteArray(" " + STX + "T1" + ETX + STX + "T2" + ETX);
        QTest::newRow("lettera ignota") << QByteArray(STX + "Zxx" + ETX + "ab") << QByteArray()
                                        << QByteArray("ab") << QByteArray(STX + "Zxx" + ETX + "ab");
        QTest::newRow("STX ETX") << QByteArray(STX + ETX) << QByteArray() << QByteArray() << QByteArray(STX + ETX);
    }
    void taglio()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QByteArray, consegnata);
        QFETCH(QByteArray, resto);
        QFETCH(QByteArray, label);
        Banco b;
        b.Connessa();
        QList<QByteArray> sonda;
        AttendoSonda(b, sonda);
        b.Ricevo(buffer);
        QCOMPARE(Consegnate(b, sonda), consegnata.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{consegnata});
        QCOMPARE(b.c->BufferRicezione, resto);
        QCOMPARE(b.principale.label1, label);
    }

    void rispostaInDuePezzi()
    {
        Banco b;
        b.Connessa();
        QList<QByteArray> sonda;
        AttendoSonda(b, sonda);
        b.Ricevo(STX + "l01");
        QVERIFY(sonda.isEmpty());
        b.Ricevo("F4" + ETX);
        QCOMPARE(sonda, QList<QByteArray>{STX + "l01F4" + ETX});
        QCOMPARE(b.c->BufferRicezione, QByteArray());
    }

    // The tick takes what waits in the line after what the buffer holds; a
    // link reset drops what waits in either.
    void ingressoDellaLinea()
    {
        Banco b;
        b.Connessa();
        QList<QByteArray> sonda;
        AttendoSonda(b, sonda);
        b.c->AccodoRicezione(STX + "l01");
        b.linea.inLinea = "F4" + ETX + STX + "D";
        b.c->ElaboroRicezione();
        QCOMPARE(sonda, QList<QByteArray>{STX + "l01F4" + ETX});
        QCOMPARE(b.c->BufferRicezione, STX + "D");

        b.linea.inLinea = TramaViva();
        b.c->AzzeroCollegamento();
        b.c->ElaboroRicezione();
        QCOMPARE(b.c->BufferRicezione, QByteArray());
        QVERIFY(b.c->LetturaIniziale);  // no frame came after the reset: no read starts
        QVERIFY(b.linea.scritte.isEmpty());
    }

    // What each tick hands on, in order (a live frame by its rpm). Live
    // frames piled up are all handled, in the tick they are found; any other
    // frame ends its tick. A live frame with more than 240 characters of
    // other frames behind it: a slow PC skips it, a fast one handles it.
    void turni_data()
    {
        QTest::addColumn<int>("computer");
        QTest::addColumn<QByteArray>("coda");
        QTest::addColumn<QStringList>("turni");
        QByteArray vivi = TramaViva("0001") + trame::Incornicio("T");
        for (int giri = 2; giri <= 10; ++giri)
            vivi += TramaViva(QByteArray::number(giri).rightJustified(4, '0'));
        QByteArray altre = TramaViva("0001");
        for (int i = 0; i < 4; ++i)
            altre += trame::Incornicio("T" + QByteArray(60, '0'));  // 4 x 63 = 252 characters
        // 303 characters: the slow PC skips the first live frame only.
        QTest::newRow("lento, vivi in coda") << 0 << vivi << QStringList{"T", "2 3 4 5 6 7 8 9 10"};
        QTest::newRow("veloce, vivi in coda") << 1 << vivi << QStringList{"1 T", "2 3 4 5 6 7 8 9 10"};
        QTest::newRow("lento, altre dietro") << 0 << altre << QStringList{"T", "T", "T", "T"};
        QTest::newRow("veloce, altre dietro") << 1 << altre << QStringList{"1 T", "T", "T", "T"};
    }
    void turni()
    {
        QFETCH(int, computer);
        QFETCH(QByteArray, coda);
        QFETCH(QStringList, turni);
        Banco b;
        b.Connessa();
        b.app.TipoComputer = computer;
        b.c->AccodoRicezione(coda);
        QStringList visti;
        for (int tick = 0; tick < 12; ++tick) {
            const int accodati = b.c->IndiceBufferGrafici;
            const auto altre = b.taratura.trame.size();
            b.c->ElaboroRicezione();
            QStringList turno;
            for (int i = accodati + 1; i <= b.c->IndiceBufferGrafici; ++i)
                turno << b.c->BufferGrafici[size_t(i)].ValoreUC[0].trimmed();
            if (b.taratura.trame.size() > altre)
                turno << "T";
            if (!turno.isEmpty())
                visti << turno.join(u' ');
        }
        QCOMPARE(visti, turni);
    }

    // Live frames that piled up leave what a tick each would have left: the
    // chart and recording queues and their writes, the sample ring, the
    // sample count, the running ranges and the receive indicators.
    void viviInUnTick_data()
    {
        QTest::addColumn<int>("quante");
        QTest::newRow("due") << 2;
        QTest::newRow("venti") << 20;
        QTest::newRow("oltre la coda dei file") << 250;
        QTest::newRow("oltre l'anello") << 700;
    }
    void viviInUnTick()
    {
        QFETCH(int, quante);
        QList<QByteArray> vive;
        for (int i = 0; i < quante; ++i)
            vive << TramaViva(QByteArray::number(800 + (i * 37) % 3000).rightJustified(4, '0'),
                              QByteArray::number((i * 11) % 256).rightJustified(3, '0'));
        const auto impronta = [](Banco& b) {
            QStringList r;
            const auto campione = [](const CampioneDati& c) {
                return QString::number(c.NumCampione) + u':' + c.ValoreUC[0] + u'/' + c.ValoreFisico[1];
            };
            for (int i = 0; i <= b.c->IndiceBufferGrafici; ++i)
                r << "grafici " + campione(b.c->BufferGrafici[size_t(i)]);
            for (int i = 0; i <= b.c->IndiceBufferDati; ++i)
                r << "dati " + campione(b.c->BufferFileDati[size_t(i)]);
            r << "anello " + QString::number(b.c->IndiceAnello);
            for (const CampioneDati& c : b.c->AnelloCampioni)
                r << "anello " + campione(c);
            r << "attuale " + campione(b.c->DatiAttuali[0]);
            for (int k = 0; k <= 4; ++k)
                r << QStringLiteral("scala %1: %2 %3").arg(k).arg(b.c->Canali[size_t(k)].InizioScala[0])
                         .arg(b.c->Canali[size_t(k)].FineScala[0]);
            r << b.grafici.chiamate;
            for (int i : b.grafici.indiciDati)
                r << "coda dati scritta a " + QString::number(i);
            for (const auto& [ok, ko] : b.principale.spie)
                r << QStringLiteral("spie %1 %2").arg(int(ok)).arg(int(ko));
            return r;
        };
        const auto banco = [](Banco& b) {
            b.Connessa();
            b.app.TipoComputer = 1;  // a slow PC skips some of a long pile
            b.c->NomeFileDati = b.cartella.filePath("REG.DAT");
        };
        Banco insieme, aTurno;
        banco(insieme);
        banco(aTurno);
        insieme.Ricevo(vive.join());
        for (const QByteArray& t : vive)
            aTurno.Ricevo(t);
        QCOMPARE(insieme.c->DatiAttuali[0].NumCampione, quante);
        QCOMPARE(insieme.c->BufferRicezione, QByteArray());
        QCOMPARE(impronta(insieme), impronta(aTurno));
        QVERIFY(insieme.c->TimeOutDati.isActive());
    }

    // A reply between piled-up live frames is taken in its turn, after the
    // live frames before it; those after it wait for the next tick.
    void rispostaFraVivi()
    {
        Banco b;
        b.Connessa();
        QList<QByteArray> sonda;
        AttendoSonda(b, sonda);
        b.c->AccodoRicezione(TramaViva("0001") + TramaViva("0002") + STX + "l01F4" + ETX + TramaViva("0003")
                             + TramaViva("0004"));
        b.c->ElaboroRicezione();
        QCOMPARE(sonda, QList<QByteArray>{STX + "l01F4" + ETX});
        QCOMPARE(b.c->BufferRicezione, TramaViva("0003") + TramaViva("0004"));
        b.c->ElaboroRicezione();
        QCOMPARE(b.c->BufferRicezione, QByteArray());
    }

    // A main-family D_OEM ECU is served only by the RZT and OEM editions.
    void cancello_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("gemella");
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<bool>("servito");
        QTest::newRow("D_OEM, nessuna edizione") << 1 << 0 << "" << false;
        QTest::newRow("D_OEM, KEPA") << 1 << 0 << "KEPA" << false;
        QTest::newRow("D_OEM, VQ") << 1 << 0 << "VQ" << false;
        QTest::newRow("D_OEM, RZT") << 1 << 0 << "RZT" << true;
        QTest::newRow("D_OEM, OEM") << 1 << 0 << "OEM" << true;
        QTest::newRow("D_OEM gemella") << 1 << 1 << "" << true;
        QTest::newRow("AFTM") << 0 << 0 << "" << true;
        QTest::newRow("OEM") << 2 << 0 << "" << true;
        QTest::newRow("nessuna centralina") << -1 << 0 << "" << true;
    }
    void cancello()
    {
        QFETCH(int, tipo);
        QFETCH(int, gemella);
        QFETCH(QString, edizione);
        QFETCH(bool, servito);
        Banco b;
        ImpostoEdizione(b.app, edizione);
        b.Connessa(tipo);
        b.c->CentralinaGemella = std::uint8_t(gemella);
        b.c->LetturaIniziale = true;  // even the first frame only feeds the watchdog
        const QByteArray viva = TramaViva();
        b.c->TimeOutDati.stop();
        b.Ricevo(viva + STX + "p" + ETX);
        QCOMPARE(b.principale.label1, servito ? viva + STX + "p" + ETX : QByteArray());
        QCOMPARE(b.c->StatoComandi, servito ? StatoLetturaIniziale : StatoLibero);
        if (!servito) {
            QVERIFY(b.c->TimeOutDati.isActive());
            QCOMPARE(b.c->TimeOutDati.interval(), 4000);
            QCOMPARE(b.c->DatiAttuali[0].NumCampione, 0);
            b.c->TimeOutDati.stop();
            b.Ricevo(STX + "p" + ETX);  // a reply alone too
            QVERIFY(b.c->TimeOutDati.isActive());
            QVERIFY(b.software.trame.isEmpty());
            QVERIFY(b.linea.scritte.isEmpty());
        }
    }

    // The first processed frame of a connection, whatever its letter, starts
    // the initial read and never reaches its handler.
    void primaTramaAvviaLettura_data()
    {
        QTest::addColumn<QByteArray>("trama");
        QTest::newRow("viva") << TramaViva();
        QTest::newRow("risposta") << QByteArray(STX + "lok" + ETX);
        QTest::newRow("taratura") << QByteArray(STX + "T123" + ETX);
        QTest::newRow("scaricamento") << QByteArray(STX + "p" + ETX);
        QTest::newRow("ignota") << QByteArray(STX + "Q" + ETX);
    }
    void primaTramaAvviaLettura()
    {
        QFETCH(QByteArray, trama);
        Banco b;
        b.Ricevo(trama);
        QCOMPARE(b.linea.scritte, QList<QByteArray>{trame::Lettura('L', 0, 16)});
        QCOMPARE(b.c->StatoComandi, StatoLetturaIniziale);
        QVERIFY(!b.c->LetturaIniziale);
        QVERIFY(b.taratura.trame.isEmpty());
        QVERIFY(b.software.trame.isEmpty());
        QCOMPARE(b.c->DatiAttuali[0].NumCampione, 0);
    }

    void dispaccioPerLettera_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArray>("trama");
        QTest::addColumn<bool>("taratura");
        QTest::newRow("T, AFTM") << 0 << QByteArray(STX + "T1" + ETX) << true;
        QTest::newRow("V, AFTM") << 0 << QByteArray(STX + "V1" + ETX) << true;
        QTest::newRow("T, nessuna") << -1 << QByteArray(STX + "T1" + ETX) << true;
        QTest::newRow("T, D_OEM") << 1 << QByteArray(STX + "T1" + ETX) << false;
        QTest::newRow("V, OEM") << 2 << QByteArray(STX + "V1" + ETX) << false;
    }
    void dispaccioPerLettera()
    {
        QFETCH(int, tipo);
        QFETCH(QByteArray, trama);
        QFETCH(bool, taratura);
        Banco b;
        ImpostoEdizione(b.app, "RZT");  // serves a D_OEM ECU
        b.Connessa(tipo);
        b.Ricevo(trama);
        QCOMPARE(b.taratura.trame, taratura ? QList<QByteArray>{trama} : QList<QByteArray>());
    }

    // No ETX for 64 KiB: the oldest characters go, up to the next STX, and
    // frames that arrive afterwards are still cut.
    void limiteBuffer_data()
    {
        QTest::addColumn<QByteArray>("arrivo");
        QTest::addColumn<QByteArray>("resto");
        const QByteArray STXB = STX + "B";
        QTest::newRow("senza STX") << QByteArray(70000, 'x') << QByteArray();
        QTest::newRow("fino al primo STX dopo l'eccesso")
            << QByteArray(STX + "A" + QByteArray(40000, 'x') + STXB + QByteArray(30000, 'x'))
            << QByteArray(STXB + QByteArray(30000, 'x'));
        QTest::newRow("trama in coda") << QByteArray(QByteArray(65530, 'x') + TramaViva("0777")) << TramaViva("0777");
    }
    void limiteBuffer()
    {
        QFETCH(QByteArray, arrivo);
        QFETCH(QByteArray, resto);
        Banco b;
        b.Connessa();
        b.c->AccodoRicezione(arrivo);
        QCOMPARE(b.c->BufferRicezione, resto);
        // Frames arriving afterwards are still cut.
        b.c->AccodoRicezione(TramaViva("0123"));
        for (int i = 0; i < 2 && b.c->DatiAttuali[0].ValoreUC[0] != " 123"; ++i)
            b.c->ElaboroRicezione();
        QCOMPARE(b.c->DatiAttuali[0].ValoreUC[0], QString(" 123"));
    }

    void limiteBufferAPezzi()
    {
        Banco b;
        for (int i = 0; i < 200; ++i) {
            b.c->AccodoRicezione(QByteArray(997, 'x') + STX);
            QVERIFY(b.c->BufferRicezione.size() <= Collegamento::LimiteBuffer);
        }
        QVERIFY(b.c->BufferRicezione.startsWith(STX));
    }

    void spie_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("stato");
        QTest::addColumn<int>("conteggio");
        QTest::addColumn<int>("statoDopo");
        QTest::addColumn<int>("conteggioDopo");
        QTest::addColumn<bool>("cambia");
        QTest::addColumn<ColoreSpia>("ok");
        QTest::addColumn<ColoreSpia>("ko");
        const auto B = ColoreSpia::Bianco, V = ColoreSpia::Verde, R = ColoreSpia::Rosso;
        QTest::newRow("azzero") << 2 << 0 << 1 << -1 << 0 << true << B << B;
        QTest::newRow("buona, conta da 0") << 0 << 0 << 0 << 0 << 1 << false << B << B;
        QTest::newRow("buona, conta nel bianco") << 0 << 2 << 1 << 2 << 2 << false << B << B;
        QTest::newRow("buona, 0 -> bianco") << 0 << 0 << 2 << 2 << 0 << true << B << B;
        QTest::newRow("buona, 2 -> verde") << 0 << 2 << 2 << 0 << 0 << true << V << B;
        QTest::newRow("buona dopo azzeramento") << 0 << -1 << 1 << 0 << 0 << true << V << B;
        QTest::newRow("cattiva nel bianco, conta") << 1 << 2 << 0 << 2 << 1 << false << B << B;
        QTest::newRow("cattiva nel bianco, terza") << 1 << 2 << 2 << 0 << 0 << true << B << R;
        QTest::newRow("cattiva, verde") << 1 << 0 << 1 << 0 << 0 << true << B << R;
        QTest::newRow("cattiva dopo azzeramento") << 1 << -1 << 0 << 0 << 0 << true << B << R;
    }
    void spie()
    {
        QFETCH(int, modo);
        QFETCH(int, stato);
        QFETCH(int, conteggio);
        QFETCH(int, statoDopo);
        QFETCH(int, conteggioDopo);
        QFETCH(bool, cambia);
        QFETCH(ColoreSpia, ok);
        QFETCH(ColoreSpia, ko);
        const auto colori = CalcoloSpie(modo, stato, conteggio);
        QCOMPARE(stato, statoDopo);
        QCOMPARE(conteggio, conteggioDopo);
        QCOMPARE(colori.has_value(), cambia);
        if (cambia) {
            QCOMPARE(colori->first, ok);
            QCOMPARE(colori->second, ko);
        }
    }

    // Good live frames after a reset: green on the first, white on the
    // fourth, green again on the seventh; a frame of 26 characters is bad.
    void spieDalFlusso()
    {
        Banco b;
        b.Connessa();
        using C = std::pair<ColoreSpia, ColoreSpia>;
        const C verde{ColoreSpia::Verde, ColoreSpia::Bianco}, bianche{ColoreSpia::Bianco, ColoreSpia::Bianco};
        QList<int> cambiDopo;
        for (int i = 1; i <= 7; ++i) {
            const auto prima = b.principale.spie.size();
            b.Ricevo(TramaViva());
            if (b.principale.spie.size() > prima)
                cambiDopo << i;
        }
        QCOMPARE(cambiDopo, (QList<int>{1, 4, 7}));
        QCOMPARE(b.principale.spie, (QList<C>{verde, bianche, verde}));
        b.Ricevo(TramaViva().left(25) + ETX);
        QCOMPARE(b.principale.spie.last(), C(ColoreSpia::Bianco, ColoreSpia::Rosso));
    }
};

QTEST_GUILESS_MAIN(TestRicezione)
#include "test_ricezione.moc"
