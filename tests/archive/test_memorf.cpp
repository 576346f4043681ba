// Starting a recording under a vehicle card.
#include "BancoSchede.h"

#include <Memorf.h>
#include <RiquadroScheda.h>

#include <RispostaModale.h>

#include <QLineEdit>
#include <QtTest>

using archivio::Genere;
using archivio::Memorf;

namespace {

void Scheda(Memorf& w, const QString& marca, const QString& modello, const QString& targa)
{
    w.Scheda->Inf_Scheda[0]->setText(marca);
    w.Scheda->Inf_Scheda[1]->setText(modello);
    w.Scheda->Inf_Scheda[8]->setText(targa);
}

}  // namespace

class TestMemorf : public QObject {
    Q_OBJECT
private slots:
    void avvio_data()
    {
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
        QFile vecchia(b.cartella.filePath("ARCHIVI/DIR_DATI/Fiat/Punto/AB12CD.DAT"));
        QVERIFY(vecchia.open(QIODevice::WriteOnly));
        vecchia.close();
        QStringList avviate;
        {
            Memorf w(b.app, *b.c, [&](const QString& f) { avviate << f; }, nullptr);
            Scheda(w, "Fiat", "Punto", "ab12cd");
            w.TastoPrincipale->click();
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

    // The folders come first: when they cannot be made nothing is written
    // and nothing starts.
    void cartellaImpossibile()
    {
        BancoSchede b;
        b.c->TipoCentralina = 0;
        QVERIFY(QDir(b.cartella.path()).mkpath("ARCHIVI/DIR_DATI"));
        QFile inMezzo(b.cartella.filePath("ARCHIVI/DIR_DATI/Fiat"));
        QVERIFY(inMezzo.open(QIODevice::WriteOnly));
        inMezzo.close();
        QStringList testi, avviate;
        RispostaModale ok([&](QWidget* m) { Rispondo(m, "TastoOK", testi); });
        {
            Memorf w(b.app, *b.c, [&](const QString& f) { avviate << f; }, nullptr);
            Scheda(w, "Fiat", "Punto", "AB12");
            w.TastoPrincipale->click();
            QCOMPARE(testi, QStringList{"T485"});
        }
        QVERIFY(avviate.isEmpty());
        QVERIFY(b.Righe(Genere::Registrazione).isEmpty());
    }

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
