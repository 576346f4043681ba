// The live window of the whole program when the link is lost, against the
// ECU simulator on simulated time: the values and LEDs of a lost link do not
// stay on screen, and a chart file that cannot be cleared is told in a
// notice that stays through the link resets and initial reads that follow.
#include "BancoComposto.h"

#include <Grafici.h>
#include <Indicatori.h>
#include <Lampeggio.h>
#include <Messaggio.h>

#include <RispostaModale.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

struct Banco : BancoComposto {
    // The live frames stop until the watchdog drops the link.
    bool PerdoCollegamento()
    {
        const int prima = azzeramenti;
        FermoFlusso(true);
        return Finche([&] { return azzeramenti > prima; }, 6000);
    }
    // The program's notices shown now.
    QList<Messaggio*> Avvisi() const
    {
        QList<Messaggio*> r;
        for (Messaggio* m : vork->findChildren<Messaggio*>())
            if (m->isVisible())
                r << m;
        return r;
    }
};

// What of the last sample the window still shows.
QStringList Rimasto(const Grafici& g)
{
    QStringList r;
    for (int i = 0; i < 7; ++i)
        if (!g.DatiMot[size_t(i)]->text().isEmpty())
            r << QStringLiteral("DatiMot %1: %2").arg(i).arg(g.DatiMot[size_t(i)]->text());
    auto& led = const_cast<Grafici&>(g).Led();
    for (int i = 0; i < 4; ++i)
        if (led.ColoreLed(i) != colori_led::Bianco)
            r << QStringLiteral("Led %1: %2").arg(i).arg(led.ColoreLed(i).name());
    if (led.ColoreLedC() != colori_led::Bianco)
        r << QStringLiteral("LedC: ") + led.ColoreLedC().name();
    return r;
}

}  // namespace

class TestE2EGrafici : public QObject {
    Q_OBJECT
private slots:
    // The watchdog drops the link: the seven value boxes and the LEDs go
    // blank, the blink timers stop, and so they stay while nothing comes;
    // the next connection's live frames fill them again.
    void collegamentoPerso()
    {
        Banco b;
        QVERIFY(b.Pronto());
        Grafici& g = *b.FinestraGrafici();
        QVERIFY(b.Finche([&] { return Rimasto(g).size() > 7; }, 5000));

        QVERIFY(b.PerdoCollegamento());
        QCOMPARE(Rimasto(g), QStringList());
        QVERIFY(!b.vork->Led().Lampeggio.isActive() && !b.vork->Led().LampeggioC.isActive());
        b.Passo(2000);
        QCOMPARE(Rimasto(g), QStringList());

        b.FermoFlusso(false);
        QVERIFY(b.FinoAiDatiVivi());
        QVERIFY(b.Finche([&] { return !g.DatiMot[0]->text().trimmed().isEmpty(); }, 2000));
    }

    // DATI_GRAF.GRF cannot be deleted (a folder of that name): the notice
    // says so with the system's reason, and stays through the initial read,
    // a link loss and the next initial read until the installer closes it.
    void avvisoFileGrafici()
    {
        Banco b;
        QVERIFY(QDir(b.cartella.path()).mkpath(QStringLiteral("DATI_GRAF.GRF/x")));
        // A notice that waited for an answer would hold the program up: the
        // program runs on under it.
        RispostaModale sotto([&](QWidget*) { b.FinoAiDatiVivi(); });
        QVERIFY(b.Pronto());
        QList<Messaggio*> avvisi = b.Avvisi();
        QCOMPARE(avvisi.size(), 1);
        Messaggio* avviso = avvisi.first();
        QCOMPARE(avviso->windowTitle(), b.app.Testo(171));
        const QStringList righe = avviso->Segnalazione->text().split(u'\n');
        QCOMPARE(righe.size(), 2);
        QCOMPARE(righe[0], b.app.Testo(485));
        const QString file = b.cartella.filePath(QStringLiteral("DATI_GRAF.GRF")) + QStringLiteral(": ");
        QVERIFY2(righe[1].startsWith(file), qPrintable(righe[1]));
        const QString motivo = righe[1].mid(file.size());
        QVERIFY2(!motivo.trimmed().isEmpty() && motivo != righe[0], qPrintable(motivo));

        QVERIFY(b.PerdoCollegamento());
        b.FermoFlusso(false);
        QVERIFY(b.FinoAiDatiVivi());
        QCOMPARE(b.Avvisi().size(), 1);
        QCOMPARE(b.Avvisi().first(), avviso);
        QCOMPARE(sotto.aperte, 0);

        QTest::mouseClick(avviso->TastoOK, Qt::LeftButton);
        QVERIFY(b.Avvisi().isEmpty());
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    TestE2EGrafici t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_grafici.moc"
