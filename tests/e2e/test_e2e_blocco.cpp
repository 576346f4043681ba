// The whole program held up while the ECU streams on (a long handler, a slow
// disk, a loaded machine), against the ECU simulator on simulated time: the
// live window shows the newest live frame at the first tick after, and an
// ECU that falls silent for its power-up pause before, during or after the
// hold-up is always taken for a new connection.
#include "BancoComposto.h"

#include <Grafici.h>

#include <QApplication>
#include <QLabel>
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

    // The simulator's `power`: no live frame for 4500 ms. However it falls
    // against the hold-up, the program reads the ECU again; an ECU that
    // streamed all along keeps its connection.
    void accensione_data()
    {
        QTest::addColumn<int>("blocco");        // ms
        QTest::addColumn<int>("accensione");    // ms into the hold-up; -1 none, 0 right after it
        QTest::addColumn<bool>("nuovaLettura");
        QTest::newRow("dopo il blocco") << 2000 << 0 << true;
        QTest::newRow("durante un blocco breve") << 2000 << 1000 << true;
        QTest::newRow("durante un blocco lungo") << 5000 << 500 << true;
        QTest::newRow("flusso continuo") << 3000 << -1 << false;
    }
    void accensione()
    {
        QFETCH(int, blocco);
        QFETCH(int, accensione);
        QFETCH(bool, nuovaLettura);
        BancoComposto b;
        QVERIFY(b.Pronto());
        b.OrologioSimulato();
        b.Passo(1000);
        b.Segno();
        b.Blocco(blocco, [&](int t) {
            if (t == accensione)
                b.ecu.Riaccendo();
        });
        b.Passo(100);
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
