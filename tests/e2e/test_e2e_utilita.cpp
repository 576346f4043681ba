// The real Utilita_VORK beside the real Vork: one copy of each per program
// folder, either started first.
#include "BancoE2E.h"

#include <Applicazione.h>
#include <Testi.h>

#include <Profilo.h>

#include <QtTest>

namespace {

constexpr int Attesa = 30000;

// Vork is up: its lock is taken and the port opened on the simulator.
bool VorkAvviato(BancoE2E& b)
{
    return QFile::exists(b.percorso("VORK.LCK")) && b.centralina().ImpostazioniLinea() == u"38400,N,8,1";
}

// The utility is up: its lock is taken and its load has made CONFIG.INI.
bool UtilitaAvviata(BancoE2E& b)
{
    return QFile::exists(b.percorso("UTILITA.LCK")) && QFile::exists(b.percorso("CONFIG.INI"));
}

}  // namespace

class TestUtilitaE2E : public QObject {
    Q_OBJECT

private slots:
    void secondaUtilita()
    {
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        // An invalid language: English, and 4 written back.
        QFile ini(b.percorso("VORK.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[IMPOSTAZIONI]\r\nLingua=9\r\n");
        ini.close();

        QProcess& prima = b.AvvioUtilita();
        QVERIFY(prima.waitForStarted(Attesa));
        QTRY_VERIFY_WITH_TIMEOUT(UtilitaAvviata(b), Attesa);
        QCOMPARE(platform::profileString(b.percorso("VORK.INI"), "IMPOSTAZIONI", "Lingua", "?"), QString("4"));

        QProcess& seconda = b.AvvioUtilita();
        QVERIFY(seconda.waitForStarted(Attesa));
        QTRY_COMPARE_WITH_TIMEOUT(seconda.state(), QProcess::NotRunning, Attesa);
        QCOMPARE(seconda.exitStatus(), QProcess::NormalExit);
        QCOMPARE(seconda.exitCode(), 0);
        // Offscreen, the system message box goes to standard error.
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_UTILITA.TSV"));
        Applicazione app;
        app.LinguaCorrente = 4;
        const QByteArray errori = seconda.readAllStandardError();
        QVERIFY2(errori.contains((app.Testo(170) + QStringLiteral(": ") + app.Testo(102)).toLocal8Bit()),
                 errori.constData());
        QCOMPARE(prima.state(), QProcess::Running);
    }

    void insiemeAVork_data()
    {
        QTest::addColumn<bool>("vorkPrima");
        QTest::newRow("Vork first") << true;
        QTest::newRow("utility first") << false;
    }
    void insiemeAVork()
    {
        QFETCH(bool, vorkPrima);
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        QProcess* vork = nullptr;
        QProcess* utilita = nullptr;
        if (vorkPrima) {
            vork = &b.AvvioVork();
            QTRY_VERIFY_WITH_TIMEOUT(VorkAvviato(b), Attesa);
            utilita = &b.AvvioUtilita();
            QTRY_VERIFY_WITH_TIMEOUT(UtilitaAvviata(b) || utilita->state() == QProcess::NotRunning, Attesa);
        } else {
            utilita = &b.AvvioUtilita();
            QTRY_VERIFY_WITH_TIMEOUT(UtilitaAvviata(b), Attesa);
            vork = &b.AvvioVork();
            QTRY_VERIFY_WITH_TIMEOUT(VorkAvviato(b) || vork->state() == QProcess::NotRunning, Attesa);
        }
        QCOMPARE(vork->state(), QProcess::Running);
        QCOMPARE(utilita->state(), QProcess::Running);
        QVERIFY(VorkAvviato(b));
        QVERIFY(UtilitaAvviata(b));
    }
};

QTEST_GUILESS_MAIN(TestUtilitaE2E)
#include "test_e2e_utilita.moc"
