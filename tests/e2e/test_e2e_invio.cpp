// Enter and the keypad's Enter on a focused push button press it, in the
// windows of both programs, with the keys installed as the programs install
// them at start: the T.P.S. capture of the settings window and its Exit,
// the apply of a tuning page, the restore's overwrite question (its answer
// and its rename), a card window's main button and Exit with the program's
// question after it, both message boxes and the utility's serial dialog.
// A field whose Enter moves the focus to a button still only moves it: the
// button waits for the next Enter. A held Enter presses once, and its
// release, arriving at the question the press opened, answers nothing.
#include "BancoMessaPEcusim.h"
#include "BancoSchede.h"
#include "ProveDialoghi.h"
#include "ProveInvio.h"
#include "RispostaModale.h"

#include <AltroF.h>
#include <CancFile.h>
#include <Imposta.h>
#include <MessaP.h>
#include <RiquadroScheda.h>
#include <Ripri.h>
#include <SceltaDestinazione.h>
#include <StatiComandi.h>

#include <ConfSer.h>
#include <Impostazioni.h>
#include <Messaggio.h>
#include <VarianteUtilita.h>

#include <Grafica.h>
#include <Profilo.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using archivio::Genere;

class TestInvio : public QObject {
    Q_OBJECT

    // One window of the table each; `invio` is pressed wherever the row
    // presses a button.
    void CatturaTPS(const Invio& invio);
    void ApplicoPagina(const Invio& invio);
    void EsciImpostazioni(const Invio& invio);
    void Sovrascrivo(const Invio& invio);
    void Rinomino(const Invio& invio);
    void CancelloScheda(const Invio& invio);
    void EsciScheda(const Invio& invio);
    void MessaggioProgramma(const Invio& invio);
    void MessaggioSistema(const Invio& invio);
    void SerialeUtilita(const Invio& invio);

private slots:
    void premuto_data();
    void premuto();
    void tenuto();
};

void TestInvio::premuto_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("modificatori");
    const QStringList finestre = {"settings, Store T.P.S. min",
                                  "tuning page 5, Apply",
                                  "settings, Exit",
                                  "restore question, Yes",
                                  "restore question, Rename and its plate",
                                  "card window, Delete and its question",
                                  "card window, Exit",
                                  "program message box, No",
                                  "system message box, No",
                                  "utility serial dialog, Save"};
    for (const QString& f : finestre) {
        QTest::addRow("%s, Enter", qPrintable(f)) << f << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("%s, keypad Enter", qPrintable(f)) << f << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

void TestInvio::premuto()
{
    QFETCH(QString, finestra);
    QFETCH(int, tasto);
    QFETCH(int, modificatori);
    const Invio invio{Qt::Key(tasto), Qt::KeyboardModifiers(modificatori)};
    const std::map<QString, void (TestInvio::*)(const Invio&)> casi = {
        {"settings, Store T.P.S. min", &TestInvio::CatturaTPS},
        {"tuning page 5, Apply", &TestInvio::ApplicoPagina},
        {"settings, Exit", &TestInvio::EsciImpostazioni},
        {"restore question, Yes", &TestInvio::Sovrascrivo},
        {"restore question, Rename and its plate", &TestInvio::Rinomino},
        {"card window, Delete and its question", &TestInvio::CancelloScheda},
        {"card window, Exit", &TestInvio::EsciScheda},
        {"program message box, No", &TestInvio::MessaggioProgramma},
        {"system message box, No", &TestInvio::MessaggioSistema},
        {"utility serial dialog, Save", &TestInvio::SerialeUtilita},
    };
    (this->*casi.at(finestra))(invio);
}

// OEM edition, D_OEM ECU at idle: on the T.P.S. page Enter walks the combos
// to "Store T.P.S. min", and the next Enter starts the capture.
void TestInvio::CatturaTPS(const Invio& invio)
{
    BancoEcusim b;
    const auto finestra = PaginaTPS(b);
    QVERIFY(finestra);
    Imposta& w = *finestra;
    const QString letto = w.TpsVis()->text();
    QVERIFY(!letto.trimmed().isEmpty());
    b.Segno();
    Premo(invio);
    Premo(invio);
    QCOMPARE(QApplication::focusWidget(), w.MemorTPS());
    QCOMPARE(b.c->StatoComandi, StatoLibero);
    Premo(invio);
    QCOMPARE(b.c->StatoComandi, StatoMemorTPS);
    QVERIFY(b.FinoAFine());
    QVERIFY2(w.EtichettaSegnalazione()->text().isEmpty(), qPrintable(w.EtichettaSegnalazione()->text()));
    QCOMPARE(w.Segnalazione1()->text(), QString("T513"));
    QCOMPARE(b.EE(18), letto.toInt());
    QVERIFY2(b.Richieste().contains("L018001"), qPrintable(b.Richieste().join(u' ')));
}

// Tuning page 5 (over-rev): a value typed, Enter to the next field, Enter
// to Apply, and the third Enter applies it.
void TestInvio::ApplicoPagina(const Invio& invio)
{
    BancoEcusim b;
    QVERIFY(b.Pronto(*ecusim::GenereDaNome("AFTM")));
    MessaP* w = b.Apro(5);
    QVERIFY(Attiva(w));
    QVERIFY(b.FinoALibero(30000));
    QWidget* primo = QApplication::focusWidget();
    QVERIFY(primo);
    QCOMPARE(primo->objectName(), QString("ValFG0"));
    b.Segno();
    Premo(Qt::Key_Space);
    QTest::keyClicks(primo, "5900");
    Premo(invio);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("ValFG1"));
    Premo(invio);
    QCOMPARE(QApplication::focusWidget(), w->Applica(0));
    QVERIFY(b.Richieste().isEmpty());
    Premo(invio);
    QVERIFY(b.FinoALibero(30000));
    QVERIFY2(w->EtichettaSegnalazione()->text().isEmpty(), qPrintable(w->EtichettaSegnalazione()->text()));
    QVERIFY2(b.Richieste().contains("W099002170C"), qPrintable(b.Richieste().join(u' ')));
    QCOMPARE(b.RAM(99, 2), 5900);
}

// Enter on the settings window's Exit closes it.
void TestInvio::EsciImpostazioni(const Invio& invio)
{
    BancoEcusim b;
    QVERIFY(b.Pronto(*ecusim::GenereDaNome("AFTM")));
    b.app.PaginaCorrente = 0;
    Imposta w(b.app, *b.c, nullptr);
    w.show();
    QVERIFY(Attiva(&w));
    QVERIFY(b.FinoALibero(30000));
    QVERIFY(TabFino(w.Esci()));
    Premo(invio);
    QVERIFY(!w.isVisible());
}

// A total restore stops on a card the archive has: the question opens with
// the focus on Yes, and Enter overwrites the local card.
void TestInvio::Sovrascrivo(const Invio& invio)
{
    RipristinoInConflitto r;
    ArchivioProva& a = r.a;
    Ripri& f = *r.f;
    int domande = 0;
    RispostaModale modale([&](QWidget* w) {
        const auto fine = ChiusuraAllaFine(w);
        auto* d = qobject_cast<archivio::AltroF*>(w);
        QVERIFY(d);
        ++domande;
        QCOMPARE(Fuoco(d), d->TastoYes);
        Premo(invio);
    });
    QVERIFY(Fuoco(&f));
    QVERIFY(TabFino(f.Ripristina));
    Premo(invio);
    QCOMPARE(domande, 1);
    QCOMPARE(f.Segnalazione->text(), QString("T494"));
    QVERIFY(a.RigheLocali(Genere::Immagine).contains("Fiat|Punto|AB12|0|nuova"));
    QCOMPARE(ArchivioProva::Contenuto(a.P + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"), QByteArray("nuovo"));
}

// Rename by keys: Enter on Rename opens the plate, Enter in the plate moves
// to the confirm button without pressing it, and the next Enter confirms.
void TestInvio::Rinomino(const Invio& invio)
{
    RipristinoInConflitto r;
    ArchivioProva& a = r.a;
    Ripri& f = *r.f;
    RispostaModale modale([&](QWidget* w) {
        const auto fine = ChiusuraAllaFine(w);
        auto* d = qobject_cast<archivio::AltroF*>(w);
        QVERIFY(d);
        QCOMPARE(Fuoco(d), d->TastoYes);
        QVERIFY(TabFino(d->TastoRinomina));
        Premo(invio);
        QLineEdit* targa = d->Scheda->Inf_Scheda[8];
        QCOMPARE(QApplication::focusWidget(), targa);
        QTest::keyClick(targa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(targa, "ZZ9");
        Premo(invio);
        QCOMPARE(QApplication::focusWidget(), d->TastoConferma);
        QVERIFY(d->isVisible());
        Premo(invio);
        QVERIFY(!d->isVisible());
    });
    f.Ripristina->click();
    QCOMPARE(modale.aperte, 1);
    QCOMPARE(f.Segnalazione->text(), QString("T494"));
    QStringList righe = a.RigheLocali(Genere::Immagine);
    for (QString& r : righe)
        r.remove(u' ');  // the plate as the field left it, padded to its length
    QCOMPARE(righe, QStringList({"Fiat|Punto|AB12|0|vecchia", "Fiat|Punto|ZZ9|0|nuova"}));
    QCOMPARE(ArchivioProva::Contenuto(a.P + "/ARCHIVI/EEPROM/Fiat/Punto/ZZ9.VRK"), QByteArray("nuovo"));
}

// A card window (delete archived images, whose main button is F2): Enter
// walks make and model to the main button without pressing it; the next
// Enter asks, the question opens with the focus on Yes, Enter answers it,
// and Enter closes the notice after it.
void TestInvio::CancelloScheda(const Invio& invio)
{
    BancoSchede b;
    b.Scheda(Genere::Immagine, "Fiat", "Punto", "AB12", "punto");
    b.Scheda(Genere::Immagine, "Opel", "Corsa", "CD34", "corsa");
    QStringList testi;
    RispostaModale modale([&](QWidget* w) {
        const auto fine = ChiusuraAllaFine(w);
        auto* m = qobject_cast<Messaggio*>(w);
        QVERIFY(m);
        testi << m->Segnalazione->text();
        QVERIFY(Fuoco(m) == m->TastoYes || QApplication::focusWidget() == m->TastoOK);
        Premo(invio);
        QVERIFY(!m->isVisible());
    });
    {
        archivio::CancFile w(b.app, *b.c, Genere::Immagine, nullptr);
        w.show();
        QVERIFY(Fuoco(&w));
        QVERIFY(BancoSchede::Scelgo(w, "FIAT Punto", "AB12"));
        w.Scheda->Inf_Scheda[0]->setFocus(Qt::TabFocusReason);
        Premo(invio);
        QCOMPARE(QApplication::focusWidget(), w.Scheda->Inf_Scheda[1]);
        Premo(invio);
        QCOMPARE(QApplication::focusWidget(), w.TastoPrincipale);
        QVERIFY(testi.isEmpty());
        Premo(invio);
        QCOMPARE(testi, (QStringList{"T332", "T333"}));
        QCOMPARE(w.NumeroRighe(), 1);
    }
    QCOMPARE(b.Righe(Genere::Immagine), QStringList{"Opel/Corsa/CD34=0"});
}

// Enter on a card window's Exit closes it.
void TestInvio::EsciScheda(const Invio& invio)
{
    BancoSchede b;
    archivio::CancFile w(b.app, *b.c, Genere::Immagine, nullptr);
    w.show();
    QVERIFY(Fuoco(&w));
    QVERIFY(TabFino(w.Esci));
    Premo(invio);
    QVERIFY(!w.isVisible());
}

// The program's own question: Tab from Yes to No, and Enter answers No.
void TestInvio::MessaggioProgramma(const Invio& invio)
{
    CaricoTestiDiProva();
    Applicazione app;
    app.LinguaCorrente = 1;
    int domande = 0;
    RispostaModale modale([&](QWidget* w) {
        const auto fine = ChiusuraAllaFine(w);
        auto* m = qobject_cast<Messaggio*>(w);
        QVERIFY(m);
        ++domande;
        QCOMPARE(Fuoco(m), m->TastoYes);
        Premo(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m->TastoNo);
        Premo(invio);
    });
    QCOMPARE(MostroMessaggio(app, nullptr, "?", 36, "T170", 4), 7);
    QCOMPARE(domande, 1);
}

// The system message box (every message of the utility): its default is
// Yes, Tab moves to No, and Enter answers No, not the default.
void TestInvio::MessaggioSistema(const Invio& invio)
{
    const auto box = platform::CreoMessaggioSistema("?", "ATTENZIONE!", 36);
    RispostaModale modale([&](QWidget* w) {
        const auto fine = ChiusuraAllaFine(w);
        QCOMPARE(w, box.get());
        QCOMPARE(Fuoco(w), box->button(QMessageBox::Yes));
        Premo(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box->button(QMessageBox::No));
        Premo(invio);
    });
    QCOMPARE(box->exec(), int(QMessageBox::No));
}

// The utility's serial dialog: a port chosen, Enter walks the lists to
// Save, and the next Enter saves and closes.
void TestInvio::SerialeUtilita(const Invio& invio)
{
    QTemporaryDir d;
    Applicazione app;
    app.DirProgramma = d.path();
    app.LinguaCorrente = 1;
    CreoConfSeriale(app);
    ConfSer w(app, VarianteUtilita(), nullptr, nullptr);
    w.show();
    QVERIFY(Fuoco(&w));
    Scelgo(w.Seriali, "COM2");
    for (int n = 0; n < 5; ++n)
        Premo(invio);
    QCOMPARE(QApplication::focusWidget(), w.Salva);
    QVERIFY(w.isVisible());
    Premo(invio);
    QVERIFY(!w.isVisible());
    QCOMPARE(platform::profileString(d.filePath("CONFIG.INI"), "SERIALE", "COM", "?"), QString("COM2"));
}

// Enter held on a card window's main button: the press asks, the key's
// repeats and its release then reach the question's Yes and answer
// nothing; the question waits for a key of its own.
void TestInvio::tenuto()
{
    BancoSchede b;
    b.Scheda(Genere::Immagine, "Fiat", "Punto", "AB12", "punto");
    QStringList testi;
    bool aperta = false;
    RispostaModale modale([&](QWidget* w) {
        const auto fine = ChiusuraAllaFine(w);
        const QPointer<Messaggio> m = qobject_cast<Messaggio*>(w);
        QVERIFY(m);
        testi << m->Segnalazione->text();
        QCOMPARE(Fuoco(m), m->TastoYes);
        for (int n = 0; n < 3 && m; ++n) {
            QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QApplication::sendEvent(m->TastoYes, &ripetuto);
        }
        if (m)
            QTest::keyRelease(m->TastoYes, Qt::Key_Return);
        aperta = m && m->isVisible();
        QVERIFY(aperta);
        Premo(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m->TastoNo);
        Premo(Qt::Key_Return);
    });
    {
        archivio::CancFile w(b.app, *b.c, Genere::Immagine, nullptr);
        w.show();
        QVERIFY(Fuoco(&w));
        QVERIFY(BancoSchede::Scelgo(w, "FIAT Punto", "AB12"));
        w.TastoPrincipale->setFocus(Qt::TabFocusReason);
        QTest::keyPress(w.TastoPrincipale, Qt::Key_Return);
        QVERIFY(aperta);
        QCOMPARE(w.NumeroRighe(), 1);
    }
    QCOMPARE(testi, QStringList{"T332"});
    QCOMPARE(b.Righe(Genere::Immagine), QStringList{"Fiat/Punto/AB12=0"});
}

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // What both programs install at start, before their first window.
    platform::InstalloEffettiGrafici();
    TestInvio t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_invio.moc"
