// The link end to end against the ECU simulator: the initial read, faults
// on the line, the watchdog.
#include "ImpiantoEcusim.h"

#include <QtTest>

namespace {

using ecusim::Centralina;
using ecusim::Guasto;
using ecusim::Voce;

QList<QByteArray> Serie(int da = 0)
{
    QList<QByteArray> r;
    for (int a = da; a < 512; a += 16)
        r << trame::Lettura('L', a, 16);
    return r;
}

}  // namespace

class TestCollegamentoEcusim : public QObject {
    Q_OBJECT

private slots:
    // A new connection: exactly 32 requests from 000 to 496, FILEEE.APP
    // equal to the ECU's EEPROM, the image decoded, live frames decoded.
    void connessione_data()
    {
        QTest::addColumn<QString>("genere");
        QTest::newRow("AFTM") << "AFTM";
        QTest::newRow("OEM") << "OEM";
        QTest::newRow("D_OEM gemella") << "Q_D_OEM";
    }
    void connessione()
    {
        QFETCH(QString, genere);
        Impianto im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        const auto g = ecusim::GenereDaNome(genere);
        QVERIFY(g);
        im.ecu.CaricoImmagine(ecusim::ImmagineCampione(*g));

        QVERIFY(im.FinoAFineLettura(10000));
        QCOMPARE(im.RichiesteL(), Serie());
        QCOMPARE(im.FileImmagine(), ecusim::TestoVRK(im.ecu.Eeprom()));
        QCOMPARE(im.FileImmagine().size(), 1088);
        QCOMPARE(im.c->TipoCentralina, im.ecu.GenereAttuale().tipo);
        QCOMPARE(im.c->CentralinaGemella, im.ecu.GenereAttuale().gemella ? 1 : 0);
        QVERIFY(im.c->EEPROMValida);
        QCOMPARE(im.memoria.ultima()->eventi.last(), QString("Chiudo"));
        QCOMPARE(im.principale.abilitazioni, QList<bool>{true});
        QCOMPARE(im.principale.menu, (QStringList{"1,0,1", "1,0,1"}));
        QCOMPARE(im.timeOut, 0);

        const int prima = im.c->DatiAttuali[0].NumCampione;
        im.Passo(2000);
        QVERIFY(im.c->DatiAttuali[0].NumCampione >= prima + 15);
        QVERIFY(im.c->FlussoDatiAttivo);
        QVERIFY(im.c->TimeOutDati.isActive());
        QVERIFY(!im.c->DatiAttuali[0].ValoreUC[0].trimmed().isEmpty());
        QCOMPARE(im.azzeramenti, 0);
        QCOMPARE(im.RichiesteL().size(), 32);
    }

    // Garbage between frames does not disturb the read.
    void sporcoTraLeTrame()
    {
        Impianto im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::Sporco, true));
        QVERIFY(im.FinoAFineLettura(10000));
        QCOMPARE(im.RichiesteL(), Serie());
        QCOMPARE(im.FileImmagine(), ecusim::TestoVRK(im.ecu.Eeprom()));
        QCOMPARE(im.timeOut, 0);
    }

    // A reply missing in the middle: the read times out with string 230 and
    // starts again at 000 on the next frame. A late reply that then arrives
    // together with the reply to a new request makes that request
    // unanswerable (two answers, no telling which): it times out too, and the
    // image read in the end is the ECU's, never a block in the wrong place.
    void timeOutAMeta_data()
    {
        QTest::addColumn<int>("guasto");
        QTest::addColumn<int>("timeOut");
        QTest::newRow("nessuna risposta") << int(Guasto::NessunaRisposta) << 1;
        QTest::newRow("risposta corta") << int(Guasto::Corta) << 1;
        QTest::newRow("risposta alterata") << int(Guasto::Alterata) << 1;
        QTest::newRow("risposta tardiva") << int(Guasto::Tardiva) << 2;
    }
    void timeOutAMeta()
    {
        QFETCH(int, guasto);
        QFETCH(int, timeOut);
        Impianto im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        QVERIFY(im.ecu.ImpostoGuasto(Guasto(guasto), true, 10, 1));
        im.Passo(8000);
        QCOMPARE(im.timeOut, 1);
        QVERIFY(im.memoria.aperte.size() >= 1);
        QVERIFY(im.memoria.aperte.front()->eventi.contains("Segnalazione:T230"));
        QVERIFY(im.FinoAFineLettura(20000));
        const auto richieste = im.RichiesteL();
        QCOMPARE(richieste.mid(0, 12), Serie().mid(0, 11) + Serie().mid(0, 1));
        QCOMPARE(richieste.mid(richieste.size() - 32), Serie());
        QCOMPARE(im.FileImmagine(), ecusim::TestoVRK(im.ecu.Eeprom()));
        QCOMPARE(im.timeOut, timeOut);
        QCOMPARE(im.memoria.ultima()->eventi.last(), QString("Chiudo"));
    }

    // The ECU falls silent in the middle of the read: the read ends through
    // its time-out, and when the ECU is back a whole new read runs.
    void silenzioDuranteLaLettura()
    {
        Impianto im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::NessunaRisposta, true, 5));
        for (int t = 0; t < 3000 && im.c->StatoComandi != StatoLetturaIniziale; t += 10)
            im.Passo(10);
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::FlussoFermo, true));
        im.Passo(6000);
        QCOMPARE(im.timeOut, 1);
        QVERIFY(im.c->LetturaIniziale);
        QCOMPARE(im.c->StatoComandi, StatoLibero);
        QVERIFY(!QFile::exists(im.cartella.filePath("FILEEE.APP")));
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::NessunaRisposta, false));
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::FlussoFermo, false));
        QVERIFY(im.FinoAFineLettura(10000));
        QCOMPARE(im.RichiesteL(), Serie().mid(0, 6) + Serie());
        QCOMPARE(im.FileImmagine(), ecusim::TestoVRK(im.ecu.Eeprom()));
        QCOMPARE(im.memoria.ultima()->eventi.last(), QString("Chiudo"));
    }

    // The stream stops for 4 s: the link resets (window closed, ECU
    // forgotten) and, when the stream comes back, a new read runs.
    void flussoFermo()
    {
        Impianto im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        QVERIFY(im.FinoAFineLettura(10000));
        im.Passo(1000);
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::FlussoFermo, true));
        im.Passo(4500);
        QCOMPARE(im.azzeramenti, 1);
        QVERIFY(im.c->LetturaIniziale);
        QCOMPARE(im.c->TipoCentralina, -1);
        QVERIFY(!im.c->FlussoDatiAttivo);
        QCOMPARE(im.principale.chiusure, 2);  // the start of the read, then the reset
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::FlussoFermo, false));
        im.memoria.aperte.clear();
        QVERIFY(im.FinoAFineLettura(10000));
        QCOMPARE(im.RichiesteL(), Serie() + Serie());
        QCOMPARE(im.c->TipoCentralina, im.ecu.GenereAttuale().tipo);
        QCOMPARE(im.timeOut, 0);
    }
};

QTEST_GUILESS_MAIN(TestCollegamentoEcusim)
#include "test_collegamento_ecusim.moc"
