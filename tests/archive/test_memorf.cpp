// Starting a recording under a vehicle card.
#include "BancoSchede.h"
#include "FileAccorciato.h"

#include <Memorf.h>
#include <RiquadroScheda.h>

#include <RispostaModale.h>

#include <QLineEdit>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using archivio::Genere;
using archivio::Memorf;

namespace {

// Sets make, model and plate directly, so the window need not be shown or have the focus.
void Scheda(Memorf& w, const QString& marca, const QString& modello, const QString& targa)
{
    w.Scheda->Inf_Scheda[0]->setText(marca);
    w.Scheda->Inf_Scheda[1]->setText(modello);
    w.Scheda->Inf_Scheda[8]->setText(targa);
}

}  // namespace

// No ECU simulator takes part: the tests set the ECU type on the link by hand, and the function
// passed to Memorf notes the path of the recording it is asked to start. An empty `avviate`
// therefore means that nothing started. Windows are closed by their inner scope before the rows
// are read back.
class TestMemorf : public QObject {
    Q_OBJECT
private slots:
    void avvio_data()
    {
        // `tipoee` is what the card must store for the ECU. It is not simply the type: type 1 with
        // `gemella` 1 is filed as "6".
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("gemella");
        QTest::addColumn<QString>("tipoee");
        QTest::newRow("AFTM") << 0 << 0 << "0";
        QTest::newRow("sibling D_OEM") << 1 << 1 << "6";
    }
    void avvio()
    {
        QFETCH(int, tipo);
        QFETCH(int, gemella);
        QFETCH(QString, tipoee);
        BancoSchede b;
        b.app.VersioneRZT = true;
        b.c->TipoCentralina = tipo;
        b.c->CentralinaGemella = std::uint8_t(gemella);
        // An older recording of the same path, for a card that is new.
        QVERIFY(QDir(b.cartella.path()).mkpath("ARCHIVI/DIR_DATI/Fiat/Punto"));
        // The file has no card in the archive, so no question is expected and no answerer is set
        // up. The old recording is simply removed before the new one starts.
        QFile vecchia(b.cartella.filePath("ARCHIVI/DIR_DATI/Fiat/Punto/AB12CD.DAT"));
        QVERIFY(vecchia.open(QIODevice::WriteOnly));
        vecchia.close();
        QStringList avviate;
        {
            Memorf w(b.app, *b.c, [&](const QString& f) { avviate << f; }, nullptr);
            Scheda(w, "Fiat", "Punto", "ab12cd");
            w.TastoPrincipale->click();
            // The caller learns of the start through the function it passed, since the dialog's
            // result stays Rejected even when a recording was started.
            QCOMPARE(w.result(), int(QDialog::Rejected));
        }
        QCOMPARE(avviate, QStringList{b.cartella.filePath("ARCHIVI/DIR_DATI/Fiat/Punto/AB12CD.DAT")});
        QVERIFY(!vecchia.exists());
        QCOMPARE(b.Righe(Genere::Registrazione), QStringList{"Fiat/Punto/AB12CD=" + tipoee});
    }

    void stessaAutoChiedeConferma()
    {
        BancoSchede b;
        b.c->TipoCentralina = 0;
        // The stored "fiat ", PUNTO and the typed Fiat, Punto are the same car, as case and
        // trailing blanks do not count.
        b.Scheda(Genere::Registrazione, "fiat ", "PUNTO", "AB12", "vecchi dati", "0");
        QStringList testi;
        QStringList avviate;
        {
            RispostaModale no([&](QWidget* m) { Rispondo(m, "TastoNo", testi); });
            Memorf w(b.app, *b.c, [&](const QString& f) { avviate << f; }, nullptr);
            Scheda(w, "Fiat", "Punto", "ab12");
            w.TastoPrincipale->click();
        }
        QCOMPARE(testi, QStringList{"T334"});
        QVERIFY(avviate.isEmpty());
        // No leaves the row exactly as it was stored, blank included; Yes, further down, replaces
        // it with the new spelling instead of adding a second row.
        QCOMPARE(b.Righe(Genere::Registrazione), QStringList{"fiat /PUNTO/AB12=0"});
        {
            RispostaModale si([&](QWidget* m) { Rispondo(m, "TastoYes", testi); });
            Memorf w(b.app, *b.c, [&](const QString& f) { avviate << f; }, nullptr);
            Scheda(w, "Fiat", "Punto", "ab12");
            w.TastoPrincipale->click();
        }
        QCOMPARE(avviate.size(), 1);
        QCOMPARE(b.Righe(Genere::Registrazione), QStringList{"Fiat/Punto/AB12=0"});
    }

    // The folders and the old recording come first: when the folders cannot
    // be made, or what stands at the recording's path cannot be removed,
    // nothing is written and nothing starts, and the message names what the
    // system refused and why (the program's text of the condition, or the
    // system's where that would only repeat the message).
    void cartellaImpossibile_data()
    {
        QTest::addColumn<QString>("ostacolo");  // made in the way: "file", "cartella" or "fifo"
        QTest::addColumn<QString>("rifiutato");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("a file in the make folder's place")
            << "file" << "ARCHIVI/DIR_DATI/Fiat" << QString::fromLocal8Bit(std::strerror(ENOTDIR));
        QTest::newRow("a folder in the recording's place")
            << "cartella" << "ARCHIVI/DIR_DATI/Fiat/Punto/AB12.DAT" << QString::fromLocal8Bit(std::strerror(EISDIR));
        // A FIFO is neither a regular file nor a folder, and here the reason is the program's own
        // text, T482, not the system's.
        QTest::newRow("a FIFO in the recording's place") << "fifo" << "ARCHIVI/DIR_DATI/Fiat/Punto/AB12.DAT" << "T482";
    }
    void cartellaImpossibile()
    {
        QFETCH(QString, ostacolo);
        QFETCH(QString, rifiutato);
        QFETCH(QString, motivo);
        BancoSchede b;
        b.c->TipoCentralina = 0;
        const QString percorso = b.cartella.filePath(rifiutato);
        // Only what lies above the obstacle is created, so the obstacle itself can then be made as
        // a file, a folder or a FIFO.
        QVERIFY(QDir().mkpath(QFileInfo(percorso).path()));
        if (ostacolo == "file") {
            QFile inMezzo(percorso);
            QVERIFY(inMezzo.open(QIODevice::WriteOnly));
        } else if (ostacolo == "cartella") {
            // With a folder inside it, the obstacle is not empty and a plain rmdir would not
            // remove it.
            QVERIFY(QDir().mkpath(percorso + "/dentro"));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
        }
        QStringList testi, avviate;
        RispostaModale ok([&](QWidget* m) { Rispondo(m, "TastoOK", testi); });
        {
            Memorf w(b.app, *b.c, [&](const QString& f) { avviate << f; }, nullptr);
            Scheda(w, "Fiat", "Punto", "AB12");
            w.TastoPrincipale->click();
            QCOMPARE(testi.size(), 1);
            const QString nativo = QDir::toNativeSeparators(percorso);
            // The path in the message box is compared through ConFileAccorciato, not for plain
            // equality, so it gets both the full text and the path within it.
            QVERIFY2(ConFileAccorciato(testi[0], "T485\n" + nativo + ": " + motivo, nativo), qPrintable(testi[0]));
        }
        QCOMPARE(b.beep, 1);
        QVERIFY(avviate.isEmpty());
        QVERIFY(b.Righe(Genere::Registrazione).isEmpty());
        // What stood there stays.
        const QFileInfo dopo(percorso);
        // For the FIFO both comparisons expect false, so it is the exists check below that proves
        // it was left in place.
        QCOMPARE(dopo.isFile(), ostacolo == "file");
        QCOMPARE(dopo.isDir(), ostacolo == "cartella");
        QVERIFY(QFileInfo::exists(percorso));
    }

    // The type is left unset here, unlike in the other tests. The fields are empty as well, but
    // the answer is T653, so the missing ECU is reported before the card is looked at.
    void nessunaCentralina()
    {
        BancoSchede b;
        QStringList testi, avviate;
        RispostaModale ok([&](QWidget* m) { Rispondo(m, "TastoOK", testi); });
        Memorf w(b.app, *b.c, [&](const QString& f) { avviate << f; }, nullptr);
        w.TastoPrincipale->click();
        QCOMPARE(testi, QStringList{"T653"});
        QVERIFY(avviate.isEmpty());
    }
};

QTEST_MAIN(TestMemorf)
#include "test_memorf.moc"
