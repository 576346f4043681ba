// The off-line editor's print command against a fixture archive: what the
// report takes of the window at the click, where `Stampa` and F8 send it,
// and that printing leaves the window as it was, in front with its focus
// once the report's dialogs have closed.
#include "BancoOff.h"
#include "FileAccorciato.h"
#include "LetturaPdf.h"
#include "RispostaModale.h"
#include "StampanteFinta.h"

#include <CampoValore.h>
#include <ComboValore.h>
#include <GrigliaMappa.h>
#include <IstantaneaReport.h>
#include <PaginaTaratura.h>
#include <SceltaStampa.h>
#include <StampaOff.h>
#include <StampanteQt.h>
#include <Testi.h>
#include <TolgoAcapo.h>

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

#include <cerrno>
#include <cstring>

namespace {

CampoValore* Box(const MessaPOff& w, SerieOff serie, int i)
{
    return qobject_cast<CampoValore*>(w.Controllo({serie, i}));
}

ComboValore* Combo(const MessaPOff& w, SerieOff serie, int i)
{
    return qobject_cast<ComboValore*>(w.Controllo({serie, i}));
}

// Types `testo` into an emptied box and leaves it, as the installer does.
void Scrivo(MessaPOff& w, CampoValore* box, const QString& testo)
{
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->clear();
    QTest::keyClicks(box, testo);
    w.Cartelle()->setFocus();
    QTRY_VERIFY(!box->hasFocus());
}

// A key where the focus is.
void Premo(Qt::Key tasto, Qt::KeyboardModifiers modificatori = {})
{
    QWidget* fuoco = QApplication::focusWidget();
    QVERIFY(fuoco);
    QTest::keyClick(fuoco, tasto, modificatori);
}

// Waits for `finestra` to be the window in front by itself: nothing here
// asks for it.
bool InFronte(QWidget* finestra)
{
    return QTest::qWaitFor([finestra] { return QApplication::activeWindow() == finestra; });
}

// A recording printer whose record outlives the job.
class FintaTenuta : public StampanteFinta {
public:
    explicit FintaTenuta(QStringList& fuori) : fuori_(fuori) {}
    ~FintaTenuta() override { fuori_ = Voci; }

private:
    QStringList& fuori_;
};

// The text item at (x, y) of a recorded page.
QString TestoA(const QStringList& pagina, double y, double x = 100)
{
    const QString inizio = QStringLiteral("T|");
    const QString fine = QStringLiteral("|%1|%2|").arg(x).arg(y);
    for (const QString& v : pagina)
        if (v.startsWith(inizio) && v.contains(fine))
            return v.section(u'|', 1, 1);
    return QStringLiteral("(none)");
}

QList<QStringList> Stampo(const DatiReport& d)
{
    StampanteFinta finta;
    StampoReport(d, finta);
    return finta.Pagine();
}

}  // namespace

class TestStampaOff : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The snapshot reads the window as it stands: an edit not saved, the
    // bare number of the box that has the focus, a combo with nothing
    // chosen, the grids under their header rows, the card and the kind.
    void istantanea()
    {
        BancoOff b;
        ImpostoEdizione(b.app, "RZT");
        b.Immagine(CampioneVRK(1), "1");
        MessaPOff w(b.app, *b.c);
        Apro(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString immagine = w.ImmagineEE();

        Scrivo(w, Box(w, SerieOff::Lambda, 2), "42");
        Combo(w, SerieOff::PienoCarico, 0)->Scelgo(-1);
        auto* giriTPS = qobject_cast<GrigliaMappa*>(w.Controllo({SerieOff::MappaPC, 0, 0}));
        giriTPS->ImpostoTesto(3, 1, "  77");
        CampoValore* attivo = Box(w, SerieOff::CutOff, 2);
        const QString intero = attivo->text();
        QCOMPARE(intero.size(), 8);
        attivo->setFocus();
        QTRY_VERIFY(attivo->hasFocus());

        const DatiReport d = IstantaneaReport(w, b.app);
        QCOMPARE(d.ValLam[2], QString("      42"));
        QCOMPARE(d.ValCut[2], intero.trimmed());
        QCOMPARE(d.PCConf.Testo, QString());
        QCOMPARE(d.PCConf.Indice, -1);
        QCOMPARE(d.PCFunz.Testo, Combo(w, SerieOff::PienoCarico, 1)->currentText());
        QVERIFY(!d.PCFunz.Testo.isEmpty());

        // Header row, then the map rows as the grids hold them.
        QCOMPARE(d.GiriTPS.Righe, 9);
        QCOMPARE(d.GiriTPS.Colonne, 2);
        QCOMPARE(d.GiriTPS.Celle[0], QStringList({"T407", "T408"}));
        QCOMPARE(d.GiriTPS.Cella(4, 1), QString("  77"));
        QCOMPARE(d.GiriTPS.Cella(8, 0), giriTPS->Testo(7, 0));
        QCOMPARE(d.GiriSTEP.Celle[0], QStringList({"T407", "T409"}));
        // The control map shows the rpm column it shares with the entry map.
        for (int r = 1; r < 9; ++r) {
            QVERIFY(!d.GiriTPS.Cella(r, 0).trimmed().isEmpty());
            QCOMPARE(d.GiriSTEP.Cella(r, 0), d.GiriTPS.Cella(r, 0));
        }
        QCOMPARE(d.GiriSTEP.Righe, 9);
        QCOMPARE(d.Pomp.Celle[0], QStringList({"T420", "T421"}));
        QCOMPARE(d.Pomp.Righe, 6);
        QVERIFY(!d.Pomp.Cella(5, 1).isEmpty());

        // The threshold map: its first rpm breakpoint is the fixed "0".
        QCOMPARE(d.LabRPM[0].trimmed(), QString("0"));
        for (int k = 0; k < 5; ++k)
            QVERIFY(!d.LabTPS[k].trimmed().isEmpty());

        QCOMPARE(d.InfScheda[0], QString("Fiat"));
        QCOMPARE(d.InfScheda[8], QString("AB12"));
        QCOMPARE(d.TipoCentr, 1);
        QCOMPARE(d.Lingua, 1);
        QVERIFY(d.VersioneRZT);
        // In RZT a D_OEM image shows its identifier code in five parts.
        QVERIFY(!d.SolaLettura.DatiCentr[2].isEmpty());

        // Taking it changed nothing.
        QVERIFY(attivo->hasFocus());
        QCOMPARE(attivo->text(), intero.trimmed());
        QCOMPARE(w.ImmagineEE(), immagine);
        QCOMPARE(w.Segnalazione()->text(), QString());
    }

    // The read-only tabs print as they show: a save that rewrites the
    // switch-over threshold leaves tab 17, and so the report, as it was.
    void solaLetturaDopoSalvataggio()
    {
        BancoOff b;
        ImpostoEdizione(b.app, "RZT");
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        Apro(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString prima = IstantaneaReport(w, b.app).SolaLettura.DatiTar[2];
        CampoValore* soglia = Box(w, SerieOff::Commutazione, 1);
        const int nuova = int(soglia->Valore()) + 100;
        Scrivo(w, soglia, QString::number(nuova));
        RispostaModale risposta([](QWidget* d) {
            for (QPushButton* p : d->findChildren<QPushButton*>())
                if (p->isVisible()) {
                    p->click();
                    return;
                }
        });
        QVERIFY2(w.Salva_Click(), qPrintable(w.Segnalazione()->text()));
        QCOMPARE(Box(w, SerieOff::Commutazione, 1)->text().trimmed(), QString::number(nuova));
        const DatiReport d = IstantaneaReport(w, b.app);
        QCOMPARE(d.SolaLettura.DatiTar[2], prima);
        QCOMPARE(d.ValCom[1].trimmed(), QString::number(nuova));
    }

    // A sibling-family image opened after a main-family one: the relay list
    // is cleared, so page 5 prints caption 437 alone.
    void releGemellaDopoPrincipale()
    {
        BancoOff b;
        ImpostoEdizione(b.app, "RZT");
        b.Scheda(archivio::Genere::Immagine, "Fiat", "Panda", "GEM1", CampioneVRK(1, true), "1");
        b.Scheda(archivio::Genere::Immagine, "Fiat", "Punto", "PRI1", CampioneVRK(1, false), "1");
        MessaPOff w(b.app, *b.c);
        auto apro = [&](const QString& modello) {
            for (int i = 0; i < w.ElencoEsi()->count(); ++i)
                if (w.ElencoEsi()->item(i)->text().endsWith(modello))
                    w.ElencoEsi()->setCurrentRow(i);
            w.Seleziona_Click();
            QVERIFY(w.ModoModifica());
        };
        const QString didascalia = TolgoAcapo(TestoLingua(437));

        apro("Punto");
        QCOMPARE(w.Contesto().varianteGemella, 0);
        const QString scelta = Combo(w, SerieOff::EmuLambda, 0)->currentText();
        QVERIFY(!scelta.isEmpty());
        QCOMPARE(TestoA(Stampo(IstantaneaReport(w, b.app)).value(4), 4230), didascalia + scelta);

        w.TornoElenco();
        apro("Panda");
        QCOMPARE(w.Contesto().varianteGemella, 1);
        const DatiReport d = IstantaneaReport(w, b.app);
        QCOMPARE(d.ConfR.Indice, -1);
        QCOMPARE(TestoA(Stampo(d).value(4), 4230), didascalia);
    }

    // No image open: `Stampa` is hidden and F8 asks nothing.
    void senzaImmagine()
    {
        BancoOff b;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        int chieste = 0;
        CollegoStampa(w, b.app, [&](const QString&) {
            ++chieste;
            return std::unique_ptr<platform::Stampante>();
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.Stampa()->isHidden());
        w.ElencoEsi()->setFocus();
        QTest::keyClick(w.ElencoEsi(), Qt::Key_F8);
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(chieste, 0);
        QVERIFY(!w.ModoModifica());
        // Back in the list after an image: the same.
        Apro(w);
        QVERIFY(!w.Stampa()->isHidden());
        w.ElencoEsi()->setFocus();
        QTRY_VERIFY(!w.ModoModifica());
        QVERIFY(w.Stampa()->isHidden());
        QTest::keyClick(w.ElencoEsi(), Qt::Key_F8);
        QCOMPARE(chieste, 0);
    }

    // `Stampa` and F8 reach the output choice, proposing <plate>.PDF in the
    // program folder, and print the window as it stands at the click: F8
    // leaves the focus in the box being edited (its bare number prints), a
    // click on `Stampa` takes it (the box is written back in its standard
    // form first). Printing changes nothing in the window; a report that did
    // not come out whole says 663.
    void comando_data()
    {
        QTest::addColumn<bool>("tasto");
        QTest::addColumn<bool>("riuscita");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("F8 in a box") << true << true << "123" << "";
        QTest::newRow("a click on Stampa") << false << true << "     123" << "";
        QTest::newRow("F8, the job fails") << true << false << "123" << "T663";
    }
    void comando()
    {
        QFETCH(bool, tasto);
        QFETCH(bool, riuscita);
        QFETCH(QString, valore);
        QFETCH(QString, messaggio);
        BancoOff b;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        QStringList proposti;
        QStringList voci;
        CollegoStampa(w, b.app, [&](const QString& proposto) {
            proposti << proposto;
            auto finta = std::make_unique<FintaTenuta>(voci);
            finta->FineRiuscita = riuscita;
            return finta;
        });
        Apro(w);
        w.Cartelle()->setCurrentIndex(5);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const ValoriOff valori = w.Valori();
        const QString immagine = w.ImmagineEE();

        CampoValore* box = Box(w, SerieOff::FuoriGiri, 0);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        box->clear();
        QTest::keyClicks(box, "123");
        if (tasto)
            QTest::keyClick(box, Qt::Key_F8);
        else
            QTest::mouseClick(w.Stampa(), Qt::LeftButton);

        QCOMPARE(proposti, QStringList{b.cartella.filePath("AB12.PDF")});
        const QString voce = StampanteFinta::VoceTesto(TolgoAcapo(TestoLingua(422)) + valore, 100, 12810, false);
        QVERIFY2(voci.contains(voce), qPrintable(voci.filter("|12810|").join('\n')));
        QCOMPARE(voci.count("P"), 5);
        QCOMPARE(w.Segnalazione()->text(), messaggio);
        QCOMPARE(b.beep, riuscita ? 0 : 1);
        QCOMPARE(w.ImmagineEE(), immagine);
        QCOMPARE(w.Cartelle()->currentIndex(), 5);
        // Only the box being edited differs from what the load showed.
        const ValoriOff dopo = w.Valori();
        QCOMPARE(dopo.size(), valori.size());
        for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
            const ValoreCampo ora = dopo.value(it.key());
            const bool modificato = it.key() == CampoOff{SerieOff::FuoriGiri, 0};
            QCOMPARE(ora.testo, modificato ? valore : it->testo);
            QCOMPARE(ora.indice, it->indice);
        }
    }

    // Without an injected choice F8 opens the system's own over the window
    // (the PDF file dialog, titled with string 670, on a machine without
    // printers); a cancel prints nothing and says nothing, and the box
    // being edited keeps its focused form.
    void sceltaDiSistema()
    {
        BancoOff b;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        CollegoStampa(w, b.app);
        Apro(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        CampoValore* box = Box(w, SerieOff::Lambda, 2);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        const QString focalizzato = box->text();
        QWidget* padre = nullptr;
        QString titolo;
        QStringList scelti;
        RispostaModale risposta([&](QWidget* d) {
            padre = d->parentWidget();
            titolo = d->windowTitle();
            if (auto* f = qobject_cast<QFileDialog*>(d))
                scelti = f->selectedFiles();
            qobject_cast<QDialog*>(d)->reject();
        });
        QCoreApplication::processEvents();
        QTest::keyClick(box, Qt::Key_F8);
        QCOMPARE(risposta.aperte, 1);
        QCOMPARE(padre, &w);
        if (platform::NumeroStampanti() == 0) {
            QCOMPARE(titolo, QString("T670"));
            QCOMPARE(scelti, QStringList{b.cartella.filePath("AB12.PDF")});
        }
        QCOMPARE(w.Segnalazione()->text(), QString());
        QCOMPARE(b.beep, 0);
        QCOMPARE(box->text(), focalizzato);
        QVERIFY(!QFile::exists(b.cartella.filePath("AB12.PDF")));
    }

    // The report's file dialog driven by keys, as the installer works: F8 in
    // a box, the path of a PDF typed into the dialog's file name, Return, and
    // for a file already there the question "replace?" answered Yes by its
    // key (Alt+Y) or a click; or the dialog cancelled with Esc. However the
    // dialog ends, the editor comes back in front with the focus in the box,
    // so that the next key acts at once: Esc closes it.
    void fuocoDopoLaScelta_data()
    {
        QTest::addColumn<bool>("esiste");       // the PDF typed is already there
        QTest::addColumn<QString>("risposta");  // "key" or "click" on Yes; "cancel": Esc on the file dialog
        QTest::newRow("a new file") << false << "";
        QTest::newRow("replaced, Yes by its key") << true << "key";
        QTest::newRow("replaced, Yes by a click") << true << "click";
        QTest::newRow("cancelled") << true << "cancel";
    }
    void fuocoDopoLaScelta()
    {
        QFETCH(bool, esiste);
        QFETCH(QString, risposta);
        BancoOff b;
        b.Immagine(CampioneVRK(0));
        const QString pdf = b.cartella.filePath("RAPPORTI/ALTRO.PDF");
        QVERIFY(QDir().mkpath(QFileInfo(pdf).path()));
        if (esiste) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old") == 3);
        }
        MessaPOff w(b.app, *b.c);
        // The file dialog whether or not the machine has printers set up.
        CollegoStampa(w, b.app, [&w](const QString& proposto) {
            return platform::ScelgoPdf(&w, QStringLiteral("T670"), proposto, CarattereReport());
        });
        Apro(w);
        QVERIFY(Mostro(w));
        CampoValore* box = Box(w, SerieOff::Lambda, 2);
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);

        QStringList aperte;
        RispostaModale modale([&](QWidget* d) {
            aperte << d->metaObject()->className();
            const auto fine = ChiusuraAllaFine(d);
            QVERIFY(InFronte(d));
            if (qobject_cast<QFileDialog*>(d)) {
                if (risposta == u"cancel") {
                    Premo(Qt::Key_Escape);
                    return;
                }
                QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")));
                Premo(Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), pdf);
                Premo(Qt::Key_Return);
            } else if (auto* m = qobject_cast<QMessageBox*>(d)) {
                QAbstractButton* si = m->button(QMessageBox::Yes);
                QVERIFY(si);
                if (risposta == u"click") {
                    QTest::mouseClick(si, Qt::LeftButton);
                } else {
                    const QKeyCombination tasto = QKeySequence::mnemonic(si->text())[0];
                    Premo(tasto.key(), tasto.keyboardModifiers());
                }
                // A button's key clicks it a moment later, as it shows pressed.
                QVERIFY(QTest::qWaitFor([m] { return !m->isVisible(); }));
            }
        });
        Premo(Qt::Key_F8);

        QCOMPARE(aperte, esiste && risposta != u"cancel" ? QStringList({"QFileDialog", "QMessageBox"})
                                                          : QStringList({"QFileDialog"}));
        if (risposta == u"cancel")
            QCOMPARE(Leggo(pdf), QByteArray("old"));
        else
            QCOMPARE(PaginePdf(pdf), 5);
        QVERIFY(InFronte(&w));
        QCOMPARE(QApplication::focusWidget(), box);
        Premo(Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.Segnalazione()->text(), QString());
    }

    // Through the window into a PDF file: five pages whose text holds the
    // edit not yet saved.
    void pdfDallaFinestra()
    {
        BancoOff b;
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_VORK.TSV"));
        ImpostoEdizione(b.app, "RZT");
        b.Immagine(CampioneVRK(1), "1");
        MessaPOff w(b.app, *b.c);
        const QString pdf = b.cartella.filePath("AB12.PDF");
        CollegoStampa(w, b.app, [](const QString& proposto) {
            return std::make_unique<platform::StampanteQt>(proposto, CarattereReport());
        });
        Apro(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Scrivo(w, Box(w, SerieOff::FuoriGiri, 1), "5432");
        w.Stampa()->click();
        QCOMPARE(w.Segnalazione()->text(), QString());
        QCOMPARE(PaginePdf(pdf), 5);
        const QString pagina3 = TestoPdf(pdf, 3);
        QVERIFY2(pagina3.contains(QRegularExpression(QStringLiteral("Soglia di ricommutaz\\. a gas : +5432"))),
                 qPrintable(pagina3));
        QVERIFY(TestoPdf(pdf, 1).contains(QStringLiteral("Pag. 1 di 5")));
    }

    // A PDF that cannot be written (a file where its folder must be, a
    // folder in its place: faults that hold for root too), for a report
    // started with F8: string 663, then the file and the system's reason,
    // the reason and the file's own name whole within the message line.
    // Nothing is left where the PDF was to go.
    void stampaNonScritta_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("ostacolo");  // "file" where its folder must be, or "cartella" in its place
        QTest::newRow("Italian, a file where its folder must be") << 1 << "file";
        QTest::newRow("French, a file where its folder must be") << 2 << "file";
        QTest::newRow("French, a folder in its place") << 2 << "cartella";
    }
    void stampaNonScritta()
    {
        QFETCH(int, lingua);
        QFETCH(QString, ostacolo);
        BancoOff b;
        ImpostoTabellaTesti(QStringLiteral(":/testi/TESTI_VORK.TSV"));
        b.app.LinguaCorrente = lingua;
        b.Immagine(CampioneVRK(0));
        // A folder of a long name, as an installer's folders are.
        const QString cartella =
            b.cartella.filePath("RAPPORTI DI MESSA A PUNTO DEI VEICOLI COMMERCIALI LEGGERI DELL'OFFICINA");
        QVERIFY(QDir().mkpath(cartella));
        QString pdf = cartella + "/AB12.PDF";
        if (ostacolo == u"file") {
            QFile f(cartella + "/ARCHIVIO");
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("a file") == 6);
            pdf = cartella + "/ARCHIVIO/AB12.PDF";
        } else {
            QVERIFY(QDir().mkdir(pdf));
        }
        const auto voci = [&] {
            return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        const QStringList prima = voci();
        MessaPOff w(b.app, *b.c);
        CollegoStampa(w, b.app, [&](const QString&) {
            return std::make_unique<platform::StampanteQt>(pdf, CarattereReport());
        });
        Apro(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : &w, Qt::Key_F8);

        const QLabel* etichetta = w.Segnalazione();
        const QString testo = etichetta->text();
        QCOMPARE(testo.section(u'\n', 0, 0), TestoLingua(663 + 1000 * (lingua - 1)));
        const QString riga = RigaDelFile(testo);
        const QString motivo = QString::fromLocal8Bit(std::strerror(ostacolo == u"file" ? ENOTDIR : EISDIR));
        QVERIFY2(riga.endsWith(QStringLiteral(": ") + motivo), qPrintable(testo));
        QVERIFY2(FileAccorciato(FileDellaRiga(riga), QDir::toNativeSeparators(pdf)), qPrintable(testo));
        QVERIFY2(RigheNellEtichetta(*etichetta), qPrintable(testo));
        QCOMPARE(b.beep, 1);
        QCOMPARE(voci(), prima);
        if (ostacolo == u"file")
            QCOMPARE(Leggo(cartella + "/ARCHIVIO"), QByteArray("a file"));
        else
            QVERIFY(QFileInfo(pdf).isDir());
    }
};

QTEST_MAIN(TestStampaOff)
#include "test_stampaoff.moc"
