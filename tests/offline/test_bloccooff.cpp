// The off-line editor on images its lock rule makes read-only: no control of
// any page, the idle scroll bar, the map grids and the threshold map
// included, takes a click or a key, and a save as files the image byte for
// byte; each image opened sets the locks anew; a save as of a locked image
// whose stored values fail a check still files an unchanged copy, while a
// fault the installer can mend refuses before any card is made.
#include "BancoOff.h"
#include "RispostaModale.h"

#include <AltroF1.h>
#include <BarraMin.h>
#include <CampoValore.h>
#include <ComboValore.h>
#include <GrigliaMappa.h>
#include <MappaEE.h>
#include <PaginaTaratura.h>
#include <PannelloSoglie.h>
#include <RigheSchede.h>
#include <RiquadroScheda.h>
#include <Schede.h>

#include <QListWidget>
#include <QMap>
#include <QSet>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

using archivio::Genere;

namespace {

// A sample image of a kind with everything shown that a page can show: the
// lambda threshold map chosen (kinds with the map), both full-load maps in
// use, and a pump type its list has no entry for.
QByteArray ImmagineIntera(int tipo, bool gemella)
{
    QByteArray ee = Campione(tipo, gemella);
    TabelleParametri t;
    CostruiscoMappaEE(t, tipo, gemella ? 1 : 0);
    if (tipo != 0)
        ee[t.Lambda[5].IndirizzoEE] = 0;
    ee[t.PienoCarico[0].IndirizzoEE] = 1;
    ee[t.PienoCarico[1].IndirizzoEE] = 1;
    ee[t.Pompata[3].IndirizzoEE] = 2;
    return ee;
}

// What every control of the window holds, in an order that raising a map
// over the others does not change.
QStringList Stato(const MessaPOff& w)
{
    QMap<const QObject*, QString> s;
    for (const QLineEdit* c : w.findChildren<QLineEdit*>())
        s[c] = c->objectName() + u'=' + c->text();
    for (const QComboBox* c : w.findChildren<QComboBox*>())
        s[c] = c->objectName() + u'#' + QString::number(c->currentIndex());
    for (const QTableWidget* g : w.findChildren<QTableWidget*>()) {
        QStringList celle;
        for (int r = 0; r < g->rowCount(); ++r)
            for (int k = 0; k < g->columnCount(); ++k)
                celle << (g->item(r, k) ? g->item(r, k)->text() : QString());
        s[g] = g->objectName() + u'@' + celle.join(u'|');
    }
    for (const BarraMin* b : w.findChildren<BarraMin*>())
        s[b] = b->objectName() + u'~' + QString::number(b->value());
    return s.values();
}

// The inputs the installer can reach now inside `dove`, or floating over
// the window (the grids and the threshold map) when `dove` is null.
QList<QWidget*> Ingressi(MessaPOff& w, QWidget* dove)
{
    QList<QWidget*> r;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        const bool ingresso = qobject_cast<CampoValore*>(c) || qobject_cast<ComboValore*>(c)
                              || qobject_cast<GrigliaMappa*>(c) || qobject_cast<BarraMin*>(c);
        if (!ingresso || !c->isVisible())
            continue;
        const bool galleggia = !w.Cartelle()->isAncestorOf(c);
        if (dove ? dove->isAncestorOf(c) : galleggia)
            r << c;
    }
    return r;
}

// Every way a mouse and the keys change a control: clicks (on the bar its
// arrows and its trough), the wheel, then digits, Space, Backspace, Delete,
// the arrows, the page keys, F4 and Alt+Down where the focus lands.
void Tormento(QWidget* c, QStringList& aperti)
{
    QList<QPoint> punti{c->rect().center()};
    if (qobject_cast<BarraMin*>(c))
        punti = {QPoint(c->width() - 3, c->height() / 2), QPoint(3, c->height() / 2),
                 QPoint(c->width() * 3 / 4, c->height() / 2)};
    if (auto* g = qobject_cast<GrigliaMappa*>(c)) {
        const QRect cella = g->visualItemRect(g->item(1, 1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cella.center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
        punti.clear();
    }
    for (const QPoint& p : punti)
        QTest::mouseClick(c, Qt::LeftButton, {}, p);
    QWheelEvent rotella(QPointF(c->rect().center()), QPointF(c->mapToGlobal(c->rect().center())), QPoint(),
                        QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c, &rotella);
    for (Qt::Key k : {Qt::Key_7, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Down,
                      Qt::Key_Right, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                      Qt::Key_F4}) {
        QTest::keyClick(QApplication::focusWidget(), k);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            aperti << c->objectName();
            popup->close();
        }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    if (QWidget* popup = QApplication::activePopupWidget()) {
        aperti << c->objectName();
        popup->close();
    }
}

// Answers the card dialog of a save as with plate ZZ99; closes the rest.
struct NuovaScheda : RispostaModale {
    NuovaScheda()
        : RispostaModale([this](QWidget* d) {
              if (auto* a = qobject_cast<archivio::AltroF1*>(d)) {
                  ++schede;
                  a->Scheda->Inf_Scheda[8]->setText("ZZ99");
                  a->TastoConferma_Click();
              } else {
                  d->close();
              }
          })
    {
    }
    int schede = 0;
};

}  // namespace

class TestBloccoOff : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void bloccata_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("gemella");
        // The sibling family is read-only outside RZT and OEM; kind 2 in
        // every edition.
        for (const char* edizione : {"", "VQ", "KEPA"})
            for (auto [tipo, gemella] : {std::pair{0, true}, {1, true}, {2, false}, {2, true}})
                QTest::addRow("%s, %s", *edizione ? edizione : "standard",
                              qPrintable(ecusim::NomeGenere({tipo, gemella})))
                    << QString::fromLatin1(edizione) << tipo << gemella;
        for (const char* edizione : {"RZT", "OEM"})
            for (bool gemella : {false, true})
                QTest::addRow("%s, %s", edizione, qPrintable(ecusim::NomeGenere({2, gemella})))
                    << QString::fromLatin1(edizione) << 2 << gemella;
    }
    void bloccata()
    {
        QFETCH(QString, edizione);
        QFETCH(int, tipo);
        QFETCH(bool, gemella);
        BancoOff b;
        ImpostoEdizione(b.app, edizione);
        const QByteArray ee = ImmagineIntera(tipo, gemella);
        b.Immagine(ecusim::TestoVRK(ee), QString::number(tipo + (gemella ? 5 : 0)));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QVERIFY(!CtrlModificabile(w.Contesto()));
        const QStringList prima = Stato(w);

        // Every page, every control on it, then each map its buttons open.
        QStringList aperti;
        QSet<QWidget*> provati;
        for (int p = 0; p < NumeroPagineModificabili; ++p) {
            if (!w.Cartelle()->isTabVisible(p))
                continue;
            QTest::mouseClick(w.RigheCartelle()->Tasto(p), Qt::LeftButton);
            QCOMPARE(w.Cartelle()->currentIndex(), p);
            QWidget* pagina = w.Cartelle()->widget(p);
            for (QWidget* c : Ingressi(w, pagina)) {
                Tormento(c, aperti);
                QCOMPARE(w.Cartelle()->currentIndex(), p);
                provati << c;
            }
            for (QPushButton* tasto : pagina->findChildren<QPushButton*>()) {
                if (!tasto->isVisible() || !tasto->isEnabled())
                    continue;
                QTest::mouseClick(tasto, Qt::LeftButton);
                const QList<QWidget*> mappa = Ingressi(w, nullptr);
                QVERIFY2(!mappa.isEmpty(), qPrintable(tasto->objectName()));
                for (QWidget* c : mappa) {
                    Tormento(c, aperti);
                    provati << c;
                }
            }
            QCOMPARE(Stato(w), prima);
        }
        // The bar, the grids and the threshold map were among them.
        using G = PaginaTaratura::Griglie;
        QList<QWidget*> attesi{w.PaginaT(2)->Barra(), w.PaginaT(3)->Griglia(G::GiriTPS),
                               w.PaginaT(3)->Griglia(G::GiriSTEP), w.PaginaT(4)->Griglia(G::GiriTPS)};
        if (tipo != 0)
            attesi << w.PaginaT(0)->BLam()->Inf(0) << w.PaginaT(0)->BLam()->TPS(1);
        for (QWidget* c : attesi)
            QVERIFY2(provati.contains(c), qPrintable(c->objectName()));
        QVERIFY(aperti.isEmpty());
        QVERIFY(!w.PaginaT(2)->Barra()->isEnabled());
        QVERIFY(w.ModoModifica());

        // Save as: the new card holds the image as archived.
        NuovaScheda risposte;
        QTest::mouseClick(w.Rinomina(), Qt::LeftButton);
        QCOMPARE(risposte.schede, 1);
        QCOMPARE(Leggo(b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto/ZZ99.VRK")), ecusim::TestoVRK(ee));
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(ee));
    }

    // The locks follow each image opened in the same window: an editable
    // image after a locked one takes keys again, on the bar too, and a
    // locked one after it refuses them again.
    void alternanza_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<int>("tipoBloccato");
        QTest::addColumn<bool>("gemellaBloccata");
        QTest::addColumn<int>("tipoLibero");
        QTest::addColumn<bool>("gemellaLibera");
        QTest::newRow("standard") << "" << 0 << true << 0 << false;
        QTest::newRow("VQ") << "VQ" << 1 << true << 0 << false;
        QTest::newRow("RZT") << "RZT" << 2 << false << 0 << true;
        QTest::newRow("OEM") << "OEM" << 2 << true << 1 << true;
    }
    void alternanza()
    {
        QFETCH(QString, edizione);
        QFETCH(int, tipoBloccato);
        QFETCH(bool, gemellaBloccata);
        QFETCH(int, tipoLibero);
        QFETCH(bool, gemellaLibera);
        BancoOff b;
        ImpostoEdizione(b.app, edizione);
        // Listed by model: the locked image first, the editable one second.
        b.Scheda(Genere::Immagine, "Fiat", "Panda", "AB12", CampioneVRK(tipoBloccato, gemellaBloccata),
                 QString::number(tipoBloccato + (gemellaBloccata ? 5 : 0)));
        b.Scheda(Genere::Immagine, "Fiat", "Uno", "CD34", CampioneVRK(tipoLibero, gemellaLibera),
                 QString::number(tipoLibero + (gemellaLibera ? 5 : 0)));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        BarraMin* barra = w.PaginaT(2)->Barra();
        auto* livello = qobject_cast<CampoValore*>(w.Controllo({SerieOff::Minimo, 3}));
        auto* soglia = qobject_cast<CampoValore*>(w.Controllo({SerieOff::Minimo, 0}));
        auto* tipoPomp = qobject_cast<ComboValore*>(w.Controllo({SerieOff::Pompata, 3}));
        // The bar's right arrow clicked, a digit typed into the idle entry,
        // Down in the pump type: whether each took.
        auto provo = [&](bool libero) {
            QTest::mouseClick(w.RigheCartelle()->Tasto(2), Qt::LeftButton);
            QCOMPARE(barra->isEnabled(), libero);
            const int valore = barra->value() == barra->maximum() ? barra->maximum() - 1 : barra->value();
            if (libero)
                barra->setValue(valore);
            const QString testoLivello = livello->text();
            QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() - 3, barra->height() / 2));
            QCOMPARE(barra->value(), libero ? valore + 1 : valore);
            if (!libero)
                QCOMPARE(livello->text(), testoLivello);
            QTest::mouseClick(soglia, Qt::LeftButton);
            const QString testoSoglia = soglia->text().trimmed();
            QTest::keyClick(soglia, Qt::Key_End);
            QTest::keyClick(soglia, Qt::Key_7);
            QCOMPARE(soglia->text().trimmed(), libero ? testoSoglia + u'7' : testoSoglia);
            QCOMPARE(soglia->Bloccato(), !libero);
            QTest::mouseClick(w.RigheCartelle()->Tasto(4), Qt::LeftButton);
            QCOMPARE(tipoPomp->Bloccato(), !libero);
        };
        for (int riga : {0, 1, 0, 1}) {
            AproRiga(w, riga);
            QVERIFY(w.ModoModifica());
            QCOMPARE(w.LabF()->text(), b.cartella.filePath(riga == 0 ? "ARCHIVI/EEPROM/Fiat/Panda/AB12.VRK"
                                                                     : "ARCHIVI/EEPROM/Fiat/Uno/CD34.VRK"));
            provo(riga == 1);
        }
    }

    // Save as of an image whose stored values fail a check: when the values
    // at fault are locked nobody can mend them here, and the new card gets
    // an unchanged copy; the message line then says what the rebuilt list
    // says (nothing, the archive read) and the page stays the one shown.
    // When the installer can mend them, the save as refuses before any card
    // is made, with the page's message and its page shown.
    void salvaConNomeNonValida_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<int>("pagina");  // shown at the end
        QTest::addColumn<bool>("copiata");
        QTest::newRow("Q_AFTM cut-off step 30, standard") << "" << 0 << true << "passo" << "" << 9 << true;
        QTest::newRow("Q_D_OEM stepper reset 0, standard") << "" << 1 << true << "reset" << "" << 9 << true;
        QTest::newRow("Q_D_OEM cut-off step 30, VQ") << "VQ" << 1 << true << "passo" << "" << 9 << true;
        QTest::newRow("AFTM cut-off step 30, standard") << "" << 0 << false << "passo" << "T452" << 1 << false;
        QTest::newRow("Q_AFTM cut-off step 30, RZT") << "RZT" << 0 << true << "passo" << "T452" << 1 << false;
        QTest::newRow("D_OEM stepper reset 0, OEM") << "OEM" << 1 << false << "reset" << "T451" << 0 << false;
    }
    void salvaConNomeNonValida()
    {
        QFETCH(QString, edizione);
        QFETCH(int, tipo);
        QFETCH(bool, gemella);
        QFETCH(QString, guasto);
        QFETCH(QString, messaggio);
        QFETCH(int, pagina);
        QFETCH(bool, copiata);
        BancoOff b;
        ImpostoEdizione(b.app, edizione);
        QByteArray ee = Campione(tipo, gemella);
        if (guasto == u"passo") {
            ee[227] = 30;
        } else {
            // The stepper reset lies at the address byte 64 holds.
            ee[uchar(ee[64])] = 0;
        }
        b.Immagine(ecusim::TestoVRK(ee), QString::number(tipo + (gemella ? 5 : 0)));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QCOMPARE(CtrlModificabile(w.Contesto()), !copiata);
        // The installer works on the switch-over page.
        QTest::mouseClick(w.RigheCartelle()->Tasto(9), Qt::LeftButton);
        QCOMPARE(w.Cartelle()->currentIndex(), 9);

        NuovaScheda risposte;
        QTest::mouseClick(w.Rinomina(), Qt::LeftButton);
        const QString nuovo = b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto/ZZ99.VRK");
        QCOMPARE(w.Segnalazione()->text(), messaggio);
        QCOMPARE(w.Cartelle()->currentIndex(), pagina);
        QCOMPARE(risposte.schede, copiata ? 1 : 0);
        QCOMPARE(b.Righe(Genere::Immagine).size(), copiata ? 2 : 1);
        QCOMPARE(QFileInfo::exists(nuovo), copiata);
        if (copiata) {
            QCOMPARE(Leggo(nuovo), ecusim::TestoVRK(ee));
            QCOMPARE(w.NomeFileEE(), nuovo);
            QVERIFY(w.ElencoEsi()->count() == 2 || edizione == u"OEM");
        }
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(ee));
        QVERIFY(w.ModoModifica());
    }
};

QTEST_MAIN(TestBloccoOff)
#include "test_bloccooff.moc"
