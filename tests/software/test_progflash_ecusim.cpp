// The download window end to end: the catalogue's software chosen in the
// list, Salva pressed, and the simulator on a pseudo-terminal taking the
// records.
#include "BancoScarico.h"
#include "CatalogoProva.h"
#include "ClicElenco.h"
#include "ImpiantoEcusim.h"

#include <ProgFlash.h>

#include <ecusim/Comandi.h>

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// An ECU that runs its software (past the initial read).
struct BancoFinestraEcu : Impianto {
    InoltroProgFlash inoltro;
    std::unique_ptr<ProgFlash> f;
    int beep = 0;

    bool Preparo(QString* errore)
    {
        if (!Avvio(errore))
            return false;
        c->Servizio.Software = &inoltro;
        platform::ImpostoBeep([this] { ++beep; });
        if (!FinoAFineLettura(10000)) {
            *errore = QStringLiteral("no initial read");
            return false;
        }
        Passo(500);
        return true;
    }
    ~BancoFinestraEcu() { platform::ImpostoBeep({}); }

    QString Segnalazione() const { return f->EtichettaSegnalazione->text(); }

    // Opens the window, clicks `nome` in its list and presses Salva.
    void Scarico(const QString& nome)
    {
        f = std::make_unique<ProgFlash>(app, *c, inoltro, nullptr);
        f->show();
        ClicTesto(f->ElencoEsi, nome);
        ecu.registro().svuoto();
        beep = 0;
        QTest::mouseClick(f->Salva, Qt::LeftButton);
    }

    // Runs until the download has ended (at most `ms` of simulated time).
    bool FinoAFineScarico(int ms)
    {
        for (int t = 0; t < ms && c->StatoComandi == StatoAggiornamentoSW; t += 100)
            Passo(100);
        return c->StatoComandi != StatoAggiornamentoSW;
    }
};

}  // namespace

class TestProgFlashEcusim : public QObject {
    Q_OBJECT
private slots:
    // Software whose top block comes in short lines reaches the ECU as from
    // one 64-byte line: the lines fill the top block's one record.
    void bloccoAltoInRigheCorte_data()
    {
        QTest::addColumn<int>("lunghezza");
        QTest::newRow("16-byte lines") << 16;
        QTest::newRow("32-byte lines") << 32;
        QTest::newRow("64-byte lines") << 64;
    }
    void bloccoAltoInRigheCorte()
    {
        QFETCH(int, lunghezza);
        BancoFinestraEcu b;
        QString errore;
        QVERIFY2(b.Preparo(&errore), qPrintable(errore));
        QVERIFY(RigheCatalogo(b.app.DirProgramma, {{"TOP", "1", ""}}));
        // The main area cut short, so that the download stays brief: up to
        // 0x80BF, then the top block.
        QByteArray testo;
        for (const QByteArray& riga : modello::SoftwareInRighe(lunghezza).split('\n')) {
            const int a = riga.startsWith("S1") ? riga.mid(4, 4).toInt(nullptr, 16) : -1;
            if (!riga.isEmpty() && (a < 0x80C0 || a >= 0xFDC0))
                testo += riga + '\n';
        }
        FileProva(b.app.DirProgramma + "/SOFTWARE/FILES19/TOP.S19", testo);

        b.Scarico("TOP");
        QVERIFY(b.FinoAFineScarico(10000));
        QCOMPARE(b.Segnalazione(), QString("T704"));
        const QList<QByteArray> ricevuti = b.ecu.RecordRicevuti();
        QCOMPARE(ricevuti.size(), 4);
        QCOMPARE(ricevuti.last().left(2), QByteArray::fromHex("FDC0"));
        const QString infedele = modello::Infedele(testo, ricevuti);
        QVERIFY2(infedele.isEmpty(), qPrintable(infedele));
    }

    // A last run near the top of memory (vectors, a reset vector at 0xFFFE):
    // the ECU gets every byte of the file and none addressed past 0xFFFF,
    // as the simulator's "records save" writes what it received.
    void ultimaSerieInCima_data()
    {
        QTest::addColumn<QList<int>>("serie");  // start and length of each run after the top block
        QTest::newRow("40 bytes at 0xFFD8") << QList<int>{0xFFD8, 40};
        QTest::newRow("39 bytes at 0xFFD8, ending at 0xFFFE") << QList<int>{0xFFD8, 39};
        QTest::newRow("reset vector at 0xFFFE") << QList<int>{0xFFFE, 2};
        QTest::newRow("vectors, then the reset vector") << QList<int>{0xFFE0, 8, 0xFFFE, 2};
        QTest::newRow("run off the record grid up to 0xFFFF") << QList<int>{0xFE01, 0x1FF};
        QTest::newRow("run off the record grid up to 0xFFFE") << QList<int>{0xFE01, 0x1FE};
        QTest::newRow("run on the record grid up to 0xFFFF") << QList<int>{0xFE00, 0x200};
    }
    void ultimaSerieInCima()
    {
        QFETCH(QList<int>, serie);
        BancoFinestraEcu b;
        QString errore;
        QVERIFY2(b.Preparo(&errore), qPrintable(errore));
        QVERIFY(RigheCatalogo(b.app.DirProgramma, {{"VETTORI", "1", ""}}));
        const auto byte = [](int a) { return char((a * 29 + 7) & 0xFF); };
        const auto righe = [&](int da, int n) {
            QByteArray t;
            for (int a = da; a < da + n; a += 32) {
                QByteArray dati;
                for (int k = a; k < qMin(da + n, a + 32); ++k)
                    dati.append(byte(k));
                t += modello::RigaS1(a, dati) + "\r\n";
            }
            return t;
        };
        QByteArray testo = righe(0x8000, 0x80) + righe(0xFDC0, 0x40);
        for (qsizetype i = 0; i < serie.size(); i += 2)
            testo += righe(serie[i], serie[i + 1]);
        testo += "S9030000FC\r\n";
        FileProva(b.app.DirProgramma + "/SOFTWARE/FILES19/VETTORI.S19", testo);

        b.Scarico("VETTORI");
        QVERIFY(b.FinoAFineScarico(20000));
        QCOMPARE(b.Segnalazione(), QString("T704"));

        const QString salvati = b.cartella.filePath("RICEVUTI.S19");
        ecusim::Comandi comandi(b.ecu);
        bool esci = false;
        QVERIFY(comandi.Eseguo("records save " + salvati, &esci).contains("records saved"));
        QFile file(salvati);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QByteArray> ricevuti;
        for (const QByteArray& riga : file.readAll().split('\n')) {
            if (!riga.startsWith("S1"))
                continue;
            const QByteArray corpo = QByteArray::fromHex(riga.trimmed().mid(2));
            const int indirizzo = (quint8(corpo[1]) << 8) | quint8(corpo[2]);
            const int dati = quint8(corpo[0]) - 3;
            QVERIFY2(indirizzo + dati <= 0x10000, riga.left(8).constData());
            ricevuti << corpo.mid(1, 2 + dati);
        }
        QCOMPARE(ricevuti, b.ecu.RecordRicevuti());
        // The last record ends at 0xFFFF.
        QCOMPARE(ricevuti.last().left(2), QByteArray::fromHex("FFC0"));
        const QString infedele = modello::Infedele(testo, ricevuti);
        QVERIFY2(infedele.isEmpty(), qPrintable(infedele));
    }

    // A software whose name holds letters of the single-byte set without a
    // single-byte capital (ß, ÿ) or with an accent is listed letter for
    // letter, and choosing it sends its own file's records.
    void nomeLatin1_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("elencato");
        QTest::newRow("sharp s") << QString::fromUtf8("STRAßE") << QString::fromUtf8("STRAßE");
        QTest::newRow("e acute") << QString::fromUtf8("café") << QString::fromUtf8("CAFÉ");
        QTest::newRow("y diaeresis") << QString::fromUtf8("ÿacht") << QString::fromUtf8("ÿACHT");
    }
    void nomeLatin1()
    {
        QFETCH(QString, nome);
        QFETCH(QString, elencato);
        BancoFinestraEcu b;
        QString errore;
        QVERIFY2(b.Preparo(&errore), qPrintable(errore));
        QVERIFY(RigheCatalogo(b.app.DirProgramma, {{nome, "1", ""}}));
        const QString file = ScrivoS19(b.app.DirProgramma, 3 * 64);
        QVERIFY(QFile::rename(file, QFileInfo(file).path() + '/' + nome + ".S19"));

        b.Scarico(elencato);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(b.FinoAFineScarico(10000));
        QCOMPARE(b.Segnalazione(), QString("T704"));
        QCOMPARE(b.ecu.RecordRicevuti(), RecordAttesi(3 * 64));
    }

    // A reply cut short after "pe" (its fourth character the ETX) is a
    // refused record: the download ends at once with 706, not 5 s later.
    void rispostaTroncata()
    {
        BancoFinestraEcu b;
        QString errore;
        QVERIFY2(b.Preparo(&errore), qPrintable(errore));
        QVERIFY(RigheCatalogo(b.app.DirProgramma, {{"PROVA", "", ""}}));
        ScrivoS19(b.app.DirProgramma, 20 * 64);
        QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::Corta, true, 1, 1));
        b.Scarico("PROVA");
        QVERIFY(b.FinoAFineScarico(1000));
        QCOMPARE(b.Segnalazione(), QString("T706"));
        QCOMPARE(b.ecu.RecordRicevuti().size(), 1);
        QCOMPARE(b.timeOut, 0);
        QCOMPARE(b.beep, 0);
        QVERIFY(b.f->isEnabled());
        // The button pressed has the window's focus back.
        QCOMPARE(b.f->focusWidget(), b.f->Salva);
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(!b.c->TimeOutComandi.isActive());
    }
};

QTEST_MAIN(TestProgFlashEcusim)
#include "test_progflash_ecusim.moc"
