// A key held down acts once, with the keys installed as the programs install
// them at start and each key delivered as the X server delivers a held key
// (TastoTenuto.h): on the buttons that write to the ECU (Enter, Space and
// the window's F-key), on Exit and Esc that ask a question, on a message
// box's button, on a restore's overwrite questions, on a raw memory cell
// and in its editor, and on the main window's menu keys. A question or a
// window the press opened is never answered by the key still held. Enter
// with Ctrl or Shift answers no message box. Typing in a field repeats as
// usual.
#include "BancoComposto.h"
#include "BancoMessaPEcusim.h"
#include "BancoSchede.h"
#include "ImpiantoEcusim.h"
#include "ProveInvio.h"
#include "RispostaModale.h"
#include "TastoTenuto.h"

#include <AltroF.h>
#include <CancFile.h>
#include <Imposta.h>
#include <LeggoEEPROM.h>
#include <LeggoRAM.h>
#include <MessaP.h>
#include <ModDati.h>
#include <PaginaValori.h>
#include <Ripri.h>
#include <StatiComandi.h>
#include <TabellaVariabili.h>
#include <Trame.h>

#include <Grafica.h>
#include <Messaggio.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using archivio::Genere;

namespace {

// A 2-s hold: the first repeat after 660 ms, then one every 40 ms.
constexpr int Ripetizioni = 33;

// Waits, from wherever the program is, until the key is released.
bool FinoAlRilascio(const TastoTenuto& t)
{
    return QTest::qWaitFor([&t] { return t.Finito(); }, 600000);
}

// Tuning page 5 of an AFTM ECU with 5900 typed: Enter to the next field and
// Enter to Apply, which then has the focus.
MessaP* PaginaCinque(BancoEcusim& b)
{
    if (!b.Pronto(*ecusim::GenereDaNome("AFTM")))
        return nullptr;
    MessaP* w = b.Apro(5);
    if (!Attiva(w) || !b.FinoALibero(30000))
        return nullptr;
    QWidget* primo = QApplication::focusWidget();
    Premo(Qt::Key_Space);
    QTest::keyClicks(primo, "5900");
    Premo(Qt::Key_Return);
    Premo(Qt::Key_Return);
    return QApplication::focusWidget() == w->Applica(0) ? w : nullptr;
}

// The requests among `richieste` that write to the ECU.
QStringList Scritture(const QStringList& richieste)
{
    QStringList r;
    for (const QString& q : richieste)
        if (q.startsWith(u'W') || q.startsWith(u'I'))
            r << q;
    return r;
}

}  // namespace

class TestTenuto : public QObject {
    Q_OBJECT

    // One case of the table each, with the key the row holds.
    void Applico(Qt::Key tasto, bool marcate);
    void Memorizzo(Qt::Key tasto);
    void EscoDopoApplica(Qt::Key tasto);
    void CatturaTPS(Qt::Key tasto);
    void DomandaScheda(Qt::Key tasto);
    void Ripristino(Qt::Key tasto);
    void CellaGrezza(Qt::Key tasto, bool ram);
    void MenuPrincipale(Qt::Key tasto);

private slots:
    void initTestCase() { platform::InstalloEffettiGrafici(); }

    void tenuto_data();
    void tenuto();

    void invioModificato_data();
    void invioModificato();

    void scrittura_data();
    void scrittura();
};

void TestTenuto::tenuto_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<bool>("marcate");  // Qt marks the repeats, as on a quiet machine
    QTest::newRow("tuning page 5, Apply, Enter") << "apply" << int(Qt::Key_Return) << false;
    QTest::newRow("tuning page 5, Apply, keypad Enter") << "apply" << int(Qt::Key_Enter) << false;
    QTest::newRow("tuning page 5, Apply, Space") << "apply" << int(Qt::Key_Space) << false;
    QTest::newRow("tuning page 5, Apply, F1") << "apply" << int(Qt::Key_F1) << false;
    QTest::newRow("tuning page 5, Apply, Enter, repeats marked") << "apply" << int(Qt::Key_Return) << true;
    QTest::newRow("tuning page 5, Apply, Space, repeats marked") << "apply" << int(Qt::Key_Space) << true;
    QTest::newRow("tuning page 5, Store, Enter") << "store" << int(Qt::Key_Return) << false;
    QTest::newRow("tuning page 5, Store, F5") << "store" << int(Qt::Key_F5) << false;
    QTest::newRow("tuning, Exit after an apply, Enter") << "exit" << int(Qt::Key_Return) << false;
    QTest::newRow("tuning, Exit after an apply, Esc") << "exit" << int(Qt::Key_Escape) << false;
    QTest::newRow("settings, Store T.P.S. min, Enter") << "tps" << int(Qt::Key_Return) << false;
    QTest::newRow("settings, Store T.P.S. min, Space") << "tps" << int(Qt::Key_Space) << false;
    QTest::newRow("card window, its question's Yes, Enter") << "card" << int(Qt::Key_Return) << false;
    QTest::newRow("card window, its question's Yes, Space") << "card" << int(Qt::Key_Space) << false;
    QTest::newRow("restore, the first question's Yes, Enter") << "restore" << int(Qt::Key_Return) << false;
    QTest::newRow("raw EEPROM cell and its editor, Enter") << "eeprom" << int(Qt::Key_Return) << false;
    QTest::newRow("raw RAM cell and its editor, Enter") << "ram" << int(Qt::Key_Return) << false;
    QTest::newRow("raw EEPROM cell and its editor, keypad Enter") << "eeprom" << int(Qt::Key_Enter) << false;
    QTest::newRow("main window, the tuning page's F1") << "menu" << int(Qt::Key_F1) << false;
    QTest::newRow("main window, the tuning page's F1, repeats marked") << "menu" << int(Qt::Key_F1) << true;
}

void TestTenuto::tenuto()
{
    QFETCH(QString, caso);
    QFETCH(int, tasto);
    QFETCH(bool, marcate);
    const Qt::Key k = Qt::Key(tasto);
    if (caso == u"apply")
        Applico(k, marcate);
    else if (caso == u"store")
        Memorizzo(k);
    else if (caso == u"exit")
        EscoDopoApplica(k);
    else if (caso == u"tps")
        CatturaTPS(k);
    else if (caso == u"card")
        DomandaScheda(k);
    else if (caso == u"restore")
        Ripristino(k);
    else if (caso == u"eeprom" || caso == u"ram")
        CellaGrezza(k, caso == u"ram");
    else if (caso == u"menu")
        MenuPrincipale(k);
}

// The key held on Apply, or its F1 anywhere in the window: one apply.
void TestTenuto::Applico(Qt::Key tasto, bool marcate)
{
    BancoEcusim b;
    MessaP* w = PaginaCinque(b);
    QVERIFY(w);
    b.Segno();
    TastoTenuto t(tasto, Ripetizioni, [&b] { b.Passo(40); });
    if (marcate)
        t.Marcate();
    QVERIFY(t.Tengo());
    QVERIFY(b.FinoALibero(30000));
    QCOMPARE(b.Richieste().count("W099002170C"), 1);
    QCOMPARE(Scritture(b.Richieste()).size(), 2);
    QCOMPARE(b.RAM(99, 2), 5900);
}

// The value applied, the key held on Store (or its F5): the page is
// stored once.
void TestTenuto::Memorizzo(Qt::Key tasto)
{
    BancoEcusim b;
    MessaP* w = PaginaCinque(b);
    QVERIFY(w);
    Premo(Qt::Key_Return);
    QVERIFY(b.FinoALibero(30000));
    QVERIFY(TabFino(w->InMemor()));
    b.Segno();
    TastoTenuto t(tasto, Ripetizioni, [&b] { b.Passo(40); });
    QVERIFY(t.Tengo());
    QVERIFY(b.FinoALibero(30000));
    const QStringList scritture = Scritture(b.Richieste());
    QCOMPARE(scritture, (QStringList{"W099002170C", "I052002170C", "W101002157C", "I054002157C"}));
    QCOMPARE(b.EE(52, 2), 5900);
}

// A value applied and not stored, the key held on Exit (or Esc anywhere):
// the question comes and waits for a key of its own; nothing is restored.
void TestTenuto::EscoDopoApplica(Qt::Key tasto)
{
    BancoEcusim b;
    MessaP* w = PaginaCinque(b);
    QVERIFY(w);
    Premo(Qt::Key_Return);
    QVERIFY(b.FinoALibero(30000));
    if (tasto != Qt::Key_Escape)
        QVERIFY(TabFino(w->Esci()));
    b.Segno();
    TastoTenuto t(tasto, Ripetizioni, [&b] { b.Passo(40); });
    QStringList domande;
    QPointer<Messaggio> domanda;
    bool aperta = false;
    RispostaModale modale([&](QWidget* finestra) {
        domanda = qobject_cast<Messaggio*>(finestra);
        QVERIFY(domanda);
        domande << domanda->Segnalazione->text();
    });
    // Released, the key has left the question open; No answers it.
    t.AllaFine = [&] {
        aperta = domanda && domanda->isVisible();
        if (aperta)
            domanda->TastoNo->click();
    };
    QVERIFY(t.Tengo());
    QVERIFY(b.FinoALibero(30000));
    QVERIFY(aperta);
    QCOMPARE(domande, QStringList{"T511"});
    QVERIFY2(Scritture(b.Richieste()).isEmpty(), qPrintable(b.Richieste().join(u' ')));
}

// OEM edition, D_OEM ECU at idle: the key held on "Store T.P.S. min"
// captures once.
void TestTenuto::CatturaTPS(Qt::Key tasto)
{
    BancoEcusim b;
    const auto finestra = PaginaTPS(b);
    QVERIFY(finestra);
    Imposta& w = *finestra;
    Premo(Qt::Key_Return);
    Premo(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.MemorTPS());
    b.Segno();
    TastoTenuto t(tasto, Ripetizioni, [&b] { b.Passo(40); });
    QVERIFY(t.Tengo());
    QVERIFY(b.FinoALibero(30000));
    QCOMPARE(w.Segnalazione1()->text(), QString("T513"));
    const QStringList richieste = b.Richieste();
    QCOMPARE(richieste.count("L018001"), 1);
    const QStringList scritture = Scritture(richieste);
    QVERIFY(!scritture.isEmpty());
    QCOMPARE(scritture.size(), QSet<QString>(scritture.begin(), scritture.end()).size());
}

// A card window's delete asks; the key held on the question's Yes answers
// it, and the notice the delete then gives waits for a key of its own.
void TestTenuto::DomandaScheda(Qt::Key tasto)
{
    BancoSchede b;
    b.Scheda(Genere::Immagine, "Fiat", "Punto", "AB12", "punto");
    b.Scheda(Genere::Immagine, "Opel", "Corsa", "CD34", "corsa");
    TastoTenuto t(tasto, Ripetizioni);
    QStringList testi;
    QPointer<Messaggio> avviso;
    bool aperta = false;
    RispostaModale modale([&](QWidget* finestra) {
        auto* m = qobject_cast<Messaggio*>(finestra);
        QVERIFY(m);
        testi << m->Segnalazione->text();
        if (testi.size() == 1) {
            // The question: the key goes down on its Yes.
            QCOMPARE(Fuoco(m), m->TastoYes);
            t.Avvio();
        } else {
            avviso = m;
        }
    });
    // Released, the key has left the notice open; Enter closes it.
    t.AllaFine = [&] {
        aperta = avviso && avviso->isVisible();
        if (!aperta)
            return;
        const auto fine = ChiusuraAllaFine(avviso);
        QCOMPARE(Fuoco(avviso), avviso->TastoOK);
        Premo(Qt::Key_Return);
    };
    {
        archivio::CancFile w(b.app, *b.c, Genere::Immagine, nullptr);
        w.show();
        QVERIFY(Fuoco(&w));
        QVERIFY(BancoSchede::Scelgo(w, "FIAT Punto", "AB12"));
        w.TastoPrincipale->setFocus(Qt::TabFocusReason);
        Premo(Qt::Key_Return);
        QVERIFY(FinoAlRilascio(t));
    }
    QVERIFY(aperta);
    QCOMPARE(testi, (QStringList{"T332", "T333"}));
    QCOMPARE(b.Righe(Genere::Immagine), QStringList{"Opel/Corsa/CD34=0"});
}

// A total restore of four cards the archive has: the key held on the first
// question's Yes overwrites that card; every later question still comes
// and waits for a key of its own (here No).
void TestTenuto::Ripristino(Qt::Key tasto)
{
    RipristinoInConflitto r(4);
    Ripri& f = *r.f;
    TastoTenuto t(tasto, Ripetizioni);
    int domande = 0;
    int aperte = 0;
    // A later question, answered No by a key of its own once the held one
    // is released.
    auto rispondo = [&aperte](archivio::AltroF* d) {
        if (!d->isVisible())
            return;
        ++aperte;
        const auto fine = ChiusuraAllaFine(d);
        QCOMPARE(Fuoco(d), d->TastoYes);
        QVERIFY(TabFino(d->TastoNo));
        Premo(Qt::Key_Return);
    };
    QPointer<archivio::AltroF> inAttesa;
    RispostaModale modale([&](QWidget* finestra) {
        auto* d = qobject_cast<archivio::AltroF*>(finestra);
        QVERIFY(d);
        if (++domande == 1) {
            QCOMPARE(Fuoco(d), d->TastoYes);
            t.Avvio();
        } else if (!t.Finito()) {
            inAttesa = d;
        } else {
            rispondo(d);
        }
    });
    t.AllaFine = [&] {
        if (inAttesa)
            rispondo(inAttesa);
    };
    QVERIFY(Fuoco(&f));
    QVERIFY(TabFino(f.Ripristina));
    Premo(Qt::Key_Return);
    QVERIFY(FinoAlRilascio(t));
    QCOMPARE(domande, 4);
    QCOMPARE(aperte, 3);
    QCOMPARE(r.a.RigheLocali(Genere::Immagine),
             (QStringList{"Fiat|Punto|AB12|0|nuova", "Fiat|Punto|AB13|0|vecchia", "Fiat|Punto|AB14|0|vecchia",
                          "Fiat|Punto|AB15|0|vecchia"}));
}

// A raw memory view (RZT service view) read from the ECU: the key held on
// a cell opens its editor once and saves nothing; typed into the editor,
// Ctrl+Enter saves nothing, and the key held there saves once, and the
// cell it gives the focus back to does not open the editor again.
void TestTenuto::CellaGrezza(Qt::Key tasto, bool ram)
{
    Impianto im;
    QString errore;
    QVERIFY2(im.Avvio(&errore), qPrintable(errore));
    im.ecu.CaricoImmagine(ecusim::ImmagineCampione(ecusim::Genere{}));
    im.ecu.ImpostoAdattamento(false);
    QVERIFY(im.FinoAFineLettura(10000));
    StatoMemoria stato;
    std::unique_ptr<VistaMemoria> v;
    if (ram)
        v = std::make_unique<LeggoRAM>(im.app, *im.c, stato, true, nullptr);
    else
        v = std::make_unique<LeggoEEPROM>(im.app, *im.c, stato, true, nullptr);
    v->VoceLettura->trigger();
    QVERIFY(im.FinoAFine(20000));
    // Cell 100 holds two bytes (101 is no cell of its own).
    TabellaVariabili& tabella = ram ? stato.TabEtichetteRAM : stato.TabEtichetteEE;
    tabella.NByte[100] = 1;
    tabella.NByte[101] = -1;
    v->TipoVis->setCurrentIndex(0);
    v->CartellaEE->setCurrentIndex(1);
    v->RicostruiscoScheda();
    v->show();
    QVERIFY(Attiva(v.get()));
    PaginaValori* pagina = v->Pagine[1];
    QTest::mouseClick(pagina->Casella(20), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), pagina->Casella(20));
    const Qt::KeyboardModifiers modificatori = tasto == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

    im.ecu.registro().svuoto();
    im.Segno();
    int aperture = 0;
    v->PrimaDelloEditor = [&aperture](QDialog*) { ++aperture; };
    TastoTenuto sullaCella(tasto, Ripetizioni, [&im] { im.Passo(40); }, modificatori);
    TastoTenuto nelloEditor(tasto, Ripetizioni, [&im] { im.Passo(40); }, modificatori);
    bool aperto = false;
    QStringList primaDelSalva, conCtrl{"?"};
    sullaCella.AllaFine = [&] {
        QPointer<ModDati> m = qobject_cast<ModDati*>(QApplication::activeModalWidget());
        aperto = m && m->isVisible();
        primaDelSalva = Scritture(im.Richieste());
        if (!aperto)
            return;
        if (Fuoco(m) == m->Dato) {
            QTest::keyClick(m->Dato, Qt::Key_Space);  // empties the field
            QTest::keyClicks(m->Dato, "1f4");
            // Enter with Ctrl saves nothing.
            QTest::keyClick(m->Dato, Qt::Key_Return, Qt::ControlModifier);
            im.Passo(300);
            conCtrl = Scritture(im.Richieste());
        }
        nelloEditor.Avvio();
    };
    // An editor the key would have left open ends the row.
    nelloEditor.AllaFine = [] {
        if (auto* m = qobject_cast<ModDati*>(QApplication::activeModalWidget()))
            m->Esci->click();
    };
    sullaCella.Avvio();
    QVERIFY(QTest::qWaitFor([&] { return sullaCella.Finito() && nelloEditor.Finito(); }, 600000));
    QVERIFY(im.FinoAFine(8000));
    QVERIFY(aperto);
    QVERIFY2(primaDelSalva.isEmpty(), qPrintable(primaDelSalva.join(u' ')));
    QVERIFY2(conCtrl.isEmpty(), qPrintable(conCtrl.join(u' ')));
    QCOMPARE(aperture, 1);
    const QString trama = QString(ram ? "W" : "I") + trame::TreCifre(ram ? 164 : 100) + "00201F4";
    QCOMPARE(Scritture(im.Richieste()), QStringList{trama});
    QCOMPARE(pagina->Casella(20)->text(), QString("01F4"));
    QTRY_COMPARE(QApplication::focusWidget(), pagina->Casella(20));
}

// The main window: F1 held opens tuning page 0 once, and the page's own F1
// (Apply) is not pressed by the key still held.
void TestTenuto::MenuPrincipale(Qt::Key tasto)
{
    BancoComposto b;
    QVERIFY(b.Pronto());
    QVERIFY(Attiva(b.vork.get()));
    b.Segno();
    // Slow steps: the page has loaded and its buttons work while the key is
    // still held.
    TastoTenuto t(tasto, Ripetizioni, [&b] { b.Passo(400); });
    QStringList finestre;
    QPointer<MessaP> pagina;
    bool aperta = false;
    RispostaModale modale([&](QWidget* finestra) {
        finestre << finestra->metaObject()->className();
        pagina = qobject_cast<MessaP*>(finestra);
    });
    t.AllaFine = [&] {
        aperta = pagina && pagina->isVisible();
        if (!aperta)
            return;
        const auto fine = ChiusuraAllaFine(pagina);
        QVERIFY(b.Finche([&pagina] { return pagina->Applica(0)->isEnabled(); }, 30000));
        pagina->Esci()->click();
    };
    QVERIFY(t.Tengo());
    QVERIFY(b.Finche([&b] { return b.link->StatoComandi == StatoLibero; }, 30000));
    QVERIFY(aperta);
    QCOMPARE(finestre, QStringList{"MessaP"});
    QVERIFY2(Scritture(b.Richieste()).isEmpty(), qPrintable(b.Richieste().join(u' ')));
}

void TestTenuto::invioModificato_data()
{
    QTest::addColumn<bool>("sistema");  // the system message box, else the program's
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("modificatori");
    QTest::newRow("program message box, Ctrl+Enter") << false << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("program message box, Shift+Enter") << false << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("program message box, Ctrl+keypad Enter")
        << false << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
    QTest::newRow("program message box, Alt+Enter") << false << int(Qt::Key_Return) << int(Qt::AltModifier);
    QTest::newRow("system message box, Ctrl+Enter") << true << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("system message box, Shift+Enter") << true << int(Qt::Key_Return) << int(Qt::ShiftModifier);
}

// Enter with Shift, Ctrl or Alt on a question's focused Yes answers
// nothing; a plain Enter on No then answers No.
void TestTenuto::invioModificato()
{
    QFETCH(bool, sistema);
    QFETCH(int, tasto);
    QFETCH(int, modificatori);
    CaricoTestiDiProva();
    Applicazione app;
    app.LinguaCorrente = 1;
    const auto box = platform::CreoMessaggioSistema("?", "ATTENZIONE!", 36);
    bool aperta = false;
    RispostaModale modale([&](QWidget* finestra) {
        const auto fine = ChiusuraAllaFine(finestra);
        auto* m = qobject_cast<Messaggio*>(finestra);
        QWidget* si = m ? static_cast<QWidget*>(m->TastoYes) : box->button(QMessageBox::Yes);
        QWidget* no = m ? static_cast<QWidget*>(m->TastoNo) : box->button(QMessageBox::No);
        QCOMPARE(Fuoco(finestra), si);
        QTest::keyClick(si, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        aperta = finestra->isVisible();
        if (!aperta)
            return;
        Premo(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), no);
        Premo(Qt::Key_Return);
    });
    if (sistema)
        QCOMPARE(box->exec(), int(QMessageBox::No));
    else
        QCOMPARE(MostroMessaggio(app, nullptr, "?", 36, "T170", 4), 7);
    QVERIFY(aperta);
}

void TestTenuto::scrittura_data()
{
    QTest::addColumn<int>("tasto");
    QTest::addColumn<bool>("marcate");
    QTest::addColumn<QString>("scritto");
    const QString spazi(Ripetizioni + 1, u' ');
    const QString lettere(Ripetizioni + 1, u'a');
    QTest::newRow("Space") << int(Qt::Key_Space) << false << spazi;
    QTest::newRow("Space, repeats marked") << int(Qt::Key_Space) << true << spazi;
    QTest::newRow("a letter") << int(Qt::Key_A) << false << lettere;
    QTest::newRow("a letter, repeats marked") << int(Qt::Key_A) << true << lettere;
}

// A key held in a text field types its character again and again.
void TestTenuto::scrittura()
{
    QFETCH(int, tasto);
    QFETCH(bool, marcate);
    QDialog finestra;
    auto* campo = new QLineEdit(&finestra);
    auto* tasti = new QPushButton(QStringLiteral("OK"), &finestra);
    auto* colonna = new QVBoxLayout(&finestra);
    colonna->addWidget(campo);
    colonna->addWidget(tasti);
    finestra.show();
    QVERIFY(Attiva(&finestra));
    campo->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), campo);
    TastoTenuto t(Qt::Key(tasto), Ripetizioni);
    if (marcate)
        t.Marcate();
    QVERIFY(t.Tengo());
    QTEST(campo->text(), "scritto");
}

QTEST_MAIN(TestTenuto)
#include "test_e2e_tenuto.moc"
