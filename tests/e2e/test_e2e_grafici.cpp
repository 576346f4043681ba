// The live window of the whole program when the link is lost, against the
// ECU simulator on simulated time: the values and LEDs of a lost link do not
// stay on screen, a chart file that cannot be cleared is told in a notice
// that stays through the link resets and initial reads that follow, and a
// recording on a disk that fills up says every sample it loses.
#include "AvvioRegistrazione.h"
#include "BancoComposto.h"

#include <Grafici.h>
#include <Indicatori.h>
#include <Lampeggio.h>
#include <Messaggio.h>

#include <Grafica.h>

#include <DiscoPieno.h>
#include <FileAccorciato.h>
#include <RispostaModale.h>

#include <QApplication>
#include <QDir>
#include <QFile>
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

// The sample numbers of a recording file, after its two header lines.
QList<int> NumeriRegistrati(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<int> numeri;
    const QList<QByteArray> righe = f.readAll().split('\n');
    for (qsizetype i = 2; i < righe.size(); ++i)
        if (!righe[i].isEmpty())
            numeri << righe[i].left(8).trimmed().toInt();
    return numeri;
}

// Whether `numeri` run 1, 2, 3 ... without a gap.
bool DaUnoSenzaBuchi(const QList<int>& numeri)
{
    for (qsizetype i = 0; i < numeri.size(); ++i)
        if (numeri[i] != numeri.first() + i)
            return false;
    return !numeri.isEmpty();
}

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
        const QString testo = avviso->Segnalazione->text();
        QCOMPARE(testo.section(u'\n', 0, 0), b.app.Testo(485));
        const QString riga = RigaDelFile(testo);
        const QString file = b.cartella.filePath(QStringLiteral("DATI_GRAF.GRF"));
        QVERIFY2(FileAccorciato(FileDellaRiga(riga), file), qPrintable(testo));
        const QString motivo = riga.section(QStringLiteral(": "), -1);
        QVERIFY2(!motivo.trimmed().isEmpty() && motivo != b.app.Testo(485), qPrintable(motivo));

        QVERIFY(b.PerdoCollegamento());
        b.FermoFlusso(false);
        QVERIFY(b.FinoAiDatiVivi());
        QCOMPARE(b.Avvisi().size(), 1);
        QCOMPARE(b.Avvisi().first(), avviso);
        QCOMPARE(sotto.aperte, 0);

        QTest::mouseClick(avviso->TastoOK, Qt::LeftButton);
        QVERIFY(b.Avvisi().isEmpty());
    }

    // The disk fills up under a recording, is freed, fills up again and the
    // installer presses Stop: one notice for the batches that failed in a
    // row, none while the kept lines go out with the next batch, and one at
    // Stop for the lines that could not be written. The file holds every
    // sample up to the last good write, in order.
    void registrazioneDiscoPieno()
    {
        Banco b;
        QVERIFY(b.Pronto());
        Grafici& g = *b.FinestraGrafici();
        const QString dat = AvvioRegistrazione(b, QStringLiteral("AB123CD"));
        QVERIFY(dat.endsWith(QStringLiteral("AB123CD.DAT")));
        // A batch of 241 samples is written at the 242nd, every 24.1 s; three
        // make the file larger than the chart files will grow meanwhile.
        const int lotto = 24100;
        b.Passo(3 * lotto + 500);
        QCOMPARE(NumeriRegistrati(dat).size(), 3 * 241);
        QVERIFY(b.Avvisi().isEmpty());
        const auto disco = [&] { return std::make_unique<DiscoPieno>(QFileInfo(dat).size() + 1000); };

        {
            const auto pieno = disco();
            b.Passo(2 * lotto);
        }
        QList<Messaggio*> avvisi = b.Avvisi();
        QCOMPARE(avvisi.size(), 1);
        const QString avviso = avvisi.first()->Segnalazione->text();
        QVERIFY2(FileAccorciato(FileDellaRiga(RigaDelFile(avviso)), dat), qPrintable(avviso));
        QTest::mouseClick(avvisi.first()->TastoOK, Qt::LeftButton);
        QCOMPARE(NumeriRegistrati(dat).size(), 3 * 241);

        b.Passo(lotto);
        const QList<int> scritti = NumeriRegistrati(dat);
        QCOMPARE(scritti.size(), 6 * 241);
        QVERIFY(DaUnoSenzaBuchi(scritti));
        QVERIFY(b.Avvisi().isEmpty());

        {
            const auto pieno = disco();
            b.Passo(3000);
            b.vork->Comando().Premo(QStringLiteral("Chiudi_File"));
            QVERIFY(b.link->NomeFileDati.isEmpty());
            b.Passo(100);
        }
        avvisi = b.Avvisi();
        QCOMPARE(avvisi.size(), 1);
        const QString chiusura = avvisi.first()->Segnalazione->text();
        QVERIFY2(FileAccorciato(FileDellaRiga(RigaDelFile(chiusura)), dat), qPrintable(chiusura));
        QCOMPARE(NumeriRegistrati(dat), scritti);
        QVERIFY(!g.GraficiInMemoria());
        QTest::mouseClick(avvisi.first()->TastoOK, Qt::LeftButton);
    }

    // The recording's disk is full and its notice shows when the ECU powers
    // up again and the link drops: the samples the recording still held
    // fail again as it ends, with the same file and reason. The notice that
    // says so is the one already open, in front with the keys, and one
    // Return closes it, leaving none. The file keeps every sample written.
    void registrazioneDiscoPienoECollegamentoPerso()
    {
        Banco b;
        QVERIFY(b.Pronto());
        const QString dat = AvvioRegistrazione(b, QStringLiteral("AB123CD"));
        QVERIFY(!dat.isEmpty());
        // Three batches of 241 samples (see above): the file outgrows the
        // chart files, so that only its writes fail on the full disk.
        const int lotto = 24100;
        b.Passo(3 * lotto + 500);
        const QList<int> scritti = NumeriRegistrati(dat);
        QCOMPARE(scritti.size(), 3 * 241);
        QPointer<Messaggio> avviso;
        {
            DiscoPieno pieno(QFileInfo(dat).size() + 1000);
            QVERIFY(b.Finche([&] { return !b.Avvisi().isEmpty(); }, 2 * lotto));
            avviso = b.Avvisi().first();
            QCOMPARE(b.Avvisi().size(), 1);
            const int azzeramenti = b.azzeramenti;
            b.ecu.Riaccendo();
            QVERIFY(b.Finche([&] { return b.azzeramenti > azzeramenti; }, ecusim::Centralina::PausaAccensione));
            QVERIFY(b.link->NomeFileDati.isEmpty());
        }
        QVERIFY(b.FinoAiDatiVivi());
        QCOMPARE(b.Avvisi().size(), 1);
        QCOMPARE(b.Avvisi().first(), avviso.data());
        QCOMPARE(FinestraDavanti(), avviso.data());
        QCOMPARE(QApplication::focusWidget(), avviso->TastoOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(b.Avvisi().isEmpty());
        QCOMPARE(NumeriRegistrati(dat), scritti);
    }

    // The installer leaves the program while the recording's disk is full:
    // the message that its samples could not be written waits for an answer
    // before the program ends.
    void uscitaDiscoPieno()
    {
        Banco b;
        QVERIFY(b.Pronto());
        const QString dat = AvvioRegistrazione(b, QStringLiteral("AB123CD"));
        QVERIFY(!dat.isEmpty());
        b.Passo(3000);
        int uscite = 0;
        b.vork->Comando().Termino = [&] { ++uscite; };
        QStringList detti;
        RispostaModale risposta([&](QWidget* w) {
            if (auto* m = qobject_cast<Messaggio*>(w)) {
                detti << m->Segnalazione->text();
                QCOMPARE(uscite, 0);
                m->TastoOK->click();
            }
        });
        {
            DiscoPieno pieno;
            b.vork->Comando().Premo(QStringLiteral("Esci"));
        }
        QCOMPARE(uscite, 1);
        QCOMPARE(detti.size(), 1);
        QVERIFY2(FileAccorciato(FileDellaRiga(RigaDelFile(detti.first())), dat), qPrintable(detti.first()));
        QVERIFY(!QFileInfo::exists(dat));
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The keys act on the buttons as in the program.
    platform::InstalloEffettiGrafici();
    TestE2EGrafici t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_grafici.moc"
