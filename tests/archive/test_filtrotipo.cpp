// Which entries the card windows list, by the connected ECU and the edition;
// and the card shown by a click.
#include "BancoSchede.h"

#include <CancFile.h>
#include <Programma.h>
#include <RiquadroScheda.h>

#include <QLineEdit>
#include <QtTest>

using archivio::Genere;

// The filter is tried through both windows that list cards, since Programma and CancFile show
// different kinds for the same ECU: with main D_OEM under RZT, deleting lists kind 1 and
// programming lists 0 and 1.
class TestFiltroTipo : public QObject {
    Q_OBJECT
private slots:
    void filtro_data()
    {
        QTest::addColumn<bool>("programma");
        QTest::addColumn<bool>("rztOem");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("gemella");
        // Each digit is one kind expected in the list, in no particular order; the spaces are for
        // reading and are stripped before the comparison.
        QTest::addColumn<QString>("elencati");  // kinds listed
        QTest::newRow("no ECU, RZT: every row") << false << true << -1 << 0 << "01235 67";
        QTest::newRow("no ECU, other edition") << false << false << -1 << 0 << "02 5 7";
        QTest::newRow("main D_OEM, other edition") << false << false << 1 << 0 << "";
        QTest::newRow("main D_OEM, RZT") << false << true << 1 << 0 << "1";
        QTest::newRow("sibling OEM, other edition") << false << false << 2 << 1 << "5 7";
        QTest::newRow("sibling OEM, RZT") << false << true << 2 << 1 << "7";
        QTest::newRow("programming: main D_OEM, RZT") << true << true << 1 << 0 << "01";
        QTest::newRow("programming: main D_OEM, other") << true << false << 1 << 0 << "";
        QTest::newRow("programming: sibling D_OEM, RZT") << true << true << 1 << 1 << "5 6";
        QTest::newRow("programming: sibling D_OEM, other") << true << false << 1 << 1 << "6";
        QTest::newRow("programming: main OEM") << true << false << 2 << 0 << "2";
        QTest::newRow("programming: no ECU") << true << false << -1 << 0 << "02 5 7";
    }
    void filtro()
    {
        QFETCH(bool, programma);
        QFETCH(bool, rztOem);
        QFETCH(int, tipo);
        QFETCH(int, gemella);
        QFETCH(QString, elencati);
        BancoSchede b;
        // Edition and ECU are set before the window is built, as the list is read right after its
        // construction.
        b.app.VersioneOEM = rztOem;
        b.c->TipoCentralina = tipo;
        b.c->CentralinaGemella = std::uint8_t(gemella);
        // The plate is the kind's own digit, so the file names in the list spell out which kinds
        // passed the filter.
        for (int k : {0, 1, 2, 3, 5, 6, 7})
            b.Scheda(Genere::Immagine, QString("M%1").arg(k), "X", QString::number(k), QByteArray(), QString::number(k));
        // The null string leaves this card without a kind. It must be listed exactly where kind 0
        // is, so N counts as a second 0: "02 5 7" becomes 00257 on both sides once sorted.
        b.Scheda(Genere::Immagine, "MN", "X", "N", QByteArray(), QString());
        std::unique_ptr<archivio::FinestraSchede> w;
        if (programma)
            w = std::make_unique<archivio::Programma>(b.app, *b.c, nullptr);
        else
            w = std::make_unique<archivio::CancFile>(b.app, *b.c, Genere::Immagine, nullptr);
        QString visti;
        for (const QString& f : w->NomeEsi)
            visti += f == "N" ? QString("0") : f;
        QString attesi = elencati;
        attesi.remove(' ');
        if (attesi.contains('0'))
            attesi += '0';  // the Null kind lists as AFTM
        std::sort(visti.begin(), visti.end());
        std::sort(attesi.begin(), attesi.end());
        QCOMPARE(visti, attesi);
    }

    void cliccoUnaRiga()
    {
        BancoSchede b;
        // Both cards carry AB12, so the click must find its card by make and model as well. The
        // stored make keeps its two trailing spaces in the card's field, while the list line and
        // the title show it trimmed.
        b.Scheda(Genere::Immagine, "fiat  ", "Punto", "AB12", QByteArray(), "2");
        b.Scheda(Genere::Immagine, "Opel", "Corsa", "AB12", QByteArray(), "0");
        archivio::CancFile w(b.app, *b.c, Genere::Immagine, nullptr);
        QCOMPARE(w.NumeroRighe(), 2);
        QVERIFY(BancoSchede::Scelgo(w, "FIAT Punto", "AB12"));
        QCOMPARE(w.Scheda->Valore(0), QString("fiat  "));
        QCOMPARE(w.Scheda->Valore(8), QString("AB12"));
        QCOMPARE(w.Scheda->T_E->text(), QString("OEM"));
        QCOMPARE(w.Scheda->title(), QString("T301 - fiat Punto "));
        QVERIFY(BancoSchede::Scelgo(w, "OPEL Corsa", "AB12"));
        QCOMPARE(w.Scheda->Valore(0), QString("Opel"));
        QCOMPARE(w.Scheda->T_E->text(), QString("AFTM"));
        // Typing narrows the list; the card stays as it was.
        w.Scheda->Inf_Scheda[0]->setText("op");
        QCOMPARE(w.NumeroRighe(), 1);
        QCOMPARE(w.Selezionata(), -1);
        QCOMPARE(w.Scheda->T_E->text(), QString("AFTM"));
    }
};

QTEST_MAIN(TestFiltroTipo)
#include "test_filtrotipo.moc"
