// The raw RAM view, its cell writes and its label files on the link: the
// real windows, the link's reply branches and time-outs, a recording line.
#include "BancoMemoria.h"

#include <Caratteri.h>
#include <EditorEtichette.h>
#include <FileEtichette.h>
#include <LeggoEEPROM.h>
#include <LeggoRAM.h>
#include <ModDati.h>
#include <PaginaValori.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <Grafica.h>
#include <RigheSchede.h>

namespace {
// RAM address 64 + j holds (j + 7) mod 256.
QByteArray ImmagineRAM()
{
    QByteArray b;
    for (int j = 0; j < NumCelle; ++j)
        b.append(char(j + 7));
    return TestoImmagine(b);
}

QByteArray Leggo(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
}

QByteArray Risposta(const QByteArray& richiesta, const QByteArray& immagine)
{
    const int indirizzo = richiesta.mid(2, 3).toInt() - 64;
    return Trama("r" + immagine.mid(indirizzo / 16 * 34, 32));
}

struct BancoRAM : BancoMemoria<LeggoRAM> {
    explicit BancoRAM(int gemella = 0, int tipo = 0)
    {
        b.Connessa(tipo);
        b.c->CentralinaGemella = std::uint8_t(gemella);
        for (const char* f : {"CONFRAM.INI", "CONFRAM_O.INI", "CONFRAMQ.INI", "CONFRAMQ_O.INI"})
            Scrivo(b.app.Percorso(f), QByteArray("[CONFIG]\r\nNome_0=") + f + "\r\nNome_100=GIRI\r\nNByte_100=1\r\n"
                                          "NByte_101=-1\r\n");
        CreoVista();
    }
    // Reads the RAM; `risposta` answers each request (empty: no answer).
    void Leggo(const std::function<QByteArray(const QByteArray&)>& risposta)
    {
        LeggoConRisposte(StatoLeggoRAM, risposta);
    }
    void LeggoTutto()
    {
        const QByteArray img = ImmagineRAM();
        Leggo([&](const QByteArray& r) { return Risposta(r, img); });
    }
};
}  // namespace

class TestLeggoRAM : public QObject {
    Q_OBJECT
private slots:
    // Text is measured in the program's own font, whatever the machine has.
    void initTestCase() { UsoCarattereProgramma(); }

    // The label file by family and kind; the labels read a blank and the
    // name; no values before a read.
    void fileEtichette_data()
    {
        QTest::addColumn<int>("gemella");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("file");
        QTest::newRow("nessuna centralina") << 0 << -1 << "CONFRAM.INI";
        QTest::newRow("AFTM") << 0 << 0 << "CONFRAM.INI";
        QTest::newRow("D_OEM") << 0 << 1 << "CONFRAM_O.INI";
        QTest::newRow("OEM") << 0 << 2 << "CONFRAM_O.INI";
        QTest::newRow("gemella AFTM") << 1 << 0 << "CONFRAMQ.INI";
        QTest::newRow("gemella D_OEM") << 1 << 1 << "CONFRAMQ_O.INI";
    }
    void fileEtichette()
    {
        QFETCH(int, gemella);
        QFETCH(int, tipo);
        QFETCH(QString, file);
        BancoRAM f(gemella, tipo);
        QCOMPARE(f.stato.FileLabelRAM, file);
        QCOMPARE(f.v->Pagine[0]->Etichetta(0)->text(), u' ' + file.left(8));
        QCOMPARE(f.v->TipoVis->currentIndex(), 1);
        QVERIFY(f.Casella(0)->text().isEmpty());
        QCOMPARE(f.v->CartellaEE->tabText(6), QString("0220H-023FH"));
    }

    // The read: R064016 to R560016, FILERAM.DAT replaced at the end, the
    // watchdog stopped while it runs and restored after.
    void lettura()
    {
        BancoRAM f;
        f.b.c->TimeOutDati.start();
        QList<bool> watchdog;
        const QByteArray img = ImmagineRAM();
        f.Leggo([&](const QByteArray& r) {
            watchdog << f.b.c->TimeOutDati.isActive();
            return Risposta(r, img);
        });
        QList<QByteArray> attese;
        for (int a = 64; a < 576; a += 16)
            attese << Trama("R" + QByteArray::number(a).rightJustified(3, '0') + "016");
        QCOMPARE(f.b.linea.scritte, attese);
        QCOMPARE(watchdog, QList<bool>(32, false));
        QVERIFY(f.b.c->TimeOutDati.isActive());
        QCOMPARE(Leggo(f.b.app.Percorso("FILERAM.DAT")), img);
        QCOMPARE(f.Casella(5)->text(), QString("12"));
        f.v->CartellaEE->setCurrentIndex(1);  // switching tabs shows the values at once
        QCOMPARE(f.Casella(100)->text(), QString::number(0x6B6C));
        QVERIFY(f.v->MenuFile->isEnabled() && f.v->CartellaEE->isEnabled() && f.v->TipoVis->isEnabled());
    }

    // A whole read whose file cannot be put in place (a folder holds
    // FILERAM.DAT's name): 485 with the file and the system's reason, and
    // the page keeps what it showed.
    void letturaNonScrivibile()
    {
        BancoRAM f;
        const QString valori = f.b.app.Percorso("FILERAM.DAT");
        QVERIFY(QDir().mkpath(valori + "/dentro"));
        const int beep = f.b.beep;
        f.LeggoTutto();
        QCOMPARE(f.b.c->StatoComandi, StatoLibero);
        QCOMPARE(f.v->EtichettaSegnalazione->text(),
                 "T485\n" + QDir::toNativeSeparators(valori) + ": " + QString::fromLocal8Bit(std::strerror(EISDIR)));
        QCOMPARE(f.b.beep, beep + 1);
        QVERIFY(QFileInfo(valori).isDir());
        QVERIFY(f.Casella(5)->text().isEmpty());
    }

    // An unfinished read (no reply, or a reply of the wrong length or not
    // hexadecimal) leaves file, table and page as they were, with 572.
    void letturaInterrotta_data()
    {
        QTest::addColumn<QByteArray>("guasta");
        QTest::newRow("nessuna risposta") << QByteArray();
        QTest::newRow("corta") << Trama("r" + QByteArray(30, '0'));
        QTest::newRow("lunga") << Trama("r" + QByteArray(34, '0'));
        QTest::newRow("non esadecimale") << Trama("r" + QByteArray(31, '0') + "G");
    }
    void letturaInterrotta()
    {
        QFETCH(QByteArray, guasta);
        BancoRAM f;
        f.LeggoTutto();
        const QByteArray prima = Leggo(f.b.app.Percorso("FILERAM.DAT"));
        const QByteArray zeri = TestoImmagine(QByteArray(512, '\0'));
        int n = 0;
        f.Leggo([&](const QByteArray& r) { return ++n <= 10 ? Risposta(r, zeri) : guasta; });
        if (!guasta.isEmpty())
            f.b.Ricevo(guasta);
        QCOMPARE(f.b.c->StatoComandi, StatoLeggoRAM);
        f.b.c->TimeOutComandi_Timer();
        QCOMPARE(f.v->EtichettaSegnalazione->text(), QString("T572"));
        QCOMPARE(Leggo(f.b.app.Percorso("FILERAM.DAT")), prima);
        QCOMPARE(f.Casella(5)->text(), QString("12"));
        f.b.Ricevo(Risposta(f.b.linea.scritte.last(), zeri));  // late
        QCOMPARE(Leggo(f.b.app.Percorso("FILERAM.DAT")), prima);
        // A new read clears the message.
        f.v->VoceLettura->trigger();
        QVERIFY(f.v->EtichettaSegnalazione->text().isEmpty());
    }

    // RAM cell writes: "W", the RAM address, the bytes; "ok" stores into
    // FILERAM.DAT at address - 64; anything else changes nothing, 232.
    void scrittura_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QByteArray>("trama");
        QTest::addColumn<QByteArray>("risposta");
        QTest::newRow("hex 01F4") << 0 << "01F4" << QByteArray("W16400201F4") << QByteArray("wok");
        QTest::newRow("dec -1") << 1 << "-1" << QByteArray("W164002FFFF") << QByteArray("wok");
        QTest::newRow("rifiutata") << 0 << "01F4" << QByteArray("W16400201F4") << QByteArray("wko");
        QTest::newRow("senza risposta") << 0 << "01F4" << QByteArray("W16400201F4") << QByteArray();
    }
    void scrittura()
    {
        QFETCH(int, modo);
        QFETCH(QString, testo);
        QFETCH(QByteArray, trama);
        QFETCH(QByteArray, risposta);
        BancoRAM f;
        f.LeggoTutto();
        f.v->TipoVis->setCurrentIndex(modo);
        f.v->CartellaEE->setCurrentIndex(1);
        const QString prima = f.Casella(100)->text();
        QVERIFY(f.Modifico(100, [&](ModDati* m) {
            QCOMPARE(m->windowTitle(), QString("T571"));
            m->Dato->setText(testo);
            m->Salva->click();
            if (risposta.isEmpty())
                f.b.c->TimeOutComandi_Timer();
            else
                f.b.Ricevo(Trama(risposta));
        }));
        QCOMPARE(f.b.linea.scritte.last(), Trama(trama));
        const bool ok = risposta == "wok";
        // Cell 100 is byte 4 of line 7.
        QByteArray atteso = ImmagineRAM();
        if (ok)
            atteso.replace(6 * 34 + 2 * 4, 4, trama.mid(7));
        QCOMPARE(Leggo(f.b.app.Percorso("FILERAM.DAT")), atteso);
        QCOMPARE(f.Casella(100)->text(), ok ? testo : prima);
        QCOMPARE(f.v->EtichettaSegnalazione->text(), ok ? QString() : QString("T232"));
    }

    // Before any read of this view's values came from the ECU, Salva sends
    // nothing and the editor stays open.
    void scritturaSenzaCentralina()
    {
        BancoRAM f;
        f.LeggoTutto();
        f.stato.DatiDaCentralina = false;
        const int scritte = f.b.linea.scritte.size();
        bool aperto = true;
        QVERIFY(f.Modifico(5, [&](ModDati* m) {
            m->Dato->setText("1");
            m->Salva->click();
            aperto = m->isVisible();
        }));
        QVERIFY(aperto);
        QCOMPARE(f.b.linea.scritte.size(), scritte);
    }

    // The label submenu edits CONFRAM.INI or CONFRAM_O.INI whatever the ECU;
    // afterwards the view shows its own file's names and no values.
    void sottomenu_data()
    {
        QTest::addColumn<int>("voce");
        QTest::addColumn<QString>("file");
        QTest::newRow("AFTM") << 0 << "CONFRAM.INI";
        QTest::newRow("OEM/D_OEM") << 1 << "CONFRAM_O.INI";
    }
    void sottomenu()
    {
        QFETCH(int, voce);
        QFETCH(QString, file);
        BancoRAM f(1, 0);  // a sibling-family ECU: its own file is read only
        f.LeggoTutto();
        QMap<QString, QByteArray> prima;
        for (const char* n : {"CONFRAM.INI", "CONFRAM_O.INI", "CONFRAMQ.INI", "CONFRAMQ_O.INI"})
            prima[n] = Leggo(f.b.app.Percorso(n));
        QString indirizzo, nome;
        f.v->PrimaDelleEtichette = [&](QDialog* d) {
            QTimer::singleShot(0, d, [&, d] {
                auto* e = static_cast<EditorEtichette*>(d);
                indirizzo = e->Indirizzi[0]->text();
                nome = e->Nomi[0]->text();
                QCOMPARE(e->windowTitle(), QString("T570"));
                e->Larghezze[5]->setCurrentIndex(3);
                e->Salva->click();
            });
        };
        f.v->MenuL_Click(voce);
        QCOMPARE(f.stato.FileLabelRAMMod, file);
        QCOMPARE(indirizzo, QString("0040H : "));
        QCOMPARE(nome, file.left(8));
        for (auto it = prima.cbegin(); it != prima.cend(); ++it)
            QCOMPARE(Leggo(f.b.app.Percorso(it.key())) == it.value(), it.key() != file);
        QCOMPARE(f.v->Pagine[0]->Etichetta(0)->text(), QString(" CONFRAMQ"));
        QVERIFY(f.Casella(0)->text().isEmpty());
        QCOMPARE(f.stato.TabEtichetteRAM.NByte[5], 0);
    }

    // "Visualizzazione :" and its list stand at the top left, where the
    // EEPROM view has them, though the RAM view has no `Informo` beside them.
    void disposizione()
    {
        BancoRAM ram;
        BancoMemoria<LeggoEEPROM> ee;
        ee.b.Connessa();
        ee.CreoVista();
        for (auto* v : {static_cast<VistaMemoria*>(ram.v.get()), static_cast<VistaMemoria*>(ee.v.get())})
            QVERIFY(QTest::qWaitForWindowExposed(v));
        auto* leeRam = ram.v->findChild<QLabel*>("LEE");
        auto* leeEE = ee.v->findChild<QLabel*>("LEE");
        QCOMPARE(leeRam->geometry(), leeEE->geometry());
        QCOMPARE(ram.v->TipoVis->geometry(), ee.v->TipoVis->geometry());
        QVERIFY(leeRam->x() < platform::TwipsX(240, *ram.v));
        const int scarto = ram.v->TipoVis->x() - leeRam->geometry().right();
        QVERIFY2(scarto > 0 && scarto < platform::TwipsX(240, *ram.v), qPrintable(QString::number(scarto)));
    }

    // A 4-byte value shows its eleven characters whole in decimal, and the
    // wider boxes keep the columns apart and inside the window.
    void valoriLarghi()
    {
        struct BancoLargo : BancoMemoria<LeggoRAM> {
            BancoLargo()
            {
                b.Connessa();
                Scrivo(b.app.Percorso("CONFRAM.INI"), "[CONFIG]\r\nNByte_0=3\r\nNByte_1=-1\r\nNByte_2=-1\r\n"
                                                      "NByte_3=-1\r\nNByte_4=3\r\nNByte_5=-1\r\nNByte_6=-1\r\n"
                                                      "NByte_7=-1\r\n");
                CreoVista();
            }
        } f;
        QByteArray byte(NumCelle, '\0');
        byte.replace(0, 8, QByteArray::fromHex("800000007FFFFFFF"));
        const QByteArray img = TestoImmagine(byte);
        LeggoRAM& v = *f.v;
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        f.LeggoConRisposte(StatoLeggoRAM, [&](const QByteArray& r) { return Risposta(r, img); });
        QCOMPARE(f.Casella(0)->text(), QString("-2147483648"));
        QCOMPARE(f.Casella(4)->text(), QString("2147483647"));
        for (int cella : {0, 4}) {
            QLineEdit* c = f.Casella(cella);
            QStyleOptionFrame o;
            o.initFrom(c);
            o.lineWidth = c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, c);
            o.state |= QStyle::State_Sunken;
            // The box's own text margin is 2 pixels on each side.
            const int spazio = c->style()->subElementRect(QStyle::SE_LineEditContents, &o, c).width() - 4;
            QVERIFY2(c->fontMetrics().horizontalAdvance(c->text()) < spazio, qPrintable(c->text()));
        }
        const PaginaValori* p = v.Pagine[0];
        for (int k = 0; k + 16 < CellePagina; ++k)
            QVERIFY(p->Casella(k)->geometry().right() < p->Etichetta(k + 16)->geometry().left());
        QVERIFY(p->Casella(CellePagina - 1)->geometry().right() < p->width());
        QVERIFY(p->mapTo(&v, p->Casella(CellePagina - 1)->geometry().bottomRight()).x() < v.width());
    }

    // The RAM label editor shows its eleven tabs five to a row; a tab of the
    // second row shows its page.
    void schedeInRighe()
    {
        BancoRAM f;
        QList<QRect> schede;
        int righe = 0;
        QString corrente, indirizzo;
        f.v->PrimaDelleEtichette = [&](QDialog* d) {
            QTimer::singleShot(0, d, [&, d] {
                auto* e = static_cast<EditorEtichette*>(d);
                if (auto* r = e->findChild<RigheSchede*>()) {
                    righe = r->Righe();
                    for (int i = 0; r->Tasto(i); ++i)
                        schede << r->Tasto(i)->geometry();
                    QTest::mouseClick(r->Tasto(7), Qt::LeftButton);
                    corrente = e->CartellaEE->tabText(e->CartellaEE->currentIndex());
                    indirizzo = e->Indirizzi[0]->text();
                }
                e->Esci->click();
            });
        };
        f.v->findChild<QAction*>("MenuL0")->trigger();
        QCOMPARE(righe, 3);
        QCOMPARE(schede.size(), 11);
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(schede[i].top(), schede[i / 5 * 5].top());
            QCOMPARE(schede[i].left(), schede[i % 5].left());
            QVERIFY(qAbs(schede[i].width() - schede[0].width()) <= 1);
        }
        QVERIFY(schede[0].top() < schede[5].top() && schede[5].top() < schede[10].top());
        QCOMPARE(corrente, QString("0190H-01BFH"));
        QCOMPARE(indirizzo, QString("0190H : "));
    }

    // Missing CONFRAMQ*.INI read as empty and are not created.
    void gemellaSenzaFile()
    {
        Banco b;
        b.Connessa(1);
        b.c->CentralinaGemella = 1;
        StatoMemoria stato;
        LeggoRAM v(b.app, *b.c, stato, true, nullptr);
        QCOMPARE(stato.FileLabelRAM, QString("CONFRAMQ_O.INI"));
        QCOMPARE(stato.TabEtichetteRAM.NByte[3], 0);
        QVERIFY(!QFile::exists(b.app.Percorso("CONFRAMQ_O.INI")));
    }
};

QTEST_MAIN(TestLeggoRAM)
#include "test_leggoram.moc"
