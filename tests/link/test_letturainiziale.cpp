// A new connection: the reset at start, the initial read of the 512-byte
// EEPROM into FILEEE.APP, its end (decoded, refused, failed), its time-out
// and a link loss during it.
#include "Falsi.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
const QByteArray STX(1, '\x02');
const QByteArray ETX(1, '\x03');

// An AFTM image: valid (bytes 0 and 1 zero), no identification area,
// software version 12, lambda range 0 to 1000 mV; every other byte its
// address' low byte, so that misplaced blocks show.
QByteArray ImmagineAFTM()
{
    QByteArray img(512, 0);
    for (int a = 2; a < 512; ++a)
        img[a] = char(a & 0xFF);
    img[32] = 1;
    img[256] = 0;
    img[278] = '1';
    img[279] = '2';
    img[319] = 0;
    return img;
}

QByteArray FileAtteso(const QByteArray& img)
{
    QByteArray f;
    for (int a = 0; a < 512; a += 16)
        f += img.mid(a, 16).toHex().toUpper() + "\r\n";
    return f;
}

// The ECU's side: answers the last request written with the image's bytes.
QByteArray Risposta(const QByteArray& richiesta, const QByteArray& img)
{
    const int indirizzo = richiesta.mid(2, 3).toInt();
    const int numero = richiesta.mid(5, 3).toInt();
    return STX + "l" + img.mid(indirizzo, numero).toHex().toUpper() + ETX;
}

// Answers every block request until the read ends; the requests seen.
QList<QByteArray> RispondoTutto(Banco& b, const QByteArray& img)
{
    QList<QByteArray> richieste;
    for (int i = 0; i < 40 && b.c->StatoComandi == StatoLetturaIniziale; ++i) {
        richieste << b.linea.scritte.last();
        b.Ricevo(Risposta(b.linea.scritte.last(), img));
    }
    return richieste;
}

QByteArray LeggoFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(assente)");
}
}  // namespace

class TestLetturaIniziale : public QObject {
    Q_OBJECT

private slots:
    void inizializzoDati()
    {
        Banco b;
        b.c->LetturaIniziale = false;
        b.c->StatoComandi = StatoLeggoRAM;
        b.c->ModoDati = 2;
        b.c->TipoCentralina = 2;
        b.c->CentralinaGemella = 1;
        b.c->EEPROMValida = true;
        b.c->FlussoDatiAttivo = true;
        b.c->UnitaCentralina = 0;
        b.c->BufferRicezione = "abc";
        b.app.ChiusuraInCorso = true;
        b.grafici.chiamate.clear();
        b.c->InizializzoDati();
        QVERIFY(b.c->LetturaIniziale);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QCOMPARE(b.c->ModoDati, -1);
        QCOMPARE(b.c->TipoCentralina, -1);
        QCOMPARE(b.c->CentralinaGemella, 0);
        QVERIFY(!b.c->EEPROMValida);
        QVERIFY(!b.c->FlussoDatiAttivo);
        QCOMPARE(b.c->UnitaCentralina, 1);
        QCOMPARE(b.c->BufferRicezione, QByteArray());
        QVERIFY(!b.app.ChiusuraInCorso);
        QCOMPARE(b.grafici.chiamate, QStringList{"AzzeroGrafici"});
        QCOMPARE(b.c->StatoSpie, -1);
        QCOMPARE(b.c->CanaliGrafico[3], (std::array<int, 2>{-1, -1}));
        QCOMPARE(b.c->PosizioniGrafici[4], 2100);
        QCOMPARE(b.c->PosizioniGrafici[15], 3485);
    }

    void canali_data()
    {
        QTest::addColumn<int>("canale");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("unitaFisica");
        QTest::addColumn<QString>("unitaUC");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QList<int>>("limiti");  // min F, max F, min U, max U
        QTest::addColumn<QList<int>>("assi");    // divisions F, U, ticks F, U, margin F, U
        QTest::newRow("giri") << 0 << "T175" << "T176" << "T177" << 0 << QList<int>{0, 8000, 0, 8000}
                              << QList<int>{10, 10, 10, 10, 2, 2};
        QTest::newRow("lambda") << 1 << "T178" << "T179" << "T180" << 1 << QList<int>{0, 1000, 0, 255}
                                << QList<int>{10, 17, 10, 3, 2, 2};
        QTest::newRow("passi") << 4 << "T187" << "T188" << "T189" << 4 << QList<int>{0, 255, 0, 255}
                               << QList<int>{17, 17, 3, 3, 2, 2};
        QTest::newRow("pompata") << 6 << "T193" << "T194" << "T195" << 6 << QList<int>{0, 100, 0, 255}
                                 << QList<int>{10, 17, 0, 3, 2, 2};
        QTest::newRow("libero 12") << 12 << "T211" << "T212" << "T213" << -1 << QList<int>{0, 100, 0, 255}
                                   << QList<int>{10, 17, 0, 3, 2, 2};
        QTest::newRow("campioni") << 16 << "T223" << "T224" << "T225" << -1 << QList<int>{0, 300, 0, 300}
                                  << QList<int>{6, 6, 10, 10, 1, 1};
    }
    void canali()
    {
        QFETCH(int, canale);
        QFETCH(QString, nome);
        QFETCH(QString, unitaFisica);
        QFETCH(QString, unitaUC);
        QFETCH(int, riga);
        QFETCH(QList<int>, limiti);
        QFETCH(QList<int>, assi);
        Banco b;
        const DescrCanale& k = b.c->Canali[size_t(canale)];
        QCOMPARE(k.Nome, nome.leftJustified(20));
        QCOMPARE(k.UnitaFisica, unitaFisica.leftJustified(6));
        QCOMPARE(k.UnitaUC, unitaUC.leftJustified(6));
        QCOMPARE(k.Riga, riga);
        QCOMPARE((QList<int>{k.Minimo[0], k.Massimo[0], k.Minimo[1], k.Massimo[1]}), limiti);
        QCOMPARE((QList<int>{k.Divisioni[0], k.Divisioni[1], k.Tacche[0], k.Tacche[1], k.Margine[0], k.Margine[1]}),
                 assi);
        QCOMPARE(k.FormatoValore[0], QString("#0"));
        QCOMPARE(k.InizioScala[1], limiti[2]);
        QCOMPARE(k.FineScala[0], limiti[1]);
    }

    // 32 requests from 000 to 496, FILEEE.APP of 1,088 bytes holding the
    // image, the image decoded, the main window enabled, LeggoIn closed.
    void letturaCompleta()
    {
        Banco b;
        QFile vecchio(b.cartella.filePath("FILEEE.APP"));
        QVERIFY(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("old");
        vecchio.close();
        b.c->TimeOutDati.stop();
        b.Ricevo(TramaViva());
        QVERIFY(!QFile::exists(b.cartella.filePath("FILEEE.APP")));
        QCOMPARE(b.principale.chiusure, 1);
        QCOMPARE(b.principale.menu, QStringList{"1,0,1"});
        QVERIFY(platform::ClessidraVisibile());
        QVERIFY(!b.c->TimeOutDati.isActive());
        QCOMPARE(b.c->TimeOutComandi.interval(), 5000);
        QVERIFY(b.c->TimeOutComandi.isActive());

        // A live frame during the read stops the watchdog and is not decoded.
        b.c->TimeOutDati.start();
        b.Ricevo(TramaViva());
        QVERIFY(!b.c->TimeOutDati.isActive());
        QCOMPARE(b.c->DatiAttuali[0].NumCampione, 0);

        const QByteArray img = ImmagineAFTM();
        const QList<QByteArray> richieste = RispondoTutto(b, img);
        QCOMPARE(richieste.size(), 32);
        for (int k = 0; k < 32; ++k)
            QCOMPARE(richieste[k], trame::Lettura('L', 16 * k, 16));
        QCOMPARE(LeggoFile(b.cartella.filePath("FILEEE.APP")), FileAtteso(img));
        QCOMPARE(FileAtteso(img).size(), 1088);

        LeggoInFalsa* l = b.memoria.ultima();
        QVERIFY(l);
        QCOMPARE(l->eventi.size(), 33);
        QCOMPARE(l->eventi.first(), QString("Segnalazione:T3210)"));
        QCOMPARE(l->eventi[31], QString("Segnalazione:T321496)"));
        QCOMPARE(l->eventi.last(), QString("Chiudo"));

        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(!b.c->LetturaIniziale);
        QVERIFY(!platform::ClessidraVisibile());
        QVERIFY(!b.c->TimeOutComandi.isActive());
        QVERIFY(b.c->TimeOutDati.isActive());
        QCOMPARE(b.principale.abilitazioni, QList<bool>{true});
        QCOMPARE(b.principale.menu.last(), QString("1,0,1"));
        QCOMPARE(b.beep, 0);
        // Decoded: what the image says of the ECU.
        QCOMPARE(b.c->TipoCentralina, 0);
        QVERIFY(b.c->EEPROMValida);
        QCOMPARE(b.c->VersioneSW, 12);
        QCOMPARE(b.c->Conversioni[1].MaxFisico, 1000.f);
        QCOMPARE(b.c->Conversioni[1].MaxUC, 255);

        // From now on live frames are decoded.
        b.Ricevo(TramaViva("0900", "255"));
        QCOMPARE(b.c->DatiAttuali[0].ValoreFisico[1], QString("    1000"));
    }

    // The end of the read, by what the decoding says and by edition.
    void fine_data()
    {
        QTest::addColumn<bool>("decodificata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("gemella");
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<QString>("messaggio");  // empty: LeggoIn closes
        QTest::addColumn<bool>("watchdog");
        QTest::newRow("AFTM") << true << 0 << 0 << "" << "" << true;
        QTest::newRow("D_OEM rifiutata") << true << 1 << 0 << "" << "T360" << true;
        QTest::newRow("D_OEM rifiutata anche se non decodificata") << false << 1 << 0 << "KEPA" << "T360" << true;
        QTest::newRow("D_OEM in RZT") << true << 1 << 0 << "RZT" << "" << true;
        QTest::newRow("D_OEM in OEM") << true << 1 << 0 << "OEM" << "" << true;
        QTest::newRow("D_OEM gemella") << true << 1 << 1 << "" << "" << true;
        QTest::newRow("non decodificata") << false << 0 << 0 << "" << "T238" << false;
    }
    void fine()
    {
        QFETCH(bool, decodificata);
        QFETCH(int, tipo);
        QFETCH(int, gemella);
        QFETCH(QString, edizione);
        QFETCH(QString, messaggio);
        QFETCH(bool, watchdog);
        Banco b;
        ImpostoEdizione(b.app, edizione);
        QStringList decodifiche;
        b.c->Decodificatore = [&](const QString& file) {
            decodifiche << QFileInfo(file).fileName();
            b.c->TipoCentralina = tipo;
            b.c->CentralinaGemella = std::uint8_t(gemella);
            b.c->EEPROMValida = false;
            return decodificata;
        };
        b.Ricevo(TramaViva());
        RispondoTutto(b, ImmagineAFTM());
        QCOMPARE(decodifiche, QStringList{"FILEEE.APP"});
        LeggoInFalsa* l = b.memoria.ultima();
        QCOMPARE(b.c->TimeOutDati.isActive(), watchdog);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        if (messaggio.isEmpty()) {
            QCOMPARE(l->eventi.last(), QString("Chiudo"));
            QCOMPARE(b.principale.abilitazioni, QList<bool>{true});
            QCOMPARE(b.principale.menu.last(), QString("1,0,0"));
            QCOMPARE(b.beep, 0);
        } else {
            QCOMPARE(l->eventi.mid(l->eventi.size() - 2),
                     (QStringList{"Segnalazione:" + messaggio, "MostroEsci"}));
            QVERIFY(b.principale.abilitazioni.isEmpty());
            QCOMPARE(b.beep, 1);
        }
        if (messaggio == "T360") {
            // From now on its frames only keep the link alive.
            b.c->TimeOutDati.stop();
            b.Ricevo(TramaViva());
            QVERIFY(b.c->TimeOutDati.isActive());
            QCOMPARE(b.c->DatiAttuali[0].NumCampione, 0);
        }
        if (messaggio == "T238") {
            // A failed decoding leaves the watchdog to the next live frame.
            b.Ricevo(TramaViva());
            QVERIFY(b.c->TimeOutDati.isActive());
            QVERIFY(!b.c->LetturaIniziale);
        }
    }

    // A block that is not 32 hexadecimal digits is no answer: the read runs
    // into its time-out (string 230, nothing written or decoded) and starts
    // again at 000 on the next frame, with an empty image.
    void bloccoIllegibile_data()
    {
        QTest::addColumn<QByteArray>("dati");
        QTest::newRow("corto") << QByteArray(30, '0');
        QTest::newRow("lungo") << QByteArray(34, '0');
        QTest::newRow("non esadecimale") << QByteArray(QByteArray(30, '0') + "G1");
    }
    void bloccoIllegibile()
    {
        QFETCH(QByteArray, dati);
        Banco b;
        const QByteArray img = ImmagineAFTM();
        int decodifiche = 0;
        b.c->Decodificatore = [&](const QString& f) { return ++decodifiche, b.c->DecodificoImmagine(f); };
        b.c->FlussoDatiAttivo = true;
        b.Ricevo(TramaViva());
        b.Ricevo(Risposta(b.linea.scritte.last(), img));
        b.Ricevo(STX + "l" + dati + ETX);
        QCOMPARE(b.linea.scritte.size(), 2);
        QCOMPARE(b.c->StatoComandi, StatoLetturaIniziale);
        b.c->TimeOutComandi_Timer();
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(b.c->LetturaIniziale);
        QCOMPARE(b.beep, 1);
        QCOMPARE(b.memoria.ultima()->eventi.mid(2), (QStringList{"Segnalazione:T230", "MostroEsci"}));
        QVERIFY(b.c->TimeOutDati.isActive());  // live data were flowing
        QVERIFY(!QFile::exists(b.cartella.filePath("FILEEE.APP")));
        QCOMPARE(decodifiche, 0);

        b.Ricevo(TramaViva());
        QCOMPARE(b.linea.scritte.last(), trame::Lettura('L', 0, 16));
        QCOMPARE(b.memoria.aperte.size(), size_t(2));
        QCOMPARE(RispondoTutto(b, img).size(), 32);
        QCOMPARE(LeggoFile(b.cartella.filePath("FILEEE.APP")), FileAtteso(img));
        QCOMPARE(decodifiche, 1);
    }

    // During a calibration mode the time-out shows nothing and leaves the
    // watchdog alone, but the next frame still starts a new read.
    void timeOutInTaratura()
    {
        Banco b;
        b.Ricevo(TramaViva());
        b.c->ModoDati = 2;
        b.c->TimeOutDati.start();
        b.c->TimeOutComandi_Timer();
        QVERIFY(b.c->LetturaIniziale);
        QCOMPARE(b.beep, 0);
        QCOMPARE(b.memoria.ultima()->eventi.size(), 1);
        QVERIFY(b.c->TimeOutDati.isActive());
    }

    // The link lost during the read: LeggoIn closes with every other window,
    // and the next frame starts the read again.
    void collegamentoPersoDuranteLaLettura()
    {
        Banco b;
        b.principale.allaChiusura = [&] { b.memoria.aperte.clear(); };
        b.Ricevo(TramaViva());
        b.Ricevo(Risposta(b.linea.scritte.last(), ImmagineAFTM()));
        b.c->TimeOutDati_Timer();
        QVERIFY(b.memoria.aperte.empty());
        QVERIFY(b.c->LetturaIniziale);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        b.c->TimeOutComandi_Timer();  // left running by the reset: no effect
        QCOMPARE(b.beep, 0);
        b.Ricevo(TramaViva());
        QCOMPARE(b.linea.scritte.last(), trame::Lettura('L', 0, 16));
        QCOMPARE(RispondoTutto(b, ImmagineAFTM()).size(), 32);
        QCOMPARE(b.memoria.ultima()->eventi.last(), QString("Chiudo"));
    }

    // FILEEE.APP that cannot be written: an orderly failure, nothing decoded.
    void fileNonScrivibile()
    {
        Banco b;
        QVERIFY(QDir(b.cartella.path()).mkdir("FILEEE.APP"));
        int decodifiche = 0;
        b.c->Decodificatore = [&](const QString&) { return ++decodifiche, true; };
        b.Ricevo(TramaViva());
        RispondoTutto(b, ImmagineAFTM());
        QCOMPARE(decodifiche, 0);
        QCOMPARE(b.memoria.ultima()->eventi.mid(b.memoria.ultima()->eventi.size() - 2),
                 (QStringList{"Segnalazione:T238", "MostroEsci"}));
        QCOMPARE(b.c->StatoComandi, StatoLibero);
    }
};

QTEST_GUILESS_MAIN(TestLetturaIniziale)
#include "test_letturainiziale.moc"
