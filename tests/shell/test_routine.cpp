/*
 * Runs the helpers for file lookup, caption clean-up, list search and language texts without
 * creating a Qt application object, the file cases working in temporary folders.
 */
#include <Applicazione.h>
#include <Routine.h>
#include <Testi.h>

#include <QtTest>

class TestRoutine : public QObject {
    Q_OBJECT
private slots:
    void esisteFile()
    {
        QTemporaryDir d;
        QDir(d.path()).mkdir("ARCHIVI");
        QFile f(d.filePath("Vork.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // AttributoFile passes over folders, while AttributoCartella finds folders and plain files
        // alike. Names match whatever their case: Vork.ini answers to VORK.INI.
        QVERIFY(!EsisteFile(d.filePath("ARCHIVI"), AttributoFile));
        QVERIFY(EsisteFile(d.filePath("ARCHIVI"), AttributoCartella));
        QVERIFY(EsisteFile(d.filePath("VORK.INI"), AttributoFile));
        QVERIFY(EsisteFile(d.filePath("VORK.INI"), AttributoCartella));
        QVERIFY(EsisteFile(d.filePath("*.INI"), AttributoFile));
        QVERIFY(!EsisteFile(d.filePath("*.MDB"), AttributoFile));
        QVERIFY(!EsisteFile(d.filePath("manca/X.INI"), AttributoFile));
        QVERIFY(!EsisteFile("", AttributoFile));
    }

    // Only "*" and "?" are wildcards: a make, model or plate with brackets
    // names itself, not a set of characters.
    void esisteFileConParentesiQuadre()
    {
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkdir("PUNTO [188]"));
        QFile f(d.filePath("AB[1].VRK"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(EsisteFile(d.filePath("PUNTO [188]"), AttributoCartella));
        QVERIFY(EsisteFile(d.filePath("punto [188]"), AttributoCartella));
        QVERIFY(EsisteFile(d.filePath("ab[1].vrk"), AttributoFile));
        QVERIFY(EsisteFile(d.filePath("AB[*].VRK"), AttributoFile));
        // X1.VRK is the name that X[1].VRK would find if the brackets were read as a set, so the
        // lookup below must fail.
        QFile g(d.filePath("X1.VRK"));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.close();
        QVERIFY(!EsisteFile(d.filePath("X[1].VRK"), AttributoFile));
    }

    void tolgoEcommerciale()
    {
        // The trailing blank stays; of a doubled & both signs go, not just one.
        QCOMPARE(TolgoEcommerciale("Salvataggio su &file "), QString("Salvataggio su file "));
        QCOMPARE(TolgoEcommerciale("a&&b"), QString("ab"));
    }

    void cercoInLista()
    {
        const QStringList porte{"COM1", "COM2", "COM3"};
        // Blanks around the text and its case do not count, and the result is a zero-based index;
        // blank text or an empty list gives -1.
        QCOMPARE(CercoInLista("  com2 ", porte), 1);
        QCOMPARE(CercoInLista("   ", porte), -1);
        QCOMPARE(CercoInLista("COM2", {}), -1);
    }

    void testoLingua()
    {
        Applicazione app;
        app.LinguaCorrente = 3;
        QCOMPARE(app.Testo(669), QString("Error en la configuración de la puerta serial"));
        // Language 3 adds 1000 * (3 - 1) to the base, so 669 is read as entry 2669.
        QCOMPARE(TestoLingua(2669), app.Testo(669));
        QCOMPARE(app.Testo(800), QString());
        app.LinguaCorrente = 1;
        QCOMPARE(app.Testo(102), QString("Programma gia' in esecuzione"));
    }
};

QTEST_APPLESS_MAIN(TestRoutine)
#include "test_routine.moc"
