// The windows that hold the link watchdog still while they work (the
// backups, a restore, the software package save and the software update):
// the ECU falls silent, and the installer starts the work a second into the
// silence. An ECU that speaks again only after the watchdog's interval has
// run from its last frame is taken for a new one and read, whatever the
// work did meanwhile: here another ECU, of a kind this edition refuses. A
// shorter silence is no loss: nothing is read again. The whole program as
// Vork composes it, against the ECU simulator on a pseudo-terminal, on
// simulated time; every window opened from the menus and worked by keys.
#include "ArchivioProva.h"
#include "BancoComposto.h"
#include "CatalogoProva.h"
#include "MenuDaTastiera.h"
#include "ProveInvio.h"
#include "RispostaModale.h"

#include <AltroF.h>
#include <FiltroTipi.h>
#include <FinestraLavoro.h>
#include <LeggoIn.h>
#include <MenuPrincipale.h>
#include <Ripri.h>
#include <RipriF.h>
#include <Salvat.h>
#include <SalvatF.h>
#include <SalvatP.h>
#include <SceltaDestinazione.h>

#include <Grafica.h>

#include <ecusim/Immagini.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using archivio::Genere;

namespace {

enum class Lavoro {
    Totale,          // total backup of the images
    Parziale,        // partial backup of the images
    Ripristino,      // total restore of the images
    Pacchetto,       // software package save
    Aggiornamento,   // software update from a package
};

// What the ECU does once the work is under way.
enum class Silenzio {
    Scambio,  // switched off; another ECU, a D_OEM, streams 4.6 s after the last frame
    Breve,    // silent for 3 s, then streams again
};

struct BancoPausa : BancoComposto {
    QTemporaryDir chiavetta;  // the backup set's or the package's folder

    QString Programma() const { return cartella.path(); }

    // The files the row's work needs: a card in the archive, a set with a
    // card the archive lacks (with `comune`, one it has too, which asks
    // before it is restored), a catalogue entry, a package entry.
    void Preparo(Lavoro lavoro, bool comune)
    {
        const QString d = chiavetta.path();
        switch (lavoro) {
        case Lavoro::Totale:
        case Lavoro::Parziale:
            ArchivioProva::Scheda(Programma(), "ARCHIVIO.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0"},
                                  "immagine");
            break;
        case Lavoro::Ripristino:
            QVERIFY(archivio::CreoArchivioEEPROM(d, "DBEEPROM.MDB"));
            ArchivioProva::Scheda(d, "DBEEPROM.MDB", Genere::Immagine, {"Opel", "Corsa", "CD34", "0"}, "corsa");
            if (comune) {
                ArchivioProva::Scheda(Programma(), "ARCHIVIO.MDB", Genere::Immagine,
                                      {"Fiat", "Punto", "AB12", "0", "vecchia"}, "vecchio");
                ArchivioProva::Scheda(d, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "nuova"},
                                      "nuovo");
            }
            break;
        case Lavoro::Pacchetto:
            QVERIFY(RigheCatalogo(Programma(), {{"V105", "1.05", ""}}));
            FileProva(catalogo::FileS19(Programma(), "V105"), "S1 v105");
            break;
        case Lavoro::Aggiornamento:
            QVERIFY(RigheCatalogo(d, {{"V106", "1.06", ""}}, "DBS19.MDB"));
            FileProva(catalogo::FileS19(d, "V106"), "S1 v106");
            break;
        }
    }

    // The menu item that opens the row's window.
    QAction* Voce(Lavoro lavoro) const
    {
        const MenuPrincipale& m = vork->Menu();
        switch (lavoro) {
        case Lavoro::Totale: return m.MenuSEE[0];
        case Lavoro::Parziale: return m.MenuSEE[1];
        case Lavoro::Ripristino: return m.MenuREE[0];
        case Lavoro::Pacchetto: return m.MenuFlash[3];
        case Lavoro::Aggiornamento: return m.MenuFlash[2];
        }
        return nullptr;
    }

    // The string a work that went well ends with.
    int Riuscito(Lavoro lavoro) const
    {
        switch (lavoro) {
        case Lavoro::Totale:
        case Lavoro::Parziale: return 475;
        case Lavoro::Ripristino: return 494;
        case Lavoro::Pacchetto: return 699;
        case Lavoro::Aggiornamento: return 702;
        }
        return 0;
    }

    // The installer readies the window by keys: a new folder typed in the
    // path box of a save, the entry ticked by Space where there is a list,
    // the set's folder chosen in a restore.
    void Preparo(FinestraLavoro* f)
    {
        const QString d = chiavetta.path();
        SceltaDestinazione* scelta = nullptr;
        QListWidget* elenco = nullptr;
        if (auto* s = qobject_cast<Salvat*>(f)) {
            scelta = s->Destinazione;
        } else if (auto* p = qobject_cast<SalvatP*>(f)) {
            scelta = p->Destinazione;
            elenco = p->ElencoEsi;
            QTest::mouseClick(p->Filtro->TipoFS[0], Qt::LeftButton);  // AFTM cards
        } else if (auto* r = qobject_cast<Ripri*>(f)) {
            r->Sorgente->ImpostoCartella(d);
        } else if (auto* sf = qobject_cast<SalvatF*>(f)) {
            scelta = sf->Destinazione;
            elenco = sf->ElencoEsi;
        } else if (auto* rf = qobject_cast<RipriF*>(f)) {
            rf->Sorgente->ImpostoCartella(d);
            elenco = rf->ElencoEsi;
        }
        if (elenco) {
            QCOMPARE(elenco->count(), 1);
            elenco->setFocus();
            elenco->setCurrentRow(0);
            QTest::keyClick(elenco, Qt::Key_Space);
            QCOMPARE(elenco->item(0)->checkState(), Qt::Checked);
        }
        if (scelta) {
            scelta->ImpostoCartella(d);
            scelta->NomeFileS->setFocus();
            QTest::keyClick(scelta->NomeFileS, Qt::Key_End);
            QTest::keyClicks(scelta->NomeFileS, "/NUOVA");
            QCOMPARE(scelta->Destinazione(), d + "/NUOVA");
        }
    }

    // The initial-read window, when one is open.
    LeggoIn* Lettura() const
    {
        LeggoIn* l = vork->findChild<LeggoIn*>();
        return l && l->isVisible() ? l : nullptr;
    }

    // An initial read was asked since the last mark.
    bool LetturaChiesta() const { return Richieste().contains(QStringLiteral("L000016")); }
};

QString Nome(Lavoro lavoro)
{
    switch (lavoro) {
    case Lavoro::Totale: return QStringLiteral("total backup");
    case Lavoro::Parziale: return QStringLiteral("partial backup");
    case Lavoro::Ripristino: return QStringLiteral("total restore");
    case Lavoro::Pacchetto: return QStringLiteral("software package save");
    case Lavoro::Aggiornamento: return QStringLiteral("software update");
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(Lavoro)
Q_DECLARE_METATYPE(Silenzio)

class TestPausa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::InstalloEffettiGrafici(); }

    void silenzioAttraversoIlLavoro_data()
    {
        QTest::addColumn<Lavoro>("lavoro");
        QTest::addColumn<Silenzio>("silenzio");
        QTest::addColumn<bool>("domanda");  // the restore asks, and the ECU speaks while it does
        for (const Lavoro l : {Lavoro::Totale, Lavoro::Parziale, Lavoro::Ripristino, Lavoro::Pacchetto,
                               Lavoro::Aggiornamento}) {
            QTest::newRow(qPrintable(Nome(l) + ", another ECU after 4.6 s")) << l << Silenzio::Scambio << false;
            QTest::newRow(qPrintable(Nome(l) + ", 3 s of silence")) << l << Silenzio::Breve << false;
        }
        QTest::newRow("total restore, another ECU while its question stands")
            << Lavoro::Ripristino << Silenzio::Scambio << true;
        QTest::newRow("total restore, 3 s of silence while its question stands")
            << Lavoro::Ripristino << Silenzio::Breve << true;
    }

    void silenzioAttraversoIlLavoro()
    {
        QFETCH(Lavoro, lavoro);
        QFETCH(Silenzio, silenzio);
        QFETCH(bool, domanda);
        BancoPausa b;
        QVERIFY(b.Pronto());
        b.OrologioSimulato();
        b.Preparo(lavoro, domanda);
        if (QTest::currentTestFailed())
            return;
        b.Passo(1000);
        QVERIFY(b.link->TimeOutDati.isActive());
        const int azzeramenti = b.azzeramenti;

        QPointer<FinestraLavoro> finestra;
        QString esito;
        int domande = 0;
        RispostaModale modale([&](QWidget* w) {
            const auto chiusura = ChiusuraSeFallita(w);
            if (auto* altro = qobject_cast<archivio::AltroF*>(w)) {
                // The installer reads the card while the ECU comes back:
                // 3 s into the silence, or the new one 4.5 s into it.
                ++domande;
                b.Passo(2000);
                if (silenzio == Silenzio::Breve)
                    b.FermoFlusso(false);
                b.Passo(2000);
                QVERIFY(altro->isVisible());
                QVERIFY(Attiva(altro));
                QCOMPARE(QApplication::focusWidget(), altro->TastoYes);
                Premo(Qt::Key_Return);
                return;
            }
            auto* f = qobject_cast<FinestraLavoro*>(w);
            if (!f || f == finestra)
                return;
            finestra = f;
            QVERIFY(Attiva(f));
            b.Preparo(f);
            if (QTest::currentTestFailed())
                return;
            // Right after a live frame, the ECU falls silent.
            const int campione = b.link->DatiAttuali[0].NumCampione;
            QVERIFY(b.Finche([&] { return b.link->DatiAttuali[0].NumCampione != campione; }, 1000));
            if (silenzio == Silenzio::Scambio) {
                b.ecu.CaricoImmagine(ecusim::ImmagineCampione(*ecusim::GenereDaNome("D_OEM")));
                b.ecu.Riaccendo();
            } else {
                b.FermoFlusso(true);
            }
            b.Segno();
            b.Passo(1000);
            QVERIFY(Attiva(f));
            Premo(Qt::Key_F1);
            esito = f->findChild<QLabel*>(QStringLiteral("Segnalazione"))->text();
            if (silenzio == Silenzio::Breve) {
                b.Passo(domanda ? 0 : 2000);
                b.FermoFlusso(false);
                b.Passo(5000);
                QVERIFY(!b.LetturaChiesta());
                QCOMPARE(b.azzeramenti, azzeramenti);
                QVERIFY(!b.link->LetturaIniziale);
                QVERIFY(!b.Lettura());
            } else {
                // The new ECU is read, and refused by this edition.
                QVERIFY(b.Finche([&] { return b.Lettura() && b.Lettura()->Esci()->isVisible(); }, 12000));
                QVERIFY(b.LetturaChiesta());
                QCOMPARE(b.Lettura()->EtichettaSegnalazione()->text(), b.app.Testo(360));
            }
            // The window stays, usable, through all of it; Esc leaves it.
            QVERIFY(f->isVisible() && f->isEnabled());
            QVERIFY(Attiva(f));
            Premo(Qt::Key_Escape);
        });
        ScelgoDaMenu(b.vork.get(), b.Voce(lavoro));
        QVERIFY(finestra.isNull() || !finestra->isVisible());
        QCOMPARE(domande, domanda ? 1 : 0);
        QCOMPARE(esito, b.app.Testo(b.Riuscito(lavoro)));

        if (silenzio == Silenzio::Scambio) {
            // The refusal's OK has the keys; the program goes on without an ECU it may serve.
            LeggoIn* lettura = b.Lettura();
            QVERIFY(lettura);
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == lettura; }));
            QCOMPARE(QApplication::focusWidget(), lettura->Esci());
            Premo(Qt::Key_Return);
            QVERIFY(!b.Lettura());
            QVERIFY(b.vork->isEnabled());
        } else {
            const int campione = b.link->DatiAttuali[0].NumCampione;
            b.Passo(2000);
            QVERIFY(b.link->DatiAttuali[0].NumCampione > campione);
        }
    }
};

QTEST_MAIN(TestPausa)
#include "test_e2e_pausa.moc"
