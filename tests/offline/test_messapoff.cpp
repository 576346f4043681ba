// The off-line editor window against a fixture archive: the list, the card,
// opening an image, saving it back byte for byte, save as, and the faults
// of files and images.
#include "BancoOff.h"
#include "DiscoPieno.h"
#include "ImmagineProva.h"
#include "ProveDialoghi.h"
#include "RispostaModale.h"
#include "TastiElenco.h"

#include <AltroF1.h>
#include <Cartelle.h>
#include <BarraMin.h>
#include <CampoValore.h>
#include <ComboValore.h>
#include <MessaPOff.h>
#include <GrigliaMappa.h>
#include <InvioSuiPulsanti.h>
#include <PaginaImpostazioni.h>
#include <PaginaTaratura.h>
#include <PannelloSoglie.h>
#include <RigheSchede.h>
#include <RiquadroScheda.h>
#include <Schede.h>
#include <ecusim/Immagini.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using archivio::Genere;

Q_DECLARE_METATYPE(CampoOff)

namespace {

// Saves with `Salva`, answering the message box; returns its texts.
QStringList Salvo(MessaPOff& w, bool* salvato = nullptr)
{
    QStringList messaggi;
    RispostaModale r([&](QWidget* d) {
        for (QLabel* l : d->findChildren<QLabel*>())
            messaggi << l->text();
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->isVisible()) {
                b->click();
                break;
            }
    });
    const bool s = w.Salva_Click();
    if (salvato)
        *salvato = s;
    return messaggi;
}

// An AFTM sample with the self-adapting TPS code `adatta` and the full-load
// entry by TPS threshold, so that both pages show their TPS thresholds.
QByteArray ImmagineAdatta(char adatta)
{
    QByteArray ee = Campione(0);
    ee[25] = adatta;
    ee[228] = 0;
    return ee;
}

// A click on line `riga` of the archive list.
void ClicRiga(MessaPOff& w, int riga)
{
    QListWidget* l = w.ElencoEsi();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
}

// A click on a field, then its text typed over (Space empties it).
void Digito(QWidget* campo, const QString& testo)
{
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClick(campo, Qt::Key_Space);
    QTest::keyClicks(campo, testo);
}

// A key pressed where the focus is.
void Tasto(Qt::Key tasto)
{
    QTest::keyClick(QApplication::focusWidget(), tasto);
}

// F5 where the focus is; the message box that follows a save is closed.
// Returns its texts, none when no box came.
QStringList SalvoConF5()
{
    QStringList messaggi;
    RispostaModale r([&](QWidget* d) {
        for (QLabel* l : d->findChildren<QLabel*>())
            messaggi << l->text();
        d->close();
    });
    Tasto(Qt::Key_F5);
    return messaggi;
}

}  // namespace

class TestMessaPOff : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Enter on a focused button as the programs have it.
        platform::InstalloInvioSuiPulsanti();
    }

    // An untouched image saves back byte for byte, in the archived file and
    // the work file; an OEM image (kind 2) is never saved over.
    void andataRitorno_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("gemella");
        for (int tipo : {0, 1, 2})
            for (bool gemella : {false, true})
                QTest::newRow(qPrintable(ecusim::NomeGenere({tipo, gemella}))) << tipo << gemella;
    }
    void andataRitorno()
    {
        QFETCH(int, tipo);
        QFETCH(bool, gemella);
        BancoOff b;
        b.app.VersioneRZT = true;
        const QByteArray sorgente = CampioneVRK(tipo, gemella);
        b.Immagine(sorgente, QString::number(tipo));
        MessaPOff w(b.app, *b.c);
        Apro(w);
        QVERIFY(w.ModoModifica());
        QCOMPARE(w.Contesto().tipoCentr, tipo);
        bool salvato = false;
        const QStringList messaggi = Salvo(w, &salvato);
        if (tipo == 2) {
            QVERIFY(!salvato);
            QVERIFY(!w.Salva()->isEnabled());
            QVERIFY(!QFileInfo::exists(b.Lavoro()));
        } else {
            QVERIFY2(salvato, qPrintable(w.Segnalazione()->text()));
            QVERIFY(messaggi.contains("T661"));
            QCOMPARE(Leggo(b.Lavoro()), sorgente);
        }
        QCOMPARE(Leggo(b.percorso), sorgente);
    }

    // The simulator's built-in images pass every check of every page each
    // edition offers.
    void campioniValidi_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("gemella");
        QTest::addColumn<QString>("edizione");
        for (const char* edizione : {"", "RZT", "OEM"})
            for (int tipo : {0, 1, 2})
                for (bool gemella : {false, true})
                    QTest::addRow("%s %s", qPrintable(ecusim::NomeGenere({tipo, gemella})), *edizione ? edizione : "standard")
                        << tipo << gemella << QString::fromLatin1(edizione);
    }
    void campioniValidi()
    {
        QFETCH(int, tipo);
        QFETCH(bool, gemella);
        QFETCH(QString, edizione);
        const ImmagineEE immagine = *ImmagineEE::DaByte(Campione(tipo, gemella));
        const ContestoOff contesto = ContestoImmagine(immagine, edizione == "RZT", edizione == "OEM", false);
        QCOMPARE(contesto.tipoCentr, tipo);
        TabelleParametri tabelle;
        const VistaOff vista = DecodificoImmagineOff(immagine, contesto, tabelle);
        for (int pagina = 0; pagina < NumeroPagineModificabili; ++pagina) {
            if (!PaginaOfferta(pagina, contesto))
                continue;
            const EsitoOff esito = ControlloPaginaOff(pagina, tabelle, vista.Valori(), contesto);
            QVERIFY2(esito.Valido(), qPrintable(QStringLiteral("page %1: %2").arg(pagina).arg(esito.messaggio)));
        }
    }

    // Values that do not survive their display (overlap time, idle
    // frequency, pump time) come back as stored when nobody touched them;
    // codes out of their lists come back as the entries shown.
    void andataRitornoPerdite_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::newRow("RZT") << "RZT";
        QTest::newRow("OEM") << "OEM";
    }
    void andataRitornoPerdite()
    {
        QFETCH(QString, edizione);
        BancoOff b;
        ImpostoEdizione(b.app, edizione);
        ImmagineProva prova;
        b.Immagine(ecusim::TestoVRK(prova.d));
        // Relay 7, pump type 2, TPS kind 2, self-adaptivity 55, rpm factor 14.
        for (auto [indirizzo, valore] : {std::pair{2, 0}, {10, 0}, {16, 0}, {192, 0}, {49, 1}})
            prova.b(indirizzo, valore);
        const QByteArray salvata = ecusim::TestoVRK(prova.d);
        MessaPOff w(b.app, *b.c);
        Apro(w);
        bool salvato = false;
        Salvo(w, &salvato);
        QVERIFY2(salvato, qPrintable(w.Segnalazione()->text()));
        QCOMPARE(Leggo(b.percorso), salvata);
        QCOMPARE(Leggo(b.Lavoro()), salvata);
        // A second save writes the same file again.
        Salvo(w, &salvato);
        QVERIFY(salvato);
        QCOMPARE(Leggo(b.percorso), salvata);
    }

    // A stored code outside its list shows the list's fallback entry, and
    // the save stores that entry's code; a code in its list and a number
    // shown without its exact value (the overlap) keep their bytes.
    void codiciFuoriLista_data()
    {
        QTest::addColumn<int>("indirizzo");
        QTest::addColumn<int>("memorizzato");
        QTest::addColumn<QByteArray>("versione");
        QTest::addColumn<int>("scritto");
        QTest::newRow("relay 7") << 2 << 7 << QByteArray("05") << 0;
        QTest::newRow("relay 1") << 2 << 1 << QByteArray("05") << 1;
        QTest::newRow("pump type 2") << 10 << 2 << QByteArray("05") << 0;
        QTest::newRow("pump type 1") << 10 << 1 << QByteArray("05") << 1;
        QTest::newRow("TPS kind 2") << 16 << 2 << QByteArray("05") << 0;
        QTest::newRow("self-adaptivity 55") << 192 << 0x55 << QByteArray("05") << 0;
        QTest::newRow("self-adaptivity FF") << 192 << 0xFF << QByteArray("05") << 0xFF;
        QTest::newRow("long rpm factor 14") << 49 << 14 << QByteArray("05") << 1;
        QTest::newRow("long rpm factor 255") << 49 << 255 << QByteArray("05") << 1;
        QTest::newRow("long rpm factor 13") << 49 << 13 << QByteArray("05") << 13;
        QTest::newRow("short rpm factor 5") << 49 << 5 << QByteArray("03") << 2;
        QTest::newRow("short rpm factor 4") << 49 << 4 << QByteArray("03") << 4;
        QTest::newRow("self-adapting 51") << 25 << 51 << QByteArray("05") << 49;
        QTest::newRow("self-adapting 0") << 25 << 0 << QByteArray("05") << 49;
        QTest::newRow("self-adapting 50") << 25 << 50 << QByteArray("05") << 50;
        QTest::newRow("overlap 100") << 7 << 100 << QByteArray("05") << 100;
    }
    void codiciFuoriLista()
    {
        QFETCH(int, indirizzo);
        QFETCH(int, memorizzato);
        QFETCH(QByteArray, versione);
        QFETCH(int, scritto);
        BancoOff b;
        b.app.VersioneRZT = true;
        QByteArray ee = ecusim::ImmagineCampione({0, false});
        ee[indirizzo] = char(memorizzato);
        if (indirizzo == 7)
            ee[6] = 0;
        ee[278] = versione[0];
        ee[279] = versione[1];
        b.Immagine(ecusim::TestoVRK(ee));
        MessaPOff w(b.app, *b.c);
        Apro(w);
        bool salvato = false;
        Salvo(w, &salvato);
        QVERIFY2(salvato, qPrintable(w.Segnalazione()->text()));
        QByteArray atteso = ee;
        atteso[indirizzo] = char(scritto);
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(atteso));
    }

    // Save as files the image under the new card, saved (an edited value
    // written) or, for a kind-2 image, as an unchanged copy; the new file
    // gets the mode of every other archived file.
    void salvaConNome_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("saved") << 0;
        QTest::newRow("kind 2 copied") << 2;
    }
    void salvaConNome()
    {
        QFETCH(int, tipo);
        BancoOff b;
        b.app.VersioneRZT = true;
        const QByteArray ee = Campione(tipo);
        b.Immagine(ecusim::TestoVRK(ee), QString::number(tipo));
        MessaPOff w(b.app, *b.c);
        Apro(w);
        auto* fg = qobject_cast<CampoValore*>(w.Controllo({SerieOff::FuoriGiri, 0}));
        fg->setText("6100");
        RispostaModale r([](QWidget* d) {
            if (auto* a = qobject_cast<archivio::AltroF1*>(d)) {
                a->Scheda->Inf_Scheda[8]->setText("ZZ99");
                a->TastoConferma_Click();
            } else {
                d->close();
            }
        });
        w.Rinomina_Click();
        const QString nuovo = b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto/ZZ99.VRK");
        QByteArray atteso = ee;
        if (tipo != 2) {
            atteso[52] = char(6100 >> 8);
            atteso[53] = char(6100 & 0xFF);
        }
        QCOMPARE(Leggo(nuovo), ecusim::TestoVRK(atteso));
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(ee));
        QCOMPARE(QFileInfo(nuovo).permissions(), QFileInfo(b.percorso).permissions());
        QCOMPARE(w.NomeFileEE(), nuovo);
        QCOMPARE(w.Inf_Scheda(8)->text(), QString("ZZ99"));
        QCOMPARE(b.Righe(Genere::Immagine).size(), 2);
        QVERIFY(w.ModoModifica());
    }

    // An edited value is saved; the field is white again and the image the
    // window holds is the one on disk.
    void modificaSalvata()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        const QByteArray ee = Campione(0);
        b.Immagine(ecusim::TestoVRK(ee));
        MessaPOff w(b.app, *b.c);
        Apro(w);
        auto* fg = qobject_cast<CampoValore*>(w.Controllo({SerieOff::FuoriGiri, 0}));
        QVERIFY(fg);
        const int prima = (uchar(ee[52]) << 8) | uchar(ee[53]);
        const int nuovo = prima == 6000 ? 6100 : 6000;
        fg->setText(QString::number(nuovo));
        fg->Normalizzo();
        QCOMPARE(fg->AspettoAttuale(), Aspetto::Rosso);
        bool salvato = false;
        Salvo(w, &salvato);
        QVERIFY2(salvato, qPrintable(w.Segnalazione()->text()));
        QCOMPARE(fg->AspettoAttuale(), Aspetto::Bianco);
        QByteArray atteso = ee;
        atteso[52] = char(nuovo >> 8);
        atteso[53] = char(nuovo & 0xFF);
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(atteso));
        QCOMPARE(w.ImmagineEE(), QString::fromLatin1(atteso.toHex().toUpper()));
    }

    // A save whose files cannot be written leaves the archived file as it
    // was, says 664 with the file the system refused and the system's
    // reason, and keeps the red marks. The message line holds both lines.
    void fileNonScrivibile_data()
    {
        QTest::addColumn<bool>("cartellaMancante");
        QTest::addColumn<int>("numero");
        QTest::newRow("work file in the way") << false << EISDIR;
        QTest::newRow("image folder gone") << true << ENOENT;
    }
    void fileNonScrivibile()
    {
        QFETCH(bool, cartellaMancante);
        QFETCH(int, numero);
        BancoOff b;
        b.app.VersioneRZT = true;
        const QByteArray sorgente = CampioneVRK(0);
        b.Immagine(sorgente);
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QString conservato = b.percorso;
        QString rifiutato = b.Lavoro();
        if (cartellaMancante) {
            // The model folder moved away while the image was open.
            const QString via = b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Altrove");
            QVERIFY(QDir().rename(b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto"), via));
            conservato = via + "/AB12.VRK";
            rifiutato = b.percorso;
        } else {
            // A folder where the work file must go: no write succeeds, even as root.
            QVERIFY(QDir().mkpath(b.Lavoro()));
        }
        auto* fg = qobject_cast<CampoValore*>(w.Controllo({SerieOff::FuoriGiri, 0}));
        fg->setText("6300");
        fg->Normalizzo();
        const QStringList messaggi = SalvoConF5();
        QVERIFY(!messaggi.contains("T661"));
        const QLabel* riga = w.Segnalazione();
        QCOMPARE(riga->text(),
                 "T664\n" + QDir::toNativeSeparators(rifiutato) + ": " + QString::fromLocal8Bit(std::strerror(numero)));
        QVERIFY(QFontMetrics(riga->font()).boundingRect(riga->contentsRect(), riga->alignment(), riga->text()).height()
                <= riga->contentsRect().height());
        QCOMPARE(b.beep, 1);
        QCOMPARE(Leggo(conservato), sorgente);
        QCOMPARE(fg->AspettoAttuale(), Aspetto::Rosso);
    }

    // A refused page stops the save as before any card or file is made.
    void salvaConNomeRifiutato()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        Apro(w);
        auto* fg = qobject_cast<CampoValore*>(w.Controllo({SerieOff::FuoriGiri, 0}));
        fg->setText("1");
        RispostaModale r([](QWidget* d) { d->close(); });
        w.Rinomina_Click();
        QCOMPARE(r.aperte, 0);
        QVERIFY(!w.Segnalazione()->text().isEmpty());
        QCOMPARE(w.Cartelle()->currentIndex(), 5);
        QCOMPARE(b.Righe(Genere::Immagine).size(), 1);
        QCOMPARE(QDir(b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto")).entryList(QDir::Files).size(), 1);
    }

    // Save as on a disk that refuses the new image or its card: the card
    // dialog stays open with the focus on the plate and says which file and
    // why, and nothing is left of the attempt, no row and no file. The next
    // refusal, of a plate, only beeps; once the disk takes it, the same
    // plate files the image and the dialog closes.
    void salvaConNomeDiscoPieno_data()
    {
        QTest::addColumn<int>("liberi");  // what a file may still grow to
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("rifiutato");  // under the program folder
        QTest::newRow("image copy") << 0 << "T664" << "ARCHIVI/EEPROM/Fiat/Punto/FULL1.VRK";
        // Room for the image, none for the archive's journal and pages.
        QTest::newRow("card row") << 2048 << "T362" << "ARCHIVI/ARCHIVIO.MDB";
    }
    void salvaConNomeDiscoPieno()
    {
        QFETCH(int, liberi);
        QFETCH(QString, messaggio);
        QFETCH(QString, rifiutato);
        BancoOff b;
        b.app.VersioneRZT = true;
        const QByteArray vrk = CampioneVRK(0);
        QVERIFY(vrk.size() < 2048);
        b.Immagine(vrk);
        const QStringList righe = b.Righe(Genere::Immagine);
        const QDir cartella(b.cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto"));
        const auto file = [&] { return cartella.entryList(QDir::Files | QDir::Hidden | QDir::System); };
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        int schede = 0;
        RispostaModale r([&](QWidget* d) {
            auto* a = qobject_cast<archivio::AltroF1*>(d);
            if (!a) {
                d->close();
                return;
            }
            ++schede;
            const auto chiusura = ChiusuraAllaFine(a);
            QLineEdit* targa = a->Scheda->Inf_Scheda[8];
            // The plate typed over, Enter to the confirm button, Enter on it.
            const auto confermo = [&](const char* testo) {
                QTest::mouseClick(targa, Qt::LeftButton);
                QTest::keyClick(targa, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(targa, testo);
                Tasto(Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), a->TastoConferma);
                Tasto(Qt::Key_Return);
            };
            {
                DiscoPieno pieno(static_cast<rlim_t>(liberi));
                confermo("FULL1");
            }
            QVERIFY(a->isVisible());
            QCOMPARE(QApplication::focusWidget(), targa);
            QCOMPARE(b.beep, 1);
            const QLabel* riga = a->Segnalazione;
            QCOMPARE(riga->text(),
                     messaggio + '\n' + QDir::toNativeSeparators(b.cartella.filePath(rifiutato)) + ": T480");
            // Both lines in the room the label has.
            const QFontMetrics metrica(riga->font());
            QVERIFY(metrica.boundingRect(riga->contentsRect(), riga->alignment(), riga->text()).height()
                    <= riga->contentsRect().height());
            QCOMPARE(b.Righe(Genere::Immagine), righe);
            QCOMPARE(file(), QStringList{"AB12.VRK"});
            // A plate refused next: the beep alone, nothing stale said.
            confermo("AB12");
            QVERIFY(a->isVisible());
            QCOMPARE(QApplication::focusWidget(), targa);
            QCOMPARE(b.beep, 2);
            QCOMPARE(riga->text(), QString());
            confermo("FULL1");
            QVERIFY(!a->isVisible());
        });
        QVERIFY(TabFinoA(w.Rinomina()));
        Tasto(Qt::Key_Return);
        QCOMPARE(schede, 1);
        QCOMPARE(w.NomeFileEE(), cartella.filePath("FULL1.VRK"));
        QCOMPARE(Leggo(w.NomeFileEE()), vrk);
        QCOMPARE(file(), (QStringList{"AB12.VRK", "FULL1.VRK"}));
        // The plate as the box leaves it, filled out to its width.
        QCOMPARE(b.Righe(Genere::Immagine), righe + QStringList{"Fiat/Punto/FULL1     =0"});
    }

    // An image that is not 1,024 hexadecimal digits opens with its fault
    // named, 314 for another length and 713 for a character that is not a
    // digit, and is never saved.
    void immagineErrata_data()
    {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<QString>("messaggio");
        const QByteArray intera = CampioneVRK(0);
        QTest::newRow("empty") << QByteArray("") << "T314";
        QTest::newRow("short") << intera.left(intera.size() - 36) << "T314";
        QTest::newRow("long") << intera + "00\r\n" << "T314";
        QByteArray guasta = intera;
        guasta[5] = 'G';
        QTest::newRow("not hexadecimal") << guasta << "T713";
        QByteArray corta = intera.left(intera.size() - 36);
        corta[5] = 'G';
        QTest::newRow("short and not hexadecimal") << corta << "T314";
    }
    void immagineErrata()
    {
        QFETCH(QByteArray, testo);
        QFETCH(QString, messaggio);
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(testo);
        MessaPOff w(b.app, *b.c);
        Apro(w);
        QVERIFY(w.ModoModifica());
        QCOMPARE(w.Segnalazione()->text(), messaggio);
        RispostaModale r([](QWidget* d) { d->close(); });
        QVERIFY(!w.Salva_Click());
        QCOMPARE(w.Segnalazione()->text(), messaggio);
        w.Segnalazione()->clear();
        w.Rinomina_Click();
        QCOMPARE(r.aperte, 0);
        QCOMPARE(w.Segnalazione()->text(), messaggio);
        QCOMPARE(Leggo(b.percorso), testo);
        QVERIFY(!QFileInfo::exists(b.Lavoro()));
    }

    // Lines of any length and LF alone read the same image.
    void righeQualsiasi()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        const QByteArray ee = Campione(0);
        const QByteArray hex = ee.toHex().toUpper();
        QByteArray testo;
        for (int i = 0; i < hex.size(); i += 50)
            testo += hex.mid(i, 50) + "\n";
        b.Immagine(testo);
        MessaPOff w(b.app, *b.c);
        Apro(w);
        QVERIFY(w.Segnalazione()->text().isEmpty());
        QCOMPARE(w.ImmagineEE(), QString::fromLatin1(hex));
    }

    // Opening refuses what it cannot read: no selection, a plate that
    // would leave the archive, a missing file, a missing archive; a file
    // that stands there but cannot be read (a folder in its place, as no
    // permission keeps root out; a FIFO, which is not opened) with the file
    // and the reason: the system's, or the program's own text of its
    // condition.
    void aperturaRifiutata_data()
    {
        QTest::addColumn<QString>("targa");
        QTest::addColumn<QString>("file");  // "si", "no", "cartella", "fifo"
        QTest::addColumn<bool>("archivio");
        QTest::addColumn<QString>("messaggio");  // %1: the image, %2: the system's reason
        QTest::newRow("escaping plate") << "../../../X" << "no" << true << "T313";
        QTest::newRow("missing file") << "AB12" << "no" << true << "T313";
        QTest::newRow("archive gone") << "AB12" << "si" << false << "T362";
        QTest::newRow("a folder in the image's place") << "AB12" << "cartella" << true << "T485\n%1: %2";
        QTest::newRow("a FIFO in the image's place") << "AB12" << "fifo" << true << "T485\n%1: T482";
    }
    void aperturaRifiutata()
    {
        QFETCH(QString, targa);
        QFETCH(QString, file);
        QFETCH(bool, archivio);
        QFETCH(QString, messaggio);
        BancoOff b;
        b.Scheda(Genere::Immagine, "Fiat", "Punto", targa,
                 file == "si" ? CampioneVRK(0) : QByteArray());
        // A file the escaping plate would reach.
        Scrivo(b.cartella.filePath("X.VRK"), CampioneVRK(0));
        const auto immagine = archivio::FileScheda(b.app.DirProgramma, Genere::Immagine, "Fiat", "Punto", targa);
        if (file == "cartella")
            QVERIFY(immagine && QDir().mkpath(*immagine));
        if (file == "fifo")
            QVERIFY(immagine && QDir().mkpath(QFileInfo(*immagine).path())
                    && ::mkfifo(QFile::encodeName(*immagine).constData(), 0600) == 0);
        MessaPOff w(b.app, *b.c);
        if (!archivio)
            QVERIFY(QFile::remove(b.cartella.filePath("ARCHIVI/ARCHIVIO.MDB")));
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(!w.ModoModifica());
        if (messaggio.contains("%1"))
            messaggio = messaggio.replace("%1", QDir::toNativeSeparators(*immagine))
                            .replace("%2", QString::fromLocal8Bit(std::strerror(EISDIR)));
        QCOMPARE(w.Segnalazione()->text(), messaggio);
        QVERIFY(w.ImmagineEE().isEmpty());
    }

    // No entry selected: F1 beeps and says 595; the card frame shows.
    void nessunaScelta()
    {
        BancoOff b;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ElencoEsi()->setFocus();
        QTest::keyClick(w.ElencoEsi(), Qt::Key_F1);
        QCOMPARE(w.Segnalazione()->text(), QString("T595"));
        QCOMPARE(b.beep, 1);
        QVERIFY(w.Scheda()->isVisible());
        // A modifier keeps the key from the button.
        w.ElencoEsi()->setCurrentRow(0);
        QTest::keyClick(w.ElencoEsi(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(!w.ModoModifica());
    }

    // The tabs by edition: 15 standard, 17 OEM, 19 RZT; `Stampa` at
    // `Salva`'s place where there is no `Salva`.
    void schede_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<int>("visibili");
        QTest::addColumn<bool>("salva");
        QTest::newRow("standard") << "" << 15 << false;
        QTest::newRow("KEPA") << "KEPA" << 15 << false;
        QTest::newRow("OEM") << "OEM" << 17 << true;
        QTest::newRow("RZT") << "RZT" << 19 << true;
    }
    void schede()
    {
        QFETCH(QString, edizione);
        QFETCH(int, visibili);
        QFETCH(bool, salva);
        BancoOff b;
        ImpostoEdizione(b.app, edizione);
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        int n = 0;
        for (int i = 0; i < w.Cartelle()->count(); ++i)
            n += w.Cartelle()->isTabVisible(i);
        QCOMPARE(n, visibili);
        int tasti = 0;
        for (int i = 0; i < w.Cartelle()->count(); ++i)
            tasti += !w.RigheCartelle()->Tasto(i)->isHidden();
        QCOMPARE(tasti, visibili);
        Apro(w);
        QCOMPARE(!w.Salva()->isHidden(), salva);
        QCOMPARE(w.Stampa()->pos() == w.Salva()->pos(), !salva);
        QVERIFY(!w.Rinomina()->isHidden());
    }

    // Tank levels from the empty and full boxes: 20 and 200 give 29, 211,
    // 72, 115 and 158 (reserve, extra-full, levels 1 to 3).
    void serbatoio()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        Apro(w);
        auto campo = [&](int i) { return qobject_cast<CampoValore*>(w.Controllo({SerieOff::Serbatoio, i})); };
        w.Cartelle()->setCurrentIndex(12);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (int i : {0, 1}) {
            campo(i)->setFocus();
            QTRY_VERIFY(campo(i)->hasFocus());
            campo(i)->setText(i == 0 ? "20" : "200");
            w.Cartelle()->setFocus();
            QTRY_VERIFY(!campo(i)->hasFocus());
        }
        QCOMPARE(campo(2)->text().trimmed(), QString("29"));
        QCOMPARE(campo(6)->text().trimmed(), QString("211"));
        QCOMPARE(campo(3)->text().trimmed(), QString("72"));
        QCOMPARE(campo(4)->text().trimmed(), QString("115"));
        QCOMPARE(campo(5)->text().trimmed(), QString("158"));
    }

    // The pump boxes keep what the installer typed when they are left:
    // neither reformatted nor marked, and the save reads them as they stand.
    void pompataSenzaUscita()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Apro(w);
        w.Cartelle()->setCurrentIndex(4);
        auto* box = qobject_cast<CampoValore*>(w.Controllo({SerieOff::Pompata, 0}));
        QVERIFY(box->text().trimmed() != QStringLiteral("50"));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral(" 0050"));
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("0050"));
        QCOMPARE(box->AspettoAttuale(), Aspetto::Bianco);
        QCOMPARE(w.Valori().value({SerieOff::Pompata, 0}).testo, QStringLiteral("0050"));
    }

    // The TPS thresholds of the cut-off and full-load pages: the ECU adapts
    // them under "SI" alone, and labels show the boxes' texts in their
    // place; under "NO" and "Fino a T.P.S. Min" the boxes stand, enabled,
    // for the installer to enter. So from the opening on, and at each choice
    // made by keys in the list.
    void sogliaTPS_data()
    {
        QTest::addColumn<char>("adatta");
        QTest::newRow("NO") << '0';
        QTest::newRow("SI") << '1';
        QTest::newRow("up to the TPS minimum") << '2';
    }
    void sogliaTPS()
    {
        QFETCH(char, adatta);
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(ecusim::TestoVRK(ImmagineAdatta(adatta)));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        auto verifico = [&](bool etichette) {
            for (auto [p, serie, i] : {std::tuple{1, SerieParametro::CutOff, 4}, {1, SerieParametro::CutOff, 5},
                                       {3, SerieParametro::PienoCarico, 2}, {3, SerieParametro::PienoCarico, 3}}) {
                PaginaTaratura* pagina = w.PaginaT(p);
                CampoValore* box = pagina->Campo({serie, i, 0});
                QLabel* vis = pagina->Vis({serie, i, 0});
                QCOMPARE(vis->isHidden(), !etichette);
                QCOMPARE(box->isHidden(), etichette);
                QCOMPARE(box->isEnabled(), !etichette);
                QCOMPARE(vis->text(), box->text());
                QVERIFY(!box->text().trimmed().isEmpty());
            }
        };
        auto* scelta = qobject_cast<ComboValore*>(w.Controllo({SerieOff::ConfTPS, 1}));
        QCOMPARE(scelta->currentIndex(), adatta - '0');
        verifico(adatta == '1');
        // The choice by keys: Tab from the tabs to the TPS kind, on to the
        // self-adapting list, then Down to its end and Up to its start.
        QTest::mouseClick(w.RigheCartelle()->Tasto(10), Qt::LeftButton);
        Tasto(Qt::Key_Tab);
        Tasto(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), scelta);
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up})
            for (int n = 0; n < 3; ++n) {
                Tasto(k);
                verifico(scelta->currentIndex() == 1);
            }
        QCOMPARE(scelta->currentIndex(), 0);
    }

    // Under "Fino a T.P.S. Min" the TPS thresholds typed in their boxes are
    // saved, held to no bounds but what their bytes can hold.
    void sogliaTPSFinoAlMinimo()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        const QByteArray ee = ImmagineAdatta('2');
        b.Immagine(ecusim::TestoVRK(ee));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QTest::mouseClick(w.RigheCartelle()->Tasto(1), Qt::LeftButton);
        QWidget* entrata = w.Controllo({SerieOff::CutOff, 4});
        QWidget* uscita = w.Controllo({SerieOff::CutOff, 5});
        Digito(uscita, "300");
        Digito(entrata, "7");
        QVERIFY(SalvoConF5().isEmpty());
        QCOMPARE(w.Segnalazione()->text(), QString("T452"));
        QVERIFY(uscita->hasFocus());
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(ee));
        Digito(uscita, "9");
        QTest::mouseClick(w.RigheCartelle()->Tasto(3), Qt::LeftButton);
        Digito(w.Controllo({SerieOff::PienoCarico, 2}), "250");
        Tasto(Qt::Key_Tab);
        QVERIFY(SalvoConF5().contains("T661"));
        QByteArray atteso = ee;
        atteso[20] = 7;
        atteso[22] = 9;
        atteso[21] = char(250);
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(atteso));
    }

    // The cut-off TPS thresholds are held to their bounds while "NO" is the
    // stored choice: "SI" picked on the TPS page and not yet saved does not
    // let an exit equal to the entry through.
    void sogliaTPSSceltaNonSalvata()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        QByteArray ee = ImmagineAdatta('0');
        ee[22] = ee[20];
        QCOMPARE(int(ee[20]), 30);
        b.Immagine(ecusim::TestoVRK(ee));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QVERIFY(SalvoConF5().isEmpty());
        QCOMPARE(w.Segnalazione()->text(), QString("T452"));
        QCOMPARE(w.Cartelle()->currentIndex(), 1);

        // "SI" by keys: Tab from the tabs to the TPS kind, on to the
        // self-adapting list, Down.
        auto* scelta = qobject_cast<ComboValore*>(w.Controllo({SerieOff::ConfTPS, 1}));
        QTest::mouseClick(w.RigheCartelle()->Tasto(10), Qt::LeftButton);
        Tasto(Qt::Key_Tab);
        Tasto(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), scelta);
        Tasto(Qt::Key_Down);
        QCOMPARE(scelta->currentIndex(), 1);
        QVERIFY(w.Controllo({SerieOff::CutOff, 5})->isHidden());
        QVERIFY(SalvoConF5().isEmpty());
        QCOMPARE(w.Segnalazione()->text(), QString("T452"));
        QCOMPARE(w.Cartelle()->currentIndex(), 1);
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(ee));
    }

    // The cut-off exit rpm is held to the stored idle entry, and the idle
    // entry to the stored cut-off exit: an idle entry raised to the exit is
    // the idle page's fault, said on its page with the focus on it; one
    // below the exit is saved.
    void minimoAllUscitaCutOff()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        QByteArray ee = Campione(0);
        ee[62] = char(1400 >> 8);
        ee[63] = char(1400 & 0xFF);
        b.Immagine(ecusim::TestoVRK(ee));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QTest::mouseClick(w.RigheCartelle()->Tasto(2), Qt::LeftButton);
        QWidget* minimo = w.Controllo({SerieOff::Minimo, 0});
        Digito(minimo, "1400");
        QTest::mouseClick(w.RigheCartelle()->Tasto(0), Qt::LeftButton);
        QVERIFY(SalvoConF5().isEmpty());
        QCOMPARE(w.Segnalazione()->text(), QString("T453"));
        QCOMPARE(w.Cartelle()->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), minimo);
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(ee));

        Digito(minimo, "1399");
        Tasto(Qt::Key_Tab);
        QVERIFY(SalvoConF5().contains("T661"));
        QByteArray atteso = ee;
        atteso[60] = char(1399 >> 8);
        atteso[61] = char(1399 & 0xFF);
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(atteso));
    }

    // The sibling family has no relay: its combo and caption are hidden and
    // the duty cycle shows; the plate row of tab 18 belongs to kind 1.
    void gemella()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(1, true), "6");
        MessaPOff w(b.app, *b.c);
        Apro(w);
        auto* rele = qobject_cast<ComboValore*>(w.Controllo({SerieOff::EmuLambda, 0}));
        auto* pagina = qobject_cast<PaginaImpostazioni*>(rele->parentWidget());
        QVERIFY(pagina);
        QVERIFY(rele->isHidden());
        QVERIFY(pagina->DidascaliaDi(0)->isHidden());
        QVERIFY(!w.Controllo({SerieOff::EmuLambda, 1})->isHidden());
        QVERIFY(!pagina->DidascaliaDi(1)->isHidden());
        QVERIFY(!w.findChild<QLabel*>("LabId10")->isHidden());

        // Another image of the main family brings the relay back.
        BancoOff b0;
        b0.app.VersioneRZT = true;
        b0.Immagine(CampioneVRK(0));
        MessaPOff w0(b0.app, *b0.c);
        Apro(w0);
        QVERIFY(!w0.Controllo({SerieOff::EmuLambda, 0})->isHidden());
        QVERIFY(w0.findChild<QLabel*>("LabId10")->isHidden());
    }

    // The list taking the focus returns to the list mode and empties
    // Segnalazione in either mode; the window merely coming to the front
    // keeps the message.
    void fuocoElenco()
    {
        BancoOff b;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        auto fuoco = [&](Qt::FocusReason r) {
            QFocusEvent e(QEvent::FocusIn, r);
            QApplication::sendEvent(w.ElencoEsi(), &e);
        };
        w.Seleziona_Click();
        QCOMPARE(w.Segnalazione()->text(), QString("T595"));
        fuoco(Qt::ActiveWindowFocusReason);
        QCOMPARE(w.Segnalazione()->text(), QString("T595"));
        fuoco(Qt::MouseFocusReason);
        QVERIFY(w.Segnalazione()->text().isEmpty());
        Apro(w);
        QVERIFY(w.ModoModifica());
        w.Segnalazione()->setText("T314");
        fuoco(Qt::TabFocusReason);
        QVERIFY(!w.ModoModifica());
        QVERIFY(w.Segnalazione()->text().isEmpty());
    }

    // A save a check refuses stays in the edit mode with its message and
    // the refused field focused, with the focus left in a field of another
    // page: leaving that page is no move of the installer's to the list.
    void salvataggioRifiutatoInModifica()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QTest::mouseClick(w.RigheCartelle()->Tasto(5), Qt::LeftButton);
        QWidget* ricommutazione = w.Controllo({SerieOff::FuoriGiri, 1});
        Digito(ricommutazione, "5900");  // above the switch to petrol 6000 less 150
        QTest::mouseClick(w.Controllo({SerieOff::FuoriGiri, 0}), Qt::LeftButton);
        QTest::mouseClick(w.RigheCartelle()->Tasto(12), Qt::LeftButton);
        QWidget* livello2 = w.Controllo({SerieOff::Serbatoio, 4});
        QTest::mouseClick(livello2, Qt::LeftButton);
        QVERIFY(livello2->hasFocus());
        RispostaModale r([](QWidget* d) { d->close(); });
        Tasto(Qt::Key_F5);
        QCOMPARE(r.aperte, 0);
        QVERIFY(w.ModoModifica());
        QVERIFY(w.Salva()->isVisible());
        QCOMPARE(w.Segnalazione()->text(), QString("T456"));
        QCOMPARE(w.Cartelle()->currentIndex(), 5);
        QVERIFY(ricommutazione->hasFocus());
        QCOMPARE(Leggo(b.percorso), CampioneVRK(0));
    }

    // With the focus in the open threshold map, a good save and a refused
    // one both stay in the edit mode; the list keeps no focus it did not
    // get from the installer, so the window coming back from the message
    // stays on the image too.
    void salvataggioDalPannello()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(1), "1");
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        PaginaTaratura* lambda = w.PaginaT(0);
        PannelloSoglie* mappa = lambda->BLam();
        auto apro = [&] {
            QTest::mouseClick(lambda->TastoMappa("SoglieLam"), Qt::LeftButton);
            QVERIFY(mappa->isVisible());
            QTest::mouseClick(mappa->Inf(5), Qt::LeftButton);
            QVERIFY(mappa->Inf(5)->hasFocus());
        };
        apro();
        QVERIFY(SalvoConF5().contains("T661"));
        QVERIFY(w.ModoModifica());
        QVERIFY(!w.ElencoEsi()->hasFocus());
        QVERIFY(Mostro(w));
        QVERIFY(w.ModoModifica());

        apro();
        QTest::keyClick(mappa->Inf(5), Qt::Key_Space);
        QTest::keyClicks(mappa->Inf(5), "255");  // above the lambda maximum
        QVERIFY(SalvoConF5().isEmpty());
        QVERIFY(w.ModoModifica());
        QCOMPARE(w.Segnalazione()->text(), QString("T451"));
        QVERIFY(mappa->isVisible());
        QVERIFY(mappa->Inf(5)->hasFocus());
    }

    // Tab out of a page's last field and Shift+Tab out of its first stay on
    // the image: the focus walks the page's fields and the window's buttons,
    // never the list, and the edit typed before is what the store writes.
    void tabNelleCartelle_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<CampoOff>("campo");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<bool>("avanti");
        QTest::addColumn<QList<int>>("byte");  // where the value goes
        QTest::newRow("over-rev, Tab from the switch-back")
            << 5 << CampoOff{SerieOff::FuoriGiri, 1} << "5400" << true << QList<int>{54, 55};
        QTest::newRow("over-rev, Shift+Tab from the switch to petrol")
            << 5 << CampoOff{SerieOff::FuoriGiri, 0} << "6100" << false << QList<int>{52, 53};
        QTest::newRow("lambda, Tab from the stepper reset")
            << 0 << CampoOff{SerieOff::Lambda, 4} << "120" << true << QList<int>{100, 97};
        QTest::newRow("lambda, Shift+Tab from the lean threshold")
            << 0 << CampoOff{SerieOff::Lambda, 0} << "70" << false << QList<int>{80};
    }
    void tabNelleCartelle()
    {
        QFETCH(int, pagina);
        QFETCH(CampoOff, campo);
        QFETCH(QString, valore);
        QFETCH(bool, avanti);
        QFETCH(QList<int>, byte);
        BancoOff b;
        b.app.VersioneRZT = true;
        const QByteArray ee = Campione(0);
        b.Immagine(ecusim::TestoVRK(ee));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QTest::mouseClick(w.RigheCartelle()->Tasto(pagina), Qt::LeftButton);
        QWidget* box = w.Controllo(campo);
        Digito(box, valore);
        const Qt::Key tab = avanti ? Qt::Key_Tab : Qt::Key_Backtab;
        const Qt::KeyboardModifiers shift = avanti ? Qt::NoModifier : Qt::ShiftModifier;
        QTest::keyClick(box, tab, shift);
        QVERIFY(!box->hasFocus());
        // Round the whole chain back to the field: the buttons on the way,
        // the list never.
        QSet<QWidget*> toccati;
        for (int n = 0; n < 200 && !box->hasFocus(); ++n) {
            QVERIFY2(w.ModoModifica(), qPrintable(QString::number(n)));
            QWidget* fuoco = QApplication::focusWidget();
            QVERIFY(fuoco && fuoco != w.ElencoEsi());
            toccati.insert(fuoco);
            QTest::keyClick(fuoco, tab, shift);
        }
        QVERIFY(box->hasFocus());
        for (QWidget* tasto : std::initializer_list<QWidget*>{w.Rinomina(), w.Salva(), w.Stampa(), w.Esci()})
            QVERIFY2(toccati.contains(tasto), qPrintable(tasto->objectName()));
        QVERIFY(w.Salva()->isVisible());
        QCOMPARE(w.Cartelle()->currentIndex(), pagina);
        QVERIFY2(SalvoConF5().contains("T661"), qPrintable(w.Segnalazione()->text()));
        QByteArray atteso = ee;
        const int v = valore.toInt();
        if (byte.size() == 2 && byte[1] == byte[0] + 1) {
            atteso[byte[0]] = char(v >> 8);
            atteso[byte[1]] = char(v & 0xFF);
        } else {
            for (int a : byte)
                atteso[a] = char(v);
        }
        QCOMPARE(Leggo(b.percorso), ecusim::TestoVRK(atteso));
    }

    // A click on another line after a message box goes back to the list
    // first: the card shows that entry and the window is in the list mode,
    // also when the click is what brings the window back to the front.
    void clicDopoMessaggio()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(0));
        b.Scheda(Genere::Immagine, "Lancia", "Ypsilon", "CD34", CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        QCOMPARE(w.ElencoEsi()->count(), 2);
        const int altra = w.ElencoEsi()->item(0)->text().startsWith("LANCIA") ? 0 : 1;
        ClicRiga(w, 1 - altra);
        Tasto(Qt::Key_F1);
        QVERIFY(w.ModoModifica());
        QTest::mouseClick(w.Controllo({SerieOff::FuoriGiri, 0}), Qt::LeftButton);
        RispostaModale r([](QWidget* d) { d->close(); });
        Tasto(Qt::Key_F5);
        QTRY_COMPARE(r.aperte, 1);
        // Without a window manager nothing brings the window back to the
        // front when the box closes.
        QWidget altrove;
        altrove.show();
        altrove.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&altrove));
        ClicRiga(w, altra);
        QVERIFY(!w.ModoModifica());
        QVERIFY(w.Scheda()->isVisible());
        QCOMPARE(w.Inf_Scheda(8)->text(), QString("CD34"));
        QVERIFY(!w.Stampa()->isEnabled());
    }

    // Two cars sharing a plate whose lines read alike but for case: the
    // line chosen, by a click or by the keyboard, shows its own card, and
    // F1 opens its own image.
    void dueAutoUnaTarga_data()
    {
        QTest::addColumn<QString>("prima");  // the line clicked
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<QString>("marca");  // the card then chosen
        QTest::addColumn<QString>("modello");
        QTest::newRow("first line") << "ALFA Romeo Giulia" << "" << "Alfa" << "Romeo Giulia";
        QTest::newRow("second line") << "ALFA ROMEO Giulia" << "" << "Alfa Romeo" << "Giulia";
        QTest::newRow("first line, Down") << "ALFA Romeo Giulia" << "Down" << "Alfa Romeo" << "Giulia";
        QTest::newRow("second line, Up") << "ALFA ROMEO Giulia" << "Up" << "Alfa" << "Romeo Giulia";
    }
    void dueAutoUnaTarga()
    {
        QFETCH(QString, prima);
        QFETCH(QString, tasti);
        QFETCH(QString, marca);
        QFETCH(QString, modello);
        BancoOff b;
        QByteArray altra = Campione(0);
        altra[52] = char(0x17);  // another over-rev threshold
        b.Scheda(Genere::Immagine, "Alfa Romeo", "Giulia", "AR1", CampioneVRK(0));
        b.Scheda(Genere::Immagine, "Alfa", "Romeo Giulia", "AR1", ecusim::TestoVRK(altra));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        QListWidget* elenco = w.ElencoEsi();
        QCOMPARE(elenco->count(), 2);
        ClicRiga(w, elenco->item(0)->text() == prima ? 0 : 1);
        PremoTasti(elenco, tasti);
        QCOMPARE(elenco->currentItem()->text(), archivio::RigaElenco(marca, modello));
        QCOMPARE(w.Inf_Scheda(0)->text(), marca);
        QCOMPARE(w.Inf_Scheda(1)->text(), modello);
        Tasto(Qt::Key_F1);
        QVERIFY(w.ModoModifica());
        QCOMPARE(w.NomeFileEE(), b.cartella.filePath("ARCHIVI/EEPROM/" + marca + "/" + modello + "/AR1.VRK"));
    }

    // The window comes up with the list focused and nothing chosen: the
    // keys choose from the first line, and F1 opens the line chosen.
    void sceltaSenzaRigaScelta_data()
    {
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<int>("riga");
        QTest::newRow("Down") << "Down" << 0;
        QTest::newRow("Down Down") << "Down Down" << 1;
        QTest::newRow("Home") << "Home" << 0;
        QTest::newRow("End") << "End" << 2;
    }
    void sceltaSenzaRigaScelta()
    {
        QFETCH(QString, tasti);
        QFETCH(int, riga);
        BancoOff b;
        b.Scheda(Genere::Immagine, "Alfa", "Giulia", "AR1", CampioneVRK(0));
        b.Scheda(Genere::Immagine, "Fiat", "Punto", "AB12", CampioneVRK(0));
        b.Scheda(Genere::Immagine, "Lancia", "Ypsilon", "LY3", CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        QListWidget* elenco = w.ElencoEsi();
        QTRY_VERIFY(elenco->hasFocus());
        QVERIFY(elenco->selectedItems().isEmpty());
        PremoTasti(elenco, tasti);
        QCOMPARE(elenco->selectedItems(), QList<QListWidgetItem*>{elenco->item(riga)});
        const QString targa = elenco->item(riga)->text().startsWith("ALFA")   ? "AR1"
                              : elenco->item(riga)->text().startsWith("FIAT") ? "AB12"
                                                                              : "LY3";
        QCOMPARE(w.Inf_Scheda(8)->text(), targa);
        Tasto(Qt::Key_F1);
        QVERIFY(w.ModoModifica());
        QVERIFY(w.NomeFileEE().endsWith("/" + targa + ".VRK"));
    }

    // An archive that cannot be read says so at the opening, and the
    // window coming up with the list focused keeps the message.
    void archivioDanneggiatoAllApertura()
    {
        BancoOff b;
        b.Immagine(CampioneVRK(0));
        QFile db(b.cartella.filePath("ARCHIVI/ARCHIVIO.MDB"));
        QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        db.write(QByteArray(4096, 'x'));
        db.close();
        MessaPOff w(b.app, *b.c);
        QCOMPARE(w.Segnalazione()->text(), QString("T362"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_VERIFY(w.ElencoEsi()->hasFocus());
        QCOMPARE(w.Segnalazione()->text(), QString("T362"));
    }

    // The two full-load grids open side by side.
    void griglieAffiancate()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        Apro(w);
        PaginaTaratura* p = w.PaginaT(3);
        w.Cartelle()->setCurrentIndex(3);
        qobject_cast<ComboValore*>(w.Controllo({SerieOff::PienoCarico, 0}))->Scelgo(1);
        qobject_cast<ComboValore*>(w.Controllo({SerieOff::PienoCarico, 1}))->Scelgo(1);
        p->TastoMappa("Giri")->click();
        p->TastoMappa("Motor")->click();
        GrigliaMappa* tps = p->Griglia(PaginaTaratura::Griglie::GiriTPS);
        GrigliaMappa* step = p->Griglia(PaginaTaratura::Griglie::GiriSTEP);
        QVERIFY(!tps->isHidden() && !step->isHidden());
        QVERIFY(!tps->geometry().intersects(step->geometry()));
        QVERIFY(w.rect().contains(step->geometry()));
    }

    // Ctrl+Tab, Ctrl+PgDn, Ctrl+Shift+Tab and Ctrl+PgUp change the page
    // from anywhere in the window, round the ends; the work goes on at the
    // new page's first field, or on the tabs of a page without one.
    void cambioPaginaDaTastiera_data()
    {
        QTest::addColumn<QString>("dove");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<CampoOff>("campo");  // clicked first, or reached by Tab from the tabs
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<int>("attesa");
        QTest::addColumn<CampoOff>("primo");  // where the focus goes; the tabs for a read-only page
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("box, Ctrl+Tab") << "campo" << 1 << CampoOff{SerieOff::CutOff, 1} << int(Qt::Key_Tab) << ctrl
                                       << 2 << CampoOff{SerieOff::Minimo, 0};
        QTest::newRow("combo, Ctrl+PgDn") << "tab" << 3 << CampoOff{SerieOff::PienoCarico, 0}
                                          << int(Qt::Key_PageDown) << ctrl << 4 << CampoOff{SerieOff::Pompata, 0};
        QTest::newRow("pump grid, Ctrl+Shift+Tab") << "griglia" << 4 << CampoOff{SerieOff::Pompata, 2}
                                                   << int(Qt::Key_Tab) << ctrlShift << 3
                                                   << CampoOff{SerieOff::PienoCarico, 0};
        QTest::newRow("idle bar, Ctrl+PgUp") << "barra" << 2 << CampoOff{SerieOff::Minimo, 2} << int(Qt::Key_PageUp)
                                             << ctrl << 1 << CampoOff{SerieOff::CutOff, 0};
        QTest::newRow("settings box, Ctrl+PgDn") << "campo" << 9 << CampoOff{SerieOff::Commutazione, 0}
                                                 << int(Qt::Key_PageDown) << ctrl << 10 << CampoOff{SerieOff::ConfTPS, 0};
        QTest::newRow("first page back round, Ctrl+Shift+Tab") << "campo" << 0 << CampoOff{SerieOff::Lambda, 0}
                                                               << int(Qt::Key_Backtab) << ctrlShift << 18 << CampoOff{};
        QTest::newRow("on the tabs, Ctrl+Tab") << "cartelle" << 18 << CampoOff{} << int(Qt::Key_Tab) << ctrl << 0
                                               << CampoOff{};
    }
    void cambioPaginaDaTastiera()
    {
        QFETCH(QString, dove);
        QFETCH(int, pagina);
        QFETCH(CampoOff, campo);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(int, attesa);
        QFETCH(CampoOff, primo);
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QTest::mouseClick(w.RigheCartelle()->Tasto(pagina), Qt::LeftButton);
        QCOMPARE(w.Cartelle()->currentIndex(), pagina);
        QWidget* partenza = w.Cartelle();
        GrigliaMappa* griglia = nullptr;
        int barra = 0;
        if (dove == u"tab") {
            partenza = w.Controllo(campo);
            Tasto(Qt::Key_Tab);
        } else if (dove != u"cartelle") {
            partenza = w.Controllo(campo);
            QTest::mouseClick(partenza, Qt::LeftButton);
        }
        if (dove == u"griglia") {
            // The pump map opened by keys: its button, Space, Tab into it.
            QWidget* giriPa = w.PaginaT(4)->TastoMappa(QStringLiteral("GiriPa"));
            for (int n = 0; n < 10 && !giriPa->hasFocus(); ++n)
                Tasto(Qt::Key_Tab);
            QVERIFY(giriPa->hasFocus());
            Tasto(Qt::Key_Space);
            Tasto(Qt::Key_Tab);
            griglia = qobject_cast<GrigliaMappa*>(w.Controllo({SerieOff::MappaPompata, 0, 0}));
            QVERIFY(griglia->isVisible());
            partenza = griglia;
        } else if (dove == u"barra") {
            Tasto(Qt::Key_Tab);
            partenza = w.PaginaT(2)->Barra();
            barra = w.PaginaT(2)->Barra()->value();
        }
        QVERIFY(partenza->hasFocus());
        QTest::keyClick(partenza, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        QCOMPARE(w.Cartelle()->currentIndex(), attesa);
        QVERIFY(w.RigheCartelle()->Tasto(attesa)->isChecked());
        QWidget* atteso = primo == CampoOff{} ? static_cast<QWidget*>(w.Cartelle()) : w.Controllo(primo);
        QCOMPARE(QApplication::focusWidget(), atteso);
        if (griglia)
            QVERIFY(!griglia->isVisible());
        if (dove == u"barra")
            QCOMPARE(w.PaginaT(2)->Barra()->value(), barra);
    }

    // The tabs' own Tab stop shows its focus on the current tab; Left and
    // Right there go to the previous and next page; Tab goes on into the
    // page.
    void fuocoSulleSchede()
    {
        BancoOff b;
        b.app.VersioneRZT = true;
        b.Immagine(CampioneVRK(0));
        MessaPOff w(b.app, *b.c);
        QVERIFY(Mostro(w));
        AproRiga(w, 0);
        QVERIFY(w.ModoModifica());
        QTest::mouseClick(w.RigheCartelle()->Tasto(5), Qt::LeftButton);
        auto cornice = [&](int i) { return w.RigheCartelle()->Tasto(i)->property("fuoco").toBool(); };
        QVERIFY(w.Cartelle()->hasFocus());
        QVERIFY(cornice(5));
        Tasto(Qt::Key_Right);
        QCOMPARE(w.Cartelle()->currentIndex(), 6);
        QVERIFY(cornice(6));
        QVERIFY(!cornice(5));
        Tasto(Qt::Key_Left);
        Tasto(Qt::Key_Left);
        QCOMPARE(w.Cartelle()->currentIndex(), 4);
        Tasto(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Controllo({SerieOff::Pompata, 0}));
        QVERIFY(!cornice(4));
    }
};

QTEST_MAIN(TestMessaPOff)
#include "test_messapoff.moc"
