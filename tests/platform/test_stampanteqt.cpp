// The Qt printer on PDF files: page breaks carried out only by what follows
// them, positions in twips with a text's top left at the print position, the
// paper's width, and an older file replaced only by a job that went well.
#include "LetturaPdf.h"

#include <SceltaStampa.h>
#include <StampanteQt.h>

#include <QApplication>
#include <QFileDialog>

#include <QFontDatabase>
#include <QtTest>

using platform::StampanteQt;

namespace {

QFont carattere()
{
    static const QString famiglia = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(VORK_RISORSE "/LiberationSans-Regular.ttf"));
        return QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    QFont f(famiglia);
    f.setPointSize(10);
    return f;
}

QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void scrivo(const QString& percorso, const QByteArray& testo)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

}  // namespace

class TestStampanteQt : public QObject {
    Q_OBJECT
private slots:
    void saltiDiPagina_data()
    {
        // "T" a text, "N" a page break.
        QTest::addColumn<QString>("passi");
        QTest::addColumn<int>("pagine");
        QTest::addColumn<int>("ultimaPage");
        QTest::newRow("a final break opens no sheet") << "TN" << 1 << 2;
        QTest::newRow("five pages each ended by a break") << "TNTNTNTNTN" << 5 << 6;
        QTest::newRow("two breaks in a row leave a blank sheet") << "TNNT" << 3 << 3;
        QTest::newRow("no final break") << "TNT" << 2 << 2;
    }
    void saltiDiPagina()
    {
        QFETCH(QString, passi);
        QFETCH(int, pagine);
        QFETCH(int, ultimaPage);
        QTemporaryDir d;
        const QString pdf = d.filePath("R.PDF");
        StampanteQt s(pdf, carattere());
        for (const QChar p : passi) {
            if (p == u'T') {
                s.CurrentX = 100;
                s.CurrentY = 100;
                QVERIFY(s.Print(QStringLiteral("Pag. %1").arg(s.Page())));
            } else {
                QVERIFY(s.NewPage());
            }
        }
        // The break counts at once, before any sheet is opened for it.
        QCOMPARE(s.Page(), ultimaPage);
        QVERIFY(s.EndDoc(true));
        QCOMPARE(PaginePdf(pdf), pagine);
    }

    void larghezzaDellaCarta()
    {
        QTemporaryDir d;
        StampanteQt s(d.filePath("R.PDF"), carattere());
        s.ImpostoOrientamento(1);
        s.ImpostoFormato(9);
        QCOMPARE(s.Width(), 11906);
        s.ImpostoOrientamento(2);
        QCOMPARE(s.Width(), 16838);
    }

    void testoConIlSuoAngoloInAltoASinistra()
    {
        // At (1440, 2880) twips: one inch from the left, two from the top,
        // that is 72 and 144 points.
        QTemporaryDir d;
        const QString pdf = d.filePath("R.PDF");
        StampanteQt s(pdf, carattere());
        s.CurrentX = 1440;
        s.CurrentY = 2880;
        QVERIFY(s.Print(QStringLiteral("Prova")));
        // 10 points tall, in twips; a 10-point text is wider than 1000 twips
        // only if twips and points were mixed up.
        QVERIFY(s.TextHeight("Prova") > 200 && s.TextHeight("Prova") < 300);
        QVERIFY(s.TextWidth("Prova") > 400 && s.TextWidth("Prova") < 1000);
        QVERIFY(s.EndDoc(true));
        const QList<double> r = RiquadroPrimaParola(pdf);
        QCOMPARE(r.size(), 4);
        QVERIFY2(qAbs(r[0] - 72) < 1.5, qPrintable(QString::number(r[0])));
        QVERIFY2(qAbs(r[1] - 144) < 1.5, qPrintable(QString::number(r[1])));
        QVERIFY2(qAbs((r[2] - r[0]) * 20 - s.TextWidth("Prova")) < 40, qPrintable(QString::number(r[2])));
    }

    void fileVecchioSostituitoSoloAFineRiuscita_data()
    {
        QTest::addColumn<bool>("completo");
        QTest::newRow("job whole: the new PDF") << true;
        QTest::newRow("job cut short: the older file stays") << false;
    }
    void fileVecchioSostituitoSoloAFineRiuscita()
    {
        QFETCH(bool, completo);
        QTemporaryDir d;
        const QString pdf = d.filePath("AB123CD.PDF");
        scrivo(pdf, "older report");
        {
            StampanteQt s(pdf, carattere());
            QVERIFY(s.Print(QStringLiteral("nuovo")));
            QVERIFY(s.NewPage());
            // Nothing reaches the place of the file while the job runs.
            QCOMPARE(contenuto(pdf), QByteArray("older report"));
            QVERIFY(s.EndDoc(completo));
        }
        QCOMPARE(contenuto(pdf).startsWith("%PDF"), completo);
        if (!completo)
            QCOMPARE(contenuto(pdf), QByteArray("older report"));
        // No temporary file is left beside it.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{"AB123CD.PDF"});
    }

    void cartellaCheNonSiPuoScrivere()
    {
        // A file stands where the PDF's folder must be (a fault that holds
        // for root too): nothing comes out and the job does not end well.
        QTemporaryDir d;
        scrivo(d.filePath("CARTELLA"), "a file");
        StampanteQt s(d.filePath("CARTELLA/AB123CD.PDF"), carattere());
        QVERIFY(!s.Print(QStringLiteral("nuovo")));
        QVERIFY(!s.NewPage());
        QVERIFY(!s.EndDoc(true));
        QCOMPARE(contenuto(d.filePath("CARTELLA")), QByteArray("a file"));
    }

    void dialogoPdf_data()
    {
        QTest::addColumn<bool>("conferma");
        QTest::newRow("cancelled: no printer") << false;
        QTest::newRow("confirmed: the proposed file") << true;
    }
    void dialogoPdf()
    {
        QFETCH(bool, conferma);
        QTemporaryDir d;
        const QString proposto = d.filePath("AB123CD.PDF");
        QStringList scelti;
        QTimer::singleShot(0, this, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialogo);
            QCOMPARE(dialogo->windowTitle(), QStringLiteral("Salva con nome"));
            scelti = dialogo->selectedFiles();
            if (conferma)
                QMetaObject::invokeMethod(dialogo, "accept");
            else
                dialogo->reject();
        });
        auto s = platform::ScelgoPdf(nullptr, "Salva con nome", proposto, carattere());
        QCOMPARE(scelti, QStringList{proposto});
        QCOMPARE(bool(s), conferma);
        if (!s)
            return;
        QVERIFY(s->Print("x"));
        QVERIFY(s->EndDoc(true));
        QCOMPARE(PaginePdf(proposto), 1);
    }
};

QTEST_MAIN(TestStampanteQt)
#include "test_stampanteqt.moc"
