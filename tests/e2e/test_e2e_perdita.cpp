// An ECU that falls silent, a line that hangs up, and the initial read of an
// ECU plugged in, while the installer works: the windows that talk to the
// ECU close, those that work on files and the archive alone stay. The
// off-line editor keeps its unsaved edit, its focus and its keys, and saves
// the edit; a total or partial restore asks every later question, and takes
// every card from the side answered. The whole program as Vork composes it,
// against the ECU simulator on a pseudo-terminal, on simulated time; every
// window opened from the menus by the installer's keys.
#include "ArchivioProva.h"
#include "BancoComposto.h"
#include "MenuDaTastiera.h"
#include "ProveInvio.h"
#include "RispostaModale.h"

#include <AltroF.h>
#include <AltroF1.h>
#include <FiltroTipi.h>
#include <FinestraLavoro.h>
#include <BarraMin.h>
#include <CampoValore.h>
#include <Comandi.h>
#include <LeggoIn.h>
#include <MenuPrincipale.h>
#include <MessaPOff.h>
#include <Messaggio.h>
#include <PaginaTaratura.h>
#include <PassWord.h>
#include <RiquadroScheda.h>
#include <Ripri.h>
#include <RipriP.h>
#include <SceltaDestinazione.h>

#include <Accesso.h>
#include <Avvisi.h>
#include <Profilo.h>
#include <Grafica.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QtTest>

using archivio::Genere;

namespace {

enum class Perdita {
    Silenzio,  // no live frame for 6 s, then the stream again and a new read
    Caduta,    // the line hangs up: the port closes, and nothing comes
    Lettura,   // the link was lost before; the ECU plugged in starts the read
};

// A click on the arrow of a scroll bar that raises its value.
void ClicFrecciaSu(QScrollBar* barra)
{
    QStyleOptionSlider opzioni;
    opzioni.initFrom(barra);
    opzioni.orientation = barra->orientation();
    opzioni.minimum = barra->minimum();
    opzioni.maximum = barra->maximum();
    opzioni.sliderPosition = barra->sliderPosition();
    opzioni.sliderValue = barra->value();
    opzioni.singleStep = barra->singleStep();
    opzioni.pageStep = barra->pageStep();
    opzioni.upsideDown = barra->invertedAppearance();
    const QRect freccia =
        barra->style()->subControlRect(QStyle::CC_ScrollBar, &opzioni, QStyle::SC_ScrollBarAddLine, barra);
    QTest::mouseClick(barra, Qt::LeftButton, {}, freccia.center());
}

struct BancoPerdita : BancoComposto {
    QTemporaryDir chiavetta;  // the backup set's folder
    QStringList avvisi;       // the system boxes shown

    BancoPerdita() { platform::ImpostoMessaggioSistema([this](const QString& t, const QString&) { avvisi << t; }); }
    ~BancoPerdita() { platform::ImpostoMessaggioSistema({}); }

    QString Programma() const { return cartella.path(); }
    QString Archivio() const { return cartella.filePath("ARCHIVI/ARCHIVIO.MDB"); }

    // The link lost as the row says, and for the silence and the read what
    // follows: the stream again, the initial read of the ECU, live values.
    // `durante` runs while the new read is under way.
    void Perdo(Perdita perdita, const std::function<void()>& durante = {})
    {
        // The installer works a while, live frames coming.
        if (perdita != Perdita::Lettura)
            Passo(1000);
        const int prima = azzeramenti;
        switch (perdita) {
        case Perdita::Silenzio:
            FermoFlusso(true);
            Passo(6000);
            QVERIFY(azzeramenti > prima);
            QVERIFY(link->LetturaIniziale);
            FermoFlusso(false);
            break;
        case Perdita::Caduta:
            QVERIFY(ecu.ImpostoGuasto(ecusim::Guasto::LineaChiusa, true));
            QVERIFY(Finche([this] { return !avvisi.isEmpty(); }, 2000));
            QCOMPARE(avvisi, QStringList{app.Testo(669)});
            Passo(5000);
            QVERIFY(azzeramenti > prima);
            QVERIFY(link->LetturaIniziale);
            return;
        case Perdita::Lettura:
            QVERIFY(link->LetturaIniziale);
            FermoFlusso(false);
            break;
        }
        QVERIFY(Finche([this] { return link->StatoComandi == StatoLetturaIniziale; }, 3000));
        QPointer<LeggoIn> leggo = vork->findChild<LeggoIn*>();
        QVERIFY(leggo && leggo->isVisible());
        QVERIFY(!vork->isEnabled());
        if (durante)
            durante();
        QVERIFY(FinoAiDatiVivi());
        QVERIFY(!leggo || !leggo->isVisible());
    }

    // Before the row's window opens: the link lost already, for the read.
    void Prima(Perdita perdita)
    {
        if (perdita != Perdita::Lettura)
            return;
        FermoFlusso(true);
        Passo(5000);
        QVERIFY(link->LetturaIniziale);
    }
};

// How the read of an ECU plugged in ends, when it does not end well.
enum class Esito {
    Rifiutata,        // an ECU this edition does not serve
    Silenzio,         // the ECU silent again mid-read: the reply times out
    Caduta,           // the line hangs up mid-read: the same
    NonDecodificata,  // the image read cannot be taken in
};

}  // namespace

Q_DECLARE_METATYPE(Perdita)
Q_DECLARE_METATYPE(Esito)

namespace {

// One row for each way the link goes, after the row's own value.
template <class T>
void RighePerdite(const QString& nome, const T& valore)
{
    QTest::newRow(qPrintable(nome + ", silent ECU")) << valore << Perdita::Silenzio;
    QTest::newRow(qPrintable(nome + ", line hung up")) << valore << Perdita::Caduta;
    QTest::newRow(qPrintable(nome + ", ECU plugged in")) << valore << Perdita::Lettura;
}

}  // namespace

class TestPerdita : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::InstalloEffettiGrafici(); }

    void editor_data();
    void editor();
    void ripristino_data();
    void ripristino();
    void finestreDellaCentralina_data();
    void finestreDellaCentralina();
    void uscitaDallaLettura_data();
    void uscitaDallaLettura();
    void avvisoSopraLaLettura();
};

void TestPerdita::editor_data()
{
    QTest::addColumn<QString>("edizione");
    QTest::addColumn<Perdita>("perdita");
    for (const char* edizione : {"", "RZT"})
        RighePerdite(*edizione ? QString::fromLatin1(edizione) : QStringLiteral("standard"), QString(edizione));
}

// The off-line editor on the idle page, the idle bar raised twice by its
// arrow and not saved. The link goes: the editor stays as it was, with the
// bar and its focus; during a new read its keys still work. The edit is
// saved, over the card (Save, F5) or as a new card (Rename) where the
// edition has no Save.
void TestPerdita::editor()
{
    QFETCH(QString, edizione);
    QFETCH(Perdita, perdita);
    BancoPerdita b;
    ImpostoEdizione(b.app, edizione);
    QVERIFY(b.Pronto());
    const QByteArray ee = ecusim::ImmagineCampione(ecusim::Genere{});
    ArchivioProva::Scheda(b.Programma(), "ARCHIVIO.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0"},
                          ecusim::TestoVRK(ee));
    b.Prima(perdita);
    if (QTest::currentTestFailed())
        return;

    const bool salva = edizione == u"RZT";
    const QString nuovo = b.cartella.filePath(salva ? "ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"
                                                    : "ARCHIVI/EEPROM/Fiat/Punto/ZZ99.VRK");
    QPointer<MessaPOff> editor;
    bool salvato = false;
    QStringList messaggi;
    RispostaModale modale([&](QWidget* w) {
        const auto chiusura = ChiusuraSeFallita(w);
        if (auto* scheda = qobject_cast<archivio::AltroF1*>(w)) {
            // The new card of Rename: its plate, then Confirm.
            QVERIFY(Attiva(scheda));
            scheda->Scheda->Inf_Scheda[8]->setFocus();
            Premo(Invio{Qt::Key_A, Qt::ControlModifier});
            QTest::keyClicks(QApplication::focusWidget(), "ZZ99");
            QTest::mouseClick(scheda->TastoConferma, Qt::LeftButton);
            return;
        }
        if (w == editor)
            return;  // in front again, after a window over it closed
        if (qobject_cast<MessaPOff*>(w)) {
            editor = static_cast<MessaPOff*>(w);
            QVERIFY(Attiva(editor));
            Premo(Qt::Key_Down);  // the first card of the list, opened
            Premo(Qt::Key_F1);
            QVERIFY(editor->ModoModifica());
            Premo(Invio{Qt::Key_Tab, Qt::ControlModifier});
            Premo(Invio{Qt::Key_Tab, Qt::ControlModifier});
            QCOMPARE(editor->Cartelle()->currentIndex(), 2);
            BarraMin* barra = editor->PaginaT(2)->Barra();
            const int prima = barra->value();
            QVERIFY(prima + 3 <= barra->maximum());
            ClicFrecciaSu(barra);
            ClicFrecciaSu(barra);
            QTRY_COMPARE(barra->value(), prima + 2);
            QWidget* fuoco = QApplication::focusWidget();
            QVERIFY(fuoco && fuoco->window() == editor);
            const auto* campo = qobject_cast<CampoValore*>(editor->Controllo({SerieOff::Minimo, 3}));
            QVERIFY(campo);
            const QString testo = campo->text();

            b.Perdo(perdita, [&] {
                // The editor stays usable while the new ECU is read, its
                // control keeping the focus. The read's window comes in front,
                // and X hands the focus of a window a modal one blocks to
                // the modal one, as done here.
                QVERIFY(editor && editor->isVisible() && editor->isEnabled());
                QCOMPARE(editor->focusWidget(), fuoco);
                QVERIFY(Attiva(editor));
                QCOMPARE(QApplication::focusWidget(), fuoco);
                QTest::keyClick(barra, Qt::Key_Right);
                QCOMPARE(barra->value(), prima + 3);
                QTest::keyClick(barra, Qt::Key_Left);
            });
            if (QTest::currentTestFailed())
                return;
            QVERIFY(editor && editor->isVisible() && editor->isEnabled());
            QCOMPARE(barra->value(), prima + 2);
            QCOMPARE(campo->text(), testo);
            QCOMPARE(editor->focusWidget(), fuoco);
            QVERIFY(Attiva(editor));
            QCOMPARE(QApplication::focusWidget(), fuoco);

            if (salva)
                Premo(Qt::Key_F5);
            else
                QTest::mouseClick(editor->Rinomina(), Qt::LeftButton);
            salvato = true;
            QVERIFY(editor->isVisible());
            QVERIFY(Attiva(editor));
            Premo(Qt::Key_Escape);
            return;
        }
        // The notice that the image was saved.
        auto* box = qobject_cast<Messaggio*>(w);
        QVERIFY2(box, w->metaObject()->className());
        messaggi << box->Segnalazione->text();
        QVERIFY(Attiva(w));
        Premo(Qt::Key_Return);
    });
    ScelgoDaMenu(b.vork.get(), b.vork->Menu().MenuOff[3]);
    QVERIFY(editor.isNull() || !editor->isVisible());
    QVERIFY(salvato);
    QCOMPARE(messaggi, QStringList{b.app.Testo(661)});

    // The saved image differs from the archived one in the idle control
    // frequency, and only there.
    QFile f(nuovo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString errore;
    const std::optional<QByteArray> salvata = ecusim::ImmagineDaTestoVRK(f.readAll(), &errore);
    QVERIFY2(salvata, qPrintable(errore));
    QCOMPARE(salvata->size(), ee.size());
    QList<int> diversi;
    for (int i = 0; i < ee.size(); ++i)
        if (salvata->at(i) != ee.at(i))
            diversi << i;
    QVERIFY2(!diversi.isEmpty() && diversi.first() >= 40 && diversi.last() <= 41,
             qPrintable(QString::number(diversi.size())));
}

void TestPerdita::ripristino_data()
{
    QTest::addColumn<bool>("totale");
    QTest::addColumn<Perdita>("perdita");
    for (const bool totale : {true, false})
        RighePerdite(totale ? QStringLiteral("total restore") : QStringLiteral("partial restore"), totale);
}

// A restore of three cards that the archive has too, the link lost while
// the first question stands. The question stays and is answered Yes, by
// its key; the later ones come, and are answered No and Yes; every card is
// from the side answered, and the restore ends as it always does.
void TestPerdita::ripristino()
{
    QFETCH(bool, totale);
    QFETCH(Perdita, perdita);
    BancoPerdita b;
    QVERIFY(b.Pronto());
    const QString d = b.chiavetta.path();
    QVERIFY(archivio::CreoArchivioEEPROM(d, "DBEEPROM.MDB"));
    for (const char* targa : {"AB12", "AB13", "AB14"}) {
        ArchivioProva::Scheda(b.Programma(), "ARCHIVIO.MDB", Genere::Immagine, {"Fiat", "Punto", targa, "0", "vecchia"},
                              "vecchio");
        ArchivioProva::Scheda(d, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", targa, "0", "nuova"}, "nuovo");
    }
    b.Prima(perdita);
    if (QTest::currentTestFailed())
        return;

    const QList<bool> risposte{true, false, true};  // Yes, No, Yes
    int domande = 0;
    QPointer<FinestraLavoro> finestra;
    QString esito;
    RispostaModale modale([&](QWidget* w) {
        const auto chiusura = ChiusuraSeFallita(w);
        if (auto* domanda = qobject_cast<archivio::AltroF*>(w)) {
            const int n = domande++;
            QVERIFY(n < risposte.size());
            if (n == 0) {
                b.Perdo(perdita, [&] {
                    // Answered while the new ECU is read.
                    QVERIFY(domanda->isVisible() && domanda->isEnabled());
                });
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY(domanda->isVisible() && domanda->isEnabled());
            QVERIFY(finestra && finestra->isVisible());
            QVERIFY(Attiva(domanda));
            QCOMPARE(QApplication::focusWidget(), domanda->TastoYes);
            if (!risposte.value(n))
                QVERIFY(TabFino(domanda->TastoNo));
            Premo(Qt::Key_Return);
            return;
        }
        auto* lavoro = qobject_cast<FinestraLavoro*>(w);
        if (!lavoro || lavoro == finestra)
            return;
        finestra = lavoro;
        QVERIFY(Attiva(finestra));
        if (auto* r = qobject_cast<Ripri*>(w)) {
            r->Sorgente->ImpostoCartella(d);
            Premo(Qt::Key_F1);
            esito = r->Segnalazione->text();
        } else if (auto* p = qobject_cast<RipriP*>(w)) {
            p->Sorgente->ImpostoCartella(d);
            QTest::mouseClick(p->Filtro->TipoFS[0], Qt::LeftButton);  // AFTM cards
            QCOMPARE(p->ElencoEsi->count(), 3);
            // Each line ticked by its key.
            p->ElencoEsi->setFocus();
            p->ElencoEsi->setCurrentRow(0);
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(p->ElencoEsi, Qt::Key_Space);
                QTest::keyClick(p->ElencoEsi, Qt::Key_Down);
            }
            for (int i = 0; i < 3; ++i)
                QCOMPARE(p->ElencoEsi->item(i)->checkState(), Qt::Checked);
            Premo(Qt::Key_F1);
            esito = p->Segnalazione->text();
        }
        // The window stays for the next work; Esc leaves it.
        QVERIFY(finestra && finestra->isVisible() && finestra->isEnabled());
        QVERIFY(Attiva(finestra));
        Premo(Qt::Key_Escape);
    });
    const MenuPrincipale& menu = b.vork->Menu();
    ScelgoDaMenu(b.vork.get(), menu.MenuREE[totale ? 0 : 1]);
    QCOMPARE(domande, 3);
    QCOMPARE(esito, b.app.Testo(494));
    QCOMPARE(ArchivioProva::Righe(b.Archivio(), Genere::Immagine),
             (QStringList{"Fiat|Punto|AB12|0|nuova", "Fiat|Punto|AB13|0|vecchia", "Fiat|Punto|AB14|0|nuova"}));
    const QString cartella = b.Programma() + "/ARCHIVI/EEPROM/Fiat/Punto/";
    QCOMPARE(ArchivioProva::Contenuto(cartella + "AB12.VRK"), QByteArray("nuovo"));
    QCOMPARE(ArchivioProva::Contenuto(cartella + "AB13.VRK"), QByteArray("vecchio"));
    QCOMPARE(ArchivioProva::Contenuto(cartella + "AB14.VRK"), QByteArray("nuovo"));

    // The link goes on with the ECU read again: live values, and no
    // further reset from the watchdog the restore gave back.
    if (perdita != Perdita::Caduta) {
        const int azzeramenti = b.azzeramenti;
        const int campione = b.link->DatiAttuali[0].NumCampione;
        b.Passo(5000);
        QVERIFY(b.link->TimeOutDati.isActive());
        QCOMPARE(b.azzeramenti, azzeramenti);
        QVERIFY(!b.link->LetturaIniziale);
        QVERIFY(b.link->DatiAttuali[0].NumCampione > campione);
    }
}

void TestPerdita::finestreDellaCentralina_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<Perdita>("perdita");
    QTest::newRow("tuning page, silent ECU") << "tuning" << Perdita::Silenzio;
    QTest::newRow("tuning page, line hung up") << "tuning" << Perdita::Caduta;
    QTest::newRow("card window, silent ECU") << "card" << Perdita::Silenzio;
    QTest::newRow("card window, line hung up") << "card" << Perdita::Caduta;
}

// The windows that talk to the ECU still go with the link: a tuning page,
// and the card window that saves the ECU's image to the archive.
void TestPerdita::finestreDellaCentralina()
{
    QFETCH(QString, finestra);
    QFETCH(Perdita, perdita);
    BancoPerdita b;
    QVERIFY(b.Pronto());
    QPointer<QWidget> aperta;
    QString classe;
    bool chiusa = false;
    RispostaModale modale([&](QWidget* w) {
        const auto chiusura = ChiusuraSeFallita(w);
        if (!classe.isEmpty())
            return;
        aperta = w;
        classe = QString::fromLatin1(w->metaObject()->className());
        QVERIFY(b.Finche([&] { return b.link->StatoComandi == StatoLibero; }, 10000));
        b.Perdo(perdita);
        chiusa = !aperta || !aperta->isVisible();
        if (aperta && aperta->isVisible())
            qobject_cast<QDialog*>(aperta.data())->done(QDialog::Rejected);
    });
    const MenuPrincipale& menu = b.vork->Menu();
    QAction* voce = finestra == u"tuning" ? menu.MenuPunto[2] : menu.MenuEEPROM[0];
    ScelgoDaMenu(b.vork.get(), voce);
    QCOMPARE(classe, finestra == u"tuning" ? QStringLiteral("MessaP") : QStringLiteral("archivio::Infile"));
    QVERIFY(chiusa);
}

void TestPerdita::uscitaDallaLettura_data()
{
    QTest::addColumn<QString>("edizione");
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<Esito>("esito");
    // The windows that stay through a new ECU's read, and one that the read
    // closes as it starts.
    for (const char* finestra : {"serial dialog", "off-line editor", "total restore", "language dialog"})
        for (const Esito esito : {Esito::Rifiutata, Esito::Silenzio}) {
            if (finestra == QLatin1String("language dialog") && esito == Esito::Silenzio)
                continue;
            const QString nome = QString::fromLatin1(finestra)
                                 + (esito == Esito::Rifiutata ? QStringLiteral(", refused")
                                                              : QStringLiteral(", ECU silent mid-read"));
            QTest::newRow(qPrintable(nome)) << QString() << QString::fromLatin1(finestra) << esito;
        }
    QTest::newRow("off-line editor, line hung up mid-read") << QString() << "off-line editor" << Esito::Caduta;
    QTest::newRow("serial dialog, image not decoded") << QString() << "serial dialog" << Esito::NonDecodificata;
    QTest::newRow("RZT, D_OEM ECU, off-line editor, ECU silent mid-read")
        << "RZT" << "off-line editor" << Esito::Silenzio;
    // A window of the ECU opened from the live window, which the read closes.
    QTest::newRow("RZT, raw EEPROM view, ECU silent mid-read") << "RZT" << "raw EEPROM view" << Esito::Silenzio;
}

// An ECU is plugged in while a window is open over the main window, and its
// read ends with the main window disabled and the read's window waiting for
// OK: refused (a D_OEM ECU in the standard edition), or failed. A window
// that stays is usable throughout, and is left by its key; a window the
// read's start closes is gone. Then the read's window is in front with the
// focus on OK, which Return presses: the main window is back, and its menus
// open by their keys. No window is brought to the front by the test but
// the one the installer works in while the read's window stands behind it,
// as X hands the focus of a window a modal one blocks to the modal one.
void TestPerdita::uscitaDallaLettura()
{
    QFETCH(QString, edizione);
    QFETCH(QString, finestra);
    QFETCH(Esito, esito);
    BancoPerdita b;
    ImpostoEdizione(b.app, edizione);
    const bool dOem = esito == Esito::Rifiutata || (finestra == u"off-line editor" && !edizione.isEmpty());
    if (dOem)
        b.ecu.CaricoImmagine(ecusim::ImmagineCampione(*ecusim::GenereDaNome("D_OEM")));
    b.FermoFlusso(true);
    QString errore;
    QVERIFY2(b.Avvio(&errore), qPrintable(errore));
    ArchivioProva::Scheda(b.Programma(), "ARCHIVIO.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0"},
                          ecusim::TestoVRK(ecusim::ImmagineCampione(ecusim::Genere{})));
    platform::writeProfileString(b.cartella.filePath("VORK.INI"), "ACCESSO", "ChiaveEEPROM",
                                 CreoChiave("EE1", QByteArray(16, 'E'), 1000));
    // The image cannot be written where a folder stands in its place.
    if (esito == Esito::NonDecodificata)
        QVERIFY(QDir(b.Programma()).mkdir("FILEEE.APP"));

    const MenuPrincipale& menu = b.vork->Menu();
    const bool resta = finestra != u"language dialog" && finestra != u"raw EEPROM view";
    QAction* voce = finestra == u"serial dialog"     ? menu.MenuConf[1]
                    : finestra == u"language dialog" ? menu.MenuConf[0]
                    : finestra == u"total restore"   ? menu.MenuREE[0]
                                                     : menu.MenuOff[3];
    const int messaggio = esito == Esito::Rifiutata ? 360 : esito == Esito::NonDecodificata ? 238 : 230;

    QPointer<LeggoIn> leggo;
    QPointer<QWidget> aperta;
    bool uscito = false;
    RispostaModale modale([&](QWidget* w) {
        const auto chiusura = ChiusuraSeFallita(w);
        if (aperta)
            return;
        if (auto* codice = qobject_cast<PassWord*>(w)) {
            QVERIFY(Attiva(codice));
            QTest::keyClicks(codice->PassW, "ee1");
            Premo(Qt::Key_Return);  // to OK
            Premo(Qt::Key_Return);  // presses it
            return;
        }
        aperta = w;
        QVERIFY(Attiva(w));
        BarraMin* barra = nullptr;
        int prima = 0;
        if (auto* editor = qobject_cast<MessaPOff*>(w)) {
            // A card open on the idle page, the focus on its bar.
            Premo(Qt::Key_Down);
            Premo(Qt::Key_F1);
            QVERIFY(editor->ModoModifica());
            Premo(Invio{Qt::Key_Tab, Qt::ControlModifier});
            Premo(Invio{Qt::Key_Tab, Qt::ControlModifier});
            barra = editor->PaginaT(2)->Barra();
            QVERIFY(TabFino(barra));
            prima = barra->value();
        }
        QWidget* fuoco = QApplication::focusWidget();
        QVERIFY(fuoco && fuoco->window() == w);

        // The ECU plugged in; the read runs, and ends as the row says.
        b.FermoFlusso(false);
        QVERIFY(b.Finche([&] { return b.link->StatoComandi == StatoLetturaIniziale; }, 3000));
        leggo = b.vork->findChild<LeggoIn*>();
        QVERIFY(leggo && leggo->isVisible());
        QVERIFY(!b.vork->isEnabled());
        if (esito == Esito::Silenzio || esito == Esito::Caduta) {
            QVERIFY(b.Finche([&] { return b.link->IndirizzoCorrente >= 64; }, 5000));
            if (esito == Esito::Silenzio) {
                b.FermoFlusso(true);
                QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::NessunaRisposta, true));
            } else {
                QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::LineaChiusa, true));
                QVERIFY(b.Finche([&] { return !b.avvisi.isEmpty(); }, 2000));
                QCOMPARE(b.avvisi, QStringList{b.app.Testo(669)});
            }
            // The reply's time-out, 5 s after the request nobody answers.
            b.Passo(5000);
            QVERIFY(b.link->TimeOutComandi.isActive());
            b.link->TimeOutComandi_Timer();
        }
        QVERIFY(b.Finche([&] { return leggo && leggo->Esci()->isVisible(); }, 30000));
        QCOMPARE(leggo->EtichettaSegnalazione()->text(), b.app.Testo(messaggio));
        // Nothing more comes that would end the wait for OK.
        b.Passo(5000);
        QVERIFY(leggo && leggo->isVisible() && leggo->Esci()->isVisible());
        QVERIFY(!b.vork->isEnabled());

        if (!resta) {
            QVERIFY(!aperta || !aperta->isVisible());
            uscito = true;
            return;
        }
        // The window that stayed works as before, where it was.
        QVERIFY(w->isVisible() && w->isEnabled());
        QVERIFY(Attiva(w));
        QCOMPARE(QApplication::focusWidget(), fuoco);
        if (barra) {
            Premo(Qt::Key_Right);
            QCOMPARE(barra->value(), prima + 1);
        }
        Premo(Qt::Key_Escape);
        uscito = true;
    });
    if (finestra == u"raw EEPROM view") {
        // The live window's keys: the access code, then the view.
        QVERIFY(Attiva(b.vork.get()));
        b.FinestraGrafici()->setFocus();
        Premo(Invio{Qt::Key_E, Qt::ControlModifier | Qt::AltModifier});
        QVERIFY(QTest::qWaitFor([&] { return uscito; }));
    } else {
        ScelgoDaMenu(b.vork.get(), voce);
    }
    QVERIFY(uscito);
    QVERIFY(!aperta || !aperta->isVisible());

    // The read's window has the keys, on its OK.
    QVERIFY(leggo && leggo->isVisible() && leggo->isEnabled());
    QWidget* davanti = FinestraDavanti();
    QVERIFY(leggo);
    QCOMPARE(davanti, leggo.data());
    QCOMPARE(QApplication::focusWidget(), leggo->Esci());
    Premo(Qt::Key_Return);
    QVERIFY(!leggo || !leggo->isVisible());
    QVERIFY(b.vork->isEnabled());

    // Every window but the main one is gone, and the main window's menus
    // open by their keys.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(w == b.vork.get() || !w->isVisible(), w->metaObject()->className());
    QCOMPARE(FinestraDavanti(), b.vork.get());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : b.vork.get(),
                    Mnemonico(menu.MainMenu[8]), Qt::AltModifier);
    QMenu* tendina = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(tendina);
    QCOMPARE(tendina->menuAction(), menu.MainMenu[8]);
    QTest::keyClick(tendina, Qt::Key_Escape);
}

// The line hangs up mid-read with no window open but the main one; the
// system's box that says so is still open when the read times out and its
// window shows OK. Once the box is answered, the read's window has the keys.
void TestPerdita::avvisoSopraLaLettura()
{
    BancoPerdita b;
    b.FermoFlusso(true);
    QString errore;
    QVERIFY2(b.Avvio(&errore), qPrintable(errore));
    platform::ImpostoMessaggioSistema([](const QString& testo, const QString& titolo, int stile) {
        return platform::CreoMessaggioSistema(testo, titolo, stile)->exec();
    });
    QPointer<LeggoIn> leggo;
    bool risposto = false;
    RispostaModale modale([&](QWidget* w) {
        const auto chiusura = ChiusuraSeFallita(w);
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->text(), b.app.Testo(669));
        b.Passo(5000);
        QVERIFY(b.link->TimeOutComandi.isActive());
        b.link->TimeOutComandi_Timer();
        QVERIFY(leggo && leggo->Esci()->isVisible());
        QCOMPARE(leggo->EtichettaSegnalazione()->text(), b.app.Testo(230));
        QVERIFY(Attiva(box));
        Premo(Qt::Key_Return);
        risposto = true;
    });
    b.FermoFlusso(false);
    QVERIFY(b.Finche([&] { return b.link->StatoComandi == StatoLetturaIniziale; }, 3000));
    leggo = b.vork->findChild<LeggoIn*>();
    QVERIFY(b.Finche([&] { return b.link->IndirizzoCorrente >= 64; }, 5000));
    QVERIFY(b.ecu.ImpostoGuasto(ecusim::Guasto::LineaChiusa, true));
    QVERIFY(b.Finche([&] { return risposto; }, 2000));
    QWidget* davanti = FinestraDavanti();
    QVERIFY(leggo && leggo->isVisible());
    QCOMPARE(davanti, leggo.data());
    QCOMPARE(QApplication::focusWidget(), leggo->Esci());
    Premo(Qt::Key_Return);
    QVERIFY(!leggo || !leggo->isVisible());
    QVERIFY(b.vork->isEnabled());
}

QTEST_MAIN(TestPerdita)
#include "test_e2e_perdita.moc"
