// Only one Vork per program folder: a second start says so and ends.
#include "BancoE2E.h"

#include <Applicazione.h>
#include <Testi.h>

#include <IstanzaUnica.h>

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

    // The program folder holds no lock (something else stands in the
    // lock's place): the lock is kept in the runtime folder, and a second
    // copy still says so and ends. For both programs.
    void lockAltrove_data()
    {
        QTest::addColumn<bool>("utilita");
        QTest::addColumn<QString>("nomeLock");
        QTest::newRow("Vork") << false << "VORK.LCK";
        QTest::newRow("Utilita_VORK") << true << "UTILITA.LCK";
    }
    void lockAltrove()
    {
        QFETCH(bool, utilita);
        QFETCH(QString, nomeLock);
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        BancoE2E b;
        QString perche;
        QVERIFY2(b.pronto(&perche), qPrintable(perche));
        QVERIFY(QDir(b.cartella()).mkpath(nomeLock + "/dentro"));
        auto avvio = [&]() -> QProcess& { return utilita ? b.AvvioUtilita() : b.AvvioVork(); };

        QProcess& prima = avvio();
        QVERIFY(prima.waitForStarted(Attesa));
        const QString riserva = platform::IstanzaUnica::LockDiRiserva(b.cartella(), nomeLock);
        QVERIFY(riserva.startsWith(runtime.path() + u'/'));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(riserva), Attesa);

        QProcess& seconda = avvio();
        QVERIFY(seconda.waitForStarted(Attesa));
        QTRY_COMPARE_WITH_TIMEOUT(seconda.state(), QProcess::NotRunning, Attesa);
        QCOMPARE(seconda.exitStatus(), QProcess::NormalExit);
        QCOMPARE(seconda.exitCode(), 0);
        ImpostoTabellaTesti(utilita ? QStringLiteral(":/testi/TESTI_UTILITA.TSV") : QStringLiteral(":/testi/TESTI_VORK.TSV"));
        Applicazione app;
        app.LinguaCorrente = 4;
        const QByteArray errori = seconda.readAllStandardError();
        QVERIFY2(errori.contains(app.Testo(102).toLocal8Bit()), errori.constData());
        QCOMPARE(prima.state(), QProcess::Running);
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_VORK.TSV"));
        qunsetenv("XDG_RUNTIME_DIR");
    }
};

QTEST_GUILESS_MAIN(TestIstanza)
#include "test_e2e_istanza.moc"
