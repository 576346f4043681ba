// The software archive windows: the path box's key filter, the refusals
// before any work, the watchdog given back its state, the question before
// an entry the catalogue has already, the ticked line made current, and
// every ticked entry saved or the save failed with the package as it was.
#include "CatalogoProva.h"
#include "ClicElenco.h"
#include "DiscoPieno.h"
#include "RispostaModale.h"
#include "TastiElenco.h"
#include "WatchdogFinto.h"
#include "TestiProva.h"

#include <RipriF.h>
#include <SalvatF.h>
#include <SceltaDestinazione.h>
#include <SchedaSoftware.h>

#include <Applicazione.h>
#include <Avvisi.h>
#include <Messaggio.h>
#include <Testi.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <optional>

namespace {

struct Banco {
    QTemporaryDir p, d;
    Applicazione app;
    WatchdogFinto watchdog;
    int beep = 0;
    Banco()
    {
        CaricoTestiDiProva();
        app.DirProgramma = p.path();
        app.LinguaCorrente = 1;
        watchdog.setInterval(4000);
        platform::ImpostoBeep([this] { ++beep; });
    }
    ~Banco() { platform::ImpostoBeep({}); }
};

QByteArray Leggo(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void Spunto(QListWidget* l, const QString& nome)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == nome) {
            l->item(i)->setCheckState(Qt::Checked);
            l->setCurrentRow(i);
        }
}

struct FinestraElenco {
    std::unique_ptr<QDialog> f;
    QListWidget* elenco = nullptr;
    SchedaSoftware* scheda = nullptr;
};

// The update window, shown, on the package under `pacchetto`.
std::unique_ptr<RipriF> AproAggiornamento(Banco& b, const QString& pacchetto)
{
    auto r = std::make_unique<RipriF>(b.app, &b.watchdog, nullptr);
    r->show();
    if (!QTest::qWaitForWindowExposed(r.get()))
        return nullptr;
    r->Sorgente->ImpostoCartella(pacchetto);
    r->Directory_Change();
    return r;
}

// The save window, shown, with `pacchetto` in its path box.
std::unique_ptr<SalvatF> AproSalvataggio(Banco& b, const QString& pacchetto)
{
    auto f = std::make_unique<SalvatF>(b.app, &b.watchdog, nullptr);
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get()))
        return nullptr;
    f->Destinazione->NomeFileS->setText(pacchetto);
    return f;
}

// The save window over the program's catalogue holding `righe`, or the
// restore window over a package holding them; no window when the
// catalogue cannot be made.
FinestraElenco AproFinestra(Banco& b, bool ripristino, const QList<RigaS19>& righe)
{
    FinestraElenco w;
    if (!RigheCatalogo(ripristino ? b.d.path() : b.p.path(), righe, ripristino ? "DBS19.MDB" : "SOFTWARE.MDB"))
        return w;
    if (ripristino) {
        auto* r = new RipriF(b.app, &b.watchdog, nullptr);
        w.f.reset(r);
        r->Sorgente->ImpostoCartella(b.d.path());
        r->Directory_Change();
        w.elenco = r->ElencoEsi;
        w.scheda = r->Scheda;
    } else {
        auto* s = new SalvatF(b.app, &b.watchdog, nullptr);
        w.f.reset(s);
        w.elenco = s->ElencoEsi;
        w.scheda = s->Scheda;
    }
    return w;
}

}  // namespace

class TestSalvatFRipriF : public QObject {
    Q_OBJECT
private slots:
    void filtroPercorso_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("letters and digits") << "Abc09" << "Abc09";
        QTest::newRow("colon, point, blank, hyphen, underscore") << "a:. -_b" << "ab";
        QTest::newRow("backslash gives a slash") << "a\\b" << "a/b";
        QTest::newRow("slash") << "a/b" << "a/b";
    }
    void filtroPercorso()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, atteso);
        Banco b;
        SalvatF f(b.app, &b.watchdog, nullptr);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QLineEdit* box = f.Destinazione->NomeFileS;
        box->setFocus();
        QVERIFY(box->hasFocus());
        box->clear();
        QTest::keyClicks(box, digitato);
        QCOMPARE(box->text(), atteso);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), atteso.chopped(1));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->hasFocus());
    }

    // Refused before any work: nothing written, the watchdog as it was.
    void rifiutiSalva_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("testo");
        QTest::newRow("empty path") << "vuoto" << "";
        QTest::newRow("program folder in another case") << "programma" << "";
        QTest::newRow("empty catalogue") << "catalogo" << "T696";
        QTest::newRow("nothing ticked") << "spunta" << "T697";
    }
    void rifiutiSalva()
    {
        QFETCH(QString, caso);
        QFETCH(QString, testo);
        Banco b;
        if (caso != "catalogo")
            QVERIFY(RigheCatalogo(b.p.path(), {{"V105", "1", ""}}));
        SalvatF f(b.app, &b.watchdog, nullptr);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        b.watchdog.start();
        if (caso == "vuoto")
            f.Destinazione->NomeFileS->setText("   ");
        else if (caso == "programma")
            f.Destinazione->NomeFileS->setText(b.p.path().toUpper() + "/");
        else
            f.Destinazione->NomeFileS->setText(b.d.path());
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(b.beep, 1);
        QCOMPARE(f.Segnalazione->text(), testo);
        if (testo.isEmpty())
            QVERIFY(f.Destinazione->Directory->hasFocus());
        QVERIFY(b.watchdog.isActive());
        QVERIFY(!QFileInfo::exists(b.d.path() + "/SOFTWARE"));
    }

    void salvaRidaIlWatchdog_data()
    {
        QTest::addColumn<bool>("attivo");
        QTest::newRow("running") << true;
        QTest::newRow("stopped") << false;
    }
    void salvaRidaIlWatchdog()
    {
        QFETCH(bool, attivo);
        Banco b;
        QVERIFY(RigheCatalogo(b.p.path(), {{"V105", "1.05", "n"}}));
        FileProva(b.p.path() + "/SOFTWARE/FILES19/V105.S19", "dati");
        SalvatF f(b.app, &b.watchdog, nullptr);
        if (attivo)
            b.watchdog.start();
        Spunto(f.ElencoEsi, "V105");
        f.ElencoEsi_Click();
        QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), QString("1.05"));
        f.Destinazione->NomeFileS->setText(b.d.path() + "/");
        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T699"));
        QCOMPARE(b.beep, 1);
        QCOMPARE(b.watchdog.isActive(), attivo);
        QVERIFY(f.isEnabled());
        QVERIFY(QFileInfo(b.d.path() + "/SOFTWARE/FILES19/V105.S19").isFile());
        QVERIFY(!platform::ClessidraVisibile());
    }

    // The restore lists the package under the chosen folder, asks before
    // each entry the catalogue has, and ends with 702.
    void ripristino_data()
    {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<QString>("versione");
        QTest::newRow("Yes") << 6 << "2.00";
        QTest::newRow("No") << 7 << "1.00";
    }
    void ripristino()
    {
        QFETCH(int, risposta);
        QFETCH(QString, versione);
        Banco b;
        QVERIFY(RigheCatalogo(b.p.path(), {{"V1", "1.00", ""}}));
        QVERIFY(RigheCatalogo(b.d.path(), {{"V1", "2.00", "nuova"}, {"V2", "1", ""}}, "DBS19.MDB"));
        FileProva(b.d.path() + "/SOFTWARE/FILES19/V1.S19", "nuovo");
        RipriF f(b.app, &b.watchdog, nullptr);
        f.show();
        QCOMPARE(f.ElencoEsi->count(), 0);  // the program folder holds no package
        f.Sorgente->ImpostoCartella(b.d.path());
        f.Directory_Change();
        QCOMPARE(f.ElencoEsi->count(), 2);
        QTest::keyClick(&f, Qt::Key_F1);  // nothing ticked: nothing at all
        QCOMPARE(b.beep, 0);
        Spunto(f.ElencoEsi, "V1");
        Spunto(f.ElencoEsi, "V2");
        QStringList domande;
        RispostaModale modale([&](QWidget* w) {
            auto* m = qobject_cast<Messaggio*>(w);
            QVERIFY(m);
            domande << m->Segnalazione->text();
            (risposta == 6 ? m->TastoYes : m->TastoNo)->click();
        });
        f.Ripristina->click();
        QCOMPARE(domande, QStringList{"T703"});
        QCOMPARE(f.Segnalazione->text(), QString("T702"));
        QCOMPARE(catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(b.p.path()), "V1")->Versione.toString(), versione);
        QVERIFY(catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(b.p.path()), "V2"));
        QVERIFY(!QFileInfo::exists(b.p.path() + "/DBS19.MDB"));
        QVERIFY(f.isEnabled());
        QCOMPARE(b.beep, 2);  // before the question and at the end
    }

    // Ticking a line's box makes that line current: the card shows it, not
    // the line clicked before.
    void spuntaRendeCorrente_data()
    {
        QTest::addColumn<bool>("ripristino");
        QTest::newRow("save window") << false;
        QTest::newRow("restore window") << true;
    }
    void spuntaRendeCorrente()
    {
        QFETCH(bool, ripristino);
        Banco b;
        const QList<RigaS19> righe{{"BIG2", "2.0", "grande"}, {"GAPTOP", "3.1", "alto"}};
        auto [f, elenco, scheda] = AproFinestra(b, ripristino, righe);
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QCOMPARE(elenco->count(), 2);
        ClicCasella(elenco, "BIG2");
        ClicTesto(elenco, "BIG2");
        QCOMPARE(scheda->Inf_Scheda[0]->text(), QString("2.0"));
        ClicCasella(elenco, "GAPTOP");
        QCOMPARE(elenco->currentItem()->text(), QString("GAPTOP"));
        QCOMPARE(scheda->Inf_Scheda[0]->text(), QString("3.1"));
        QCOMPARE(scheda->Inf_Scheda[1]->text(), QString("alto"));
        ClicTesto(elenco, "BIG2");
        QCOMPARE(scheda->Inf_Scheda[0]->text(), QString("2.0"));
        // Unticking a line that is not current makes it current and empties the card.
        ClicCasella(elenco, "GAPTOP");
        QCOMPARE(elenco->currentItem()->text(), QString("GAPTOP"));
        QVERIFY(scheda->Inf_Scheda[0]->text().isEmpty());
        QCOMPARE(elenco->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(elenco->item(0)->checkState(), Qt::Checked);
        // The card's boxes are whole boxes on the white window: their right
        // and bottom edges are drawn as their left and top ones are.
        for (QLabel* casella : scheda->Inf_Scheda) {
            const QImage i = casella->grab().toImage();
            const QRgb dentro = i.pixel(i.width() / 2, i.height() / 2);
            for (QPoint bordo : {QPoint(0, i.height() / 2), QPoint(i.width() / 2, 0),
                                 QPoint(i.width() - 1, i.height() / 2), QPoint(i.width() / 2, i.height() - 1)})
                QVERIFY2(i.pixel(bordo) != dentro, qPrintable(QString("%1,%2").arg(bordo.x()).arg(bordo.y())));
        }
    }

    // A line reached by the keyboard shows its card as a click does: the
    // card of a ticked line, none for a line not ticked.
    void sceltaDaTastiera_data()
    {
        QTest::addColumn<bool>("ripristino");
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<QString>("versione");
        for (bool r : {false, true}) {
            const char* f = r ? "restore" : "save";
            QTest::addRow("%s, Down", f) << r << "Down" << "2.0";
            QTest::addRow("%s, End", f) << r << "End" << "";
            QTest::addRow("%s, letters typed", f) << r << "g" << "3.1";
        }
    }
    void sceltaDaTastiera()
    {
        QFETCH(bool, ripristino);
        QFETCH(QString, tasti);
        QFETCH(QString, versione);
        Banco b;
        const QList<RigaS19> righe{{"ALFA1", "1.0", ""}, {"BIG2", "2.0", ""}, {"GAPTOP", "3.1", ""}, {"ZETA", "9", ""}};
        auto [f, elenco, scheda] = AproFinestra(b, ripristino, righe);
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        for (const char* nome : {"ALFA1", "BIG2", "GAPTOP"})
            ClicCasella(elenco, nome);
        ClicTesto(elenco, "ALFA1");
        QCOMPARE(scheda->Inf_Scheda[0]->text(), QString("1.0"));
        PremoTasti(elenco, tasti);
        QVERIFY(elenco->currentItem()->isSelected());
        QCOMPARE(scheda->Inf_Scheda[0]->text(), versione);
    }

    // An entry stored with blanks around its name (a package restore copies
    // names as stored) is saved like any other, and comes back through the
    // restore window into another program folder.
    void nomeConSpazi()
    {
        Banco b;
        QVERIFY(RigheCatalogo(b.p.path(), {{" V105 ", "1.05", "n"}, {"V200", "2", ""}}));
        FileProva(b.p.path() + "/SOFTWARE/FILES19/V105.S19", "dati");
        {
            SalvatF f(b.app, &b.watchdog, nullptr);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            ClicCasella(f.ElencoEsi, "V105");
            QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), QString("1.05"));
            f.Destinazione->NomeFileS->setText(b.d.path());
            f.Salva->click();
            QCOMPARE(f.Segnalazione->text(), QString("T699"));
        }
        const QString pacchetto = b.d.path() + "/SOFTWARE/DBS19.MDB";
        QCOMPARE(catalogo::ElencoS19(pacchetto), QStringList{"V105"});
        QCOMPARE(catalogo::LeggoSchedaS19(pacchetto, "V105")->Nome.toString(), QString(" V105 "));
        QVERIFY(QFileInfo(b.d.path() + "/SOFTWARE/FILES19/V105.S19").isFile());

        QTemporaryDir altro;
        b.app.DirProgramma = altro.path();
        const auto aggiornamento = AproAggiornamento(b, b.d.path());
        QVERIFY(aggiornamento);
        RipriF& r = *aggiornamento;
        ClicCasella(r.ElencoEsi, "V105");
        QCOMPARE(r.Scheda->Inf_Scheda[0]->text(), QString("1.05"));
        r.Ripristina->click();
        QCOMPARE(r.Segnalazione->text(), QString("T702"));
        const auto scheda = catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(altro.path()), "V105");
        QVERIFY(scheda);
        QCOMPARE(scheda->Versione.toString(), QString("1.05"));
        QFile file(altro.path() + "/SOFTWARE/FILES19/V105.S19");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("dati"));
    }

    // An entry saved again after its file left the catalogue: the package
    // holds its new row alone, and an update into a catalogue without it
    // brings that row without a file, never with the file of the first
    // save.
    void salvaSenzaFileNonTieneIlVecchio()
    {
        Banco b;
        const QString catalogo = catalogo::PercorsoCatalogo(b.p.path());
        const QString file = b.p.path() + "/SOFTWARE/FILES19/ABC.S19";
        QVERIFY(RigheCatalogo(b.p.path(), {{"ABC", "v1-abc", ""}}));
        FileProva(file, "S1 v1");
        const QString pk = b.d.path() + "/pk";
        const auto salvo = [&] {
            const auto salvataggio = AproSalvataggio(b, pk);
            QVERIFY(salvataggio);
            SalvatF& f = *salvataggio;
            ClicCasella(f.ElencoEsi, "ABC");
            QTest::keyClick(&f, Qt::Key_F1);
            QCOMPARE(f.Segnalazione->text(), QString("T699"));
        };
        salvo();
        QCOMPARE(Leggo(pk + "/SOFTWARE/FILES19/ABC.S19"), QByteArray("S1 v1"));

        {
            auto db = catalogo::AproCatalogo(catalogo);
            auto rs = catalogo::TabellaPerNome(*db);
            QVERIFY(catalogo::CercoNome(*rs, "ABC"));
            QVERIFY(rs->Modifico());
            QVERIFY(rs->Imposto("VERSIONE", "v2-abc"));
            QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
        }
        QVERIFY(QFile::remove(file));
        salvo();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(catalogo::LeggoSchedaS19(pk + "/SOFTWARE/DBS19.MDB", "ABC")->Versione.toString(), QString("v2-abc"));
        QCOMPARE(QDir(pk + "/SOFTWARE/FILES19").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());

        QTemporaryDir altro;
        b.app.DirProgramma = altro.path();
        const auto aggiornamento = AproAggiornamento(b, pk);
        QVERIFY(aggiornamento);
        RipriF& r = *aggiornamento;
        ClicCasella(r.ElencoEsi, "ABC");
        QCOMPARE(r.Scheda->Inf_Scheda[0]->text(), QString("v2-abc"));
        QTest::keyClick(&r, Qt::Key_F1);
        QCOMPARE(r.Segnalazione->text(), QString("T702"));
        QCOMPARE(catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(altro.path()), "ABC")->Versione.toString(),
                 QString("v2-abc"));
        QVERIFY(!QFileInfo::exists(altro.path() + "/SOFTWARE/FILES19/ABC.S19"));
    }

    // Names with letters of the single-byte set that have no capital in
    // it, or whose capital is two letters (ß, ÿ, µ), or an accented one:
    // listed letter for letter, so that the save window puts each row and
    // its file into the package, and the update window brings both into
    // another catalogue.
    void nomiLatin1()
    {
        Banco b;
        const QList<QPair<QString, QString>> nomi{
            {QString::fromUtf8("STRAßE"), QString::fromUtf8("STRAßE")},
            {QString::fromUtf8("café"), QString::fromUtf8("CAFÉ")},
            {QString::fromUtf8("ÿacht"), QString::fromUtf8("ÿACHT")},
            {QString::fromUtf8("µ100"), QString::fromUtf8("µ100")}};
        QList<RigaS19> righe;
        for (const auto& [nome, elencato] : nomi) {
            righe.append({nome, "v-" + nome, ""});
            FileProva(b.p.path() + "/SOFTWARE/FILES19/" + nome + ".S19", ("S1 " + nome).toUtf8());
        }
        QVERIFY(RigheCatalogo(b.p.path(), righe));
        {
            const auto salvataggio = AproSalvataggio(b, b.d.path());
            QVERIFY(salvataggio);
            SalvatF& f = *salvataggio;
            for (const auto& [nome, elencato] : nomi) {
                ClicCasella(f.ElencoEsi, elencato);
                QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), "v-" + nome);
            }
            QTest::keyClick(&f, Qt::Key_F1);
            QCOMPARE(f.Segnalazione->text(), QString("T699"));
        }
        for (const auto& [nome, elencato] : nomi)
            QCOMPARE(Leggo(b.d.path() + "/SOFTWARE/FILES19/" + nome + ".S19"), ("S1 " + nome).toUtf8());

        QTemporaryDir altro;
        b.app.DirProgramma = altro.path();
        const auto aggiornamento = AproAggiornamento(b, b.d.path());
        QVERIFY(aggiornamento);
        RipriF& r = *aggiornamento;
        for (const auto& [nome, elencato] : nomi)
            ClicCasella(r.ElencoEsi, elencato);
        QTest::keyClick(&r, Qt::Key_F1);
        QCOMPARE(r.Segnalazione->text(), QString("T702"));
        for (const auto& [nome, elencato] : nomi) {
            const auto scheda = catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(altro.path()), elencato);
            QVERIFY2(scheda, qPrintable(nome));
            QCOMPARE(scheda->Versione.toString(), "v-" + nome);
            QCOMPARE(Leggo(catalogo::FileS19(altro.path(), elencato)), ("S1 " + nome).toUtf8());
        }
    }

    // A ticked entry that the catalogue no longer holds when Salva is
    // pressed fails the save, which names it; the package before stays.
    void voceSparita()
    {
        Banco b;
        QVERIFY(RigheCatalogo(b.p.path(), {{"V105", "1", ""}, {"V200", "2", ""}}));
        const auto salvataggio = AproSalvataggio(b, b.d.path());
        QVERIFY(salvataggio);
        SalvatF& f = *salvataggio;
        ClicCasella(f.ElencoEsi, "V200");
        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T699"));
        const QString pacchetto = b.d.path() + "/SOFTWARE/DBS19.MDB";
        QFile prima(pacchetto);
        QVERIFY(prima.open(QIODevice::ReadOnly));
        const QByteArray contenuto = prima.readAll();
        prima.close();

        // The catalogue made again without V105 while the window is open.
        QVERIFY(QFile::remove(catalogo::PercorsoCatalogo(b.p.path())));
        QVERIFY(RigheCatalogo(b.p.path(), {{"V200", "2", ""}}));
        ClicCasella(f.ElencoEsi, "V105");
        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T700 (V105)"));
        QVERIFY(f.isEnabled());
        QVERIFY(prima.open(QIODevice::ReadOnly));
        QCOMPARE(prima.readAll(), contenuto);
    }

    // A catalogue that cannot be listed in its order says so.
    void catalogoIlleggibile()
    {
        Banco b;
        QCOMPARE(CatalogoConDoppione(b.app.DirProgramma), QString());
        SalvatF f(b.app, &b.watchdog, nullptr);
        QCOMPARE(f.ElencoEsi->count(), 0);
        QCOMPARE(f.Segnalazione->text(), QString("T362"));
    }

    // An update cut short by a kill is finished before the save window
    // lists the catalogue, so a package gets the row with its own file.
    void aggiornamentoInterrotto()
    {
        Banco b;
        QVERIFY(AggiornamentoInterrotto(b.p.path(), false));
        const auto salvataggio = AproSalvataggio(b, b.d.path());
        QVERIFY(salvataggio);
        SalvatF& f = *salvataggio;
        ClicCasella(f.ElencoEsi, "ONLY1");
        QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), QString("v2-only1"));
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(f.Segnalazione->text(), QString("T699"));
        QCOMPARE(catalogo::LeggoSchedaS19(b.d.path() + "/SOFTWARE/DBS19.MDB", "ONLY1")->Versione.toString(),
                 QString("v2-only1"));
        QCOMPARE(Leggo(b.d.path() + "/SOFTWARE/FILES19/ONLY1.S19"), QByteArray("S1 v2-only1"));
    }

    // A save that fails midway leaves the package as it was, its files
    // too: restoring it afterwards installs the software saved with each
    // row, not the catalogue's newer one that the failed save reached.
    void salvaFallitaTieneIlPacchetto()
    {
        Banco b;
        const QString catalogo = catalogo::PercorsoCatalogo(b.p.path());
        const QString file = b.p.path() + "/SOFTWARE/FILES19/GOOD3.S19";
        QVERIFY(RigheCatalogo(b.p.path(), {{"GOOD3", "v-good3", ""}, {"MIX16", "1", ""}}));
        FileProva(file, "S1 v-good3");
        const QString pkgA = b.d.path() + "/pkgA";
        {
            const auto salvataggio = AproSalvataggio(b, pkgA);
            QVERIFY(salvataggio);
            SalvatF& f = *salvataggio;
            ClicCasella(f.ElencoEsi, "GOOD3");
            QTest::keyClick(&f, Qt::Key_F1);
            QCOMPARE(f.Segnalazione->text(), QString("T699"));
        }
        const QString pacchetto = pkgA + "/SOFTWARE/DBS19.MDB";
        const QByteArray prima = Leggo(pacchetto);

        // GOOD3 has since become g3-new with a new file.
        {
            auto db = catalogo::AproCatalogo(catalogo);
            auto rs = catalogo::TabellaPerNome(*db);
            QVERIFY(catalogo::CercoNome(*rs, "GOOD3"));
            QVERIFY(rs->Modifico());
            QVERIFY(rs->Imposto("VERSIONE", "g3-new"));
            QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
        }
        FileProva(file, "S1 g3-new");
        const auto salvataggio = AproSalvataggio(b, pkgA);
        QVERIFY(salvataggio);
        SalvatF& f = *salvataggio;
        ClicCasella(f.ElencoEsi, "GOOD3");
        ClicCasella(f.ElencoEsi, "MIX16");
        // MIX16 leaves the catalogue while the window is open.
        {
            auto db = catalogo::AproCatalogo(catalogo);
            auto rs = catalogo::TabellaPerNome(*db);
            QVERIFY(catalogo::CercoNome(*rs, "MIX16"));
            QCOMPARE(rs->Elimino(), platform::ErroreDB::Nessuno);
        }
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(f.Segnalazione->text(), QString("T700 (MIX16)"));
        QCOMPARE(Leggo(pacchetto), prima);
        QCOMPARE(Leggo(pkgA + "/SOFTWARE/FILES19/GOOD3.S19"), QByteArray("S1 v-good3"));
        QCOMPARE(QDir(pkgA + "/SOFTWARE").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"DBS19.MDB", "FILES19"}));

        // The package restored into another program folder.
        QTemporaryDir altro;
        b.app.DirProgramma = altro.path();
        const auto aggiornamento = AproAggiornamento(b, pkgA);
        QVERIFY(aggiornamento);
        RipriF& r = *aggiornamento;
        ClicCasella(r.ElencoEsi, "GOOD3");
        QCOMPARE(r.Scheda->Inf_Scheda[0]->text(), QString("v-good3"));
        QTest::keyClick(&r, Qt::Key_F1);
        QCOMPARE(r.Segnalazione->text(), QString("T702"));
        QCOMPARE(catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(altro.path()), "GOOD3")->Versione.toString(),
                 QString("v-good3"));
        QCOMPARE(Leggo(altro.path() + "/SOFTWARE/FILES19/GOOD3.S19"), QByteArray("S1 v-good3"));
    }

    // An update whose disk has one block left: the window says it was cut
    // short, and the entry keeps its old row with its old file, so the
    // download offers the version that it would write.
    void ripristinoSenzaSpazio()
    {
        Banco b;
        const QString file = b.p.path() + "/SOFTWARE/FILES19/ONLY1.S19";
        QVERIFY(RigheCatalogo(b.p.path(), {{"ONLY1", "v-only1", "single"}}));
        FileProva(file, "S1 v-only1");
        const QString pkv2 = b.d.path() + "/pkv2";
        QVERIFY(QDir().mkpath(pkv2));
        QVERIFY(RigheCatalogo(pkv2, {{"ONLY1", "v2-only1", "second"}}, "DBS19.MDB"));
        FileProva(pkv2 + "/SOFTWARE/FILES19/ONLY1.S19", "S1 v2-only1");
        const auto aggiornamento = AproAggiornamento(b, pkv2);
        QVERIFY(aggiornamento);
        RipriF& r = *aggiornamento;
        ClicCasella(r.ElencoEsi, "ONLY1");
        std::optional<DiscoPieno> pieno;
        bool pienoDopo = true;
        RispostaModale modale([&](QWidget* w) {
            auto* m = qobject_cast<Messaggio*>(w);
            QVERIFY(m);
            QCOMPARE(m->Segnalazione->text(), QString("T703"));
            if (pienoDopo)
                pieno.emplace(4096);
            m->TastoYes->click();
        });
        QTest::keyClick(&r, Qt::Key_F1);
        pieno.reset();
        const auto scheda = catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(b.p.path()), "ONLY1");
        QVERIFY(scheda);
        QCOMPARE(scheda->Versione.toString(), QString("v-only1"));
        QCOMPARE(scheda->Note.toString(), QString("single"));
        QCOMPARE(Leggo(file), QByteArray("S1 v-only1"));
        QCOMPARE(r.Segnalazione->text(), QString("T480"));
        QVERIFY(r.isEnabled());

        // With room again: the package's row and file together.
        pienoDopo = false;
        QTest::keyClick(&r, Qt::Key_F1);
        QCOMPARE(r.Segnalazione->text(), QString("T702"));
        QCOMPARE(catalogo::LeggoSchedaS19(catalogo::PercorsoCatalogo(b.p.path()), "ONLY1")->Versione.toString(),
                 QString("v2-only1"));
        QCOMPARE(Leggo(file), QByteArray("S1 v2-only1"));
    }

    void pacchettoIlleggibile()
    {
        Banco b;
        FileProva(b.d.path() + "/SOFTWARE/DBS19.MDB", "not a database");
        RipriF f(b.app, &b.watchdog, nullptr);
        f.Sorgente->ImpostoCartella(b.d.path());
        f.Directory_Change();
        QCOMPARE(f.ElencoEsi->count(), 0);
        QCOMPARE(f.Segnalazione->text(), QString("T362"));
    }
};

QTEST_MAIN(TestSalvatFRipriF)
#include "test_salvatf_riprif.moc"
