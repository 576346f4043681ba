// Only one Vork per program folder: a second start says so and ends.
#include "BancoE2E.h"

#include <Applicazione.h>

#include <QtTest>

namespace {

constexpr int Attesa = 30000;

}  // namespace

class TestIstanza : public QObject {
    Q_OBJECT

private slots:
    void secondaIstanza()
    {
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));

        QProcess& prima = b.AvvioVork();
        QVERIFY(prima.waitForStarted(Attesa));
        QTRY_COMPARE_WITH_TIMEOUT(b.centralina().ImpostazioniLinea(), QString("38400,N,8,1"), Attesa);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(b.percorso("VORK.INI")), Attesa);

        QProcess& seconda = b.AvvioVork();
        QVERIFY(seconda.waitForStarted(Attesa));
        QTRY_COMPARE_WITH_TIMEOUT(seconda.state(), QProcess::NotRunning, Attesa);
        QCOMPARE(seconda.exitStatus(), QProcess::NormalExit);
        QCOMPARE(seconda.exitCode(), 0);
        // Offscreen, the system message box goes to standard error.
        Applicazione app;
        app.LinguaCorrente = 4;
        const QByteArray errori = seconda.readAllStandardError();
        QVERIFY2(errori.contains(app.Testo(102).toLocal8Bit()), errori.constData());

        // The first one goes on with its port.
        QCOMPARE(prima.state(), QProcess::Running);
        QCOMPARE(b.centralina().ImpostazioniLinea(), QString("38400,N,8,1"));
    }
};

QTEST_GUILESS_MAIN(TestIstanza)
#include "test_e2e_istanza.moc"
