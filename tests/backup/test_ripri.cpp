// The restore windows: the question in the card dialog answered or closed
// from outside, the source refused, the working state given back, and the
// partial restore's list of the set's cards, and cards whose names differ
// only in how they are written, each with its own file through a backup
// and both restores.
#include "ArchivioProva.h"
#include "ClicElenco.h"
#include "RispostaModale.h"
#include "WatchdogFinto.h"

#include <AltroF.h>
#include <FiltroTipi.h>
#include <Ripri.h>
#include <RipriP.h>
#include <Salvat.h>
#include <RiquadroScheda.h>
#include <SceltaDestinazione.h>
#include <SalvoArchivio.h>
#include <SchedaEtichette.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using archivio::Genere;

namespace {

const QVariant Null;

// The set: a card the archive has for the same car, and a new one.
void Fissa(ArchivioProva& a, Genere g)
{
    const QString db = g == Genere::Immagine ? "DBEEPROM.MDB" : "DBDATI.MDB";
    QVERIFY(g == Genere::Immagine ? archivio::CreoArchivioEEPROM(a.D, db) : archivio::CreoArchivioDati(a.D, db));
    a.Locale(g, {"Fiat", "Punto", "AB12", "0", "vecchia"}, "vecchio");
    ArchivioProva::Scheda(a.D, db, g, {"Fiat", "Punto", "AB12", "0", "nuova"}, "nuovo");
    ArchivioProva::Scheda(a.D, db, g, {"Opel", "Corsa", "CD34", "5"}, "corsa");
}

void Spunto(QListWidget* l, const QString& riga)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == riga)
            l->item(i)->setCheckState(Qt::Checked);
}

}  // namespace

class TestRipri : public QObject {
    Q_OBJECT
private slots:
    void domanda_data()
    {
        QTest::addColumn<QString>("tasto");
        QTest::addColumn<int>("stringa");
        QTest::addColumn<QString>("nota");
        QTest::newRow("overwrite") << "TastoYes" << 494 << "nuova";
        QTest::newRow("keep") << "TastoNo" << 494 << "vecchia";
        QTest::newRow("closed without an answer") << "" << 495 << "vecchia";
    }
    void domanda()
    {
        QFETCH(QString, tasto);
        QFETCH(int, stringa);
        QFETCH(QString, nota);
        ArchivioProva a;
        Fissa(a, Genere::Immagine);
        a.app.RispostaMessaggio = 6;  // a stale answer must not count
        WatchdogFinto watchdog;
        watchdog.setInterval(4000);
        watchdog.start();
        QWidget principale;
        Ripri f(a.app, [] { return 1; }, &watchdog, &principale);
        a.app.Aperte.Apro(&f);
        f.show();
        f.Sorgente->ImpostoCartella(a.D);
        QStringList domande;
        RispostaModale modale([&](QWidget* w) {
            auto* d = qobject_cast<archivio::AltroF*>(w);
            QVERIFY(d);
            domande << d->Segnalazione->text();
            QCOMPARE(d->pos(), QPoint(0, 0));
            QVERIFY(!f.isEnabled());
            if (!tasto.isEmpty()) {
                d->findChild<QPushButton*>(tasto)->click();
                return;
            }
            // The question and its window closed from outside, as the main
            // window closes the windows of the ECU.
            for (QObject* o : a.app.Aperte.Elenco())
                if (auto* dialogo = qobject_cast<QDialog*>(o); dialogo && dialogo->isVisible()) {
                    dialogo->done(QDialog::Rejected);
                    dialogo->hide();
                }
        });
        f.Ripristina->click();
        QCOMPARE(domande, QStringList{"T575"});
        QVERIFY(a.RigheLocali(Genere::Immagine).contains("Fiat|Punto|AB12|0|" + nota));
        QCOMPARE(ArchivioProva::Contenuto(a.P + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"),
                 nota == "nuova" ? QByteArray("nuovo") : QByteArray("vecchio"));
        QCOMPARE(f.Segnalazione->text(), "T" + QString::number(stringa));
        QVERIFY(watchdog.isActive());
        QVERIFY(!platform::ClessidraVisibile());
        QVERIFY(QDir(a.P).entryList({"DB*"}, QDir::Files).isEmpty());
        if (!tasto.isEmpty()) {
            QVERIFY(f.isEnabled());
            QCOMPARE(a.beep, 2);  // before the question and at the end
            QCOMPARE(f.Scheda->Inf_Scheda[8]->text(), QString("CD34"));  // the last card shown
            QCOMPARE(f.Scheda->T_E->text(), QString("Q_AFTM"));
        }
    }

    // A set of hundreds of cards: the card labels follow them without a
    // repaint per card (which cost more than the restore), and the last card
    // stands in them at the end.
    void molteSchede()
    {
        ArchivioProva a;
        QVERIFY(archivio::CreoArchivioEEPROM(a.D, "DBEEPROM.MDB"));
        constexpr int quante = 400;
        {
            auto db = platform::Database::Apro(a.D + "/ARCHIVI/DBEEPROM.MDB");
            QVERIFY(db);
            auto rs = db->AproTabella("EEPROM");
            QVERIFY(rs && db->Inizio());
            for (int i = 0; i < quante; ++i) {
                rs->Nuovo();
                rs->Imposto("MARCA", "Fiat");
                rs->Imposto("MODELLO", "Punto");
                rs->Imposto("FILE", QString("P%1").arg(i, 4, 10, QChar('0')));
                rs->Imposto("TIPOEE", "0");
                QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
            }
            QVERIFY(db->Confermo());
        }
        Ripri f(a.app, [] { return 1; }, nullptr, nullptr);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Sorgente->ImpostoCartella(a.D);
        struct Conto : QObject {
            int dipinte = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                dipinte += e->type() == QEvent::Paint;
                return false;
            }
        } conto;
        QLabel* targa = f.Scheda->Inf_Scheda[8];
        targa->installEventFilter(&conto);
        f.Ripristina->click();
        QCOMPARE(f.Segnalazione->text(), QString("T494"));
        QCOMPARE(a.RigheLocali(Genere::Immagine).size(), quante);
        QCOMPARE(targa->text(), QString("P0399"));
        QVERIFY2(conto.dipinte < quante / 4, qPrintable(QString::number(conto.dipinte)));
    }

    // The rename: a new card under the plate typed, with the edits.
    void rinomina()
    {
        ArchivioProva a;
        Fissa(a, Genere::Registrazione);
        QWidget principale;
        Ripri f(a.app, [] { return 2; }, nullptr, &principale);
        f.show();
        f.Sorgente->ImpostoCartella(a.D);
        RispostaModale modale([&](QWidget* w) {
            auto* d = qobject_cast<archivio::AltroF*>(w);
            QVERIFY(d);
            QCOMPARE(d->Segnalazione->text(), QString("T576"));
            d->TastoRinomina->click();
            d->Scheda->Inf_Scheda[7]->setText("modificata");
            d->Scheda->Inf_Scheda[8]->setText("ZZ9");
            d->TastoConferma->click();
        });
        f.Ripristina->click();
        QCOMPARE(f.Segnalazione->text(), QString("T494"));
        QCOMPARE(a.RigheLocali(Genere::Registrazione),
                 QStringList({"Fiat|Punto|AB12|0|vecchia", "Opel|Corsa|CD34|5|~", "Fiat|Punto|ZZ9|0|modificata"}));
        QCOMPARE(ArchivioProva::Contenuto(a.P + "/ARCHIVI/DIR_DATI/Fiat/Punto/ZZ9.DAT"), QByteArray("nuovo"));
        QCOMPARE(ArchivioProva::Contenuto(a.P + "/ARCHIVI/DIR_DATI/Fiat/Punto/AB12.DAT"), QByteArray("vecchio"));
    }

    // The program folder as the source: a beep, the focus on the folder
    // tree, nothing written, the watchdog as it was.
    void sorgenteRifiutata()
    {
        ArchivioProva a;
        Fissa(a, Genere::Immagine);
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.P + "/sotto", 1).Riuscito);  // a set inside is fine
        WatchdogFinto watchdog;
        Ripri f(a.app, [] { return 1; }, &watchdog, nullptr);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(a.beep, 1);
        QVERIFY(f.Sorgente->Directory->hasFocus());
        QVERIFY(!watchdog.isActive());
        QVERIFY(f.Segnalazione->text().isEmpty());
        QVERIFY(QDir(a.P).entryList({"DB*"}, QDir::Files).isEmpty());
    }

    // The partial restore: the set's cards by the filter, the card of the
    // ticked line, nothing at all without a tick, the ticked cards merged.
    void parziale()
    {
        ArchivioProva a;
        Fissa(a, Genere::Registrazione);
        ArchivioProva::Scheda(a.D, "DBDATI.MDB", Genere::Registrazione, {"Seat", "Leon", "Q7", "7"}, "leon");
        WatchdogFinto watchdog;
        RipriP f(a.app, 2, &watchdog, nullptr);
        f.show();
        QCOMPARE(f.ElencoEsi->count(), 0);
        QVERIFY(!f.Filtro->TipoFS[1]->isVisibleTo(&f));  // no D_OEM outside RZT and OEM
        f.Sorgente->ImpostoCartella(a.D);
        f.Directory_Change();
        // With only the main family ticked the sibling recordings are listed
        // whatever the kind boxes say.
        QStringList righe;
        for (int i = 0; i < f.ElencoEsi->count(); ++i)
            righe << f.ElencoEsi->item(i)->text();
        QCOMPARE(righe, QStringList({"OPEL Corsa", "SEAT Leon"}));
        f.Filtro->TipoFS[0]->click();
        QCOMPARE(f.ElencoEsi->count(), 3);
        f.Ripristina->click();
        QCOMPARE(a.beep, 0);  // nothing ticked: nothing at all
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect modello = f.Scheda->Inf_Scheda[1]->geometry();
        Spunto(f.ElencoEsi, "SEAT Leon");
        QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), QString("Seat"));
        QCOMPARE(f.Scheda->T_E->text(), QString("Q_OEM"));
        // The card's fields keep their place when its kind shows beside them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(f.Scheda->Inf_Scheda[1]->geometry(), modello);
        f.Ripristina->click();
        QCOMPARE(f.Segnalazione->text(), QString("T494"));
        QCOMPARE(a.RigheLocali(Genere::Registrazione),
                 QStringList({"Fiat|Punto|AB12|0|vecchia", "Seat|Leon|Q7|7|~"}));
        QCOMPARE(ArchivioProva::Contenuto(a.P + "/ARCHIVI/DIR_DATI/Seat/Leon/Q7.DAT"), QByteArray("leon"));
        // A set that went away after the listing: 495, nothing written.
        QVERIFY(QFile::remove(a.D + "/ARCHIVI/DBDATI.MDB"));
        f.Ripristina->click();
        QCOMPARE(f.Segnalazione->text(), QString("T495"));
        // A damaged set lists with 362.
        ArchivioProva::FileScheda(a.D, Genere::Registrazione, "x", "y", "z", QByteArray(2048, 'x'));
        QVERIFY(QFile::rename(a.D + "/ARCHIVI/DIR_DATI/x/y/z.DAT", a.D + "/ARCHIVI/DBDATI.MDB"));
        f.Directory_Change();
        QCOMPARE(f.Segnalazione->text(), QString("T362"));
        QCOMPARE(f.ElencoEsi->count(), 0);
    }

    // A set's card without a file over the archive's card with one, through
    // the total and the partial restore, the question answered in the card
    // dialog by mouse: Yes leaves the set's row with no file (the archive's
    // file would pair with another save's row), No the archive's card whole.
    void setSenzaFile_data()
    {
        QTest::addColumn<bool>("parziale");
        QTest::addColumn<int>("genere");
        QTest::addColumn<QString>("tasto");
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QStringList>("file");  // the archive's files afterwards
        const int immagini = int(Genere::Immagine), registrazioni = int(Genere::Registrazione);
        QTest::newRow("total, images, Yes") << false << immagini << "TastoYes" << "Fiat|Punto|AB12|0|nuova"
                                            << QStringList();
        QTest::newRow("total, recordings, Yes")
            << false << registrazioni << "TastoYes" << "Fiat|Punto|AB12|0|nuova" << QStringList();
        QTest::newRow("partial, images, Yes") << true << immagini << "TastoYes" << "Fiat|Punto|AB12|0|nuova"
                                              << QStringList();
        QTest::newRow("partial, recordings, Yes")
            << true << registrazioni << "TastoYes" << "Fiat|Punto|AB12|0|nuova" << QStringList();
        QTest::newRow("total, images, No") << false << immagini << "TastoNo" << "Fiat|Punto|AB12|2|vecchia"
                                           << QStringList{"Fiat/Punto/AB12.VRK=vecchio"};
        QTest::newRow("partial, recordings, No") << true << registrazioni << "TastoNo" << "Fiat|Punto|AB12|2|vecchia"
                                                 << QStringList{"Fiat/Punto/AB12.DAT=vecchio"};
    }
    void setSenzaFile()
    {
        QFETCH(bool, parziale);
        QFETCH(int, genere);
        QFETCH(QString, tasto);
        QFETCH(QString, riga);
        QFETCH(QStringList, file);
        const auto g = Genere(genere);
        ArchivioProva a;
        const QString db = g == Genere::Immagine ? "DBEEPROM.MDB" : "DBDATI.MDB";
        QVERIFY(g == Genere::Immagine ? archivio::CreoArchivioEEPROM(a.D, db) : archivio::CreoArchivioDati(a.D, db));
        a.Locale(g, {"Fiat", "Punto", "AB12", "2", "vecchia"}, "vecchio");
        ArchivioProva::Scheda(a.D, db, g, {"Fiat", "Punto", "AB12", "0", "nuova"});
        QStringList domande;
        RispostaModale modale([&](QWidget* w) {
            auto* d = qobject_cast<archivio::AltroF*>(w);
            QVERIFY(d);
            domande << d->Segnalazione->text();
            QTest::mouseClick(d->findChild<QPushButton*>(tasto), Qt::LeftButton);
        });
        std::unique_ptr<QWidget> finestra;
        QLabel* segnalazione = nullptr;
        if (parziale) {
            auto* f = new RipriP(a.app, g == Genere::Immagine ? 1 : 2, nullptr, nullptr);
            finestra.reset(f);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            f->Sorgente->ImpostoCartella(a.D);
            f->Directory_Change();
            QTest::mouseClick(f->Filtro->TipoFS[0], Qt::LeftButton);
            QCOMPARE(f->ElencoEsi->count(), 1);
            ClicCasella(f->ElencoEsi, 0);
            segnalazione = f->Segnalazione;
        } else {
            const int tipo = g == Genere::Immagine ? 1 : 2;
            auto* f = new Ripri(a.app, [tipo] { return tipo; }, nullptr, nullptr);
            finestra.reset(f);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            f->Sorgente->ImpostoCartella(a.D);
            segnalazione = f->Segnalazione;
        }
        QTest::keyClick(finestra.get(), Qt::Key_F1);
        QCOMPARE(domande, QStringList{g == Genere::Immagine ? "T575" : "T576"});
        QCOMPARE(segnalazione->text(), QString("T494"));
        QCOMPARE(a.RigheLocali(g), QStringList{riga});
        QStringList contenuti;
        for (const QString& f : ArchivioProva::File(a.P, g))
            contenuti << f + "=" + ArchivioProva::Contenuto(a.P + "/ARCHIVI/" + ArchivioProva::Cartella(g) + "/" + f);
        QCOMPARE(contenuti, file);
        QCOMPARE(QDir(a.P + "/ARCHIVI").entryList(QDir::Files | QDir::Hidden),
                 QStringList({"ARCHDATI.MDB", "ARCHIVIO.MDB"}));
    }

    // Cards whose makes differ only in how they are written, and a card
    // whose folder also holds a file named as its own in another case
    // (copied or made by hand): each card keeps its own file, byte for
    // byte, through a total backup, a total restore and a partial restore
    // with every line ticked.
    void nomiSimili_data()
    {
        QTest::addColumn<QStringList>("schede");  // "make|model|file"
        QTest::addColumn<QString>("estraneo");    // a file without a card beside them
        QTest::newRow("sharp s and SS") << QStringList{"Maße|X|SS1", "MASSE|X|SS2"} << "";
        QTest::newRow("lower case card") << QStringList{"Fiat|Punto|cc1"} << "Fiat/Punto/CC1.VRK";
        QTest::newRow("upper case card") << QStringList{"Fiat|Punto|CC1"} << "Fiat/Punto/cc1.VRK";
    }
    void nomiSimili()
    {
        QFETCH(QStringList, schede);
        QFETCH(QString, estraneo);
        ArchivioProva a;
        QStringList attesi;  // each card's file under EEPROM
        for (const QString& s : schede) {
            const QStringList c = s.split('|');
            a.Locale(Genere::Immagine, {c[0], c[1], c[2], "0"}, "immagine di " + s.toUtf8());
            attesi << c[0] + "/" + c[1] + "/" + c[2] + ".VRK";
        }
        auto scrivoEstraneo = [&](const QString& radice) {
            if (estraneo.isEmpty())
                return;
            QFile f(radice + "/ARCHIVI/EEPROM/" + estraneo);
            QVERIFY(QDir().mkpath(QFileInfo(f).path()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("estraneo");
        };
        scrivoEstraneo(a.P);
        // Every card's file and, with `estranei`, the file without a card.
        auto controllo = [&](const QString& radice, bool estranei) {
            for (qsizetype i = 0; i < schede.size(); ++i)
                QCOMPARE(ArchivioProva::Contenuto(radice + "/ARCHIVI/EEPROM/" + attesi[i]),
                         "immagine di " + schede[i].toUtf8());
            QStringList file = attesi;
            if (estranei && !estraneo.isEmpty()) {
                QCOMPARE(ArchivioProva::Contenuto(radice + "/ARCHIVI/EEPROM/" + estraneo), QByteArray("estraneo"));
                file << estraneo;
            }
            file.sort();
            QCOMPARE(ArchivioProva::File(radice, Genere::Immagine), file);
        };
        auto salvo = [&] {
            Salvat f(a.app, [] { return 1; }, nullptr, nullptr);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.Destinazione->NomeFileS->setText(a.D);
            QTest::keyClick(&f, Qt::Key_F1);
            QCOMPARE(f.Segnalazione->text(), QString("T475"));
        };
        // The same file made by hand in the set too: a backup, and again
        // over its set, and the restores, find each card's own file beside it.
        scrivoEstraneo(a.D);
        for (int volta = 0; volta < 2; ++volta) {
            salvo();
            QCOMPARE(a.RigheSet(Genere::Immagine).size(), schede.size());
            controllo(a.D, true);
            QVERIFY(!QTest::currentTestFailed());
        }

        // The total restore into an archive holding that file alone.
        a.app.DirProgramma = a.base.filePath("Totale");
        QVERIFY(QDir().mkpath(a.app.DirProgramma));
        scrivoEstraneo(a.app.DirProgramma);
        {
            Ripri f(a.app, [] { return 1; }, nullptr, nullptr);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.Sorgente->ImpostoCartella(a.D);
            QTest::keyClick(&f, Qt::Key_F1);
            QCOMPARE(f.Segnalazione->text(), QString("T494"));
        }
        controllo(a.app.DirProgramma, true);
        QVERIFY(!QTest::currentTestFailed());

        // The partial restore, every line ticked, into an empty archive.
        a.app.DirProgramma = a.base.filePath("Parziale");
        QVERIFY(QDir().mkpath(a.app.DirProgramma));
        RipriP f(a.app, 1, nullptr, nullptr);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Sorgente->ImpostoCartella(a.D);
        f.Directory_Change();
        QTest::mouseClick(f.Filtro->TipoFS[0], Qt::LeftButton);
        QCOMPARE(f.ElencoEsi->count(), schede.size());
        for (int i = 0; i < f.ElencoEsi->count(); ++i)
            ClicCasella(f.ElencoEsi, i);
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(f.Segnalazione->text(), QString("T494"));
        controllo(a.app.DirProgramma, false);
    }
};

QTEST_MAIN(TestRipri)
#include "test_ripri.moc"
