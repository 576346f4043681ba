// The live window end to end: the program's serial port on a pseudo-terminal
// with the ECU simulator at the other end, the real link decoding its live
// frames, the window refreshed on every 100 ms tick. Time is simulated: the
// simulator's clock moves 10 ms a step and the tick runs every ten steps.
#include <Grafici.h>
#include <LinkCollegamento.h>
#include <PannelloGrafico.h>
#include <BoxScala.h>
#include <SuperficieGrafico.h>

#include <ecusim/Centralina.h>
#include <TempoSimulato.h>

#include <Applicazione.h>
#include <Collegamento.h>
#include <Impostazioni.h>
#include <Linea.h>
#include <PortaComm.h>
#include <StatiComandi.h>

#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

struct Impianto {
    qint64 ora = 0;
    QString cartella;
    ecusim::Centralina ecu;
    Applicazione app;
    std::unique_ptr<platform::PortaComm> porta;
    std::unique_ptr<LineaPorta> linea;
    std::unique_ptr<Collegamento> c;
    std::unique_ptr<LinkCollegamento> link;
    std::unique_ptr<Grafici> g;
    QString errore;

    explicit Impianto(const QString& dir) : cartella(dir)
    {
        app.DirProgramma = dir;
        app.LinguaCorrente = 1;
        CreoIniDefault(app);
        ecu.ImpostoOrologio([this] { return ora; });
        if (!ecu.AproPseudoTerminale(&errore) || !ecu.Collego(dir + QStringLiteral("/COM1"), &errore))
            return;
        porta = std::make_unique<platform::PortaComm>(dir);
        porta->setCommPort(1);
        porta->setSettings(QStringLiteral("38400,N,8,1"));
        if (!porta->setPortOpen(true)) {
            errore = porta->errorString();
            return;
        }
        linea = std::make_unique<LineaPorta>(*porta);
        c = std::make_unique<Collegamento>(app, *linea);
        link = std::make_unique<LinkCollegamento>(*c);
        g = std::make_unique<Grafici>(app, *c);
        g->ImpostoLink(link.get());
        g->Avviso = [this](const TestoFile& t) { errore = t.Intero(); };
        c->Servizio.Grafici = g.get();
        c->InizializzoDati();
        InizializzoConversioni(*c);
        // The test moves time itself; the real timers never fire.
        c->TimeOutDati.setInterval(24 * 3600 * 1000);
        c->TimeOutComandi.setInterval(24 * 3600 * 1000);
        g->show();
        g->Ridimensiono_Timer();
    }
    bool pronto() const { return g && errore.isEmpty(); }

    void Passo(int ms)
    {
        AvanzoTempo(ecu, ora, ms, [this] {
            c->ElaboroRicezione();
            g->AggiornoGrafici();
        });
    }

    int Campione() const { return c->DatiAttuali[0].NumCampione; }

    // Runs until the initial read is over and `n` samples have been decoded.
    bool FinoAlCampione(int n, int limiteMs = 120000)
    {
        for (int t = 0; t < limiteMs; t += 100) {
            if (!c->LetturaIniziale && c->StatoComandi == StatoLibero && Campione() >= n)
                return true;
            Passo(100);
        }
        return false;
    }
};

QList<int> canali(const Impianto& i)
{
    QList<int> r;
    for (const auto& s : i.c->CanaliGrafico)
        r << s[0];
    return r;
}

}  // namespace

class TestGraficiEcusim : public QObject {
    Q_OBJECT
private slots:
    void valoriEScorrimento();
    void riavvio();
};

void TestGraficiEcusim::valoriEScorrimento()
{
    QTemporaryDir dir;
    Impianto i(dir.path());
    QVERIFY2(i.pronto(), qPrintable(i.errore));
    QCOMPARE(canali(i), (QList<int>{0, 2, 1, 4}));
    QVERIFY(i.FinoAlCampione(1));

    // The values move and the charts draw them.
    QSet<QString> giri, lambda;
    while (i.Campione() < 299) {
        i.Passo(100);
        giri << i.g->DatiMot[0]->text();
        lambda << i.g->DatiMot[1]->text();
        QCOMPARE(i.g->InizioFinestra, 0);
    }
    QVERIFY2(giri.size() > 10, qPrintable(QStringList(giri.values()).join(u',')));
    QVERIFY(lambda.size() > 5);
    for (int j = 0; j < 4; ++j) {
        const QImage img = i.g->Pann_Grafico[size_t(j)]->GraficoC->Immagine();
        int tracciati = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                tracciati += img.pixel(x, y) != QColor(Qt::black).rgb() ? 1 : 0;
        QVERIFY(tracciati > 100);
    }
    QCOMPARE(i.g->Pann_Grafico[0]->BoxScalaX->Etichette().first(), QStringLiteral("0"));

    // Sample 300 moves the time axis on by one division.
    QVERIFY(i.FinoAlCampione(300));
    QCOMPARE(i.Campione(), 300);
    QCOMPARE(i.g->InizioFinestra, 50);
    for (int j = 0; j < 4; ++j)
        QCOMPARE(i.g->Pann_Grafico[size_t(j)]->BoxScalaX->Etichette(),
                 (QStringList{"50", "100", "150", "200", "250", "300", "350"}));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("DATI_GRAFU.GRF"))).size() % 138, 0);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("DATI_GRAFU.GRF"))).size() >= 300 * 138);
    QVERIFY(i.errore.isEmpty());
}

void TestGraficiEcusim::riavvio()
{
    // The charts the user chose come back at the next start.
    QTemporaryDir dir;
    {
        Impianto i(dir.path());
        QVERIFY2(i.pronto(), qPrintable(i.errore));
        QVERIFY(i.FinoAlCampione(5));
        QTest::mouseClick(i.g->DatiMot[1], Qt::LeftButton);  // lambda off chart 3
        QTest::mouseClick(i.g->DatiMot[3], Qt::LeftButton);  // gas level onto it
        QCOMPARE(canali(i), (QList<int>{0, 2, 3, 4}));
    }
    Impianto i(dir.path());
    QVERIFY2(i.pronto(), qPrintable(i.errore));
    QCOMPARE(canali(i), (QList<int>{0, 2, 3, 4}));
    QCOMPARE(i.g->Pann_Grafico[2]->NomeC->text(), QStringLiteral("Livello gas (U.C.)"));
    QVERIFY(i.FinoAlCampione(20));
    QVERIFY(!i.g->DatiMot[3]->text().trimmed().isEmpty());
}

QTEST_MAIN(TestGraficiEcusim)
#include "test_grafici_ecusim.moc"
