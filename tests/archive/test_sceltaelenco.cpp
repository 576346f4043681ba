// The five card windows act on the line the installer sees chosen: a line
// reached by the keyboard shows its card as a click does, each line shows
// the card it was listed from (also where two cars share a plate and their
// lines read alike), and the window's main key then deletes, programs,
// saves or records that card. Against the ECU simulator, keys and clicks on
// the shown window.
#include "ImpiantoArchivio.h"
#include "SchedeSimili.h"
#include "TastiElenco.h"

#include <CancFile.h>
#include <Infile.h>
#include <Memorf.h>
#include <Programma.h>
#include <RiquadroScheda.h>
#include <Schede.h>

#include <Database.h>
#include <Trame.h>

#include <RispostaModale.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

using archivio::FinestraSchede;
using archivio::Genere;

namespace {

// Each card's image: a sample AFTM image with the card's number in its
// first bytes.
QByteArray Immagine(int n)
{
    QByteArray b = ecusim::ImmagineCampione({});
    for (int i = 0; i < 16; ++i)
        b[i] = char(0x10 * (n + 1) + i);
    return b;
}

Genere GenereDi(const QString& finestra)
{
    return finestra == u"Memorf" || finestra == u"CancFileD" ? Genere::Registrazione : Genere::Immagine;
}

QString Relativo(Genere g, const Auto& a)
{
    return QString("ARCHIVI/%1/%2/%3/%4%5")
        .arg(g == Genere::Immagine ? "EEPROM" : "DIR_DATI", a.marca, a.modello, a.targa, archivio::Estensione(g));
}

QByteArray Leggo(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The cards of the archive as "make/model/plate", as another holder of the
// database sees them once the window has let it go.
QStringList Righe(const QString& cartella, Genere g)
{
    auto db = platform::Database::Apro(cartella + (g == Genere::Immagine ? "/ARCHIVI/ARCHIVIO.MDB"
                                                                         : "/ARCHIVI/ARCHDATI.MDB"));
    if (!db)
        return {"(held)"};
    auto rs = db->AproTabella(g == Genere::Immagine ? "EEPROM" : "DATI");
    QStringList r;
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
        r << QString("%1/%2/%3").arg(rs->Valore("MARCA").toString(), rs->Valore("MODELLO").toString(),
                                     rs->Valore("FILE").toString());
    return r;
}

int RigaDi(const FinestraSchede& w, const QString& testo)
{
    for (int i = 0; i < w.NumeroRighe(); ++i)
        if (w.ElencoEsi->model()->index(i, 0).data().toString() == testo)
            return i;
    return -1;
}

QString RigaScelta(const FinestraSchede& w)
{
    const int i = w.Selezionata();
    return i < 0 ? QString() : w.ElencoEsi->model()->index(i, 0).data().toString();
}

}  // namespace

class TestSceltaElenco : public QObject {
    Q_OBJECT
private slots:
    void sceltaDaTastiera_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("fissa");
        QTest::addColumn<QString>("prima");   // the line clicked first, "" none: Tab to the list
        QTest::addColumn<QString>("tasti");   // then these keys, "" none
        QTest::addColumn<int>("scelta");      // the card of the fixture then chosen
        const char* finestre[] = {"CancFile", "CancFileD", "Programma", "Infile", "Memorf"};
        for (const char* f : finestre) {
            QTest::addRow("%s, Down", f) << f << "citroen" << "CITROEN C3" << "Down" << 1;
            QTest::addRow("%s, Down from no choice", f) << f << "citroen" << "" << "Down" << 0;
            QTest::addRow("%s, two cars on one plate, first line", f)
                << f << "alfa" << "ALFA Romeo Giulia" << "" << 1;
            QTest::addRow("%s, two cars on one plate, second line then Up", f)
                << f << "alfa" << "ALFA ROMEO Giulia" << "Up" << 1;
        }
        // Every other way of moving, on one window: the list is the same in all five.
        for (const char* f : {"CancFile"}) {
            QTest::addRow("%s, Down Down Up", f) << f << "citroen" << "CITROEN C3" << "Down Down Up" << 1;
            QTest::addRow("%s, End", f) << f << "citroen" << "CITROEN C3" << "End" << 2;
            QTest::addRow("%s, Home", f) << f << "citroen" << "FIAT Punto" << "Home" << 0;
            QTest::addRow("%s, Page Down", f) << f << "citroen" << "CITROEN C3" << "PgDown" << 2;
            QTest::addRow("%s, letters typed", f) << f << "citroen" << "FIAT Punto" << "c" << 0;
            QTest::addRow("%s, the next line of the letter", f) << f << "citroen" << "CITROEN C3" << "c" << 1;
            QTest::addRow("%s, two cars on one plate, Down", f)
                << f << "alfa" << "ALFA Romeo Giulia" << "Down" << 0;
            // From no choice, where the focus frame shows on the first line.
            QTest::addRow("%s, Down Down from no choice", f) << f << "citroen" << "" << "Down Down" << 1;
            QTest::addRow("%s, Up from no choice", f) << f << "citroen" << "" << "Up" << 0;
            QTest::addRow("%s, Home from no choice", f) << f << "citroen" << "" << "Home" << 0;
            QTest::addRow("%s, Page Up from no choice", f) << f << "citroen" << "" << "PgUp" << 0;
            QTest::addRow("%s, End from no choice", f) << f << "citroen" << "" << "End" << 2;
        }
    }
    void sceltaDaTastiera()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, fissa);
        QFETCH(QString, prima);
        QFETCH(QString, tasti);
        QFETCH(int, scelta);
        ImpiantoArchivio im;
        QString errore;
        QVERIFY2(im.Avvio(&errore), qPrintable(errore));
        const Genere g = GenereDi(finestra);
        const QList<Auto> auto_ = SchedeSimili(fissa);
        for (int i = 0; i < auto_.size(); ++i)
            QVERIFY(im.Scheda(g, auto_[i].marca, auto_[i].modello, auto_[i].targa, ecusim::TestoVRK(Immagine(i))));
        QStringList avviate;
        std::unique_ptr<FinestraSchede> w;
        if (finestra == u"Programma")
            w = std::make_unique<archivio::Programma>(im.app, *im.c, nullptr);
        else if (finestra == u"Infile")
            w = std::make_unique<archivio::Infile>(im.app, *im.c, nullptr);
        else if (finestra == u"Memorf")
            w = std::make_unique<archivio::Memorf>(im.app, *im.c, [&](const QString& f) { avviate << f; }, nullptr);
        else
            w = std::make_unique<archivio::CancFile>(im.app, *im.c, g, nullptr);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->NumeroRighe(), auto_.size());

        // A click on the first line, or Tab to the list with nothing
        // chosen; then the keys on the list.
        QListView* elenco = w->ElencoEsi;
        if (prima.isEmpty()) {
            QVERIFY(TabFinoA(elenco));
            QCOMPARE(w->Selezionata(), -1);
        } else {
            const int riga = RigaDi(*w, prima);
            QVERIFY(riga >= 0);
            QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {},
                              elenco->visualRect(elenco->model()->index(riga, 0)).center());
        }
        QVERIFY(elenco->hasFocus());
        PremoTasti(elenco, tasti);
        // The line highlighted is the chosen car's; what the card then
        // shows is checked after the main key has acted.
        const Auto& a = auto_[scelta];
        QCOMPARE(RigaScelta(*w), archivio::RigaElenco(a.marca, a.modello));
        const QString scheda = QString("%1/%2/%3").arg(w->Campo(0), w->Campo(1), w->Campo(8));

        // The window's main key, every question answered Yes.
        QStringList messaggi;
        RispostaModale si([&](QWidget* m) {
            messaggi << m->findChild<QLabel*>("Segnalazione")->text();
            auto* t = m->findChild<QPushButton*>("TastoYes");
            if (!t || !t->isVisible())
                t = m->findChild<QPushButton*>("TastoOK");
            t->click();
        });
        const qsizetype richieste = im.NumeroRichieste();
        QTest::keyClick(elenco, finestra.startsWith(u"CancFile") ? Qt::Key_F2 : Qt::Key_F1);
        if (finestra == u"Programma" || finestra == u"Infile") {
            QVERIFY(im.FinoAFine(30000));
            // The window enabled again, the list has its focus back (the
            // window's own: after a question the window may not be in
            // front again here, as no window manager brings it back).
            QVERIFY(w->isEnabled());
            QCOMPARE(w->focusWidget(), elenco);
        }
        const QString messaggio = w->Segnalazione ? w->Segnalazione->text() : QString();
        w.reset();

        QStringList restano;
        for (int i = 0; i < auto_.size(); ++i)
            if (finestra.startsWith(u"CancFile") ? i != scelta : true)
                restano << QString("%1/%2/%3").arg(auto_[i].marca, auto_[i].modello, auto_[i].targa);
        QCOMPARE(Righe(im.cartella.path(), g), restano);
        for (int i = 0; i < auto_.size(); ++i) {
            const QString percorso = im.cartella.filePath(Relativo(g, auto_[i]));
            QByteArray atteso = ecusim::TestoVRK(Immagine(i));
            if (i == scelta) {
                if (finestra.startsWith(u"CancFile"))
                    atteso = "(missing)";
                else if (finestra == u"Infile")
                    atteso = ecusim::TestoVRK(im.ecu.Eeprom());
                else if (finestra == u"Memorf")
                    atteso = "(missing)";  // the recording starts anew
            }
            QVERIFY2(Leggo(percorso) == atteso, qPrintable(Relativo(g, auto_[i])));
        }
        if (finestra == u"Programma") {
            QCOMPARE(messaggio, QString("T316"));
            // The chosen card's image went into the ECU.
            const auto trame = im.Richieste(richieste);
            QCOMPARE(trame.size(), 28);
            QCOMPARE(trame[0], trame::Scrittura('I', 0, Immagine(scelta).left(16)));
            QCOMPARE(im.ecu.Eeprom().left(16), Immagine(scelta).left(16));
        } else if (finestra == u"Infile") {
            QCOMPARE(messaggio, QString("T312"));
            QCOMPARE(messaggi, QStringList{"T334"});
        } else if (finestra == u"Memorf") {
            QCOMPARE(avviate, QStringList{im.cartella.filePath(Relativo(g, a))});
        } else {
            QCOMPARE(messaggi.size(), 2);  // the question, then the deletion done
        }
        QCOMPARE(scheda, QString("%1/%2/%3").arg(a.marca, a.modello, a.targa));
    }
};

QTEST_MAIN(TestSceltaElenco)
#include "test_sceltaelenco.moc"
