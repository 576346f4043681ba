// The total backup window: the path box's keys, the refusals that write
// nothing and leave the watchdog alone, the archive read at the press of
// the button, and the working state given back at the end.
#include "ArchivioProva.h"
#include "WatchdogFinto.h"

#include <FiltroTipi.h>
#include <Salvat.h>
#include <SalvatP.h>
#include <SchedaEtichette.h>
#include <SceltaDestinazione.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <sys/stat.h>

using archivio::Genere;

class TestSalvat : public QObject {
    Q_OBJECT
private slots:
    void filtroPercorso_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("letters and digits") << "Abc09" << "Abc09";
        QTest::newRow("colon, point, blank, hyphen, underscore") << "a:. -_b" << "ab";
        QTest::newRow("backslash gives a slash") << "a\\b" << "a/b";
    }
    void filtroPercorso()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, atteso);
        ArchivioProva a;
        Salvat f(a.app, [] { return 1; }, nullptr, nullptr);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QLineEdit* box = f.Destinazione->NomeFileS;
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, digitato);
        QCOMPARE(box->text(), atteso);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(f.Destinazione->DiscoDest->hasFocus());
    }

    // Refused like an empty path: a beep, the focus on the folder tree, no
    // message, nothing written, the watchdog as it was.
    void rifiuti_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("blank") << "   ";
        QTest::newRow("program folder as opened") << "";
        QTest::newRow("program folder, trailing slash") << "=/";
        QTest::newRow("program folder, other case") << "=case";
        QTest::newRow("link to the program folder") << "link";
    }
    void rifiuti()
    {
        QFETCH(QString, forma);
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0"}, "punto");
        QVERIFY(QFile::link(a.P, a.base.filePath("link")));
        WatchdogFinto watchdog;
        watchdog.setInterval(4000);
        Salvat f(a.app, [] { return 3; }, &watchdog, nullptr);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        if (forma == "=/")
            f.Destinazione->NomeFileS->setText(a.P + "/");
        else if (forma == "=case")
            f.Destinazione->NomeFileS->setText(a.base.filePath("PROGRAMMA"));
        else if (forma == "link")
            f.Destinazione->NomeFileS->setText(a.base.filePath("link"));
        else if (!forma.isEmpty())
            f.Destinazione->NomeFileS->setText(forma);
        f.Segnalazione->setText("prima");
        watchdog.start();
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(a.beep, 1);
        QVERIFY(f.Destinazione->Directory->hasFocus());
        QCOMPARE(f.Segnalazione->text(), QString("prima"));
        QVERIFY(watchdog.isActive());
        QCOMPARE(QDir(a.P + "/ARCHIVI").entryList(QDir::Files), QStringList({"ARCHDATI.MDB", "ARCHIVIO.MDB"}));
    }

    void salva_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("attivo");
        QTest::newRow("images, watchdog running") << 1 << true;
        QTest::newRow("recordings, watchdog stopped") << 2 << false;
        QTest::newRow("both") << 3 << true;
    }
    void salva()
    {
        QFETCH(int, tipo);
        QFETCH(bool, attivo);
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0"}, "punto");
        a.Locale(Genere::Registrazione, {"Fiat", "Punto", "R1", "0"}, "dati");
        WatchdogFinto watchdog;
        watchdog.setInterval(4000);
        int tipoArchivio = 0;
        Salvat f(a.app, [&tipoArchivio] { return tipoArchivio; }, &watchdog, nullptr);
        QCOMPARE(f.Labsalva->text(), QString("T470"));
        QCOMPARE(f.Destinazione->NomeFileS->text(), a.P);
        tipoArchivio = tipo;  // read when the button is pressed
        f.Destinazione->NomeFileS->setText(a.D + "/");
        if (attivo)
            watchdog.start();
        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T475"));
        QCOMPARE(a.beep, 1);
        QCOMPARE(watchdog.isActive(), attivo);
        QVERIFY(f.isEnabled());
        QVERIFY(!platform::ClessidraVisibile());
        QCOMPARE(QFileInfo::exists(a.D + "/ARCHIVI/DBEEPROM.MDB"), tipo != 2);
        QCOMPARE(QFileInfo::exists(a.D + "/ARCHIVI/DBDATI.MDB"), tipo != 1);
        QCOMPARE(QFileInfo::exists(a.D + "/ARCHIVI/DIR_DATI/Fiat/Punto/R1.DAT"), tipo != 1);
    }

    // A second backup into the same set: a changed image replaces the copy,
    // an unchanged one leaves the copy as it was (not written again), and a
    // copy damaged in the set is written again.
    void sopraIlSet()
    {
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0"}, "punto");
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "CD34", "0"}, "uguale");
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "EF56", "0"}, "giusta");
        Salvat f(a.app, [] { return 1; }, nullptr, nullptr);
        f.Destinazione->NomeFileS->setText(a.D);
        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T475"));
        const QString set = a.D + "/ARCHIVI/EEPROM/Fiat/Punto/";
        auto inode = [](const QString& p) {
            struct stat s {};
            return ::stat(QFile::encodeName(p).constData(), &s) == 0 ? s.st_ino : ino_t(0);
        };
        const ino_t uguale = inode(set + "CD34.VRK");
        QVERIFY(uguale != 0);
        ArchivioProva::FileScheda(a.P, Genere::Immagine, "Fiat", "Punto", "AB12", "nuova");
        ArchivioProva::FileScheda(a.D, Genere::Immagine, "Fiat", "Punto", "EF56", "guasta");

        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T475"));
        QCOMPARE(ArchivioProva::Contenuto(set + "AB12.VRK"), QByteArray("nuova"));
        QCOMPARE(ArchivioProva::Contenuto(set + "CD34.VRK"), QByteArray("uguale"));
        QCOMPARE(inode(set + "CD34.VRK"), uguale);
        QCOMPARE(ArchivioProva::Contenuto(set + "EF56.VRK"), QByteArray("giusta"));
        QCOMPARE(ArchivioProva::File(a.D, Genere::Immagine),
                 QStringList({"Fiat/Punto/AB12.VRK", "Fiat/Punto/CD34.VRK", "Fiat/Punto/EF56.VRK"}));
    }

    // A failure says which: a file where the set's ARCHIVI folder must be.
    void fallimento()
    {
        ArchivioProva a;
        WatchdogFinto watchdog;
        Salvat f(a.app, [] { return 1; }, &watchdog, nullptr);
        QFile blocco(a.D + "/ARCHIVI");
        QVERIFY(blocco.open(QIODevice::WriteOnly));
        blocco.close();
        f.Destinazione->NomeFileS->setText(a.D);
        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T476"));
        QVERIFY(f.isEnabled());
        QCOMPARE(a.beep, 1);
    }

    // The partial list by edition, every box ticked: the D_OEM box only in
    // the RZT and OEM editions; sibling-family images by their own kind in
    // RZT, by the AFTM box elsewhere.
    void parzialeEdizioni_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<bool>("dOem");
        QTest::addColumn<QStringList>("targhe");
        QTest::newRow("standard") << "" << false << QStringList{"K0", "K2", "K5", "K6", "K7"};
        QTest::newRow("RZT") << "RZT" << true << QStringList{"K0", "K1", "K2", "K5", "K6", "K7"};
        QTest::newRow("OEM") << "OEM" << true << QStringList{"K0", "K1", "K2", "K5", "K6", "K7"};
    }
    void parzialeEdizioni()
    {
        QFETCH(QString, edizione);
        QFETCH(bool, dOem);
        QFETCH(QStringList, targhe);
        ArchivioProva a;
        ImpostoEdizione(a.app, edizione);
        for (const char* k : {"0", "1", "2", "5", "6", "7"})
            a.Locale(Genere::Immagine, {"Fiat", QString("Tipo ") + k, QString("K") + k, k});
        SalvatP f(a.app, 1, nullptr, nullptr);
        QCOMPARE(f.Filtro->TipoFS[1]->isVisibleTo(&f), dOem);
        for (QCheckBox* c : {f.Filtro->TipoFS[0], f.Filtro->TipoFS[1], f.Filtro->TipoFS[2], f.Filtro->TipoFam[1]})
            if (c->isVisibleTo(&f) && !c->isChecked())
                c->click();
        QStringList elencate = f.NomeEsi;
        elencate.sort();
        QCOMPARE(elencate, targhe);
    }

    // The partial backup: refusals in their order, the filter relisting
    // and clearing card and ticks, the card of a ticked line, the save.
    void parziale()
    {
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0"}, "punto");
        a.Locale(Genere::Immagine, {"Lancia", "Y", "AB12", "0", "note"}, "y");
        a.Locale(Genere::Immagine, {"Seat", "Leon", "Q7", "7"}, "leon");
        WatchdogFinto watchdog;
        SalvatP f(a.app, 1, &watchdog, nullptr);
        QVERIFY(f.Filtro->TipoFam[0]->isChecked());
        QVERIFY(!f.Filtro->TipoFS[1]->isVisibleTo(&f));
        QCOMPARE(f.ElencoEsi->count(), 0);
        f.Salva->click();  // the program folder: a beep alone
        QCOMPARE(a.beep, 1);
        QVERIFY(f.Segnalazione->text().isEmpty());
        f.Destinazione->NomeFileS->setText(a.D);
        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T471"));
        f.Filtro->TipoFS[0]->click();
        QCOMPARE(f.NomeEsi, QStringList({"AB12", "AB12"}));
        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T474"));
        f.ElencoEsi->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(f.Scheda->Inf_Scheda[0]->text(), QString("Lancia"));
        QCOMPARE(f.Scheda->Inf_Scheda[7]->text(), QString("note"));
        QCOMPARE(f.Scheda->T_E->text(), QString("AFTM"));
        f.ElencoEsi->item(1)->setCheckState(Qt::Unchecked);
        QVERIFY(f.Scheda->Inf_Scheda[0]->text().isEmpty());
        f.ElencoEsi->item(1)->setCheckState(Qt::Checked);
        f.Filtro->TipoFam[1]->click();  // relisted: ticks and card gone
        QCOMPARE(f.ElencoEsi->count(), 3);
        QVERIFY(f.Scheda->Inf_Scheda[0]->text().isEmpty());
        for (int i = 0; i < f.ElencoEsi->count(); ++i)
            QCOMPARE(f.ElencoEsi->item(i)->checkState(), Qt::Unchecked);
        f.ElencoEsi->item(1)->setCheckState(Qt::Checked);
        f.ElencoEsi->item(2)->setCheckState(Qt::Checked);
        watchdog.start();
        f.Salva->click();
        QCOMPARE(f.Segnalazione->text(), QString("T475"));
        QVERIFY(watchdog.isActive());
        QVERIFY(f.isEnabled());
        QCOMPARE(a.RigheSet(Genere::Immagine), QStringList({"Lancia|Y|AB12|0|note", "Seat|Leon|Q7|7|~"}));
        QCOMPARE(ArchivioProva::File(a.D, Genere::Immagine), QStringList({"Lancia/Y/AB12.VRK", "Seat/Leon/Q7.VRK"}));
    }
};

QTEST_MAIN(TestSalvat)
#include "test_salvat.moc"
