// A new ECU's initial read while the installer works in a window that stays
// open through it (the serial dialog, a restore, the off-line editor, the
// live window's notice): the read's window, its progress, its message and
// OK, and every read that starts again, stands clear of every other window
// of the program at every moment, and the window the installer works in
// keeps the keys, its questions and boxes among it. When that window closes,
// the keys go to the window that waits. The whole program as Vork composes
// it, against the ECU simulator on a pseudo-terminal, on simulated time, on
// a screen of 1280 x 1024; windows opened from the menus by keys.
#include "ArchivioProva.h"
#include "BancoComposto.h"
#include "MenuDaTastiera.h"
#include "ProveInvio.h"
#include "RispostaModale.h"

#include <AltroF.h>
#include <AltroF1.h>
#include <ConfSer.h>
#include <LeggoIn.h>
#include <MenuPrincipale.h>
#include <MessaPOff.h>
#include <Messaggio.h>
#include <RiquadroScheda.h>
#include <Ripri.h>
#include <SceltaDestinazione.h>

#include <Grafica.h>
#include <Profilo.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using archivio::Genere;

namespace {

// How the read ends.
enum class Esito {
    Buona,      // the ECU read and served
    Rifiutata,  // an ECU this edition does not serve: 360
    Silenzio,   // the ECU silent mid-read: the reply times out, 230
    NonDecodificata,  // the image read cannot be taken in: 238
};

QString Descrivo(const QWidget* w)
{
    const QRect r = w->frameGeometry();
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(QString::fromLatin1(w->metaObject()->className()))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// The windows the installer sees over the main window.
QList<QWidget*> FinestreSopra(const QWidget* principale)
{
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != principale && w->isVisible() && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window))
            r << w;
    return r;
}

// What a window manager does as a window closes with the keys: the window
// it stood over takes them (offscreen, nobody would).
void ChiusaSopra(QWidget* sotto)
{
    if (!FinestraDavanti())
        sotto->activateWindow();
}

struct BancoVista : BancoComposto {
    QTemporaryDir chiavetta;  // a backup set's folder
    // Each moment the read's window met another window, or left the screen.
    QStringList coperture;

    BancoVista()
    {
        dopoTick = [this] { Guardo(); };
    }

    QString Programma() const { return cartella.path(); }

    // The read's window on screen, if any.
    LeggoIn* Lettura() const
    {
        for (LeggoIn* l : vork->findChildren<LeggoIn*>())
            if (l->isVisible())
                return l;
        return nullptr;
    }

    // The read's window clear of every other window and inside the screen.
    void Guardo()
    {
        LeggoIn* leggo = Lettura();
        if (!leggo)
            return;
        const QRect mio = leggo->frameGeometry();
        if (!leggo->screen()->availableGeometry().contains(mio))
            Segno(QStringLiteral("off the screen: ") + Descrivo(leggo));
        for (QWidget* w : FinestreSopra(vork.get()))
            if (w != leggo && w->frameGeometry().intersects(mio))
                Segno(Descrivo(leggo) + QStringLiteral(" meets ") + Descrivo(w));
    }

    void Segno(const QString& cosa)
    {
        if (!coperture.contains(cosa))
            coperture << cosa;
    }

    // The read's window clear of the others, and `attesa` in front.
    bool Davanti(QWidget* attesa)
    {
        Guardo();
        QWidget* davanti = FinestraDavanti();
        if (davanti != attesa)
            Segno(QStringLiteral("in front: ") + (davanti ? Descrivo(davanti) : QStringLiteral("none"))
                  + QStringLiteral(", not ") + Descrivo(attesa));
        return davanti == attesa && coperture.isEmpty();
    }

    // The stream comes again: the read starts.
    bool Collego()
    {
        FermoFlusso(false);
        return Finche([this] { return link->StatoComandi == StatoLetturaIniziale && Lettura(); }, 3000);
    }

    // The read under way runs to its end as the row says; but for a good
    // read, its window then shows its message and OK.
    bool FinoAllaFine(Esito esito)
    {
        if (esito == Esito::Buona)
            return FinoAiDatiVivi() && !Lettura();
        if (esito == Esito::Silenzio) {
            if (!Finche([this] { return link->IndirizzoCorrente >= 64; }, 5000))
                return false;
            FermoFlusso(true);
            ecu.ImpostoGuasto(ecusim::Guasto::NessunaRisposta, true);
            // The reply's time-out, 5 s after the request nobody answers.
            Passo(5000);
            if (!link->TimeOutComandi.isActive())
                return false;
            link->TimeOutComandi_Timer();
        }
        const int messaggio = esito == Esito::Rifiutata ? 360 : esito == Esito::NonDecodificata ? 238 : 230;
        if (!Finche([this] { return Lettura() && Lettura()->Esci()->isVisible(); }, 30000))
            return false;
        return Lettura()->EtichettaSegnalazione()->text() == app.Testo(messaggio);
    }

    // Return on the read's OK, which has the keys: the main window is back.
    bool ChiudoLettura()
    {
        QPointer<LeggoIn> leggo = Lettura();
        if (!leggo || FinestraDavanti() != leggo || QApplication::focusWidget() != leggo->Esci())
            return false;
        Premo(Qt::Key_Return);
        return !Lettura() && vork->isEnabled();
    }
};

}  // namespace

Q_DECLARE_METATYPE(Esito)

class TestInVista : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        platform::InstalloEffettiGrafici();
        // The screen the rows are judged on: the off-line editor leaves room
        // beside it.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1280, 1024));
    }

    void domandaDelDialogoSeriale_data();
    void domandaDelDialogoSeriale();
    void domandaDelRipristino_data();
    void domandaDelRipristino();
    void salvataggioDellEditor_data();
    void salvataggioDellEditor();
    void lettureRipetute_data();
    void lettureRipetute();
    void avvisoDelProgramma_data();
    void avvisoDelProgramma();
};

namespace {

// A refused read in the standard edition; in RZT, which serves every ECU, a
// read that times out.
void RigheEdizioni()
{
    QTest::addColumn<QString>("edizione");
    QTest::addColumn<Esito>("esito");
    QTest::newRow("standard, refused") << QString() << Esito::Rifiutata;
    QTest::newRow("RZT, ECU silent mid-read") << "RZT" << Esito::Silenzio;
}

// The bench for a row: edition, ECU, and the program started with the ECU
// silent, so that the row's window opens before the read.
bool Preparo(BancoVista& b, const QString& edizione, Esito esito)
{
    ImpostoEdizione(b.app, edizione);
    if (esito == Esito::Rifiutata)
        b.ecu.CaricoImmagine(ecusim::ImmagineCampione(*ecusim::GenereDaNome("D_OEM")));
    b.FermoFlusso(true);
    QString errore;
    if (!b.Avvio(&errore)) {
        qWarning() << errore;
        return false;
    }
    return true;
}

}  // namespace

void TestInVista::domandaDelDialogoSeriale_data()
{
    RigheEdizioni();
}

// The serial dialog with another port picked; Esc asks "save before
// leaving?" while the read runs. The question keeps the keys through the
// read's end; No leaves the settings as they were, and the read's window
// takes the keys.
void TestInVista::domandaDelDialogoSeriale()
{
    QFETCH(QString, edizione);
    QFETCH(Esito, esito);
    BancoVista b;
    QVERIFY(Preparo(b, edizione, esito));
    QPointer<ConfSer> dialogo;
    bool risposto = false;
    RispostaModale modale([&](QWidget* w) {
        const auto chiusura = ChiusuraSeFallita(w);
        if (auto* d = qobject_cast<ConfSer*>(w)) {
            dialogo = d;
            QVERIFY(Attiva(d));
            QCOMPARE(QApplication::focusWidget(), d->Seriali);
            Premo(Qt::Key_Down);
            QCOMPARE(d->Seriali->currentText(), QStringLiteral("COM2"));
            QVERIFY(b.Collego());
            QVERIFY2(b.Davanti(d), qPrintable(b.coperture.join(u'\n')));
            Premo(Qt::Key_Escape);
            return;
        }
        auto* domanda = qobject_cast<Messaggio*>(w);
        QVERIFY2(domanda, w->metaObject()->className());
        QCOMPARE(domanda->Segnalazione->text(), b.app.Testo(510));
        QVERIFY2(b.Davanti(domanda), qPrintable(b.coperture.join(u'\n')));
        QVERIFY(b.FinoAllaFine(esito));
        QVERIFY2(b.Davanti(domanda), qPrintable(b.coperture.join(u'\n')));
        QCOMPARE(QApplication::focusWidget(), domanda->TastoYes);
        QVERIFY(TabFino(domanda->TastoNo));
        Premo(Qt::Key_Return);
        risposto = true;
    });
    ScelgoDaMenu(b.vork.get(), b.vork->Menu().MenuConf[1]);
    QVERIFY(risposto);
    QVERIFY(!dialogo || !dialogo->isVisible());
    QVERIFY2(b.coperture.isEmpty(), qPrintable(b.coperture.join(u'\n')));
    QVERIFY(b.ChiudoLettura());
    QCOMPARE(b.app.Config.Com.trimmed(), QStringLiteral("COM1"));
    QCOMPARE(platform::profileString(b.cartella.filePath("CONFIG.INI"), "SERIALE", "COM", ""), QStringLiteral("COM1"));
}

void TestInVista::domandaDelRipristino_data()
{
    RigheEdizioni();
}

// A total restore at its overwrite question while the read runs. The
// question keeps the keys through the read's end, Return answers it, and
// the restore window has them until Esc closes it; then the read's window.
void TestInVista::domandaDelRipristino()
{
    QFETCH(QString, edizione);
    QFETCH(Esito, esito);
    BancoVista b;
    QVERIFY(Preparo(b, edizione, esito));
    const QString d = b.chiavetta.path();
    QVERIFY(archivio::CreoArchivioEEPROM(d, "DBEEPROM.MDB"));
    ArchivioProva::Scheda(b.Programma(), "ARCHIVIO.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "vecchia"},
                          "vecchio");
    ArchivioProva::Scheda(d, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "nuova"}, "nuovo");

    QPointer<Ripri> ripri;
    int domande = 0;
    bool finito = false;
    RispostaModale modale([&](QWidget* w) {
        const auto chiusura = ChiusuraSeFallita(w);
        if (auto* domanda = qobject_cast<archivio::AltroF*>(w)) {
            ++domande;
            QVERIFY(b.Collego());
            QVERIFY2(b.Davanti(domanda), qPrintable(b.coperture.join(u'\n')));
            QVERIFY(b.FinoAllaFine(esito));
            QVERIFY2(b.Davanti(domanda), qPrintable(b.coperture.join(u'\n')));
            QCOMPARE(QApplication::focusWidget(), domanda->TastoYes);
            Premo(Qt::Key_Return);
            return;
        }
        auto* r = qobject_cast<Ripri*>(w);
        if (!r || r == ripri)
            return;
        ripri = r;
        QVERIFY(Attiva(r));
        r->Sorgente->ImpostoCartella(d);
        Premo(Qt::Key_F1);
        QCOMPARE(domande, 1);
        QCOMPARE(r->Segnalazione->text(), b.app.Testo(494));
        ChiusaSopra(r);
        QVERIFY2(b.Davanti(r), qPrintable(b.coperture.join(u'\n')));
        Premo(Qt::Key_Escape);
        finito = true;
    });
    ScelgoDaMenu(b.vork.get(), b.vork->Menu().MenuREE[0]);
    QVERIFY(finito);
    QVERIFY(!ripri || !ripri->isVisible());
    QVERIFY2(b.coperture.isEmpty(), qPrintable(b.coperture.join(u'\n')));
    QVERIFY(b.ChiudoLettura());
    QCOMPARE(ArchivioProva::Contenuto(b.Programma() + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"), QByteArray("nuovo"));
}

void TestInVista::salvataggioDellEditor_data()
{
    RigheEdizioni();
}

// The off-line editor saves a card under a new plate (its Rename button,
// reached by Tab) while the read runs: the card window, then the notice
// that the image was saved, each with the keys; the read ends under the
// notice. Return closes it, the editor has the keys until Esc; then the
// read's window.
void TestInVista::salvataggioDellEditor()
{
    QFETCH(QString, edizione);
    QFETCH(Esito, esito);
    BancoVista b;
    QVERIFY(Preparo(b, edizione, esito));
    ArchivioProva::Scheda(b.Programma(), "ARCHIVIO.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0"},
                          ecusim::TestoVRK(ecusim::ImmagineCampione(ecusim::Genere{})));

    QPointer<MessaPOff> editor;
    QStringList visti;
    RispostaModale modale([&](QWidget* w) {
        const auto chiusura = ChiusuraSeFallita(w);
        if (auto* scheda = qobject_cast<archivio::AltroF1*>(w)) {
            visti << QStringLiteral("card");
            QVERIFY2(b.Davanti(scheda), qPrintable(b.coperture.join(u'\n')));
            scheda->Scheda->Inf_Scheda[8]->setFocus();
            Premo(Invio{Qt::Key_A, Qt::ControlModifier});
            QTest::keyClicks(QApplication::focusWidget(), "ZZ99");
            QVERIFY(TabFino(scheda->TastoConferma));
            Premo(Qt::Key_Return);
            return;
        }
        if (auto* box = qobject_cast<Messaggio*>(w)) {
            visti << box->Segnalazione->text();
            QVERIFY2(b.Davanti(box), qPrintable(b.coperture.join(u'\n')));
            QVERIFY(b.FinoAllaFine(esito));
            QVERIFY2(b.Davanti(box), qPrintable(b.coperture.join(u'\n')));
            Premo(Qt::Key_Return);
            return;
        }
        if (w == editor || !qobject_cast<MessaPOff*>(w))
            return;
        editor = static_cast<MessaPOff*>(w);
        QVERIFY(Attiva(editor));
        Premo(Qt::Key_Down);  // the first card of the list, opened
        Premo(Qt::Key_F1);
        QVERIFY(editor->ModoModifica());
        QVERIFY(b.Collego());
        QVERIFY2(b.Davanti(editor), qPrintable(b.coperture.join(u'\n')));
        QVERIFY(TabFino(editor->Rinomina()));
        Premo(Qt::Key_Return);
        QVERIFY(editor && editor->isVisible());
        QVERIFY2(b.Davanti(editor), qPrintable(b.coperture.join(u'\n')));
        Premo(Qt::Key_Escape);
    });
    ScelgoDaMenu(b.vork.get(), b.vork->Menu().MenuOff[3]);
    QCOMPARE(visti, (QStringList{QStringLiteral("card"), b.app.Testo(661)}));
    QVERIFY(!editor || !editor->isVisible());
    QVERIFY2(b.coperture.isEmpty(), qPrintable(b.coperture.join(u'\n')));
    QVERIFY(b.ChiudoLettura());
    QVERIFY(QFileInfo::exists(b.Programma() + "/ARCHIVI/EEPROM/Fiat/Punto/ZZ99.VRK"));
}

void TestInVista::lettureRipetute_data()
{
    QTest::addColumn<QString>("edizione");
    QTest::addColumn<bool>("editor");
    QTest::newRow("standard, off-line editor") << QString() << true;
    QTest::newRow("RZT, off-line editor") << "RZT" << true;
    QTest::newRow("standard, no window open") << QString() << false;
}

// The ECU streams but answers no read request after the fifth. Each read
// runs out of time and the next live frame starts another. With the
// off-line editor open every one of them comes up clear of it, and the
// editor keeps the keys. With no window open each one has them.
void TestInVista::lettureRipetute()
{
    QFETCH(QString, edizione);
    QFETCH(bool, editor);
    BancoVista b;
    QVERIFY(Preparo(b, edizione, Esito::Silenzio));
    QList<QPointer<LeggoIn>> letture;
    // Three reads; the keys stay with `davanti`, or go to each read's window.
    auto letturaDopoLettura = [&](QWidget* davanti) {
        QWidget* fuoco = davanti ? QApplication::focusWidget() : nullptr;
        QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::NessunaRisposta, true, 5));
        QVERIFY(b.Collego());
        for (int n = 0; n < 3; ++n) {
            QVERIFY(b.Finche([&] { return b.link->StatoComandi == StatoLetturaIniziale && b.Lettura()
                                          && !letture.contains(b.Lettura()); },
                             3000));
            letture << b.Lettura();
            QVERIFY2(b.Davanti(davanti ? davanti : letture.last().data()), qPrintable(b.coperture.join(u'\n')));
            if (n == 2)
                b.FermoFlusso(true);  // the last one waits for its OK
            b.Passo(5000);
            QVERIFY(b.link->TimeOutComandi.isActive());
            b.link->TimeOutComandi_Timer();
            QVERIFY(letture.last() && letture.last()->Esci()->isVisible());
            QCOMPARE(letture.last()->EtichettaSegnalazione()->text(), b.app.Testo(230));
            QVERIFY2(b.Davanti(davanti ? davanti : letture.last().data()), qPrintable(b.coperture.join(u'\n')));
            if (davanti)
                QCOMPARE(QApplication::focusWidget(), fuoco);
        }
    };
    if (!editor) {
        QVERIFY(Attiva(b.vork.get()));
        letturaDopoLettura(nullptr);
    } else {
        bool chiuso = false;
        RispostaModale modale([&](QWidget* w) {
            const auto chiusura = ChiusuraSeFallita(w);
            auto* e = qobject_cast<MessaPOff*>(w);
            if (!e)
                return;
            QVERIFY(Attiva(e));
            letturaDopoLettura(e);
            if (QTest::currentTestFailed())
                return;
            Premo(Qt::Key_Escape);
            chiuso = true;
        });
        ScelgoDaMenu(b.vork.get(), b.vork->Menu().MenuOff[3]);
        QVERIFY(chiuso);
    }
    QCOMPARE(letture.size(), 3);
    QVERIFY2(b.coperture.isEmpty(), qPrintable(b.coperture.join(u'\n')));
    QVERIFY(b.ChiudoLettura());
}

void TestInVista::avvisoDelProgramma_data()
{
    QTest::addColumn<QString>("edizione");
    QTest::addColumn<Esito>("esito");
    QTest::addColumn<bool>("tardi");  // the window system reports the active window late
    QTest::newRow("standard, good read") << QString() << Esito::Buona << false;
    QTest::newRow("standard, refused") << QString() << Esito::Rifiutata << false;
    QTest::newRow("standard, image not decoded") << QString() << Esito::NonDecodificata << false;
    QTest::newRow("RZT, ECU silent mid-read") << "RZT" << Esito::Silenzio << false;
    QTest::newRow("standard, good read, window system late") << QString() << Esito::Buona << true;
    QTest::newRow("standard, refused, window system late") << QString() << Esito::Rifiutata << true;
    QTest::newRow("RZT, ECU silent mid-read, window system late") << "RZT" << Esito::Silenzio << true;
}

// The live window's notice that its chart file cannot be written (a folder
// stands in its place) is open when the read starts: the read stands clear
// of it, and the notice keeps the keys through the read, whether the read
// goes well or waits for its OK. Return closes the notice; the keys go to
// the read's OK when it waits, which Return presses. On a busy machine the
// window system may not have said yet that the notice is active when the
// read starts, nor that the read's window was, when it closes.
void TestInVista::avvisoDelProgramma()
{
    QFETCH(QString, edizione);
    QFETCH(Esito, esito);
    QFETCH(bool, tardi);
    BancoVista b;
    QVERIFY(QDir(b.Programma()).mkdir("DATI_GRAF.GRF"));
    if (esito == Esito::NonDecodificata)
        QVERIFY(QDir(b.Programma()).mkdir("FILEEE.APP"));
    QVERIFY(Preparo(b, edizione, esito));
    QPointer<Messaggio> avviso;
    QVERIFY(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<Messaggio*>(w); m && m->isVisible())
                avviso = m;
        return !avviso.isNull();
    }));
    QVERIFY(!avviso->isModal());
    // As a late window system has it when the program decides where the
    // keys go: the main window still active, the notice's activation and
    // then the read's not yet reported.
    auto ancoraPrincipale = [&] {
        if (tardi && FinestraDavanti() != b.vork.get()) {
            b.vork->activateWindow();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == b.vork.get(); }));
        }
    };
    if (tardi)
        ancoraPrincipale();
    else
        QVERIFY(Attiva(avviso));
    QVERIFY(b.Collego());
    ancoraPrincipale();
    QVERIFY(b.FinoAllaFine(esito));
    if (esito == Esito::Buona)
        QVERIFY(b.FinoAiDatiVivi());
    QVERIFY(avviso->isVisible());
    QVERIFY2(b.Davanti(avviso), qPrintable(b.coperture.join(u'\n')));
    QCOMPARE(QApplication::focusWidget(), avviso->TastoOK);
    Premo(Qt::Key_Return);
    QVERIFY(!avviso || !avviso->isVisible());
    if (esito != Esito::Buona)
        QVERIFY(b.ChiudoLettura());
    QVERIFY2(b.Davanti(b.vork.get()), qPrintable(b.coperture.join(u'\n')));
    QVERIFY(b.vork->isEnabled());
}

QTEST_MAIN(TestInVista)
#include "test_e2e_invista.moc"
