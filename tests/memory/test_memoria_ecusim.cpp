// The memory windows end to end: the real windows on the link, the link on
// a pseudo-terminal, the ECU simulator at the other end, in simulated time.
#include "ImpiantoEcusim.h"

#include <Anomalie.h>
#include <InEEPROM.h>
#include <LeggoEEPROM.h>
#include <LeggoRAM.h>
#include <ModDati.h>
#include <PaginaValori.h>
#include <TabellaVariabili.h>
#include <VistaMemoria.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using ecusim::Guasto;
using ecusim::Voce;

namespace {

// A connected ECU whose EEPROM is `ee` (the AFTM sample by default).
bool Connetto(Impianto& im, const QByteArray& ee = QByteArray())
{
    QString errore;
    if (!im.Avvio(&errore)) {
        qWarning() << errore;
        return false;
    }
    im.ecu.CaricoImmagine(ee.isEmpty() ? ecusim::ImmagineCampione(ecusim::Genere{}) : ee);
    // A running ECU moves some RAM cells by itself; the RAM reads below are
    // compared with the simulator's cells, so hold them still.
    im.ecu.ImpostoAdattamento(false);
    return im.FinoAFineLettura(10000);
}

// Runs until the exchange in progress has ended (at most `ms`).
bool FinoAFineScambio(Impianto& im, int ms = 8000)
{
    for (int t = 0; t < ms; t += 100) {
        im.Passo(100);
        if (im.c->StatoComandi == StatoLibero)
            return true;
    }
    return false;
}

QList<QByteArray> Richieste(const Impianto& im, char lettera)
{
    QList<QByteArray> r;
    for (const Voce& v : im.ecu.registro().filtro(Voce::Ricevuta, lettera))
        r << v.dati;
    return r;
}

QStringList Righe(const Anomalie& a)
{
    QStringList r;
    for (int i = 0; i < a.ElencoAnomalie->rowCount(); ++i)
        if (!a.ElencoAnomalie->item(i, 0)->text().isEmpty())
            r << a.ElencoAnomalie->item(i, 0)->text();
    return r;
}

QByteArray ConGuasti(const QByteArray& guasti)
{
    QByteArray ee = ecusim::ImmagineCampione(ecusim::Genere{});
    ee.replace(240, 5, guasti);
    return ee;
}

}  // namespace

class TestMemoriaEcusim : public QObject {
    Q_OBJECT
private slots:
    // The fault bytes 00 FF FF 12 FF: one read, two rows; the clear writes
    // FF into the simulator's EEPROM and empties the list.
    void anomalie()
    {
        Impianto im;
        QVERIFY(Connetto(im, ConGuasti(QByteArray::fromHex("00FFFF12FF"))));
        im.ecu.registro().svuoto();
        Anomalie a(im.app, *im.c, nullptr);
        QVERIFY(FinoAFineScambio(im));
        QCOMPARE(Richieste(im, 'L'), QList<QByteArray>{trame::Incornicio("L240005")});
        QCOMPARE(Righe(a), (QStringList{"T347", "T350"}));

        a.show();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        QTest::mouseClick(a.Cancella, Qt::LeftButton);
        QVERIFY(!a.isEnabled());
        QVERIFY(FinoAFineScambio(im));
        // The button pressed has the focus back.
        QCOMPARE(QApplication::focusWidget(), a.Cancella);
        QCOMPARE(Richieste(im, 'I'), QList<QByteArray>{trame::Incornicio("I240005FFFFFFFFFF")});
        QCOMPARE(im.ecu.Eeprom().mid(240, 5), QByteArray(5, '\xFF'));
        QCOMPARE(Righe(a), QStringList());
        QCOMPARE(a.EtichettaSegnalazione->text(), QString("T345"));
        QCOMPARE(im.azzeramenti, 0);
    }

    // A short fault reply lists nothing and ends with 231; a refused clear
    // keeps the list with 346.
    void anomalieGuaste()
    {
        Impianto im;
        QVERIFY(Connetto(im, ConGuasti(QByteArray::fromHex("00FFFF12FF"))));
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::Corta, true, 0, 1));
        Anomalie corta(im.app, *im.c, nullptr);
        QVERIFY(FinoAFineScambio(im));
        QCOMPARE(Righe(corta), QStringList());
        QCOMPARE(corta.EtichettaSegnalazione->text(), QString("T231"));

        Anomalie a(im.app, *im.c, nullptr);
        QVERIFY(FinoAFineScambio(im));
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::NonOk, true, 0, 1));
        a.Cancella->click();
        QVERIFY(FinoAFineScambio(im));
        QCOMPARE(a.EtichettaSegnalazione->text(), QString("T346"));
        QCOMPARE(Righe(a), (QStringList{"T347", "T350"}));
        QCOMPARE(im.ecu.Eeprom().mid(240, 5), QByteArray::fromHex("00FFFF12FF"));
    }

    // Initialisation: 28 frames in order, bytes 256 to 319 kept, the rest FF.
    void inizializzazione()
    {
        Impianto im;
        QVERIFY(Connetto(im));
        const QByteArray prima = im.ecu.Eeprom();
        im.ecu.registro().svuoto();
        InEEPROM w(im.app, *im.c, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(QApplication::focusWidget(), w.TastoSI);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QVERIFY(!w.isEnabled());
        QVERIFY(FinoAFineScambio(im, 40000));
        // The confirmation done, its button disabled: the focus goes on to Esci.
        QVERIFY(!w.TastoSI->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Esci);
        QList<QByteArray> attese;
        for (int a = 0; a < 512; a += 16)
            if (a < 256 || a >= 320)
                attese << trame::Incornicio("I" + trame::TreCifre(a) + "016" + QByteArray(32, 'F'));
        QCOMPARE(Richieste(im, 'I'), attese);
        QCOMPARE(w.EtichettaSegnalazione->text(), QString("T458"));
        QByteArray atteso(512, '\xFF');
        atteso.replace(256, 64, prima.mid(256, 64));
        QCOMPARE(im.ecu.Eeprom(), atteso);
        QCOMPARE(im.azzeramenti, 0);
    }

    // A refusal at block 10 stops there; no reply to the first leaves the
    // EEPROM untouched.
    void inizializzazioneInterrotta_data()
    {
        QTest::addColumn<int>("guasto");
        QTest::addColumn<int>("dopo");
        QTest::addColumn<int>("richieste");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("rifiuto al blocco 10") << int(Guasto::NonOk) << 10 << 11 << "T459";
        QTest::newRow("nessuna risposta al primo") << int(Guasto::NessunaRisposta) << 0 << 1 << "T235";
    }
    void inizializzazioneInterrotta()
    {
        QFETCH(int, guasto);
        QFETCH(int, dopo);
        QFETCH(int, richieste);
        QFETCH(QString, messaggio);
        Impianto im;
        QVERIFY(Connetto(im));
        QVERIFY(im.ecu.ImpostoGuasto(Guasto(guasto), true, dopo, 1));
        const QByteArray prima = im.ecu.Eeprom();
        im.ecu.registro().svuoto();
        InEEPROM w(im.app, *im.c, nullptr);
        w.Inizializza->click();
        w.TastoSI->click();
        QVERIFY(FinoAFineScambio(im, 40000));
        im.Passo(1000);
        QCOMPARE(Richieste(im, 'I').size(), richieste);
        QCOMPARE(w.EtichettaSegnalazione->text(), messaggio);
        if (guasto == int(Guasto::NessunaRisposta))
            QCOMPARE(im.ecu.Eeprom().left(16), QByteArray(16, '\xFF'));  // the ECU did that one
        else
            QCOMPARE(im.ecu.Eeprom().mid(160), prima.mid(160));
    }

    // The raw read: 32 requests, EEPROMA.APP equal to the simulator's
    // image; a short block 10 gives 238 and changes neither file nor view.
    void lettura()
    {
        Impianto im;
        QVERIFY(Connetto(im));
        StatoMemoria stato;
        LeggoEEPROM v(im.app, *im.c, stato, true, nullptr);
        im.ecu.registro().svuoto();
        v.VoceLettura->trigger();
        QVERIFY(FinoAFineScambio(im, 20000));
        QList<QByteArray> attese;
        for (int a = 0; a < 512; a += 16)
            attese << trame::Incornicio("L" + trame::TreCifre(a) + "016");
        QCOMPARE(Richieste(im, 'L'), attese);
        QFile f(im.app.Percorso("EEPROMA.APP"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ecusim::TestoVRK(im.ecu.Eeprom()));
        f.close();
        QVERIFY(stato.DatiDaCentralina);
        QCOMPARE(im.azzeramenti, 0);

        // Writes: hexadecimal 01F4 at 2-byte cell 100, decimal 60 at cell 45.
        stato.TabEtichetteEE.NByte[100] = 1;
        stato.TabEtichetteEE.NByte[101] = -1;
        auto modifico = [&](int cella, int modo, const QString& testo) {
            v.TipoVis->setCurrentIndex(modo);
            v.CartellaEE->setCurrentIndex(cella / 80);
            v.RicostruiscoScheda();
            v.PrimaDelloEditor = [&](QDialog* d) {
                QTimer::singleShot(0, d, [&, d] {
                    auto* m = static_cast<ModDati*>(d);
                    m->Dato->setText(testo);
                    m->Salva->click();
                    for (int t = 0; t < 8000 && m->isVisible(); t += 100)
                        im.Passo(100);
                });
            };
            v.NomeVar_DblClick(cella / 80, cella % 80);
        };
        im.ecu.registro().svuoto();
        modifico(100, 0, "01F4");
        modifico(45, 1, "60");
        QCOMPARE(Richieste(im, 'I'),
                 (QList<QByteArray>{trame::Incornicio("I10000201F4"), trame::Incornicio("I0450013C")}));
        QCOMPARE(im.ecu.Eeprom().mid(100, 2), QByteArray::fromHex("01F4"));
        QCOMPARE(im.ecu.Eeprom().at(45), '\x3C');
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ecusim::TestoVRK(im.ecu.Eeprom()));
        f.close();

        // A short block 10 on a second read: 238, file and view as they were.
        const QString casella = v.Pagine[0]->Casella(45)->text();
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::Corta, true, 10, 1));
        v.VoceLettura->trigger();
        QVERIFY(FinoAFineScambio(im, 20000));
        QCOMPARE(v.EtichettaSegnalazione->text(), QString("T238"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ecusim::TestoVRK(im.ecu.Eeprom()));
        QCOMPARE(v.Pagine[0]->Casella(45)->text(), casella);
    }


    // The RAM read against an ECU that holds its stream while it answers,
    // with the watchdog fired at 4 s: a read right after another and a read
    // 1 s into a stopped stream both complete with no link reset.
    void letturaRAM_data()
    {
        QTest::addColumn<bool>("flussoFermo");
        QTest::newRow("due letture di seguito") << false;
        QTest::newRow("flusso fermo da 1 s") << true;
    }
    void letturaRAM()
    {
        QFETCH(bool, flussoFermo);
        Impianto im;
        QVERIFY(Connetto(im));
        StatoMemoria stato;
        LeggoRAM v(im.app, *im.c, stato, true, nullptr);
        im.Passo(1000);
        if (flussoFermo) {
            QVERIFY(im.ecu.ImpostoGuasto(Guasto::FlussoFermo, true));
            im.Passo(1000);
        } else {
            v.VoceLettura->trigger();
            QVERIFY(FinoAFineScambio(im, 20000));
        }
        im.ecu.registro().svuoto();
        v.VoceLettura->trigger();
        QVERIFY(FinoAFineScambio(im, 20000));
        QCOMPARE(im.azzeramenti, 0);
        QList<QByteArray> attese;
        for (int a = 64; a < 576; a += 16)
            attese << trame::Incornicio("R" + trame::TreCifre(a) + "016");
        QCOMPARE(Richieste(im, 'R'), attese);
        QFile f(im.app.Percorso("FILERAM.DAT"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ecusim::TestoVRK(im.ecu.Ram().mid(64, 512)));
    }

    // No reply at block 10: 572 at the time-out, FILERAM.DAT and the page as
    // the first read left them; then a write of a RAM cell.
    void RAMInterrottaEScrittura()
    {
        Impianto im;
        QVERIFY(Connetto(im));
        StatoMemoria stato;
        LeggoRAM v(im.app, *im.c, stato, true, nullptr);
        v.VoceLettura->trigger();
        QVERIFY(FinoAFineScambio(im, 20000));
        QFile f(im.app.Percorso("FILERAM.DAT"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray prima = f.readAll();
        f.close();
        const QString casella = v.Pagine[0]->Casella(20)->text();
        QVERIFY(im.ecu.ImpostoGuasto(Guasto::NessunaRisposta, true, 10, 1));
        v.VoceLettura->trigger();
        QVERIFY(FinoAFineScambio(im, 20000));
        QCOMPARE(im.timeOut, 1);
        QCOMPARE(v.EtichettaSegnalazione->text(), QString("T572"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), prima);
        f.close();
        QCOMPARE(v.Pagine[0]->Casella(20)->text(), casella);

        stato.TabEtichetteRAM.NByte[100] = 1;
        stato.TabEtichetteRAM.NByte[101] = -1;
        v.TipoVis->setCurrentIndex(0);
        v.CartellaEE->setCurrentIndex(1);
        v.RicostruiscoScheda();
        im.ecu.registro().svuoto();
        v.PrimaDelloEditor = [&](QDialog* d) {
            QTimer::singleShot(0, d, [&, d] {
                auto* m = static_cast<ModDati*>(d);
                m->Dato->setText("01F4");
                m->Salva->click();
                for (int t = 0; t < 8000 && m->isVisible(); t += 100)
                    im.Passo(100);
            });
        };
        v.NomeVar_DblClick(1, 20);
        QCOMPARE(Richieste(im, 'W'), QList<QByteArray>{trame::Incornicio("W16400201F4")});
        QCOMPARE(im.ecu.Ram().mid(164, 2), QByteArray::fromHex("01F4"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ecusim::TestoVRK(im.ecu.Ram().mid(64, 512)));
    }

    // By keys alone: Tab through the boxes to a 2-byte cell, Enter (or the
    // keypad's Enter) opens the cell editor, the value typed and Enter: the
    // cell goes to the ECU, then into the view's file and its box, and the
    // box has the focus again.
    void cellaDaTastiera_data()
    {
        QTest::addColumn<bool>("ram");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::newRow("EEPROM, Enter") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("EEPROM, keypad Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("RAM, Enter") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("RAM, keypad Enter") << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void cellaDaTastiera()
    {
        QFETCH(bool, ram);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        Impianto im;
        QVERIFY(Connetto(im));
        StatoMemoria stato;
        std::unique_ptr<VistaMemoria> v;
        if (ram)
            v = std::make_unique<LeggoRAM>(im.app, *im.c, stato, true, nullptr);
        else
            v = std::make_unique<LeggoEEPROM>(im.app, *im.c, stato, true, nullptr);
        v->VoceLettura->trigger();
        QVERIFY(FinoAFineScambio(im, 20000));
        TabellaVariabili& tabella = ram ? stato.TabEtichetteRAM : stato.TabEtichetteEE;
        // Cells 98 and 99 hold a byte each, cell 100 two (101 is no cell of its own).
        tabella.NByte[98] = 0;
        tabella.NByte[99] = 0;
        tabella.NByte[100] = 1;
        tabella.NByte[101] = -1;
        v->TipoVis->setCurrentIndex(0);
        v->CartellaEE->setCurrentIndex(1);
        v->RicostruiscoScheda();
        v->show();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));

        // A click on cell 98, then Tab to the next cell, 99, and the next, 100.
        PaginaValori* pagina = v->Pagine[1];
        QTest::mouseClick(pagina->Casella(18), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), pagina->Casella(18));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pagina->Casella(20));

        im.ecu.registro().svuoto();
        int aperture = 0;
        bool nelCampo = false;
        v->PrimaDelloEditor = [&](QDialog* d) {
            ++aperture;
            QTimer::singleShot(0, d, [&, d] {
                auto* m = static_cast<ModDati*>(d);
                m->activateWindow();
                nelCampo = QTest::qWaitFor([m] { return QApplication::activeWindow() == m; }) && m->Dato->hasFocus();
                QTest::keyClick(m->Dato, Qt::Key_Space);  // empties the field
                QTest::keyClicks(m->Dato, "1f4");
                QTest::keyClick(m->Dato, Qt::Key_Return);
                for (int t = 0; t < 8000 && m->isVisible(); t += 100)
                    im.Passo(100);
                if (m->isVisible())
                    m->Esci->click();
            });
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        QVERIFY(nelCampo);
        QCOMPARE(aperture, 1);
        const int indirizzo = ram ? 164 : 100;
        const QByteArray trama = QByteArray(ram ? "W" : "I") + trame::TreCifre(indirizzo) + "00201F4";
        QCOMPARE(Richieste(im, ram ? 'W' : 'I'), QList<QByteArray>{trame::Incornicio(trama)});
        const QByteArray memoria = ram ? im.ecu.Ram().mid(64, 512) : im.ecu.Eeprom();
        QCOMPARE(memoria.mid(100, 2), QByteArray::fromHex("01F4"));
        QFile f(v->FileValori());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ecusim::TestoVRK(memoria));
        QCOMPARE(pagina->Casella(20)->text(), QString("01F4"));
        QTRY_COMPARE(QApplication::focusWidget(), pagina->Casella(20));

        // Enter with Ctrl, or a key held down, opens nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(QApplication::focusWidget(), &ripetuto);
        QCOMPARE(aperture, 1);
    }
};

QTEST_MAIN(TestMemoriaEcusim)
#include "test_memoria_ecusim.moc"
