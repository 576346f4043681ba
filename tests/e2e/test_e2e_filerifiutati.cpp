// Files the system refuses, named with the system's reason on the running
// program's windows, against the whole composition of Vork: an archived
// image on the longest make and model the card takes, a FIFO or a folder in
// its place, opened in the off-line editor with the keys an installer uses
// (the Offline menu, its EEPROM view, End, F1), in Italian and French. The
// message line keeps the reason and the file's own name whole, within its
// width.
#include "BancoComposto.h"
#include "FileAccorciato.h"
#include "RispostaModale.h"

#include <ArchiviDB.h>
#include <Cartelle.h>
#include <MenuPrincipale.h>
#include <MessaPOff.h>
#include <Testi.h>

#include <Database.h>
#include <Profilo.h>

#include <ecusim/Immagini.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// The longest make and model the card's columns take.
const QString Marca = QStringLiteral("VEICOLI COMMERCIALI LEGGERI SA DIVISIONE FURGONI E");
const QString Modello = QStringLiteral("FURGONE 2.0 BIFUEL PASSO LUNGO NOVE POSTI TETTO AL");
const QString Targa = QStringLiteral("LONGFIFO1");

// A card of the image archive, as the archive window stores one.
bool Scheda(const QString& cartella, const QString& marca, const QString& modello, const QString& targa)
{
    auto db = platform::Database::Apro(QDir(cartella).filePath(QStringLiteral("ARCHIVI/ARCHIVIO.MDB")));
    if (!db)
        return false;
    auto rs = db->AproTabella(QStringLiteral("EEPROM"));
    rs->Nuovo();
    rs->Imposto(QStringLiteral("MARCA"), marca);
    rs->Imposto(QStringLiteral("MODELLO"), modello);
    rs->Imposto(QStringLiteral("FILE"), targa);
    rs->Imposto(QStringLiteral("TIPOEE"), QStringLiteral("0"));
    return rs->Aggiorno() == platform::ErroreDB::Nessuno;
}

// What the editor's message line showed.
struct Mostrato {
    QString testo;
    bool entra = false;     // every line within the label's width
    bool lunga = false;     // the line unshortened would not have fitted
    bool aperto = false;    // the editor came
};

}  // namespace

class TestE2EFileRifiutati : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aperturaPercorsoLungo_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("genere");
        QTest::newRow("Italian, a FIFO in the image's place") << 1 << "fifo";
        QTest::newRow("Italian, a folder in the image's place") << 1 << "cartella";
        QTest::newRow("French, a FIFO in the image's place") << 2 << "fifo";
        QTest::newRow("French, a folder in the image's place") << 2 << "cartella";
    }
    void aperturaPercorsoLungo()
    {
        QFETCH(int, lingua);
        QFETCH(QString, genere);
        BancoComposto b;
        QVERIFY(platform::writeProfileString(b.cartella.filePath("VORK.INI"), "IMPOSTAZIONI", "Lingua",
                                             QString::number(lingua)));
        QString errore;
        QVERIFY2(b.Avvio(&errore), qPrintable(errore));
        QCOMPARE(b.app.LinguaCorrente, lingua);
        // A card before it in the list, so that End has a line to pass.
        QVERIFY(Scheda(b.app.DirProgramma, "Fiat", "Punto", "AB12"));
        QVERIFY(Scheda(b.app.DirProgramma, Marca, Modello, Targa));
        const auto immagine =
            archivio::FileScheda(b.app.DirProgramma, archivio::Genere::Immagine, Marca, Modello, Targa);
        QVERIFY(immagine);
        if (genere == u"fifo")
            QVERIFY(QDir().mkpath(QFileInfo(*immagine).path())
                    && ::mkfifo(QFile::encodeName(*immagine).constData(), 0600) == 0);
        else
            QVERIFY(QDir().mkpath(*immagine));

        Mostrato m;
        RispostaModale risposta([&](QWidget* w) {
            auto* editor = qobject_cast<MessaPOff*>(w);
            if (!editor)
                return;
            m.aperto = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            const QLabel* riga = editor->Segnalazione();
            m.testo = riga->text();
            m.entra = RigheNellEtichetta(*riga);
            const QString intera = QDir::toNativeSeparators(*immagine) + QStringLiteral(": ");
            m.lunga = QFontMetricsF(riga->font()).horizontalAdvance(intera)
                      > riga->contentsRect().width() - 2 * riga->margin();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        const MenuPrincipale& menu = b.vork->Menu();
        b.vork->activateWindow();
        QApplication::setActiveWindow(b.vork.get());
        QTest::keyClick(b.vork.get(), Mnemonico(menu.MainMenu[5]), Qt::AltModifier);
        auto* tendina = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(tendina);
        QCOMPARE(tendina->menuAction(), menu.MainMenu[5]);
        QTest::keyClick(tendina, Mnemonico(menu.MenuOff[3]));
        QVERIFY(m.aperto);

        const QString motivo = genere == u"fifo" ? b.app.Testo(482) : QString::fromLocal8Bit(std::strerror(EISDIR));
        QCOMPARE(m.testo.section(u'\n', 0, 0), b.app.Testo(485));
        const QString riga = RigaDelFile(m.testo);
        QVERIFY2(riga.endsWith(QStringLiteral(": ") + motivo), qPrintable(m.testo));
        QVERIFY2(FileAccorciato(FileDellaRiga(riga), QDir::toNativeSeparators(*immagine)), qPrintable(m.testo));
        QVERIFY2(riga.contains(QStringLiteral("/LONGFIFO1.VRK: ")), qPrintable(m.testo));
        QVERIFY2(m.entra, qPrintable(m.testo));
        // The path had to be shortened: the case the line is for.
        QVERIFY(m.lunga);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    TestE2EFileRifiutati t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_filerifiutati.moc"
