// A folder held open by a pass: which paths are taken from it, and copies
// through it land where the path says, whole, with no temporary copy left.
#include "ProveDialoghi.h"

#include <CartellaAperta.h>
#include <ErroriFile.h>

#include <QtTest>

#include <fcntl.h>

using salvataggio::CartellaAperta;
using salvataggio::Luogo;

class TestCartellaAperta : public QObject {
    Q_OBJECT
private slots:
    void luoghi_data()
    {
        QTest::addColumn<QString>("relativo");  // under the temporary folder
        QTest::addColumn<QString>("atteso");    // from the open folder; empty: as written
        QTest::newRow("a file under it") << "EEPROM/FIAT/Punto/AB12.VRK" << "FIAT/Punto/AB12.VRK";
        QTest::newRow("a file right in it") << "EEPROM/AB12.VRK" << "AB12.VRK";
        QTest::newRow("the folder itself") << "EEPROM" << "";
        QTest::newRow("a sibling that begins alike") << "EEPROM2/FIAT/AB12.VRK" << "";
        QTest::newRow("a sibling without separator") << "EEPROMX" << "";
        QTest::newRow("another folder") << "DIR_DATI/FIAT/Punto/AB12.DAT" << "";
    }
    void luoghi()
    {
        QFETCH(QString, relativo);
        QFETCH(QString, atteso);
        QTemporaryDir base;
        QVERIFY(QDir(base.path()).mkpath("EEPROM"));
        CartellaAperta c;
        QVERIFY(c.Apro(base.filePath("EEPROM")));
        const Luogo l = c.Di(base.filePath(relativo));
        if (atteso.isEmpty()) {
            QCOMPARE(l.Cartella, AT_FDCWD);
            QCOMPARE(l.Percorso, base.filePath(relativo));
        } else {
            QVERIFY(l.Cartella != AT_FDCWD);
            QCOMPARE(l.Percorso, atteso);
        }
    }

    // A folder that cannot be opened leaves every path as written.
    void nonAperta()
    {
        QTemporaryDir base;
        QFile f(base.filePath("EEPROM"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        CartellaAperta c;
        QVERIFY(!c.Apro(base.filePath("EEPROM")));
        QVERIFY(!c.Aperta());
        const Luogo l = c.Di(base.filePath("EEPROM/AB12.VRK"));
        QCOMPARE(l.Cartella, AT_FDCWD);
        QCOMPARE(l.Percorso, base.filePath("EEPROM/AB12.VRK"));
    }

    // Copies taken from two open folders, one of them over an existing file.
    void copie()
    {
        QTemporaryDir base;
        QDir d(base.path());
        QVERIFY(d.mkpath("set/EEPROM/FIAT/Punto") && d.mkpath("arch/EEPROM/FIAT/Punto"));
        Scrivo(base.filePath("set/EEPROM/FIAT/Punto/AB12.VRK"), "nuovo");
        Scrivo(base.filePath("set/EEPROM/FIAT/Punto/CD34.VRK"), "altro");
        Scrivo(base.filePath("arch/EEPROM/FIAT/Punto/AB12.VRK"), "vecchio");
        CartellaAperta set, arch;
        QVERIFY(set.Apro(base.filePath("set/EEPROM")) && arch.Apro(base.filePath("arch/EEPROM")));
        for (const char* nome : {"AB12.VRK", "CD34.VRK"}) {
            const QString coda = QString("/EEPROM/FIAT/Punto/") + nome;
            QCOMPARE(CopioFileVeloce(set.Di(base.path() + "/set" + coda), arch.Di(base.path() + "/arch" + coda)),
                     ErroreFile::Nessuno);
        }
        QCOMPARE(Contenuto(base.filePath("arch/EEPROM/FIAT/Punto/AB12.VRK")), QByteArray("nuovo"));
        QCOMPARE(Contenuto(base.filePath("arch/EEPROM/FIAT/Punto/CD34.VRK")), QByteArray("altro"));
        QCOMPARE(QDir(base.filePath("arch/EEPROM/FIAT/Punto")).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"AB12.VRK", "CD34.VRK"}));
        // A source that is missing fails, and leaves nothing behind.
        QVERIFY(CopioFileVeloce(set.Di(base.filePath("set/EEPROM/FIAT/Punto/ZZ9.VRK")),
                                arch.Di(base.filePath("arch/EEPROM/FIAT/Punto/ZZ9.VRK")))
                != ErroreFile::Nessuno);
        QCOMPARE(QDir(base.filePath("arch/EEPROM/FIAT/Punto")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCartellaAperta)
#include "test_cartellaaperta.moc"
