// The raw EEPROM view, its cell editor and label editor on the link: the
// real windows, the link's reply branches and time-outs, a recording line.
#include "BancoMemoria.h"
#include "FileAccorciato.h"
#include "RispostaModale.h"

#include <EditorEtichette.h>
#include <FileEtichette.h>
#include <LeggoEEPROM.h>
#include <Messaggio.h>
#include <ModDati.h>
#include <PaginaValori.h>
#include <VisteMemoriaProgramma.h>

#include <PortaComm.h>
#include <TraduzioneQt.h>
#include <Vork.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {
// An image whose byte j is j mod 256.
QByteArray ImmagineProva()
{
    QByteArray b;
    for (int j = 0; j < NumCelle; ++j)
        b.append(char(j));
    return TestoImmagine(b);
}

QByteArray Leggo(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The view on the bench, labels from a CONFEE.INI with a few widths.
struct BancoVista : BancoMemoria<LeggoEEPROM> {
    explicit BancoVista(const QByteArray& etichette = "[CONFIG]\r\nNome_100=GIRI\r\nNByte_100=1\r\n"
                                                      "NByte_101=-1\r\nNome_45=PASSI\r\n")
    {
        b.Connessa();
        Scrivo(b.app.Percorso("CONFEE.INI"), etichette);
        CreoVista();
    }

    // Opens an image file as the user would.
    void Apro(const QString& file)
    {
        v->ChiedoFileDaAprire = [file] { return file; };
        v->Apri_Click();
    }
    void AproProva()
    {
        const QString p = b.app.Percorso("PROVA.VRK");
        Scrivo(p, ImmagineProva());
        Apro(p);
    }

    // Reads the whole EEPROM, each block answered by `risposta` (the
    // request as argument); stops when the read ends.
    void LeggoTutto(const std::function<QByteArray(const QByteArray&)>& risposta)
    {
        LeggoConRisposte(StatoLeggoEEPROM, risposta);
    }
};

QByteArray BloccoDaImmagine(const QByteArray& richiesta, const QByteArray& immagine)
{
    const int indirizzo = richiesta.mid(2, 3).toInt();
    return Trama("l" + immagine.mid(indirizzo / 16 * 34, 32));
}
}  // namespace

class TestLeggoEEPROM : public QObject {
    Q_OBJECT
private slots:
    // Load: decimal, labels from CONFEE.INI, no values; a covered cell shows
    // neither label nor box; an opened image fills the page.
    void caricamentoEApertura()
    {
        BancoVista f;
        QCOMPARE(f.v->TipoVis->currentIndex(), 1);
        QVERIFY(f.v->VoceLettura->isEnabled());
        QCOMPARE(f.stato.NumCelleEE, 512);
        f.v->CartellaEE->setCurrentIndex(1);
        const PaginaValori* p = f.v->Pagine[1];
        QCOMPARE(p->Etichetta(20)->text(), QString("GIRI     "));
        QVERIFY(p->Etichetta(21)->isHidden() && p->Casella(21)->isHidden());
        QVERIFY(p->Casella(20)->text().isEmpty());

        f.AproProva();
        QCOMPARE(f.v->windowTitle(), "T550" + f.b.app.Percorso("PROVA.VRK") + ")");
        QCOMPARE(f.v->Informo->text(), QString("T552"));
        QCOMPARE(p->Casella(20)->text(), QString("25701"));  // 6465
        QCOMPARE(p->Casella(22)->text(), QString("102"));
        f.v->TipoVis->setCurrentIndex(0);
        QCOMPARE(p->Casella(20)->text(), QString("6465"));
        QCOMPARE(p->Casella(20)->maxLength(), 4);

        // The last tab holds 32 cells; box 31 is cell 511.
        f.v->CartellaEE->setCurrentIndex(6);
        QCOMPARE(f.v->Pagine[6]->Casella(31)->text(), QString("FF"));
        QVERIFY(f.v->Pagine[6]->Casella(32)->isHidden());
    }

    // File > Open in the program's language: Qt's own buttons of the file
    // dialog, the kind of a folder, the sizes and the dates in that language; a name
    // that is no file gets the program's message 486, then the dialog again.
    void aperturaFileMancante_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("apri");
        QTest::addColumn<QString>("annulla");
        QTest::addColumn<QString>("cartella");  // the kind of a folder
        QTest::addColumn<QLocale>("locale");    // of the dates
        QTest::newRow("Italian") << 1 << "&Apri" << "Annulla" << "Cartella" << QLocale(QLocale::Italian);
        QTest::newRow("French") << 2 << "&Ouvrir" << "Annuler" << "Dossier" << QLocale(QLocale::French);
        QTest::newRow("Spanish") << 3 << "&Abrir" << "Cancelar" << "Carpeta" << QLocale(QLocale::Spanish);
        QTest::newRow("English") << 4 << "&Open" << "Cancel" << "Folder" << QLocale(QLocale::English);
    }
    void aperturaFileMancante()
    {
        QFETCH(int, lingua);
        QVERIFY(CaricoTraduzioneQt(lingua));
        BancoVista f;
        QVERIFY(QDir(f.b.app.DirProgramma).mkdir("SOTTO"));
        Scrivo(f.b.app.Percorso("PROVA.VRK"), ImmagineProva());
        QStringList visto;  // what each window showed, in order
        QStringList righe;  // of the detail view: the folder's kind, the file's size and date
        RispostaModale risposta([&](QWidget* w) {
            if (auto* m = qobject_cast<Messaggio*>(w)) {
                visto << m->windowTitle() + u'|' + m->Segnalazione->text();
                m->TastoOK->click();
                return;
            }
            auto* d = qobject_cast<QFileDialog*>(w);
            auto* tasti = d ? d->findChild<QDialogButtonBox*>() : nullptr;
            auto* nome = d ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!tasti || !nome) {
                // Any other window: named, and closed so that the test goes on.
                visto << QString::fromLatin1(w->metaObject()->className());
                static_cast<QDialog*>(w)->reject();
                return;
            }
            if (auto* vista = d->findChild<QTreeView*>(QStringLiteral("treeView")); vista && righe.isEmpty()) {
                const QAbstractItemModel* m = vista->model();
                auto riga = [&](const QString& nome) {
                    for (int r = 0; r < m->rowCount(vista->rootIndex()); ++r)
                        if (m->index(r, 0, vista->rootIndex()).data().toString() == nome)
                            return r;
                    return -1;
                };
                if (!QTest::qWaitFor([&] { return riga("SOTTO") >= 0 && riga("PROVA.VRK") >= 0; }, 10000)) {
                    // The folder never listed both: said, and the dialog
                    // closed so that the row ends.
                    visto << QStringLiteral("the folder's list");
                    d->reject();
                    return;
                }
                righe << m->index(riga("SOTTO"), 2, vista->rootIndex()).data().toString()
                      << m->index(riga("PROVA.VRK"), 1, vista->rootIndex()).data().toString()
                      << m->index(riga("PROVA.VRK"), 3, vista->rootIndex()).data().toString();
            }
            QPushButton* apri = tasti->button(QDialogButtonBox::Open);
            QPushButton* annulla = tasti->button(QDialogButtonBox::Cancel);
            visto << (apri ? apri->text() : QString()) + u'|' + (annulla ? annulla->text() : QString());
            if (visto.size() > 1) {
                d->reject();
                return;
            }
            QTest::keyClicks(nome, QStringLiteral("MANCA.VRK"));
            QTest::keyClick(nome, Qt::Key_Return);
        });
        f.v->findChild<QAction*>(QStringLiteral("MenuF0"))->trigger();
        CaricoTraduzioneQt(4);
        QFETCH(QString, apri);
        QFETCH(QString, annulla);
        const QString tasti = apri + u'|' + annulla;
        QCOMPARE(visto, QStringList({tasti, QStringLiteral("T170|T486"), tasti}));
        QFETCH(QString, cartella);
        QFETCH(QLocale, locale);
        const QFileInfo prova(f.b.app.Percorso("PROVA.VRK"));
        QCOMPARE(righe, QStringList({cartella, locale.formattedDataSize(prova.size()),
                                     locale.toString(prova.lastModified(), QLocale::ShortFormat)}));
        QVERIFY(f.stato.FileEECorrente.isEmpty());
    }

    // A file that is not an image, or something that is no file at all (a
    // FIFO, which no one writes: never opened, so the view does not wait for
    // ever): 238, an empty page, no cell opens.
    void aperturaGuasta_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("a short file") << false;
        QTest::newRow("a FIFO") << true;
    }
    void aperturaGuasta()
    {
        QFETCH(bool, fifo);
        BancoVista f;
        f.AproProva();
        const QString p = f.b.app.Percorso("GUASTA.VRK");
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        else
            Scrivo(p, ImmagineProva().left(1087));
        f.v->ChiedoFileDaAprire = [p] { return p; };
        f.v->findChild<QAction*>("MenuF0")->trigger();
        QCOMPARE(f.v->EtichettaSegnalazione->text(), QString("T238"));
        QVERIFY(f.Casella(45)->text().isEmpty());
        QVERIFY(!f.Modifico(45, [](ModDati*) {}));
    }

    // With the port closed at load the read stays off.
    void portaChiusa()
    {
        Banco b;
        StatoMemoria stato;
        LeggoEEPROM v(b.app, *b.c, stato, false, nullptr);
        QVERIFY(!v.VoceLettura->isEnabled());
        v.AbilitoComandi();
        QVERIFY(!v.VoceLettura->isEnabled());
    }

    // The read: 32 requests, the blocks into EEPROMA.APP at the end, the
    // values shown, the image then counts as the ECU's.
    void lettura()
    {
        BancoVista f;
        const QByteArray immagine = ImmagineProva();
        f.LeggoTutto([&](const QByteArray& r) { return BloccoDaImmagine(r, immagine); });
        QList<QByteArray> attese;
        for (int a = 0; a < 512; a += 16)
            attese << Trama("L" + QByteArray::number(a).rightJustified(3, '0') + "016");
        QCOMPARE(f.b.linea.scritte, attese);
        QCOMPARE(f.b.c->StatoComandi, StatoLibero);
        QCOMPARE(Leggo(f.b.app.Percorso("EEPROMA.APP")), immagine);
        QCOMPARE(f.stato.FileEECorrente, f.b.app.Percorso("EEPROMA.APP"));
        QVERIFY(f.stato.DatiDaCentralina);
        QCOMPARE(f.v->Informo->text(), QString("T551"));
        QVERIFY(f.v->MenuFile->isEnabled() && f.v->CartellaEE->isEnabled() && f.v->TipoVis->isEnabled());
        QCOMPARE(f.Casella(45)->text(), QString("45"));
    }

    // A whole read whose file cannot be put in place (a folder holds
    // EEPROMA.APP's name): 485 with the file and the system's reason, the
    // view stays on the image it showed.
    void letturaNonScrivibile()
    {
        BancoVista f;
        f.AproProva();
        const QString letto = f.b.app.Percorso("EEPROMA.APP");
        QVERIFY(QDir().mkpath(letto + "/dentro"));
        const int beep = f.b.beep;
        f.LeggoTutto([](const QByteArray& r) { return BloccoDaImmagine(r, TestoImmagine(QByteArray(512, '\0'))); });
        QCOMPARE(f.b.c->StatoComandi, StatoLibero);
        QCOMPARE(f.v->EtichettaSegnalazione->text(),
                 "T485\n" + QDir::toNativeSeparators(letto) + ": " + QString::fromLocal8Bit(std::strerror(EISDIR)));
        QCOMPARE(f.b.beep, beep + 1);
        QVERIFY(QFileInfo(letto).isDir());
        QCOMPARE(f.stato.FileEECorrente, f.b.app.Percorso("PROVA.VRK"));
        QVERIFY(!f.stato.DatiDaCentralina);
        QCOMPARE(f.Casella(45)->text(), QString("45"));
    }

    // An unfinished read (a short block ignored, then the time-out; or the
    // window closed) changes neither the file nor the values shown.
    void letturaInterrotta_data()
    {
        QTest::addColumn<bool>("chiudo");
        QTest::newRow("blocco corto") << false;
        QTest::newRow("finestra chiusa") << true;
    }
    void letturaInterrotta()
    {
        QFETCH(bool, chiudo);
        BancoVista f;
        f.AproProva();
        const QString letto = f.b.app.Percorso("EEPROMA.APP");
        Scrivo(letto, "prima");
        const QByteArray zeri = TestoImmagine(QByteArray(512, '\0'));
        int blocchi = 0;
        f.LeggoTutto([&](const QByteArray& r) {
            if (++blocchi <= 10)
                return BloccoDaImmagine(r, zeri);
            return QByteArray();
        });
        f.b.Ricevo(Trama("l" + QByteArray(30, '0')));  // short: not taken
        QCOMPARE(f.b.c->StatoComandi, StatoLeggoEEPROM);
        if (chiudo) {
            f.v->close();
            QVERIFY(!f.b.c->TimeOutComandi.isActive());
        } else {
            f.b.c->TimeOutComandi_Timer();
            QCOMPARE(f.v->EtichettaSegnalazione->text(), QString("T238"));
        }
        QCOMPARE(f.b.c->StatoComandi, StatoLibero);
        QVERIFY(f.b.c->TimeOutDati.isActive());  // restored: live data flow
        f.b.Ricevo(BloccoDaImmagine(f.b.linea.scritte.last(), zeri));  // late
        QCOMPARE(Leggo(letto), QByteArray("prima"));
        QCOMPARE(f.stato.FileEECorrente, f.b.app.Percorso("PROVA.VRK"));
        QVERIFY(!f.stato.DatiDaCentralina);
        QCOMPARE(f.Casella(45)->text(), QString("45"));
    }

    // Cell writes to the ECU: the frame, then on "ok" table, box and file
    // take the value; anything else leaves all three and shows 232.
    void scrittura_data()
    {
        QTest::addColumn<int>("cella");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QByteArray>("trama");  // empty: nothing sent
        QTest::addColumn<QByteArray>("risposta");
        QTest::addColumn<QString>("casella");
        QTest::newRow("hex 01F4 a 100") << 100 << 0 << "01F4" << QByteArray("I10000201F4") << QByteArray("iok")
                                        << "01F4";
        QTest::newRow("hex 7 a 100") << 100 << 0 << "7" << QByteArray("I1000020007") << QByteArray("iok") << "0007";
        QTest::newRow("dec 60 a 45") << 45 << 1 << "60" << QByteArray("I0450013C") << QByteArray("iok") << "60";
        QTest::newRow("dec -1 a 100") << 100 << 1 << "-1" << QByteArray("I100002FFFF") << QByteArray("iok") << "-1";
        QTest::newRow("dec 300 a 45") << 45 << 1 << "300" << QByteArray() << QByteArray() << "45";
        QTest::newRow("dec solo meno") << 45 << 1 << "-" << QByteArray() << QByteArray() << "45";
        QTest::newRow("rifiutata") << 45 << 1 << "60" << QByteArray("I0450013C") << QByteArray("iko") << "45";
        QTest::newRow("senza risposta") << 45 << 1 << "60" << QByteArray("I0450013C") << QByteArray() << "45";
    }
    void scrittura()
    {
        QFETCH(int, cella);
        QFETCH(int, modo);
        QFETCH(QString, testo);
        QFETCH(QByteArray, trama);
        QFETCH(QByteArray, risposta);
        QFETCH(QString, casella);
        BancoVista f;
        const QByteArray immagine = ImmagineProva();
        f.LeggoTutto([&](const QByteArray& r) { return BloccoDaImmagine(r, immagine); });
        f.v->TipoVis->setCurrentIndex(modo);
        const QString prima = f.Casella(cella)->text();
        const int scritte = f.b.linea.scritte.size();
        const int beep = f.b.beep;
        QVERIFY(f.Modifico(cella, [&](ModDati* m) {
            m->Dato->setText(testo);
            m->Salva->click();
            if (trama.isEmpty())
                return;
            QVERIFY(!m->Salva->isEnabled());
            if (risposta.isEmpty())
                f.b.c->TimeOutComandi_Timer();
            else
                f.b.Ricevo(Trama(risposta));
            QVERIFY(!m->isVisible());
        }));
        if (trama.isEmpty()) {
            QCOMPARE(f.b.linea.scritte.size(), scritte);
            QCOMPARE(f.b.beep, beep + 1);
            QCOMPARE(f.Casella(cella)->text(), prima);
            return;
        }
        QCOMPARE(f.b.linea.scritte.last(), Trama(trama));
        QCOMPARE(f.b.c->StatoComandi, StatoLibero);
        QCOMPARE(f.Casella(cella)->text(), casella);
        const bool ok = risposta == "iok";
        QCOMPARE(f.v->EtichettaSegnalazione->text(), ok ? QString() : QString("T232"));
        QByteArray attesa = immagine;
        if (ok) {
            const QByteArray dati = trama.mid(7);
            for (int j = 0; j < dati.size() / 2; ++j) {
                const int b = cella + j;
                attesa.replace(b / 16 * 34 + 2 * (b % 16), 2, dati.mid(2 * j, 2));
            }
        }
        QCOMPARE(Leggo(f.stato.FileEECorrente), attesa);
        QCOMPARE(f.stato.TabEtichetteEE.Valore[size_t(cella)].trimmed(),
                 QString::fromLatin1(ok ? trama.mid(7) : immagine.mid(2 * cella + cella / 16 * 2, cella == 100 ? 4 : 2)));
    }

    // The cell editor's keys, typed into the editor a double-click opens:
    // Space empties the field; hexadecimal takes 0-9 and A-F in either case,
    // decimal digits only; leaving the field fills a hexadecimal value with
    // zeros to the cell's width in capitals; Enter writes as Salva does.
    // A minus is never typed: only a negative value the view showed has one.
    void tastiEditor_data()
    {
        QTest::addColumn<int>("cella");       // 45: one byte; 100: two
        QTest::addColumn<int>("modo");        // 0 hexadecimal, 1 decimal
        QTest::addColumn<QString>("tasti");   // each character one key
        QTest::addColumn<QString>("lasciato");  // the field once left
        QTest::addColumn<QByteArray>("trama");  // after Enter; empty: a beep only
        QTest::newRow("hex, Space empties") << 45 << 0 << " 7" << "07" << QByteArray("I04500107");
        QTest::newRow("hex, either case") << 45 << 0 << " aB" << "AB" << QByteArray("I045001AB");
        QTest::newRow("hex, letters past F dropped") << 45 << 0 << " g1z" << "01" << QByteArray("I04500101");
        QTest::newRow("hex, as many digits as the cell") << 45 << 0 << " 123" << "12" << QByteArray("I04500112");
        QTest::newRow("hex, two bytes filled") << 100 << 0 << " abc" << "0ABC" << QByteArray("I1000020ABC");
        QTest::newRow("hex, emptied: zeros") << 45 << 0 << " " << "00" << QByteArray("I04500100");
        QTest::newRow("decimal, letters dropped") << 45 << 1 << " 6x0" << "60" << QByteArray("I0450013C");
        QTest::newRow("decimal, A-F dropped") << 45 << 1 << " 1f2E" << "12" << QByteArray("I0450010C");
        QTest::newRow("decimal, a typed minus dropped") << 45 << 1 << " -5" << "5" << QByteArray("I04500105");
        QTest::newRow("decimal, a minus after digits dropped") << 100 << 1 << " 1-2" << "12" << QByteArray("I100002000C");
        QTest::newRow("decimal, Space while typing") << 45 << 1 << " 12 3" << "3" << QByteArray("I04500103");
        QTest::newRow("decimal, emptied: a beep") << 45 << 1 << " " << "" << QByteArray();
    }
    void tastiEditor()
    {
        QFETCH(int, cella);
        QFETCH(int, modo);
        QFETCH(QString, tasti);
        QFETCH(QByteArray, trama);
        BancoVista f;
        f.LeggoTutto([](const QByteArray& r) { return BloccoDaImmagine(r, ImmagineProva()); });
        f.v->TipoVis->setCurrentIndex(modo);
        f.v->CartellaEE->setCurrentIndex(cella / CellePagina);
        const int scritte = f.b.linea.scritte.size();
        const int beep = f.b.beep;
        bool attivo = false;
        QString lasciato = QStringLiteral("(not left)");
        bool apertoDopoInvio = true;
        f.v->PrimaDelloEditor = [&](QDialog* d) {
            QTimer::singleShot(0, d, [&, d] {
                auto* m = static_cast<ModDati*>(d);
                m->activateWindow();
                attivo = QTest::qWaitForWindowActive(m) && m->Dato->hasFocus();
                QTest::keyClicks(m->Dato, tasti);
                QTest::keyClick(m->Dato, Qt::Key_Tab);
                if (!m->Dato->hasFocus())
                    lasciato = m->Dato->text();
                QTest::mouseClick(m->Dato, Qt::LeftButton);
                QTest::keyClick(m->Dato, Qt::Key_Return);
                apertoDopoInvio = m->isVisible();
                if (!m->isVisible())
                    return;
                if (f.b.c->StatoComandi == StatoLibero)
                    m->Esci->click();
                else
                    f.b.Ricevo(Trama("iok"));
            });
        };
        QTest::mouseDClick(f.Casella(cella), Qt::LeftButton);
        f.v->PrimaDelloEditor = {};
        QVERIFY(attivo);
        QTEST(lasciato, "lasciato");
        if (trama.isEmpty()) {
            QVERIFY(apertoDopoInvio);
            QCOMPARE(f.b.linea.scritte.size(), scritte);
            QCOMPARE(f.b.beep, beep + 1);
            return;
        }
        QCOMPARE(f.b.linea.scritte.size(), scritte + 1);
        QCOMPARE(f.b.linea.scritte.last(), Trama(trama));
    }

    // An image from a file: the edit changes the file at once and sends
    // nothing; a file that cannot be written changes nothing and says 485.
    void modificaFile()
    {
        BancoVista f;
        f.AproProva();
        QVERIFY(f.Modifico(45, [&](ModDati* m) {
            m->Dato->setText("17");
            m->Salva->click();
            QVERIFY(!m->isVisible());
        }));
        QVERIFY(f.b.linea.scritte.isEmpty());
        QCOMPARE(f.Casella(45)->text(), QString("17"));
        QVERIFY(Leggo(f.stato.FileEECorrente).mid(34 * 2 + 26, 2) == "11");

    }

    // The file shown cannot take an edit: it is gone, a folder or a FIFO
    // (never opened, so the view does not wait for ever) stands in its
    // place. Nothing changes, the editor stays open, and 485 names the file
    // and the reason.
    void modificaFileRifiutata_data()
    {
        QTest::addColumn<QString>("ostacolo");  // "manca", "cartella" or "fifo"
        QTest::addColumn<QString>("motivo");
        QTest::newRow("the file gone") << "manca" << QString::fromLocal8Bit(std::strerror(ENOENT));
        QTest::newRow("a folder in its place") << "cartella" << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("a FIFO in its place") << "fifo" << "T482";
    }
    void modificaFileRifiutata()
    {
        QFETCH(QString, ostacolo);
        QFETCH(QString, motivo);
        BancoVista f;
        f.AproProva();
        const QString file = f.stato.FileEECorrente;
        QVERIFY(QFile::remove(file));
        if (ostacolo == "cartella")
            QVERIFY(QDir().mkpath(file + "/dentro"));
        else if (ostacolo == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        bool aperto = false;
        f.v->PrimaDelloEditor = [&](QDialog* d) {
            QTimer::singleShot(0, d, [&, d] {
                auto* m = static_cast<ModDati*>(d);
                m->Dato->selectAll();
                QTest::keyClicks(m->Dato, "1");
                QTest::mouseClick(m->Salva, Qt::LeftButton);
                aperto = m->isVisible();
                m->Esci->click();
            });
        };
        QTest::mouseDClick(f.Casella(46), Qt::LeftButton);
        f.v->PrimaDelloEditor = {};
        QVERIFY(aperto);
        QVERIFY(f.b.linea.scritte.isEmpty());
        QCOMPARE(f.Casella(46)->text(), QString("46"));
        QCOMPARE(f.stato.TabEtichetteEE.Valore[46].trimmed(), QString("2E"));
        QCOMPARE(f.v->EtichettaSegnalazione->text(), "T485\n" + QDir::toNativeSeparators(file) + ": " + motivo);
        QCOMPARE(QFileInfo(file).isDir(), ostacolo == "cartella");
    }

    // The caption names the file the view works on: after an image opened
    // from a file, after the read from the ECU (whose values and later edits
    // go to EEPROMA.APP), and after a file that could not be read.
    void titolo()
    {
        BancoVista f;
        const QString copia = f.b.app.Percorso("COPY1.EPR");
        Scrivo(copia, ImmagineProva());
        auto* apri = f.v->findChild<QAction*>("MenuF0");
        f.v->ChiedoFileDaAprire = [&] { return copia; };
        apri->trigger();
        QCOMPARE(f.v->windowTitle(), "T550" + copia + ")");

        const QByteArray zeri = TestoImmagine(QByteArray(512, '\0'));
        f.LeggoTutto([&](const QByteArray& r) { return BloccoDaImmagine(r, zeri); });
        const QString letto = f.b.app.Percorso("EEPROMA.APP");
        QCOMPARE(f.stato.FileEECorrente, letto);
        QCOMPARE(f.v->windowTitle(), "T550" + letto + ")");

        const QString guasta = f.b.app.Percorso("GUASTA.EPR");
        Scrivo(guasta, "non un'immagine");
        f.v->ChiedoFileDaAprire = [&] { return guasta; };
        apri->trigger();
        QCOMPARE(f.v->EtichettaSegnalazione->text(), QString("T238"));
        QCOMPARE(f.v->windowTitle(), "T550" + guasta + ")");
    }

    // The port closed: an image opened from a file is still edited (it
    // needs no port); an edit meant for the ECU sends nothing, stores
    // nothing, and the view says why while the editor stays open.
    void salvaPortaChiusa()
    {
        Banco b;
        b.Connessa();
        Scrivo(b.app.Percorso("PROVA.VRK"), ImmagineProva());
        VisteMemoriaProgramma viste(b.app, *b.c, nullptr);
        viste.PortaAperta = [] { return false; };
        bool chiuso = false;
        bool lettura = true;
        QString casellaDopo;
        viste.PrimaDiMostrare = [&](QDialog* d) {
            QTimer::singleShot(0, d, [&, d] {
                auto* v = static_cast<LeggoEEPROM*>(d);
                lettura = v->VoceLettura->isEnabled();
                v->ChiedoFileDaAprire = [&] { return b.app.Percorso("PROVA.VRK"); };
                v->findChild<QAction*>("MenuF0")->trigger();
                v->PrimaDelloEditor = [&](QDialog* e) {
                    QTimer::singleShot(0, e, [&, e] {
                        auto* m = static_cast<ModDati*>(e);
                        m->Dato->selectAll();
                        QTest::keyClicks(m->Dato, "17");
                        QTest::mouseClick(m->Salva, Qt::LeftButton);
                        chiuso = !m->isVisible();
                        if (!chiuso)
                            m->Esci->click();
                    });
                };
                QLineEdit* casella = v->Pagine[0]->Casella(45);
                QTest::mouseDClick(casella, Qt::LeftButton);
                casellaDopo = casella->text();
                v->done(QDialog::Accepted);
            });
        };
        viste.MostroVista(VisteMemoria::EEPROM);
        QVERIFY(!lettura);
        QVERIFY(chiuso);
        QCOMPARE(casellaDopo, QString("17"));
        QVERIFY(b.linea.scritte.isEmpty());
        QCOMPARE(Leggo(b.app.Percorso("PROVA.VRK")).mid(34 * 2 + 26, 2), QByteArray("11"));

        BancoVista f;
        bool aperta = true;
        f.v->PortaApertaOra = [&] { return aperta; };
        const QByteArray immagine = ImmagineProva();
        f.LeggoTutto([&](const QByteArray& r) { return BloccoDaImmagine(r, immagine); });
        aperta = false;  // the line hung up
        const int scritte = f.b.linea.scritte.size();
        const int beep = f.b.beep;
        QVERIFY(f.Modifico(45, [&](ModDati* m) {
            m->Dato->setText("60");
            QTest::mouseClick(m->Salva, Qt::LeftButton);
            QVERIFY(m->isVisible() && m->Esci->isEnabled());
        }));
        QCOMPARE(f.v->EtichettaSegnalazione->text(), QString("T669"));
        QCOMPARE(f.b.beep, beep + 1);
        QCOMPARE(f.b.linea.scritte.size(), scritte);
        QCOMPARE(f.b.c->StatoComandi, StatoLibero);
        QCOMPARE(f.Casella(45)->text(), QString("45"));
        QCOMPARE(Leggo(f.stato.FileEECorrente), immagine);
    }

    // Save as: the copy replaces the target whole; "No" asks for another
    // name; a target that cannot be written keeps its content and says 485.
    void salvaConNome()
    {
        BancoVista f;
        f.AproProva();
        const QString esistente = f.b.app.Percorso("ESISTE.VRK");
        const QString nuovo = f.b.app.Percorso("NUOVO.VRK");
        Scrivo(esistente, "vecchio");
        QStringList scelte{esistente, nuovo};
        f.v->ChiedoFileDaSalvare = [&] { return scelte.isEmpty() ? QString() : scelte.takeFirst(); };
        QStringList domande;
        RispostaModale risposta([&](QWidget* w) {
            if (auto* m = qobject_cast<Messaggio*>(w)) {
                domande << m->Segnalazione->text();
                m->TastoNo->click();
            }
        });
        f.v->SalvaConNome_Click();
        QCOMPARE(domande, QStringList{"T488"});
        QCOMPARE(Leggo(esistente), QByteArray("vecchio"));
        QCOMPARE(Leggo(nuovo), ImmagineProva());
        QCOMPARE(f.stato.FileEECorrente, nuovo);
        QCOMPARE(f.v->windowTitle(), "T550" + nuovo + ")");

        // Onto the file shown: its content stays.
        scelte = {nuovo};
        RispostaModale si([&](QWidget* w) {
            if (auto* m = qobject_cast<Messaggio*>(w))
                (m->TastoYes->isVisible() ? m->TastoYes : m->TastoOK)->click();
        });
        f.v->SalvaConNome_Click();
        QCOMPARE(Leggo(nuovo), ImmagineProva());
    }

    // Save as that cannot be done: the chosen name is a folder, or lies
    // under a file, or the file shown has become a FIFO (never opened, so the
    // view does not wait for ever). 485 names the file refused and the
    // reason; the view stays on the file it showed.
    void salvaConNomeRifiutato_data()
    {
        QTest::addColumn<QString>("scelto");    // under the program folder
        QTest::addColumn<QString>("rifiutato");  // "" for the file shown
        QTest::addColumn<QString>("motivo");
        QTest::newRow("a folder chosen") << "CARTELLA.VRK" << "CARTELLA.VRK"
                                         << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("a name under a file") << "PROVA.VRK/NUOVO.VRK" << "PROVA.VRK/NUOVO.VRK"
                                             << QString::fromLocal8Bit(std::strerror(ENOTDIR));
        QTest::newRow("the file shown now a FIFO") << "NUOVO.VRK" << "" << "T482";
    }
    void salvaConNomeRifiutato()
    {
        QFETCH(QString, scelto);
        QFETCH(QString, rifiutato);
        QFETCH(QString, motivo);
        BancoVista f;
        f.AproProva();
        const QString mostrato = f.stato.FileEECorrente;
        QVERIFY(QDir(f.b.app.DirProgramma).mkdir("CARTELLA.VRK"));
        if (rifiutato.isEmpty()) {
            QVERIFY(QFile::remove(mostrato));
            QCOMPARE(::mkfifo(QFile::encodeName(mostrato).constData(), 0600), 0);
        }
        const QString percorso = QDir(f.b.app.DirProgramma).filePath(scelto);
        f.v->ChiedoFileDaSalvare = [&] { return percorso; };
        QStringList messaggi;
        RispostaModale risposta([&](QWidget* w) {
            if (auto* m = qobject_cast<Messaggio*>(w)) {
                messaggi << m->windowTitle() + u'|' + m->Segnalazione->text();
                m->TastoOK->click();
            }
        });
        const int beep = f.b.beep;
        f.v->findChild<QAction*>("MenuF1")->trigger();
        const QString file = rifiutato.isEmpty() ? mostrato : QDir(f.b.app.DirProgramma).filePath(rifiutato);
        QCOMPARE(messaggi.size(), 1);
        const QString nativo = QDir::toNativeSeparators(file);
        QVERIFY2(ConFileAccorciato(messaggi.first(), "T171|T485\n" + nativo + ": " + motivo, nativo),
                 qPrintable(messaggi.first()));
        QCOMPARE(f.b.beep, beep + 1);
        QCOMPARE(f.stato.FileEECorrente, mostrato);
        QCOMPARE(f.v->windowTitle(), "T550" + mostrato + ")");
        QVERIFY(!QFileInfo::exists(QDir(f.b.app.DirProgramma).filePath("NUOVO.VRK")));
    }

    // Cancelling either dialog ends the command with nothing changed.
    void annullo()
    {
        BancoVista f;
        f.AproProva();
        const QString titolo = f.v->windowTitle();
        f.v->ChiedoFileDaAprire = [] { return QString(); };
        f.v->ChiedoFileDaSalvare = [] { return QString(); };
        f.v->Apri_Click();
        f.v->SalvaConNome_Click();
        QCOMPARE(f.v->windowTitle(), titolo);
        QCOMPARE(f.stato.FileEECorrente, f.b.app.Percorso("PROVA.VRK"));
        QCOMPARE(f.Casella(45)->text(), QString("45"));
    }

    // The label editor: Esci drops the edits; Salva writes them and the view
    // shows the new layout without values.
    void etichette_data()
    {
        QTest::addColumn<bool>("salvo");
        QTest::newRow("Esci") << false;
        QTest::newRow("Salva") << true;
    }
    void etichette()
    {
        QFETCH(bool, salvo);
        BancoVista f;
        f.AproProva();
        const QByteArray prima = Leggo(f.b.app.Percorso("CONFEE.INI"));
        f.v->PrimaDelleEtichette = [&](QDialog* d) {
            QTimer::singleShot(0, d, [d, salvo] {
                auto* e = static_cast<EditorEtichette*>(d);
                e->Larghezze[45]->setCurrentIndex(1);
                (salvo ? e->Salva : e->Esci)->click();
            });
        };
        f.v->Etichette_Click();
        QCOMPARE(f.stato.TabEtichetteEE.NByte[45], salvo ? 1 : 0);
        QCOMPARE(f.Casella(46)->isHidden(), salvo);
        QVERIFY(f.Casella(45)->text().isEmpty());
        if (!salvo)
            QCOMPARE(Leggo(f.b.app.Percorso("CONFEE.INI")), prima);
    }
};

// A link reset while the cell editor or the label editor is open over the
// view: the real main window closes every window, each modal loop ends, and
// nothing runs on a closed window.
class TestAzzeramento : public QObject {
    Q_OBJECT
private slots:
    void azzeramento_data()
    {
        QTest::addColumn<bool>("editorCella");
        QTest::newRow("ModDati") << true;
        QTest::newRow("LabEEPROM") << false;
    }
    void azzeramento()
    {
        QFETCH(bool, editorCella);
        Banco b;
        b.Connessa();
        platform::PortaComm porta(b.cartella.path());
        Vork vork(b.app, porta);
        vork.show();
        b.c->Servizio.Registro = &vork;
        VisteMemoriaProgramma viste(b.app, *b.c, &vork);
        Scrivo(b.app.Percorso("PROVA.VRK"), ImmagineProva());
        QList<QPointer<QDialog>> aperte;
        viste.PrimaDiMostrare = [&](QDialog* d) {
            aperte << d;
            QTimer::singleShot(0, d, [&, d] {
                auto* v = static_cast<LeggoEEPROM*>(d);
                v->ChiedoFileDaAprire = [&] { return b.app.Percorso("PROVA.VRK"); };
                v->Apri_Click();
                auto sopra = [&](QDialog* e) {
                    aperte << e;
                    QTimer::singleShot(0, e, [&] { b.c->AzzeroCollegamento(); });
                };
                if (editorCella) {
                    v->PrimaDelloEditor = sopra;
                    v->NomeVar_DblClick(0, 45);
                } else {
                    v->PrimaDelleEtichette = sopra;
                    v->Etichette_Click();
                }
            });
        };
        viste.MostroVista(VisteMemoria::EEPROM);  // returns once every loop has ended
        QCOMPARE(aperte.size(), 2);
        for (const auto& d : aperte)
            QVERIFY(!d || !d->isVisible());
        QCOMPARE(b.c->StatoComandi, StatoLibero);
        QVERIFY(b.linea.scritte.isEmpty());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestLeggoEEPROM l;
    TestAzzeramento a;
    return QTest::qExec(&l, argc, argv) | QTest::qExec(&a, argc, argv);
}
#include "test_leggoeeprom.moc"
