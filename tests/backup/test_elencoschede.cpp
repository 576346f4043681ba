// The ticked card lists of the partial backup and restore windows: a line
// reached by the keyboard shows its card as a click does, each line shows
// and copies the card it was listed from (also where two cars share a
// plate and their lines read alike). Keys and clicks on the shown window.
#include "ArchivioProva.h"
#include "ClicElenco.h"
#include "RispostaModale.h"
#include "SchedeSimili.h"
#include "TastiElenco.h"

#include <FiltroTipi.h>
#include <RipriP.h>
#include <SalvatP.h>
#include <SceltaDestinazione.h>
#include <SchedaEtichette.h>
#include <Schede.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using archivio::Genere;

// Each data row builds a fresh archive or set from a named fixture, opens the matching window,
// ticks some lines, picks a starting line and then sends keys to the list. The labels beside the
// list must then show one given car of the fixture, or nothing when the line reached has no tick.
// Rows that start with no ticks go on to F1 and check the row and the file copied. Cars are named
// by their place in the fixture, which need not be their row in the list.
class TestElencoSchede : public QObject {
    Q_OBJECT
private slots:
    void sceltaDaTastiera_data()
    {
        QTest::addColumn<bool>("ripristino");
        QTest::addColumn<QString>("fissa");
        QTest::addColumn<QString>("prima");  // the line clicked first, "" none: Tab to the list
        QTest::addColumn<QString>("tasti");  // then these keys on the list
        QTest::addColumn<int>("scelta");     // the car of the fixture then shown
        QTest::addColumn<QList<int>>("spuntate");  // the lines ticked first, by their boxes
        // Lines ticked beforehand show their card as soon as a key reaches them. Rows with an
        // empty list tick their line with Space instead, and that makes it the only card F1
        // copies.
        const QList<int> Tutte{0, 1, 2};
        for (bool r : {false, true}) {
            const char* f = r ? "restore" : "backup";
            QTest::addRow("%s, Down", f) << r << "citroen" << "CITROEN C3" << "Down" << 1 << Tutte;
            QTest::addRow("%s, Down from no choice", f) << r << "citroen" << "" << "Down Space" << 0 << QList<int>{};
            QTest::addRow("%s, End", f) << r << "citroen" << "CITROEN C3" << "End" << 2 << Tutte;
            QTest::addRow("%s, Home", f) << r << "citroen" << "FIAT Punto" << "Home" << 0 << Tutte;
            // The list's own keyboard search jumps from CITROEN C3 to the line beginning with F,
            // car 2.
            QTest::addRow("%s, letters typed", f) << r << "citroen" << "CITROEN C3" << "f" << 2 << Tutte;
            // Only car 0 is ticked, so Down lands on a line without a tick; -1 means no card is
            // expected.
            QTest::addRow("%s, Down to a line not ticked", f) << r << "citroen" << "CITROEN C3" << "Down" << -1
                                                             << QList<int>{0};
            // The first line belongs to car 1 and the second to car 0, so a card looked up by
            // plate alone would be wrong on one of them.
            QTest::addRow("%s, two cars on one plate, first line", f)
                << r << "alfa" << "ALFA Romeo Giulia" << "Space" << 1 << QList<int>{};
            QTest::addRow("%s, two cars on one plate, Down to the second", f)
                << r << "alfa" << "ALFA Romeo Giulia" << "Down Space" << 0 << QList<int>{};
        }
    }
    void sceltaDaTastiera()
    {
        QFETCH(bool, ripristino);
        QFETCH(QString, fissa);
        QFETCH(QString, prima);
        QFETCH(QString, tasti);
        QFETCH(int, scelta);
        QFETCH(QList<int>, spuntate);
        // Declared before the window, so that it is destroyed after it: the window is built on
        // a.app.
        ArchivioProva a;
        const QList<Auto> auto_ = SchedeSimili(fissa);
        if (ripristino)
            QVERIFY(archivio::CreoArchivioEEPROM(a.D, "DBEEPROM.MDB"));
        for (int i = 0; i < auto_.size(); ++i) {
            // The index goes into both the note and the file's content, so car 1 has "nota 1" and
            // a file holding "1", and a mix-up of cars shows in either.
            const QVariantList valori{auto_[i].marca, auto_[i].modello, auto_[i].targa, "0", QString("nota %1").arg(i)};
            const QByteArray contenuto = QByteArray::number(i);
            if (ripristino)
                ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, valori, contenuto);
            else
                a.Locale(Genere::Immagine, valori, contenuto);
        }
        std::unique_ptr<QDialog> w;
        QListWidget* elenco = nullptr;
        SchedaEtichette* scheda = nullptr;
        if (ripristino) {
            auto* f = new RipriP(a.app, 1, nullptr, nullptr);
            w.reset(f);
            f->Sorgente->ImpostoCartella(a.D);
            f->Directory_Change();
            // The fixture's cards are all of kind "0", which this box brings into the list.
            f->Filtro->TipoFS[0]->click();
            elenco = f->ElencoEsi;
            scheda = f->Scheda;
        } else {
            auto* f = new SalvatP(a.app, 1, nullptr, nullptr);
            w.reset(f);
            f->Filtro->TipoFS[0]->click();
            f->Destinazione->NomeFileS->setText(a.D);
            elenco = f->ElencoEsi;
            scheda = f->Scheda;
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(elenco->count(), auto_.size());
        for (int i : spuntate)
            ClicCasella(elenco, archivio::RigaElenco(auto_[i].marca, auto_[i].modello));
        if (prima.isEmpty()) {
            QVERIFY(TabFinoA(elenco));
            QVERIFY(elenco->selectedItems().isEmpty());
        } else {
            ClicTesto(elenco, prima);
        }
        QVERIFY(elenco->hasFocus());
        // Read before the keys: empty labels afterwards prove something only if a card was shown
        // first.
        const QString targaPrima = scheda->Inf_Scheda[8]->text();
        PremoTasti(elenco, tasti);
        const int corrente = elenco->currentRow();
        QVERIFY(elenco->currentItem()->isSelected());
        if (scelta < 0) {
            // A line not ticked shows no card, as a click on it does.
            QCOMPARE(targaPrima, QString("C3Y"));
            QCOMPARE(corrente, 1);
            QVERIFY(scheda->Inf_Scheda[0]->text().isEmpty());
            QVERIFY(scheda->T_E->text().isEmpty());
            return;
        }
        const Auto& x = auto_[scelta];
        // The text cannot tell apart two lines that read alike; the note and the file checked
        // below can.
        QCOMPARE(elenco->item(corrente)->text(), archivio::RigaElenco(x.marca, x.modello));
        QStringList mostrata;
        // Taken before F1, so the comparison at the end is of what the keys showed, whatever the
        // copy does to the labels.
        for (int i : {0, 1, 7, 8})
            mostrata << scheda->Inf_Scheda[size_t(i)]->text();
        const QStringList attesa{x.marca, x.modello, QString("nota %1").arg(scelta), x.targa};
        if (spuntate.isEmpty()) {
            // The one line ticked: F1 copies its own card and file.
            RispostaModale si([](QWidget* m) {
                if (auto* t = m->findChild<QPushButton*>("TastoYes"))
                    t->click();
            });
            QTest::keyClick(elenco, Qt::Key_F1);
            // A restore writes into the program folder, a backup into the destination folder.
            const QString radice = ripristino ? a.P : a.D;
            const QStringList righe = ripristino ? a.RigheLocali(Genere::Immagine) : a.RigheSet(Genere::Immagine);
            // The whole table is compared, so a second card copied along with the right one fails
            // too.
            QCOMPARE(righe, QStringList{QString("%1|%2|%3|0|nota %4").arg(x.marca, x.modello, x.targa).arg(scelta)});
            QCOMPARE(ArchivioProva::File(radice, Genere::Immagine),
                     QStringList{QString("%1/%2/%3.VRK").arg(x.marca, x.modello, x.targa)});
            QCOMPARE(ArchivioProva::Contenuto(
                         QString("%1/ARCHIVI/EEPROM/%2/%3/%4.VRK").arg(radice, x.marca, x.modello, x.targa)),
                     QByteArray::number(scelta));
        }
        QCOMPARE(mostrata, attesa);
    }
};

// The windows are widgets and need the QApplication this macro creates.
QTEST_MAIN(TestElencoSchede)
#include "test_elencoschede.moc"
