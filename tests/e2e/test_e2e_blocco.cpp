// The whole program held up while the ECU streams on (a long handler, a slow
// disk, a loaded machine), against the ECU simulator on simulated time: the
// live window shows the newest live frame at the first tick after and charts
// every frame that waited, every such frame reaches a running recording and
// the chart files, and an
// ECU that falls silent for its power-up pause before, during or after the
// hold-up is always taken for a new connection, also when the charts scroll
// at that first tick.
#include "AvvioRegistrazione.h"
#include "BancoComposto.h"

#include <FileGrafici.h>
#include <Grafici.h>
#include <PannelloGrafico.h>
#include <SuperficieGrafico.h>

#include <TracceVicine.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// rpm (without leading zeros), lambda, TPS, gas level and stepper of a live
// frame, as the link keeps them in ECU units.
QStringList Campi(const QByteArray& trama)
{
    return {QString::number(trama.mid(2, 4).toInt()), QString::fromLatin1(trama.mid(6, 3)),
            QString::fromLatin1(trama.mid(12, 3)), QString::fromLatin1(trama.mid(15, 3)),
            QString::fromLatin1(trama.mid(18, 3))};
}

QStringList Mostrati(const Collegamento& c)
{
    QStringList r;
    for (int k = 0; k <= 4; ++k)
        r << c.DatiAttuali[0].ValoreUC[size_t(k)].trimmed();
    return r;
}

QList<QByteArray> TrameVive(const BancoComposto& b)
{
    QList<QByteArray> r;
    for (const ecusim::Voce& v : b.ecu.registro().filtro(ecusim::Voce::Inviata, 'D'))
        r << v.dati;
    return r;
}

// The fields of each record of a chart file, rpm first; the sample number
// of each in `numeri`.
QList<QStringList> RecordGrafici(const QString& percorso, QList<int>* numeri)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray dati = f.readAll();
    QList<QStringList> r;
    for (qsizetype da = 0; da + LunghezzaRecord <= dati.size(); da += LunghezzaRecord) {
        const QByteArray record = dati.mid(da, LunghezzaRecord);
        *numeri << NumeroRecord(record);
        QStringList campi;
        for (int k = 0; k <= 4; ++k)
            campi << QString::fromLatin1(CampoRecord(record, k).toByteArray()).trimmed();
        r << campi;
    }
    return r;
}

// The samples of a recording file, as the ECU texts of channels 0 to 4, and
// their numbers in `numeri`.
QList<QStringList> RigheRegistrazione(const QString& percorso, QList<int>* numeri)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> r;
    const QList<QByteArray> righe = f.readAll().split('\n');
    for (qsizetype i = 2; i < righe.size(); ++i) {  // after the two header lines
        const QList<QByteArray> celle = righe[i].trimmed().split(';');
        if (celle.size() < 11)
            continue;
        *numeri << celle[0].trimmed().toInt();
        QStringList campi;
        for (int k = 0; k <= 4; ++k)
            campi << QString::fromLatin1(celle[2 + 2 * k]).trimmed();
        r << campi;
    }
    return r;
}

// Whether `parte` stands in `tutto` as one unbroken run, in order.
bool Consecutivi(const QList<QStringList>& parte, const QList<QStringList>& tutto)
{
    for (qsizetype da = 0; da + parte.size() <= tutto.size(); ++da)
        if (tutto.mid(da, parte.size()) == parte)
            return true;
    return false;
}

}  // namespace

class TestE2EBlocco : public QObject {
    Q_OBJECT
private slots:
    // Held up 2 s: twenty live frames wait on the line. The first tick after
    // shows the newest, in the link and in the rpm box: the last frame sent,
    // or the one before it when the last was still on its way.
    void valoriAggiornati()
    {
        BancoComposto b;
        QVERIFY(b.Pronto());
        b.OrologioSimulato();
        Grafici& g = *b.FinestraGrafici();
        const qsizetype prima = TrameVive(b).size();
        b.Blocco(2000);
        b.Passo(100);
        const QList<QByteArray> vive = TrameVive(b);
        QVERIFY(vive.size() - prima >= 20);
        // The frames that piled up differ: showing an older one would show.
        QVERIFY(Campi(vive[prima]) != Campi(vive.last()));
        const auto recente = [&](const QStringList& mostrati) {
            const QList<QByteArray> ora = TrameVive(b);
            return mostrati == Campi(ora.last()) || mostrati == Campi(ora[ora.size() - 2]);
        };
        QVERIFY2(recente(Mostrati(*b.link)), qPrintable(Mostrati(*b.link).join(u' ')));
        QCOMPARE(g.DatiMot[0]->text().trimmed(), Mostrati(*b.link).first());
        // And so it stays, tick by tick.
        for (int tick = 0; tick < 5; ++tick) {
            b.Passo(100);
            QVERIFY2(recente(Mostrati(*b.link)), qPrintable(Mostrati(*b.link).join(u' ')));
        }
        QVERIFY(!b.link->LetturaIniziale);
    }

    // Held up 2 s: the first tick after handles the twenty frames that
    // waited and draws them all, once: each chart shows what a replot from
    // the chart files (the unit button, there and back) draws.
    void graficiCompleti()
    {
        BancoComposto b;
        QVERIFY(b.Pronto());
        b.OrologioSimulato();
        Grafici& g = *b.FinestraGrafici();
        b.Passo(1000);
        const int campione = b.link->DatiAttuali[0].NumCampione;
        b.Blocco(2000);
        b.Passo(100);
        QVERIFY(b.link->DatiAttuali[0].NumCampione - campione >= 20);
        std::array<QImage, 4> schermo;
        for (int j = 0; j < 4; ++j)
            schermo[size_t(j)] = g.Pann_Grafico[size_t(j)]->GraficoC->Immagine();
        QTest::mouseClick(g.Visualizzo[0], Qt::LeftButton);
        QTest::mouseClick(g.Visualizzo[1], Qt::LeftButton);
        QCOMPARE(b.link->UnitaCentralina, 1);
        for (int j = 0; j < 4; ++j) {
            const int senza = TracceSenzaRiscontro(schermo[size_t(j)], g.Pann_Grafico[size_t(j)]->GraficoC->Immagine(),
                                                   QColor(Qt::black).rgb());
            QVERIFY2(senza == 0, qPrintable(QStringLiteral("chart %1: %2 pixels unmatched").arg(j).arg(senza)));
        }
    }

    // A recording runs while the program is held up twice, for two live
    // frames, then for twenty: the first tick after each hold-up handles
    // every frame that waited, the rpm box shows the newest, and the
    // recording and the chart files hold every frame sent, in order, with
    // consecutive sample numbers.
    void registrazioneCompleta()
    {
        BancoComposto b;
        QVERIFY(b.Pronto());
        b.OrologioSimulato();
        Grafici& g = *b.FinestraGrafici();
        const QString registrazione = AvvioRegistrazione(b, QStringLiteral("AB123CD"));
        QVERIFY(registrazione.endsWith(QStringLiteral("AB123CD.DAT")));
        b.Passo(500);

        for (const int blocco : {200, 2000}) {
            const qsizetype prima = TrameVive(b).size();
            const int campione = b.link->DatiAttuali[0].NumCampione;
            b.Blocco(blocco);
            const qsizetype attese = TrameVive(b).size() - prima;
            QVERIFY(attese >= blocco / 100);
            b.Passo(100);
            QVERIFY2(b.link->DatiAttuali[0].NumCampione - campione >= attese,
                     qPrintable(QStringLiteral("%1 frames waited, %2 handled")
                                    .arg(attese)
                                    .arg(b.link->DatiAttuali[0].NumCampione - campione)));
            const QList<QByteArray> vive = TrameVive(b);
            const QStringList mostrati = Mostrati(*b.link);
            QVERIFY2(mostrati == Campi(vive.last()) || mostrati == Campi(vive[vive.size() - 2]),
                     qPrintable(mostrati.join(u' ')));
            QCOMPARE(g.DatiMot[0]->text().trimmed(), mostrati.first());
            b.Passo(500);
        }

        // The recording ends by its toolbar button; the charts' queue goes
        // to the chart files as it would at the next scroll.
        b.vork->Comando().Premo(QStringLiteral("Chiudi_File"));
        QVERIFY(b.link->NomeFileDati.isEmpty());
        g.ScrivoFileGrafici();
        QList<QStringList> inviate;
        for (const QByteArray& t : TrameVive(b))
            inviate << Campi(t);

        QList<int> numeri;
        const QList<QStringList> registrate = RigheRegistrazione(registrazione, &numeri);
        QVERIFY(registrate.size() > 22 + 10);
        QVERIFY(Consecutivi(registrate, inviate));
        for (qsizetype i = 1; i < numeri.size(); ++i)
            QCOMPARE(numeri[i], numeri[i - 1] + 1);

        QList<int> numeriU, numeriF;
        const QList<QStringList> graficiU =
            RecordGrafici(b.app.Percorso(NomeFileGrafici(1)), &numeriU);
        const QList<QStringList> graficiF =
            RecordGrafici(b.app.Percorso(NomeFileGrafici(0)), &numeriF);
        QCOMPARE(graficiU.size(), qsizetype(b.link->DatiAttuali[0].NumCampione));
        QVERIFY(Consecutivi(graficiU, inviate));
        QCOMPARE(numeriF, numeriU);
        for (qsizetype i = 0; i < numeriU.size(); ++i) {
            QCOMPARE(numeriU[i], int(i) + 1);
            QCOMPARE(graficiF[i].first(), graficiU[i].first());  // rpm reads the same in both
        }
    }

    // The simulator's `power`: no live frame for 4500 ms. However it falls
    // against the hold-up, the program reads the ECU again; an ECU that
    // streamed all along keeps its connection. So too when the frames that
    // waited fill the charts' time axis, and the charts scroll, pausing the
    // watchdog, at the first tick after the hold-up.
    void accensione_data()
    {
        QTest::addColumn<int>("blocco");        // ms
        QTest::addColumn<int>("accensione");    // ms into the hold-up; -1 none, 0 right after it
        QTest::addColumn<bool>("scorrimento");  // the first tick after scrolls
        QTest::addColumn<bool>("nuovaLettura");
        QTest::newRow("dopo il blocco") << 2000 << 0 << false << true;
        QTest::newRow("durante un blocco breve") << 2000 << 1000 << false << true;
        QTest::newRow("durante un blocco breve, poi uno scorrimento") << 2000 << 1000 << true << true;
        QTest::newRow("durante un blocco lungo") << 5000 << 500 << false << true;
        QTest::newRow("flusso continuo") << 3000 << -1 << false << false;
        QTest::newRow("flusso continuo, poi uno scorrimento") << 3000 << -1 << true << false;
    }
    void accensione()
    {
        QFETCH(int, blocco);
        QFETCH(int, accensione);
        QFETCH(bool, scorrimento);
        QFETCH(bool, nuovaLettura);
        BancoComposto b;
        QVERIFY(b.Pronto());
        b.OrologioSimulato();
        b.Passo(1000);
        Grafici& g = *b.FinestraGrafici();
        const auto finestra = [&] { return g.InizioFinestra + b.link->Canali[16].FineScala[1]; };
        if (scorrimento)
            QVERIFY(b.Finche([&] { return b.link->DatiAttuali[0].NumCampione == finestra() - 1; }, 60000));
        const int inizioFinestra = g.InizioFinestra;
        b.Segno();
        b.Blocco(blocco, [&](int t) {
            if (t == accensione)
                b.ecu.Riaccendo();
        });
        b.Passo(100);
        QCOMPARE(g.InizioFinestra != inizioFinestra, scorrimento);
        if (accensione == 0)
            b.ecu.Riaccendo();
        const auto letturaIniziale = [&] { return b.Richieste().contains(QStringLiteral("L000016")); };
        QCOMPARE(b.Finche(letturaIniziale, 8000), nuovaLettura);
        if (nuovaLettura)
            QVERIFY(b.FinoAiDatiVivi());
        else
            QVERIFY(!b.link->LetturaIniziale);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    TestE2EBlocco t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_blocco.moc"
