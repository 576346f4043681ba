#include <Cartella.h>
#include <IstanzaUnica.h>

#include <QtTest>

using namespace platform;

class TestCartella : public QObject {
    Q_OBJECT
private slots:
    void cartellaScrivibile()
    {
        QTemporaryDir exe;
        QCOMPARE(CartellaProgramma(exe.path(), exe.path() + "/dati", {}), QDir(exe.path()).absolutePath());
    }

    void cartellaDiSolaLetturaUsaIDatiUtente()
    {
        if (geteuid() == 0)
            QSKIP("root writes everywhere");
        QTemporaryDir exe, dati;
        QFile f(exe.filePath("CODICI.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[CODICI_GEMELLA]\r\n");
        f.close();
        QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString scelta = CartellaProgramma(exe.path(), dati.filePath("vork"), {"CODICI.INI"});
        QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(scelta, dati.filePath("vork"));
        QVERIFY(QFile::exists(dati.filePath("vork/CODICI.INI")));
    }

    void voceSenzaMaiuscole()
    {
        QTemporaryDir d;
        QFile f(d.filePath("Config.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(TrovoVoce(d.path(), "CONFIG.INI"), d.filePath("Config.ini"));
        QCOMPARE(TrovoVoce(d.path(), "VORK.INI"), d.filePath("VORK.INI"));
    }

    void istanzaUnica()
    {
        QTemporaryDir d;
        IstanzaUnica prima(d.path(), "X.LCK");
        QVERIFY(prima.prima());
        IstanzaUnica seconda(d.path(), "X.LCK");
        QVERIFY(!seconda.prima());
    }
};

QTEST_APPLESS_MAIN(TestCartella)
#include "test_cartella.moc"
