// The Qt printer on PDF files: page breaks carried out only by what follows
// them, positions in twips with a text's top left at the print position, the
// paper's width, and an older file replaced only by a job that went well.
#include "DiscoPieno.h"
#include "LetturaPdf.h"

#include <SceltaStampa.h>
#include <StampanteQt.h>

#include <QApplication>
#include <QFileDialog>

#include <QFontDatabase>
#include <QtTest>

#include <cerrno>
#include <optional>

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

    // A PDF that cannot be written (faults that hold for root too): the job
    // does not end well, what stood in its place stays as it was, no
    // temporary is left beside it, and the printer names the file and the
    // system's reason.
    void pdfNonScritto_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<int>("numero");
        QTest::newRow("a file where its folder must be") << "file" << "CARTELLA/AB123CD.PDF" << ENOTDIR;
        QTest::newRow("a folder in its place") << "cartella" << "AB123CD.PDF" << EISDIR;
        QTest::newRow("the disk fills while it is written") << "pieno" << "AB123CD.PDF" << EFBIG;
    }
    void pdfNonScritto()
    {
        QFETCH(QString, caso);
        QFETCH(QString, pdf);
        QFETCH(int, numero);
        QTemporaryDir d;
        if (caso == u"file")
            scrivo(d.filePath("CARTELLA"), "a file");
        else if (caso == u"cartella")
            QVERIFY(QDir(d.path()).mkdir(pdf));
        else
            scrivo(d.filePath(pdf), "older report");
        const QStringList prima = QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        StampanteQt s(d.filePath(pdf), carattere());
        bool finito = true;
        {
            std::optional<DiscoPieno> pieno;
            if (caso == u"pieno")
                pieno.emplace(2048);
            for (int pagina = 1; pagina <= 5; ++pagina) {
                for (int riga = 0; riga < 40; ++riga) {
                    s.CurrentX = 100;
                    s.CurrentY = 100 + 330 * riga;
                    s.Print(QStringLiteral("Pagina %1, riga %2: ABCDEFGHIJKLMNOPQRSTUVWXYZ").arg(pagina).arg(riga));
                }
                s.NewPage();
            }
            finito = s.EndDoc(true);
        }
        QVERIFY(!finito);
        QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), prima);
        if (caso == u"file")
            QCOMPARE(contenuto(d.filePath("CARTELLA")), QByteArray("a file"));
        if (caso == u"pieno")
            QCOMPARE(contenuto(d.filePath(pdf)), QByteArray("older report"));
        QCOMPARE(s.Errore().File, d.filePath(pdf));
        QCOMPARE(s.Errore().Numero, numero);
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
