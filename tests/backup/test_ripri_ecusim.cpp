// A total restore while the ECU streams live frames over a pseudo-terminal:
// the link watchdog is stopped when the work starts, frames decoded while
// the question stands do not disturb the restore, the watchdog has its
// state back at the end and the link goes on working. A stream that stops
// while the question stands lets the watchdog reset the link, which leaves
// the restore and its question alone: the restore goes on to its end.
#include "ArchivioProva.h"
#include "ImpiantoArchivio.h"
#include "RispostaModale.h"

#include <AltroF.h>
#include <Ripri.h>
#include <SceltaDestinazione.h>

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using archivio::Genere;

namespace {

// Notes the watchdog's state each time the window is disabled.
class AlDisabilitare : public QObject {
public:
    AlDisabilitare(QWidget* finestra, const QTimer& watchdog) : finestra_(finestra), watchdog_(watchdog)
    {
        finestra->installEventFilter(this);
    }
    QList<bool> stati;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == finestra_ && e->type() == QEvent::EnabledChange && !finestra_->isEnabled())
            stati << watchdog_.isActive();
        return false;
    }

private:
    QWidget* finestra_;
    const QTimer& watchdog_;
};

}  // namespace

class TestRipriEcusim : public QObject {
    Q_OBJECT
private slots:
    void restoreColFlusso_data()
    {
        QTest::addColumn<int>("flusso");    // ms of live frames while the question stands
        QTest::addColumn<bool>("silenzio");  // then the stream stops, for longer than the watchdog
        QTest::addColumn<int>("stringa");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<bool>("azzerato");
        QTest::newRow("frames keep coming") << 3000 << false << 494 << "nuova" << false;
        // The work stopped the watchdog and no frame started it again.
        QTest::newRow("silence from the start of the work") << 0 << true << 494 << "nuova" << false;
        // A frame started it again; the silence resets the link.
        QTest::newRow("frames, then silence") << 1000 << true << 494 << "nuova" << true;
    }
    void restoreColFlusso()
    {
        QFETCH(int, flusso);
        QFETCH(bool, silenzio);
        QFETCH(int, stringa);
        QFETCH(QString, nota);
        QFETCH(bool, azzerato);
        ImpiantoArchivio imp;
        QString errore;
        QVERIFY2(imp.Avvio(&errore), qPrintable(errore));
        Collegamento& c = *imp.c;
        imp.Passo(1000);
        QVERIFY(c.FlussoDatiAttivo);
        QVERIFY(c.TimeOutDati.isActive());

        const QString p = imp.app.DirProgramma;
        const QString d = imp.cartella.filePath("Chiavetta");
        ArchivioProva::Scheda(p, "ARCHIVIO.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "vecchia"},
                              "vecchio");
        QVERIFY(QDir().mkpath(d));
        QVERIFY(archivio::CreoArchivioEEPROM(d, "DBEEPROM.MDB"));
        ArchivioProva::Scheda(d, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "nuova"}, "nuovo");
        ArchivioProva::Scheda(d, "DBEEPROM.MDB", Genere::Immagine, {"Opel", "Corsa", "CD34", "0"}, "corsa");

        QWidget principale;
        Ripri f(imp.app, [] { return 1; }, &c, &principale);
        imp.app.Aperte.Apro(&f, FinestreAperte::Uso::File);
        f.show();
        f.Sorgente->ImpostoCartella(d);
        // A link reset closes the windows of the ECU, as the main window does.
        imp.principale.allaChiusura = [&imp] {
            for (QObject* o : imp.app.Aperte.DaChiudere())
                if (auto* dialogo = qobject_cast<QDialog*>(o); dialogo && dialogo->isVisible()) {
                    dialogo->done(QDialog::Rejected);
                    dialogo->hide();
                }
        };
        AlDisabilitare disabilitato(&f, c.TimeOutDati);
        const int azzeramenti = imp.azzeramenti;
        int campioniDuranteDomanda = 0;
        RispostaModale modale([&](QWidget* w) {
            auto* altro = qobject_cast<archivio::AltroF*>(w);
            QVERIFY(altro);
            // Time passes while the installer reads the card.
            const int campione = c.DatiAttuali[0].NumCampione;
            imp.Passo(flusso);
            campioniDuranteDomanda = c.DatiAttuali[0].NumCampione - campione;
            if (silenzio) {
                QVERIFY(imp.ecu.ImpostoGuasto(ecusim::Guasto::FlussoFermo, true));
                imp.Passo(IntervalloWatchdog + 1000);
            }
            if (altro && altro->isVisible())
                altro->TastoYes->click();
        });
        f.Ripristina->click();

        QCOMPARE(disabilitato.stati, QList<bool>{false});
        QCOMPARE(modale.aperte, 1);
        QCOMPARE(f.Segnalazione->text(), imp.app.Testo(stringa));
        const QStringList righe = ArchivioProva::Righe(p + "/ARCHIVI/ARCHIVIO.MDB", Genere::Immagine);
        QVERIFY(righe.contains("Fiat|Punto|AB12|0|" + nota));
        QCOMPARE(ArchivioProva::Contenuto(p + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK"),
                 nota == "nuova" ? QByteArray("nuovo") : QByteArray("vecchio"));
        // The card after the question too: the restore went on.
        QCOMPARE(righe.size(), 2);
        QVERIFY(QDir(p).entryList({"DB*"}, QDir::Files).isEmpty());
        // Live values went on while the question stood.
        QCOMPARE(campioniDuranteDomanda > 0, flusso > 0);
        QCOMPARE(imp.azzeramenti, azzeramenti + (azzerato ? 1 : 0));
        // The watchdog runs as it did before the restore.
        QVERIFY(c.TimeOutDati.isActive());

        // The link goes on: after a reset, a new initial read first; then
        // live values, with no further reset.
        if (silenzio)
            QVERIFY(imp.ecu.ImpostoGuasto(ecusim::Guasto::FlussoFermo, false));
        if (azzerato) {
            imp.memoria.aperte.clear();
            QVERIFY(imp.FinoAFineLettura(15000));
        }
        const int dopo = imp.azzeramenti;
        const int campione = c.DatiAttuali[0].NumCampione;
        imp.Passo(2000);
        QVERIFY(c.DatiAttuali[0].NumCampione > campione);
        QCOMPARE(imp.azzeramenti, dopo);
        QVERIFY(!c.LetturaIniziale);
    }
};

QTEST_MAIN(TestRipriEcusim)
#include "test_ripri_ecusim.moc"
