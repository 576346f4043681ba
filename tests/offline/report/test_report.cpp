// The report's frame: the five pages in order with their footers, what a
// failed page or page break does to the job, the print command's messages,
// and the PDF file it writes.
#include "Istantanea.h"
#include "LetturaPdf.h"
#include "StampanteFinta.h"

#include <Avvisi.h>
#include <Report.h>
#include <StampanteQt.h>
#include <Testi.h>
#include <TolgoAcapo.h>

#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

// Forwards to a real printer, but refuses the texts that `rifiuto` names.
class StampanteGuasta : public platform::Stampante {
public:
    // Takes ownership of the real printer. The predicate is kept for the whole job, so whatever it
    // captures by reference must outlive this object.
    StampanteGuasta(std::unique_ptr<platform::Stampante> vera, std::function<bool(const QString&)> rifiuto)
        : vera_(std::move(vera)), rifiuto_(std::move(rifiuto))
    {
    }
    void ImpostoOrientamento(int codice) override { vera_->ImpostoOrientamento(codice); }
    void ImpostoFormato(int codice) override { vera_->ImpostoFormato(codice); }
    int Page() const override { return vera_->Page(); }
    int Width() const override { return vera_->Width(); }
    double TextWidth(const QString& testo) const override
    {
        // The page sets FontBold on this wrapper, not on the printer inside. Without the copy a
        // bold title would be measured in whatever weight the inner printer had last, and would be
        // centred wrongly.
        vera_->FontBold = FontBold;
        return vera_->TextWidth(testo);
    }
    double TextHeight(const QString& testo) const override { return vera_->TextHeight(testo); }
    bool NewPage() override { return vera_->NewPage(); }
    bool EndDoc(bool completo) override { return vera_->EndDoc(completo); }
    platform::ErroreSistema Errore() const override { return vera_->Errore(); }

protected:
    bool Testo(double x, double y, bool grassetto, const QString& testo) override
    {
        // The refusal comes before the real printer is touched, so the page sees a failed print
        // and nothing is drawn.
        if (rifiuto_(testo))
            return false;
        // Testo is protected and cannot be called on another object through the base class, so the
        // position and weight go into the public fields and Print does the drawing.
        vera_->CurrentX = x;
        vera_->CurrentY = y;
        vera_->FontBold = grassetto;
        return vera_->Print(testo);
    }
    bool Linea(double x1, double y1, double x2, double y2) override { return vera_->Line(x1, y1, x2, y2); }

private:
    std::unique_ptr<platform::Stampante> vera_;
    std::function<bool(const QString&)> rifiuto_;
};

QString piede(int n)
{
    return StampanteFinta::VoceTesto(QStringLiteral("Pag. %1 di 5").arg(n), 5203, 15500, false);
}

QString testoDi(const QString& voce)
{
    // Items are fields joined by bars, starting with the kind and the text, so "T|LAMBDA|..."
    // gives "LAMBDA". A text that itself contained a bar would be cut there.
    return voce.section(u'|', 1, 1);
}

// The text item of a page at that Y.
QString testoA(const QStringList& pagina, double y)
{
    // The first text item at that height wins, so this suits rows made of a single item. Field 3
    // is compared as a string and must be spelled as QString::number spells it. An empty result
    // means that no text was found.
    for (const QString& v : pagina)
        if (v.startsWith(u'T') && v.section(u'|', 3, 3) == QString::number(y))
            return testoDi(v);
    return QString();
}

struct Detto {
    int beep = 0;
    QStringList messaggi;
};

}  // namespace

class TestReport : public QObject {
    Q_OBJECT
private:
    Detto detto_;

private slots:
    void init()
    {
        // QtTest calls init before every test function and every data row, so counts never carry
        // over. The handler replaces the beep with a counter.
        detto_ = {};
        platform::ImpostoBeep([this] { ++detto_.beep; });
    }

    void cinquePagineInOrdine()
    {
        StampanteFinta finta;
        QVERIFY(StampoReport(Istantanea(), finta));
        QCOMPARE(finta.Orientamento, 1);
        QCOMPARE(finta.Formato, 9);
        const QList<QStringList> pagine = finta.Pagine();
        // A failed QCOMPARE leaves the function, so this check also protects the indexing below.
        QCOMPARE(pagine.size(), 5);
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(pagine[n - 1].last(), piede(n));
        QCOMPARE(testoDi(pagine[0].first()), QStringLiteral(" SCHEDA AUTO "));
        QCOMPARE(testoDi(pagine[1].first()), QStringLiteral("LAMBDA"));
        QCOMPARE(testoDi(pagine[2].first()), QStringLiteral("PIENO CARICO"));
        QCOMPARE(testoDi(pagine[3].first()), QStringLiteral("AUTOADATTATIVITA'"));
        QCOMPARE(testoDi(pagine[4].first()), QStringLiteral("COMMUTAZIONE"));
        // The last item records the end of the job, with 1 for a complete one and 0 for a failed
        // one.
        QCOMPARE(finta.Voci.last(), QStringLiteral("E|1"));
    }

    void lingue_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::newRow("Italian") << 1;
        QTest::newRow("French") << 2;
        QTest::newRow("Spanish") << 3;
        QTest::newRow("English") << 4;
    }
    void lingue()
    {
        QFETCH(int, lingua);
        DatiReport d = Istantanea();
        d.Lingua = lingua;
        StampanteFinta finta;
        QVERIFY(StampoReport(d, finta));
        const QList<QStringList> pagine = finta.Pagine();
        QCOMPARE(pagine.size(), 5);
        // The footer's words are the same in every language.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(pagine[n - 1].last(), piede(n));
        // Captions stored with a leading line break print without it.
        const auto didascalia = [&](int n) { return TestoLingua(n + 1000 * (lingua - 1)); };
        // Makes sure that the stored caption really starts with a line break; otherwise the next
        // comparison would prove nothing about its removal.
        QVERIFY(didascalia(448).startsWith(u'\n'));
        QCOMPARE(testoA(pagine[1], 1820), TolgoAcapo(didascalia(448)) + d.ValLam[4]);
        QCOMPARE(testoA(pagine[4], 1490), TolgoAcapo(didascalia(427)) + d.ValCom[3] + "   " + didascalia(430));
        QCOMPARE(testoA(pagine[4], 5600), TolgoAcapo(didascalia(439)) + d.ValSerb[0]);
        // No control code reaches the printer.
        for (const QString& v : finta.Voci)
            for (const QChar c : v)
                QVERIFY2(c.category() != QChar::Other_Control, qPrintable(v));
    }

    void guastoDentroUnaPagina()
    {
        // The cut-off title of page 2 is refused: page 2 keeps what came
        // before it and has no footer; pages 3 to 5 come out whole.
        StampanteFinta finta;
        // The bar after the title makes the match exact, so only the item whose whole text is
        // CUT-OFF is refused.
        finta.Rifiuto = [](const QString& voce) { return voce.startsWith(QStringLiteral("T|CUT-OFF|")); };
        QVERIFY(!StampoReport(Istantanea(), finta));
        const QList<QStringList> pagine = finta.Pagine();
        QCOMPARE(pagine.size(), 5);
        QCOMPARE(pagine[0].last(), piede(1));
        // The separator at 5490 is the last item before the refused title, which shows that the
        // page stops at the first failure.
        QCOMPARE(pagine[1].last(), StampanteFinta::VoceLinea(100, 5490, 11800, 5490));
        for (int n = 3; n <= 5; ++n)
            QCOMPARE(pagine[n - 1].last(), piede(n));
        // A page cut short is still followed by its break, so the next one starts on a new sheet.
        // The job as a whole nevertheless ends as failed.
        QCOMPARE(finta.Voci.count(QStringLiteral("P")), 5);
        QCOMPARE(finta.Voci.last(), QStringLiteral("E|0"));
    }

    void saltoDiPaginaFallito_data()
    {
        QTest::addColumn<int>("salto");
        QTest::addColumn<int>("pagine");
        // Unlike a refused text, a refused break stops the job, since later pages would have no
        // sheet of their own. The page before it is already whole and keeps its footer. The break
        // after page 5 counts too.
        QTest::newRow("after page 2: the job ends there") << 2 << 2;
        QTest::newRow("after page 1") << 1 << 1;
        QTest::newRow("after the last page") << 5 << 5;
    }
    void saltoDiPaginaFallito()
    {
        QFETCH(int, salto);
        QFETCH(int, pagine);
        StampanteFinta finta;
        finta.SaltoRifiutato = salto;
        QVERIFY(!StampoReport(Istantanea(), finta));
        QCOMPARE(finta.Pagine().size(), pagine);
        QCOMPARE(finta.Pagine().last().last(), piede(pagine));
        QCOMPARE(finta.Voci.last(), QStringLiteral("E|0"));
    }

    void comandoStampa_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("beep");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("cancelled: nothing said") << 1 << "annullata" << 0 << "";
        QTest::newRow("whole: nothing said") << 1 << "intera" << 0 << "";
        QTest::newRow("a page cut short") << 1 << "pagina" << 1 << "Stampa non riuscita!";
        QTest::newRow("a page cut short, English") << 4 << "pagina" << 1 << "Printing failed!";
        QTest::newRow("a page break failed, French") << 2 << "salto" << 1 << QString::fromUtf8("Impression échouée!");
        QTest::newRow("the job could not end, Spanish") << 3 << "fine" << 1 << QString::fromUtf8("¡Impresión fallida!");
    }
    void comandoStampa()
    {
        QFETCH(int, lingua);
        QFETCH(QString, caso);
        QFETCH(int, beep);
        QFETCH(QString, messaggio);
        DatiReport d = Istantanea();
        d.Lingua = lingua;
        QString proposto;
        int scelte = 0;
        // The return type is spelled out because the branches return a null pointer and a pointer
        // to the fake, from which no common type can be deduced.
        const SceltaStampante scelta = [&](const QString& pdf) -> std::unique_ptr<platform::Stampante> {
            ++scelte;
            proposto = pdf;
            if (caso == u"annullata")
                return nullptr;
            auto finta = std::make_unique<StampanteFinta>();
            // The footer has the same words in every language, so this refusal also works for the
            // English row.
            if (caso == u"pagina")
                finta->Rifiuto = [](const QString& voce) { return voce.contains(QStringLiteral("Pag. 3 di 5")); };
            if (caso == u"salto")
                finta->SaltoRifiutato = 3;
            // Here all the pages come out and only the end of the job fails, which must be
            // reported just the same.
            if (caso == u"fine")
                finta->FineRiuscita = false;
            return finta;
        };
        EseguoStampa(d, "/cartella/programma", scelta, [&](const TestoFile& m) { detto_.messaggi << m.Intero(); });
        QCOMPARE(scelte, 1);
        QCOMPARE(proposto, QStringLiteral("/cartella/programma/AB123CD.PDF"));
        QCOMPARE(detto_.beep, beep);
        QCOMPARE(detto_.messaggi, messaggio.isEmpty() ? QStringList() : QStringList{messaggio});
    }

    void pdfProposto_data()
    {
        QTest::addColumn<QString>("targa");
        QTest::addColumn<QString>("file");
        QTest::newRow("plate") << "AB123CD" << "AB123CD.PDF";
        // Only the outer blanks go; the inner one and the lower case stay. The rows below fall
        // back to a fixed name instead of repairing the plate.
        QTest::newRow("plate with blanks around") << " ab 12 " << "ab 12.PDF";
        QTest::newRow("no plate") << "" << "REPORT.PDF";
        QTest::newRow("a way out of the folder") << ".." << "REPORT.PDF";
        QTest::newRow("a separator") << "AB/CD" << "REPORT.PDF";
        QTest::newRow("longer than the archive's column") << "ABCDEFGHIJK" << "REPORT.PDF";
    }
    void pdfProposto()
    {
        QFETCH(QString, targa);
        QFETCH(QString, file);
        QTemporaryDir d;
        QCOMPARE(PdfProposto(d.path(), targa), d.filePath(file));
    }

    void pdfDiCinquePagine_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("rzt");
        QTest::newRow("AFTM image, standard edition") << 0 << false;
        QTest::newRow("D_OEM image with its maps, RZT") << 1 << true;
    }
    void pdfDiCinquePagine()
    {
        QFETCH(int, tipo);
        QFETCH(bool, rzt);
        DatiReport d = Istantanea(tipo);
        d.VersioneRZT = rzt;
        // Type 0 prints lambda thresholds even with the map chosen, so the row with every map uses
        // the other image.
        if (tipo != 0) {
            d.ScelgoMAP = {"Mappatura", 1};
            d.PCConf = {"Cart. T.P.S.", 1};
            d.PCFunz = {"Cart. Giri-Step", 1};
        }
        QTemporaryDir cartella;
        EseguoStampa(d, cartella.path(),
                     [](const QString& pdf) { return std::make_unique<platform::StampanteQt>(pdf, CarattereReport()); },
                     [&](const TestoFile& m) { detto_.messaggi << m.Intero(); });
        QCOMPARE(detto_.messaggi, QStringList());
        const QString pdf = cartella.filePath("AB123CD.PDF");
        // A break is asked for after the fifth page too, and it must not leave an empty sixth page
        // in the file.
        QCOMPARE(PaginePdf(pdf), 5);
        const QString titoli[] = {"SCHEDA AUTO", "LAMBDA", "PIENO CARICO", "AUTOADATTATIVITA'", "COMMUTAZIONE"};
        for (int n = 1; n <= 5; ++n) {
            const QString testo = TestoPdf(pdf, n);
            QVERIFY2(testo.contains(titoli[n - 1]), qPrintable(testo));
            QVERIFY2(testo.contains(QStringLiteral("Pag. %1 di 5").arg(n)), qPrintable(testo));
        }
        QVERIFY(TestoPdf(pdf, 1).contains("Targa/Identificativo : AB123CD"));
    }

    void pdfNonRiuscitoLasciaIlVecchio_data()
    {
        QTest::addColumn<bool>("cartellaFile");
        QTest::newRow("a page cut short") << false;
        QTest::newRow("a file where the folder must be") << true;
    }
    void pdfNonRiuscitoLasciaIlVecchio()
    {
        QFETCH(bool, cartellaFile);
        QTemporaryDir cartella;
        const QString vecchio = cartella.filePath("AB123CD.PDF");
        {
            // The braces close both files before printing starts, so the old report is on disk and
            // no longer open.
            QFile f(vecchio);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older report");
            QFile c(cartella.filePath("ALTRA"));
            QVERIFY(c.open(QIODevice::WriteOnly));
        }
        // ALTRA is a plain file, so a path that uses it as a folder cannot be opened. In that row
        // no text is refused and the failure comes from the real printer.
        const QString pdf = cartellaFile ? cartella.filePath("ALTRA/AB123CD.PDF") : vecchio;
        EseguoStampa(Istantanea(), cartella.path(),
                     [&](const QString&) -> std::unique_ptr<platform::Stampante> {
                         return std::make_unique<StampanteGuasta>(
                             std::make_unique<platform::StampanteQt>(pdf, CarattereReport()),
                             [&](const QString& testo) { return !cartellaFile && testo == u"POMPATA"; });
                     },
                     [&](const TestoFile& m) { detto_.messaggi << m.Intero(); });
        // A file where its folder must be: the file and the system's reason.
        QCOMPARE(detto_.messaggi,
                 QStringList{cartellaFile ? "Stampa non riuscita!\n" + QDir::toNativeSeparators(pdf) + ": "
                                                + QString::fromLocal8Bit(std::strerror(ENOTDIR))
                                          : "Stampa non riuscita!"});
        QCOMPARE(detto_.beep, 1);
        QFile f(vecchio);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The earlier report must survive a failed job byte for byte, so the target may be
        // replaced only once the new file is complete.
        QCOMPARE(f.readAll(), QByteArray("older report"));
        // The exact list also shows that no partial file is left behind. The extra parentheses
        // keep the macro from splitting its argument at the comma inside the braces.
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files), (QStringList{"AB123CD.PDF", "ALTRA"}));
    }
};

// The PDF tests use Qt's fonts, which need a GUI application object.
QTEST_MAIN(TestReport)
#include "test_report.moc"
