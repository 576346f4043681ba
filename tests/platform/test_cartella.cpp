#include "NonFile.h"
#include "Sorvegliante.h"

#include <Cartella.h>
#include <IstanzaUnica.h>
#include <Profilo.h>
#include <ScritturaFile.h>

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

    // A folder the program cannot write in: a file stands where it must be,
    // or it lies under a file. Root cannot write there either.
    void cartellaNonScrivibile_data()
    {
        QTest::addColumn<QString>("dove");
        QTest::newRow("a file in its place") << "FILE";
        QTest::newRow("under a file") << "FILE/bin";
    }
    void cartellaNonScrivibile()
    {
        QFETCH(QString, dove);
        QTemporaryDir d;
        QFile f(d.filePath("FILE"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!CartellaScrivibile(d.filePath(dove)));
        QVERIFY(CartellaScrivibile(d.path()));
        QCOMPARE(CartellaProgramma(d.filePath(dove), d.filePath("dati"), {"CODICI.INI"}), d.filePath("dati"));
        QVERIFY(QFileInfo(d.filePath("dati")).isDir());
    }

    // Neither the executable's folder nor the per-user folder can be
    // written (no home folder): the per-user folder is the program folder
    // all the same, and the error says which folder and why.
    void nienteScrivibile()
    {
        QTemporaryDir d;
        QFile f(d.filePath("FILE"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        ErroreSistema errore;
        QCOMPARE(CartellaProgramma(d.filePath("FILE/bin"), d.filePath("FILE/home/Vork"), {"CODICI.INI"}, &errore),
                 d.filePath("FILE/home/Vork"));
        QCOMPARE(errore.File, d.filePath("FILE/home/Vork"));
        QCOMPARE(errore.Numero, ENOTDIR);
        QCOMPARE(errore.Condizione(), ErroreFile::AccessoPercorso);

        ErroreSistema nessuno;
        QCOMPARE(CartellaProgramma(d.filePath("FILE/bin"), d.filePath("home/Vork"), {}, &nessuno),
                 d.filePath("home/Vork"));
        QCOMPARE(nessuno.Numero, 0);
        QVERIFY(QFileInfo(d.filePath("home/Vork")).isDir());
    }

    // The per-user folder gets the shipped files it lacks and keeps its own.
    void cartellaDatiSeminata()
    {
        QTemporaryDir exe, dati;
        auto scrivo = [](const QString& percorso, const QByteArray& testo) {
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(testo);
        };
        scrivo(exe.filePath("CODICI.INI"), "[CODICI_GEMELLA]\r\n");
        scrivo(exe.filePath("ALTRO.INI"), "spedito");
        QDir().mkpath(dati.filePath("vork"));
        scrivo(dati.filePath("vork/altro.ini"), "mio");
        QCOMPARE(SemoCartellaDati(exe.path(), dati.filePath("vork"), {"CODICI.INI", "ALTRO.INI", "MANCA.INI"}),
                 dati.filePath("vork"));
        QFile codici(dati.filePath("vork/CODICI.INI"));
        QVERIFY(codici.open(QIODevice::ReadOnly));
        QCOMPARE(codici.readAll(), QByteArray("[CODICI_GEMELLA]\r\n"));
        QFile altro(dati.filePath("vork/altro.ini"));
        QVERIFY(altro.open(QIODevice::ReadOnly));
        QCOMPARE(altro.readAll(), QByteArray("mio"));
        QVERIFY(!QFile::exists(dati.filePath("vork/ALTRO.INI")));
        QVERIFY(!QFile::exists(dati.filePath("vork/MANCA.INI")));
    }

    // A shipped data file that is no regular file of sane size (a FIFO, a
    // link to an endless device, a file of megabytes, a folder) counts as
    // missing: the seeding neither waits for ever nor fills memory, copies
    // nothing, leaves the thing as it was, and the readers of the per-user
    // folder find the file missing. The other shipped files are still
    // copied.
    void cartellaDatiNonFile_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("genere");
        for (const char* nome : {"CODICI.INI", "CONFRAMQ.INI", "CONFRAMQ_O.INI"})
            for (const QString& genere : nonfile::Generi())
                QTest::addRow("%s as %s", qPrintable(genere), nome) << QString(nome) << genere;
    }
    void cartellaDatiNonFile()
    {
        QFETCH(QString, nome);
        QFETCH(QString, genere);
        QTemporaryDir exe, dati;
        const QStringList spediti = {"CODICI.INI", "CONFRAMQ.INI", "CONFRAMQ_O.INI"};
        for (const QString& altro : spediti) {
            if (altro == nome)
                continue;
            QFile f(exe.filePath(altro));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[CONFIG]\r\nNome_0=spedito\r\n");
        }
        const QString origine = exe.filePath(nome);
        QVERIFY(nonfile::Creo(origine, genere));
        const QString prima = nonfile::Descrivo(origine);
        const QString cartella = dati.filePath("vork");
        {
            Sorvegliante s("seeding with a " + genere.toStdString() + " as " + nome.toStdString(), 10);
            QCOMPARE(SemoCartellaDati(exe.path(), cartella, spediti), cartella);
            QCOMPARE(profileString(QDir(cartella).filePath(nome), "CONFIG", "Nome_0", "DEF"), QString("DEF"));
        }
        QCOMPARE(nonfile::Descrivo(origine), prima);
        QCOMPARE(QDir(cartella).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 2);
        QVERIFY(!QFileInfo::exists(QDir(cartella).filePath(nome)));
        for (const QString& altro : spediti)
            if (altro != nome)
                QCOMPARE(profileString(QDir(cartella).filePath(altro), "CONFIG", "Nome_0", "DEF"), QString("spedito"));
    }

    // An entry is found by its name without regard to case; a link counts
    // even when what it names is gone; nothing is found in a folder that is
    // not there or under a file.
    void voce_data()
    {
        QTest::addColumn<QString>("cartella");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("trovata");
        QTest::newRow("stesso nome") << "" << "Config.ini" << "Config.ini";
        QTest::newRow("altre maiuscole") << "" << "CONFIG.INI" << "Config.ini";
        QTest::newRow("link a nulla") << "" << "COM1" << "com1";
        QTest::newRow("mancante") << "" << "VORK.INI" << "";
        QTest::newRow("cartella mancante") << "manca" << "CONFIG.INI" << "";
        QTest::newRow("sotto un file") << "Config.ini" << "CONFIG.INI" << "";
        QTest::newRow("cartella con la barra") << "/" << "config.INI" << "Config.ini";
    }
    void voce()
    {
        QFETCH(QString, cartella);
        QFETCH(QString, nome);
        QFETCH(QString, trovata);
        QTemporaryDir d;
        QFile f(d.filePath("Config.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QFile::link(d.filePath("nessuno"), d.filePath("com1")));
        const QString dove = cartella.isEmpty() ? d.path() : d.path() + (cartella == "/" ? "/" : "/" + cartella);
        const QString atteso = trovata.isEmpty() ? QString() : d.filePath(trovata);
        QCOMPARE(VoceEsistente(dove, nome), atteso);
        QCOMPARE(TrovoVoce(dove, nome), trovata.isEmpty() ? QDir(dove).filePath(nome) : atteso);
    }

    void istanzaUnica()
    {
        QTemporaryDir d;
        IstanzaUnica prima(d.path(), "X.LCK");
        QVERIFY(prima.prima());
        IstanzaUnica seconda(d.path(), "X.LCK");
        QVERIFY(!seconda.prima());
    }

    // A lock that cannot be made in the program folder for any other reason
    // than another copy: it is kept in the runtime folder, named after the
    // program folder, so a second copy of that folder is still refused.
    void lockImpossibile_data()
    {
        QTest::addColumn<QString>("cartella");
        QTest::newRow("a folder named as the lock") << "";
        QTest::newRow("program folder under a file") << "FILE/bin";
    }
    void lockImpossibile()
    {
        QFETCH(QString, cartella);
        QTemporaryDir d, runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QVERIFY(QDir(d.path()).mkpath("X.LCK/dentro"));
        QFile f(d.filePath("FILE"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString programma = d.filePath(cartella);
        {
            IstanzaUnica istanza(programma, "X.LCK");
            QVERIFY(istanza.prima());
            const QString riserva = IstanzaUnica::LockDiRiserva(programma, "X.LCK");
            QVERIFY(riserva.startsWith(runtime.path() + "/X-"));
            QVERIFY(QFile::exists(riserva));
            IstanzaUnica seconda(programma, "X.LCK");
            QVERIFY(!seconda.prima());
            // Another program folder has a lock of its own.
            IstanzaUnica altra(d.filePath("FILE/altro"), "X.LCK");
            QVERIFY(altra.prima());
        }
        IstanzaUnica dopo(programma, "X.LCK");
        QVERIFY(dopo.prima());
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // The lock of a copy that ended without releasing it is taken over.
    void lockAbbandonato()
    {
        QTemporaryDir d;
        QFile f(d.filePath("X.LCK"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("999999999\nVork\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        IstanzaUnica istanza(d.path(), "X.LCK");
        QVERIFY(istanza.prima());
        IstanzaUnica seconda(d.path(), "X.LCK");
        QVERIFY(!seconda.prima());
    }
};

QTEST_APPLESS_MAIN(TestCartella)
#include "test_cartella.moc"
