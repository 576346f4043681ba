// The download window: the list and card from the catalogue, the refusals
// of Salva, F1 and Esc, and a download driven through the window, closed
// neither by its close box nor by Esc while it runs.
#include "BancoScarico.h"
#include "CatalogoProva.h"
#include "Falsi.h"
#include "TastiElenco.h"

#include <ProgFlash.h>
#include <SchedaSoftware.h>

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// The window is built by Apro and not with the bench, because it fills its list when it opens: a
// test writes its catalogue first, then calls Apro, and only then Scelgo or Segnalazione, which go
// through f. Since f is declared after inoltro it is destroyed first, so the window never outlives
// the object it was given by reference.
struct BancoFinestra : Banco {
    InoltroProgFlash inoltro;
    std::unique_ptr<ProgFlash> f;

    // The link and the window get the same inoltro, so what the link passes on reaches the window
    // under test.
    BancoFinestra() { c->Servizio.Software = &inoltro; }
    ProgFlash& Apro()
    {
        f = std::make_unique<ProgFlash>(app, *c, inoltro, nullptr);
        return *f;
    }
    QString Segnalazione() const { return f->EtichettaSegnalazione->text(); }
    // Moving the current line from code is no click, so the click's handler is called by hand. The
    // name is the one listed, in capitals: V105 for a row saved as v105. A failed QVERIFY leaves
    // this helper alone, and the calling test runs on.
    void Scelgo(const QString& nome)
    {
        const auto voci = f->ElencoEsi->findItems(nome, Qt::MatchExactly);
        QVERIFY(!voci.isEmpty());
        f->ElencoEsi->setCurrentItem(voci.first());
        f->ElencoEsi_Click();
    }
};

void Premo(QWidget* w, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTest::keyClick(w, Qt::Key(tasto), mod);
}

}  // namespace

// Each test has its own bench and catalogue, so none depends on another's state. The texts
// compared are a T with the text's number, then whatever the window appends: T6921) is T692
// followed by 1).
class TestProgFlash : public QObject {
    Q_OBJECT
private slots:
    void elencoEScheda()
    {
        BancoFinestra b;
        QVERIFY(RigheCatalogo(b.app.DirProgramma, {{"v105", "1.05", "Prima\nriga"}, {"v200", QVariant(), QVariant()}}));
        ProgFlash& f = b.Apro();
        QCOMPARE(f.Scheda->title(), QString("T685"));
        QCOMPARE(f.ElencoEsi->count(), 2);
        QCOMPARE(f.ElencoEsi->item(0)->text(), QString("V105"));
        // Opening the window chooses nothing, which is the state that the "nothing chosen" refusal
        // starts from.
        QVERIFY(f.ElencoEsi->selectedItems().isEmpty());
        b.Scelgo("V105");
        QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), QString("1.05"));
        QCOMPARE(f.Scheda->Inf_Scheda[1]->text(), QString("Prima\nriga"));
        // V200's fields are null and it is chosen after V105, so empty texts here also show that
        // nothing of the earlier card remains.
        b.Scelgo("V200");
        QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), QString());
        QCOMPARE(f.Scheda->Inf_Scheda[1]->text(), QString());
    }

    // A line reached by the keyboard shows its card as a click does.
    void sceltaDaTastiera_data()
    {
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<QString>("versione");
        QTest::newRow("Down") << "V105" << "Down" << "V200" << "2.00";
        QTest::newRow("End") << "V105" << "End" << "Z300" << "3.00";
        QTest::newRow("Home") << "Z300" << "Home" << "V105" << "1.05";
        // The v alone fits both V105 and V200; the 2 after it leaves V200. Small letters find
        // names listed in capitals.
        QTest::newRow("letters typed") << "Z300" << "v2" << "V200" << "2.00";
    }
    void sceltaDaTastiera()
    {
        QFETCH(QString, prima);
        QFETCH(QString, tasti);
        QFETCH(QString, scelta);
        QFETCH(QString, versione);
        BancoFinestra b;
        QVERIFY(RigheCatalogo(b.app.DirProgramma, {{"v105", "1.05", ""}, {"v200", "2.00", ""}, {"z300", "3.00", ""}}));
        ProgFlash& f = b.Apro();
        f.show();
        // The list can take the keyboard focus only in an active window, and the keys that follow
        // depend on that focus.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QListWidget* elenco = f.ElencoEsi;
        // A list receives the mouse on its viewport, and visualItemRect is in the viewport's
        // coordinates.
        QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {},
                          elenco->visualItemRect(elenco->findItems(prima, Qt::MatchExactly).first()).center());
        QVERIFY(elenco->hasFocus());
        PremoTasti(elenco, tasti);
        QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), versione);
        // Current and selected are separate states of a list line, so both are checked along with
        // the card.
        QVERIFY(elenco->currentItem()->isSelected());
        QCOMPARE(elenco->currentItem()->text(), scelta);
    }

    // No rows are written here: opening the window must leave a catalogue database in place and
    // list nothing, with no error.
    void primaApertura()
    {
        BancoFinestra b;
        ProgFlash& f = b.Apro();
        QVERIFY(QFileInfo(b.app.DirProgramma + "/SOFTWARE/SOFTWARE.MDB").isFile());
        QCOMPARE(f.ElencoEsi->count(), 0);
    }

    // A catalogue that cannot be listed in its order says so.
    void catalogoIlleggibile()
    {
        BancoFinestra b;
        QCOMPARE(CatalogoConDoppione(b.app.DirProgramma), QString());
        ProgFlash& f = b.Apro();
        QCOMPARE(f.ElencoEsi->count(), 0);
        QCOMPARE(b.Segnalazione(), QString("T362"));
    }

    // An update cut short by a kill is finished when the window opens, so
    // the row shown and the file sent come from the same side; one that
    // cannot be finished lists nothing.
    void aggiornamentoInterrotto_data()
    {
        QTest::addColumn<bool>("bloccato");
        QTest::newRow("finished") << false;
        QTest::newRow("cannot be finished") << true;
    }
    void aggiornamentoInterrotto()
    {
        QFETCH(bool, bloccato);
        BancoFinestra b;
        QVERIFY(AggiornamentoInterrotto(b.app.DirProgramma, bloccato));
        ProgFlash& f = b.Apro();
        if (bloccato) {
            QCOMPARE(f.ElencoEsi->count(), 0);
            QCOMPARE(b.Segnalazione(), QString("T362"));
            return;
        }
        QCOMPARE(f.ElencoEsi->count(), 1);
        // The version shown and the file's bytes both carry v2-only1, so a mix of the old and new
        // sides would fail one of the two checks.
        b.Scelgo("ONLY1");
        QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), QString("v2-only1"));
        QFile file(b.app.DirProgramma + "/SOFTWARE/FILES19/ONLY1.S19");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("S1 v2-only1"));
    }

    // Salva refuses, each with its text, and sends nothing.
    void rifiuti_data()
    {
        // An empty catalogue also has nothing chosen, so T690 in the first row shows that
        // emptiness is tested before the choice. Those two refusals beep once; the two about the
        // file do not beep.
        QTest::addColumn<QList<RigaS19>>("righe");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("beep");
        QTest::newRow("empty catalogue") << QList<RigaS19>{} << "" << "T690" << 1;
        QTest::newRow("nothing chosen") << QList<RigaS19>{{"V105", "", ""}} << "" << "T691" << 1;
        QTest::newRow("file missing") << QList<RigaS19>{{"V105", "", ""}} << "V105" << "T694" << 0;
        QTest::newRow("name that cannot be a file") << QList<RigaS19>{{"..", "", ""}} << ".." << "T694" << 0;
    }
    void rifiuti()
    {
        QFETCH(QList<RigaS19>, righe);
        QFETCH(QString, scelta);
        QFETCH(QString, testo);
        QFETCH(int, beep);
        BancoFinestra b;
        b.Connessa();
        QVERIFY(RigheCatalogo(b.app.DirProgramma, righe));
        ProgFlash& f = b.Apro();
        if (!scelta.isEmpty())
            b.Scelgo(scelta);
        Premo(&f, Qt::Key_F1);
        QCOMPARE(b.Segnalazione(), testo);
        QCOMPARE(b.beep, beep);
        // A refusal must leave the link free and the window usable, ready for another try.
        QVERIFY(b.linea.scritte.isEmpty());
        QVERIFY(f.isEnabled());
        QCOMPARE(b.c->StatoComandi, StatoLibero);
    }

    // The catalogue is empty, so Shift+F1 taken as plain F1 would beep and show T690. Silence and
    // an empty text prove it was ignored.
    void tastiConModificatori()
    {
        BancoFinestra b;
        ProgFlash& f = b.Apro();
        f.show();
        Premo(&f, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(b.beep, 0);
        QVERIFY(b.Segnalazione().isEmpty());
        Premo(&f, Qt::Key_Escape, Qt::ControlModifier);
        QVERIFY(f.isVisible());
        Premo(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // A download through the window: disabled while it runs (neither Esc nor
    // the close box closes it), progress per record, 704 at the end.
    void scaricoDallaFinestra()
    {
        BancoFinestra b;
        b.Connessa();
        QVERIFY(RigheCatalogo(b.app.DirProgramma, {{"v105", "1.05", ""}}));
        // The file's name in another case than the catalogue's.
        ScrivoS19(b.app.DirProgramma, 100);
        // The row says v105, the list V105 and the file V105.s19: the download must find the file
        // whatever the case, even where the file system tells cases apart.
        QVERIFY(QFile::rename(b.app.DirProgramma + "/SOFTWARE/FILES19/PROVA.S19",
                              b.app.DirProgramma + "/SOFTWARE/FILES19/V105.s19"));
        ProgFlash& f = b.Apro();
        f.show();
        b.Scelgo("V105");
        f.Salva->click();
        QCOMPARE(b.linea.scritte, QList<QByteArray>{trame::Incornicio("PI")});
        QVERIFY(!f.isEnabled());
        QCOMPARE(b.Segnalazione(), QString("T693"));
        // A close event starts out accepted and reaches even a disabled window, so the window
        // itself has to refuse it.
        QCloseEvent chiusura;
        QApplication::sendEvent(&f, &chiusura);
        QVERIFY(!chiusura.isAccepted());
        Premo(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());

        // 100 bytes make two records, of 64 and 36 bytes. The first pe0 answers PI and lets record
        // 1 go, the second lets record 2 go, and the third confirms the last one and ends the
        // download. The count shown is thus of records sent, not yet of records confirmed.
        b.Ricevo(trame::Incornicio("pe0"));
        QCOMPARE(b.Segnalazione(), QString("T6921)"));
        b.Ricevo(trame::Incornicio("pe0"));
        QCOMPARE(b.Segnalazione(), QString("T6922)"));
        b.Ricevo(trame::Incornicio("pe0"));
        QCOMPARE(b.Segnalazione(), QString("T704"));
        QCOMPARE(b.linea.scritte.mid(1), RecordAttesi(100));
        QVERIFY(f.isEnabled());
        QCOMPARE(b.beep, 1);
        // Salva again while the link is busy with another exchange: refused.
        b.c->StatoComandi = StatoLetturaIniziale;
        f.Salva->click();
        // Still PI and the two records: the refused press adds a beep, from 1 to 2, and writes
        // nothing.
        QCOMPARE(b.linea.scritte.size(), 3);
        QCOMPARE(b.beep, 2);
    }

    // The time-out reaches the window through the link: 707, enabled again.
    void timeOutNellaFinestra()
    {
        BancoFinestra b;
        b.Connessa();
        QVERIFY(RigheCatalogo(b.app.DirProgramma, {{"PROVA", "", ""}}));
        ScrivoS19(b.app.DirProgramma, 100);
        ProgFlash& f = b.Apro();
        b.Scelgo("PROVA");
        f.Salva->click();
        QVERIFY(!f.isEnabled());
        // PI is left unanswered and the timer's handler is called directly, so the test need not
        // wait for the real delay.
        b.c->TimeOutComandi_Timer();
        QCOMPARE(b.Segnalazione(), QString("T707"));
        QVERIFY(f.isEnabled());
    }
};

QTEST_MAIN(TestProgFlash)
#include "test_progflash.moc"
