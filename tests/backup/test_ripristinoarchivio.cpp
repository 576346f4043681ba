// The total and partial restores: a new card, the three answers, the
// editions' rule, failures that leave card and file as they were, the
// result only 494 when everything found was handled, names that would
// leave the archive, and no staging copy left behind.
#include "ArchivioProva.h"

#include <RipristinoArchivio.h>
#include <SalvoArchivio.h>
#include <Sovrascrittura.h>

#include <QtTest>

using archivio::Genere;
using salvataggio::Ascolto;
using salvataggio::Domanda;
using salvataggio::Esito;
using salvataggio::Risposta;

namespace {

const QVariant Null;

// Answers every question with `risposta`, noting each card asked about.
struct Risponditore {
    Risposta risposta;
    QStringList domande;
    Ascolto ascolto()
    {
        Ascolto a;
        a.Chiedo = [this](const Domanda& d) {
            domande << d.Scheda.value(8) + (d.Archivio == Genere::Immagine ? ".VRK" : ".DAT");
            return risposta;
        };
        return a;
    }
};

QString Set(Genere g)
{
    return g == Genere::Immagine ? "DBEEPROM.MDB" : "DBDATI.MDB";
}

void PreparoSet(ArchivioProva& a, Genere g)
{
    QVERIFY(g == Genere::Immagine ? archivio::CreoArchivioEEPROM(a.D, Set(g))
                                  : archivio::CreoArchivioDati(a.D, Set(g)));
}

// No staging copy left in the program folder.
bool SenzaCopie(const ArchivioProva& a)
{
    return QDir(a.P).entryList({"DB*.MDB", "DB*.LDB"}, QDir::Files).isEmpty();
}

QString LocaleVrk(const ArchivioProva& a, const QString& relativo)
{
    return a.P + "/ARCHIVI/EEPROM/" + relativo;
}

}  // namespace

class TestRipristinoArchivio : public QObject {
    Q_OBJECT
private slots:
    // One card of the set for a car the archive has, with each answer; and
    // one the archive lacks, restored without a question.
    void risposte_data()
    {
        QTest::addColumn<int>("codice");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QStringList>("file");
        QTest::newRow("6 overwrites row and file")
            << 6 << QStringList{"FIAT|punto |ab12 |0|nuova", "Opel|Corsa|CD34|2|~"}
            << QStringList{"Fiat/Punto/AB12.VRK=nuovo", "Opel/Corsa/CD34.VRK=corsa"};
        QTest::newRow("7 changes nothing")
            << 7 << QStringList{"Fiat|Punto|AB12|0|vecchia", "Opel|Corsa|CD34|2|~"}
            << QStringList{"Fiat/Punto/AB12.VRK=vecchio", "Opel/Corsa/CD34.VRK=corsa"};
        QTest::newRow("1 adds it under the new plate with the edits")
            << 1 << QStringList{"Fiat|Punto|AB12|0|vecchia", "Opel|Corsa|CD34|2|~", "FIAT|punto |ZZ9|0|modificata"}
            << QStringList{"Fiat/Punto/AB12.VRK=vecchio", "Fiat/Punto/ZZ9.VRK=nuovo", "Opel/Corsa/CD34.VRK=corsa"};
    }
    void risposte()
    {
        QFETCH(int, codice);
        QFETCH(QStringList, righe);
        QFETCH(QStringList, file);
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "vecchia"}, "vecchio");
        PreparoSet(a, Genere::Immagine);
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"FIAT", "punto ", "ab12 ", "0", "nuova"});
        ArchivioProva::FileScheda(a.D, Genere::Immagine, "FIAT", "punto", "ab12", "nuovo");
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Opel", "Corsa", "CD34", "2"}, "corsa");
        Risponditore r;
        r.risposta.Codice = codice;
        r.risposta.NomeFile = "ZZ9       ";
        r.risposta.Campi = QStringList{"", "", "", "", "", "modificata"};
        const Esito e = salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, std::nullopt, r.ascolto());
        QCOMPARE(e.Stringa, 494);
        QCOMPARE(r.domande, QStringList{"ab12 .VRK"});
        QStringList righeLocali = a.RigheLocali(Genere::Immagine);
        for (QString& l : righeLocali)
            l.replace("ZZ9       ", "ZZ9");
        QCOMPARE(righeLocali, righe);
        QStringList contenuti;
        for (const QString& f : ArchivioProva::File(a.P, Genere::Immagine))
            contenuti << f + "=" + ArchivioProva::Contenuto(LocaleVrk(a, f));
        QCOMPARE(contenuti, file);
        QVERIFY(SenzaCopie(a));
    }

    // A card the pass itself has just stored is the archive's too: the same
    // car again later in the set, or a card under the plate an earlier
    // answer gave, is asked about like any other.
    void schedeDelPassoChieste()
    {
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "vecchia"}, "vecchio");
        PreparoSet(a, Genere::Immagine);
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "ab12", "0", "rinominata"}, "x");
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Opel", "Corsa", "CD34", "2", "prima"}, "c");
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"opel", "corsa ", " cd34", "2", "doppia"});
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"FIAT", "punto", "zz9", "0", "tarda"});
        QList<Risposta> risposte(3);
        risposte[0].Codice = 1;
        risposte[0].NomeFile = "ZZ9";
        risposte[0].Campi = QStringList{"", "", "", "", "", "nuova"};
        QStringList domande;
        Ascolto ascolto;
        ascolto.Chiedo = [&](const Domanda& d) {
            domande << d.Scheda.value(8);
            return risposte.value(domande.size() - 1);
        };
        const Esito e = salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, std::nullopt, ascolto);
        QCOMPARE(e.Stringa, 494);
        QCOMPARE(domande, (QStringList{"ab12", " cd34", "zz9"}));
        QCOMPARE(a.RigheLocali(Genere::Immagine),
                 (QStringList{"Fiat|Punto|AB12|0|vecchia", "Opel|Corsa|CD34|2|prima", "Fiat|Punto|ZZ9|0|nuova"}));
    }

    // The set's cards by the editions' rule; a plate the archive has only
    // for another car is a new card beside it.
    void edizioni_data()
    {
        QTest::addColumn<QString>("edizione");
        QTest::addColumn<QStringList>("targhe");
        QTest::newRow("standard") << "" << QStringList{"K0", "K2", "K5", "KN", "X1", "X1"};
        QTest::newRow("RZT") << "RZT" << QStringList{"K0", "K1", "K2", "K5", "K6", "K7", "KN", "X1", "X1"};
        QTest::newRow("OEM") << "OEM" << QStringList{"K0", "K1", "K2", "K5", "K6", "K7", "KN", "X1", "X1"};
    }
    void edizioni()
    {
        QFETCH(QString, edizione);
        QFETCH(QStringList, targhe);
        ArchivioProva a;
        ImpostoEdizione(a.app, edizione);
        a.Locale(Genere::Registrazione, {"Opel", "Corsa", "X1", "0"}, "locale");
        PreparoSet(a, Genere::Registrazione);
        for (const QString k : {"0", "1", "2", "5", "6", "7"})
            ArchivioProva::Scheda(a.D, "DBDATI.MDB", Genere::Registrazione, {"Fiat", "Punto", "K" + k, k}, "k");
        ArchivioProva::Scheda(a.D, "DBDATI.MDB", Genere::Registrazione, {"Fiat", "Punto", "KN", Null}, "n");
        ArchivioProva::Scheda(a.D, "DBDATI.MDB", Genere::Registrazione, {"Fiat", "Punto", "X1", "0"}, "x");
        ArchivioProva::Scheda(a.D, "DBDATI.MDB", Genere::Registrazione, {Null, "Punto", "X2", "0"});
        Risponditore r;
        QCOMPARE(salvataggio::Ripristino(a.app, a.D, {Genere::Registrazione}, std::nullopt, r.ascolto()).Stringa, 494);
        QVERIFY(r.domande.isEmpty());
        QStringList fatte;
        for (const QString& l : a.RigheLocali(Genere::Registrazione))
            fatte << l.section('|', 2, 2);
        QCOMPARE(fatte, targhe);
        QVERIFY(a.RigheLocali(Genere::Registrazione).contains("Fiat|Punto|KN|~|~"));
        QCOMPARE(ArchivioProva::Contenuto(a.P + "/ARCHIVI/DIR_DATI/Opel/Corsa/X1.DAT"), QByteArray("locale"));
        QCOMPARE(ArchivioProva::Contenuto(a.P + "/ARCHIVI/DIR_DATI/Fiat/Punto/X1.DAT"), QByteArray("x"));
    }

    // Which passes found what, and the closing text.
    void esito_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("set");  // which databases the set holds: I images, D recordings
        QTest::addColumn<bool>("bloccoImmagini");  // the image pass cannot make a local folder
        QTest::addColumn<int>("stringa");
        QTest::newRow("no backup set") << 3 << "" << false << 495;
        QTest::newRow("both archives, only recordings in the set") << 3 << "D" << false << 494;
        QTest::newRow("images asked, only recordings in the set") << 1 << "D" << false << 495;
        QTest::newRow("image pass stopped, recording pass whole") << 3 << "ID" << true << 495;
        QTest::newRow("both whole") << 3 << "ID" << false << 494;
    }
    void esito()
    {
        QFETCH(int, tipo);
        QFETCH(QString, set);
        QFETCH(bool, bloccoImmagini);
        QFETCH(int, stringa);
        ArchivioProva a;
        if (set.contains('I')) {
            PreparoSet(a, Genere::Immagine);
            ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "A1", "0"}, "a1");
            ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Opel", "Corsa", "A2", "0"}, "a2");
        }
        if (set.contains('D')) {
            PreparoSet(a, Genere::Registrazione);
            ArchivioProva::Scheda(a.D, "DBDATI.MDB", Genere::Registrazione, {"Fiat", "Punto", "R1", "0"}, "r1");
        }
        if (bloccoImmagini) {
            // A file where the first card's model folder must be.
            QVERIFY(QDir().mkpath(a.P + "/ARCHIVI/EEPROM/Fiat"));
            QFile f(a.P + "/ARCHIVI/EEPROM/Fiat/Punto");
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Risponditore r;
        const Esito e = salvataggio::Ripristino(a.app, a.D, salvataggio::Passate(tipo), std::nullopt, r.ascolto());
        QCOMPARE(e.Stringa, stringa);
        QCOMPARE(e.Riuscito, stringa == 494);
        if (set.contains('D') && tipo != 1)
            QCOMPARE(a.RigheLocali(Genere::Registrazione), QStringList{"Fiat|Punto|R1|0|~"});
        if (bloccoImmagini)  // the pass handles no card after the one that failed
            QVERIFY(!a.RigheLocali(Genere::Immagine).contains("Opel|Corsa|A2|0|~"));
        QVERIFY(SenzaCopie(a));
    }

    // A set whose last switch was cut short where the program cannot finish
    // it (a read-only medium; here a file stands where the switch must make
    // a folder): the set cannot be read, and the restore says so as for a
    // damaged set, whichever pass meets it.
    void setACambioInterrotto_data()
    {
        QTest::addColumn<int>("interrotta");  // the pass whose switch was cut short
        QTest::newRow("images") << int(Genere::Immagine);
        QTest::newRow("recordings") << int(Genere::Registrazione);
    }
    void setACambioInterrotto()
    {
        QFETCH(int, interrotta);
        const Genere g = Genere(interrotta);
        ArchivioProva a;
        for (Genere p : {Genere::Immagine, Genere::Registrazione}) {
            PreparoSet(a, p);
            ArchivioProva::Scheda(a.D, Set(p), p, {"Fiat", "Punto", "A1", "0"}, "a1");
        }
        // The switch has a file to move under Opel/Corsa, and a file is
        // where the folder Opel must be.
        const QString pronto = QString("%1/ARCHIVI/.%2.~pronto").arg(a.D, Set(g));
        const QString cartella = pronto + "/" + ArchivioProva::Cartella(g) + "/Opel/Corsa";
        QVERIFY(QDir().mkpath(cartella));
        QFile nuovo(cartella + "/B2" + archivio::Estensione(g));
        QVERIFY(nuovo.open(QIODevice::WriteOnly));
        QFile inMezzo(a.D + "/ARCHIVI/" + ArchivioProva::Cartella(g) + "/Opel");
        QVERIFY(inMezzo.open(QIODevice::WriteOnly));
        Risponditore r;
        const Esito e = salvataggio::Ripristino(a.app, a.D, salvataggio::Passate(3), std::nullopt, r.ascolto());
        QCOMPARE(e.Stringa, 495);
        QVERIFY(a.RigheLocali(g).isEmpty());
        QVERIFY(QFileInfo::exists(pronto));
        QVERIFY(SenzaCopie(a));
    }

    // An overwrite of a card ended after each of its steps, as a kill or a
    // failure leaves it, then the next open: the card's row and file from
    // one side, and nothing of the overwrite left beside them.
    void sovrascritturaInterrotta_data()
    {
        QTest::addColumn<bool>("conFile");  // the local card had a file
        QTest::addColumn<QString>("passo");  // the last step done
        QTest::addColumn<QString>("dopo");   // the card after the next open: row's NOTE=file's bytes
        QTest::addColumn<bool>("nuovo");     // the incoming card has a file
        QTest::newRow("note cut short") << false << "nota" << "vecchia=(missing)" << true;
        QTest::newRow("file kept aside") << true << "inizio" << "vecchia=vecchio" << true;
        QTest::newRow("new file in place") << true << "copia" << "vecchia=vecchio" << true;
        QTest::newRow("row committed") << true << "riga" << "nuova=nuovo" << true;
        QTest::newRow("finished") << true << "fine" << "nuova=nuovo" << true;
        QTest::newRow("failed before the row") << true << "fallita" << "vecchia=vecchio" << true;
        QTest::newRow("no file: new file in place") << false << "copia" << "vecchia=(missing)" << true;
        QTest::newRow("no file: row committed") << false << "riga" << "nuova=nuovo" << true;
        // An incoming card without a file takes the local one away.
        QTest::newRow("none incoming: row committed") << true << "riga" << "nuova=(missing)" << false;
        QTest::newRow("none incoming: finished") << true << "fine" << "nuova=(missing)" << false;
        QTest::newRow("none incoming: failed before the row") << true << "fallita" << "vecchia=vecchio" << false;
    }
    void sovrascritturaInterrotta()
    {
        QFETCH(bool, conFile);
        QFETCH(QString, passo);
        QFETCH(QString, dopo);
        QFETCH(bool, nuovo);
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "vecchia"}, conFile ? "vecchio" : QByteArray());
        QVERIFY(QDir().mkpath(LocaleVrk(a, "Fiat/Punto")));
        const QString database = a.P + "/ARCHIVI/ARCHIVIO.MDB";
        const QString file = LocaleVrk(a, "Fiat/Punto/AB12.VRK");
        {
            auto db = platform::Database::Apro(database);
            auto rs = db->AproTabella("EEPROM");
            QVERIFY(rs->PrimoRecord());
            // Never destroyed but on a failure: a kill runs no destructor.
            auto* s = new salvataggio::Sovrascrittura(database);
            QCOMPARE(s->Inizio("EEPROM", rs->Riga(), salvataggio::LeggoRiga(*rs), file), ErroreFile::Nessuno);
            if (passo == "nota") {
                const QString nota = a.P + "/ARCHIVI/.ARCHIVIO.MDB.~sovrascrivo";
                QVERIFY(QFile::resize(nota, QFileInfo(nota).size() / 2));
            }
            if (nuovo && passo != "nota" && passo != "inizio") {
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("nuovo");
            }
            if (passo == "riga" || passo == "fine") {
                QVERIFY(rs->Modifico() && rs->Imposto("NOTE", "nuova"));
                QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
            }
            if (passo == "fine")
                s->Confermo();
            if (passo == "fine" || passo == "fallita")
                delete s;
        }
        salvataggio::RiprendoSovrascritture(a.P);
        QCOMPARE(a.RigheLocali(Genere::Immagine).value(0).section('|', 4) + "=" + ArchivioProva::Contenuto(file), dopo);
        QCOMPARE(QDir(a.P + "/ARCHIVI").entryList(QDir::Files | QDir::Hidden),
                 QStringList({"ARCHDATI.MDB", "ARCHIVIO.MDB"}));
        QCOMPARE(QDir(LocaleVrk(a, "Fiat/Punto")).entryList(QDir::Files | QDir::Hidden),
                 dopo.endsWith("(missing)") ? QStringList() : QStringList{"AB12.VRK"});
    }

    // A file that cannot take the local file's place, or a local folder that
    // cannot be made: the local card and file as they were.
    void fallimentoTieneIlLocale_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("a folder where the local file goes") << "cartella";
        QTest::newRow("the set's file is a link") << "link";
    }
    void fallimentoTieneIlLocale()
    {
        QFETCH(QString, caso);
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "vecchia"}, "vecchio");
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "CD34", "0", "vecchia"});
        PreparoSet(a, Genere::Immagine);
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "nuova"}, "nuovo");
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "CD34", "0", "nuova"});
        if (caso == "cartella") {
            QVERIFY(QDir().mkpath(LocaleVrk(a, "Fiat/Punto/CD34.VRK")));
            ArchivioProva::FileScheda(a.D, Genere::Immagine, "Fiat", "Punto", "CD34", "nuovo");
        } else {
            QVERIFY(QFile::link(a.D + "/ARCHIVI/EEPROM/Fiat/Punto/AB12.VRK", a.D + "/ARCHIVI/EEPROM/Fiat/Punto/CD34.VRK"));
        }
        const QStringList prima = a.RigheLocali(Genere::Immagine);
        Risponditore r;
        r.risposta.Codice = 6;
        const Esito e = salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, std::nullopt, r.ascolto());
        if (caso == "cartella") {
            QCOMPARE(e.Stringa, 495);
            QCOMPARE(a.RigheLocali(Genere::Immagine).last(), prima.last());  // CD34 as it was
        } else {
            // A link in a file's place counts as a missing file: the card alone.
            QCOMPARE(e.Stringa, 494);
            QVERIFY(!QFileInfo(LocaleVrk(a, "Fiat/Punto/CD34.VRK")).exists());
        }
        QVERIFY(SenzaCopie(a));
    }

    // Make, model or plate that would leave the archive: not restored,
    // nothing written outside it, 495.
    void nomiCheEscono()
    {
        ArchivioProva a;
        PreparoSet(a, Genere::Immagine);
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"..", "..", "F1", "0"});
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "../F2", "0"});
        ArchivioProva::FileScheda(a.D, Genere::Immagine, "Fiat", "Punto", "OK", "ok");
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "OK", "0"});
        Risponditore r;
        QCOMPARE(salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, std::nullopt, r.ascolto()).Stringa, 495);
        QCOMPARE(a.RigheLocali(Genere::Immagine), QStringList{"Fiat|Punto|OK|0|~"});
        QCOMPARE(QDir(a.base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"Chiavetta", "Programma"}));
        QCOMPARE(QDir(a.P).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ARCHIVI"});
    }

    // An old set without TIPOEE, a damaged one, and a value too long for
    // the archive's column.
    void setParticolari_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("stringa");
        QTest::addColumn<QStringList>("righe");
        QTest::newRow("no TIPOEE column") << "vecchio" << 494 << QStringList{"Fiat|Punto|AB12|~|~"};
        QTest::newRow("not a database") << "rotto" << 495 << QStringList{};
        QTest::newRow("a value longer than its column") << "lungo" << 495 << QStringList{"Fiat|Punto|AB12|0|~"};
    }
    void setParticolari()
    {
        QFETCH(QString, caso);
        QFETCH(int, stringa);
        QFETCH(QStringList, righe);
        ArchivioProva a;
        QVERIFY(QDir().mkpath(a.D + "/ARCHIVI"));
        if (caso == "rotto") {
            QFile f(a.D + "/ARCHIVI/DBEEPROM.MDB");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else {
            platform::DefTabella t = archivio::TabellaSchede("EEPROM");
            if (caso == "vecchio")
                t.Campi.removeLast();
            else
                t.Campi[1].Dimensione = 80;
            auto db = platform::Database::Creo(a.D + "/ARCHIVI/DBEEPROM.MDB");
            QVERIFY(db);
            QCOMPARE(db->CreoTabella(t), platform::ErroreDB::Nessuno);
            auto rs = db->AproTabella("EEPROM");
            rs->Nuovo();
            rs->Imposto("MARCA", "Fiat");
            rs->Imposto("MODELLO", "Punto");
            rs->Imposto("FILE", "AB12");
            if (caso == "lungo")
                rs->Imposto("TIPOEE", "0");
            QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
            if (caso == "lungo") {
                rs->Nuovo();
                rs->Imposto("MARCA", "Fiat");
                rs->Imposto("MODELLO", QString(60, 'M'));
                rs->Imposto("FILE", "CD34");
                QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
            }
        }
        Risponditore r;
        QCOMPARE(salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, std::nullopt, r.ascolto()).Stringa, stringa);
        QCOMPARE(a.RigheLocali(Genere::Immagine), righe);
        QVERIFY(SenzaCopie(a));
    }

    // A question closed from outside keeps the local card and ends the
    // restore; a window gone midway ends it too.
    void interruzioni()
    {
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "vecchia"}, "vecchio");
        PreparoSet(a, Genere::Immagine);
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "0", "nuova"}, "nuovo");
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Opel", "Corsa", "ZZ", "0"}, "z");
        Risponditore r;
        r.risposta.Codice = 6;
        r.risposta.Interrotta = true;
        QCOMPARE(salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, std::nullopt, r.ascolto()).Stringa, 495);
        QCOMPARE(a.RigheLocali(Genere::Immagine), QStringList{"Fiat|Punto|AB12|0|vecchia"});
        QCOMPARE(ArchivioProva::Contenuto(LocaleVrk(a, "Fiat/Punto/AB12.VRK")), QByteArray("vecchio"));

        Ascolto via;
        via.Scheda = [](const QVariantList&) { return false; };
        QCOMPARE(salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, std::nullopt, via).Stringa, 495);
        QCOMPARE(a.RigheLocali(Genere::Immagine).size(), 1);
        QVERIFY(SenzaCopie(a));
    }

    // The partial restore: only the lines' cards, no editions' rule, two
    // lines of one car asked twice, a line whose card changed in the set
    // since the listing passed over; without a set, 495 and nothing written.
    void parziale()
    {
        ArchivioProva a;
        PreparoSet(a, Genere::Immagine);
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Fiat", "Punto", "AB12", "7"}, "q7");
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Lancia", "Y", "AB12", "0"}, "y");
        ArchivioProva::Scheda(a.D, "DBEEPROM.MDB", Genere::Immagine, {"Opel", "Corsa", "CD34", "0"}, "c");
        const QString set = a.D + "/ARCHIVI/DBEEPROM.MDB";
        const QList<archivio::VoceElenco> voci = a.Voci(
            set, Genere::Immagine, {"FIAT Punto|AB12", "FIAT Punto|AB12", "OPEL Corsa|CD34", "LANCIA Y|AB12"});
        QCOMPARE(voci.size(), 4);
        {
            // The Opel's card changes in the set after the listing.
            auto db = platform::Database::Apro(set);
            auto rs = db->AproTabella("EEPROM");
            QVERIFY(archivio::CercoVoce(*rs, voci[2]) == archivio::Ricerca::Trovata && rs->Modifico());
            rs->Imposto("MODELLO", "Vectra");
            QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
        }
        Risponditore r;
        r.risposta.Codice = 6;
        QCOMPARE(salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, voci, r.ascolto()).Stringa, 494);
        QCOMPARE(r.domande, QStringList{"AB12.VRK"});
        QCOMPARE(a.RigheLocali(Genere::Immagine), QStringList({"Fiat|Punto|AB12|7|~", "Lancia|Y|AB12|0|~"}));
        QCOMPARE(ArchivioProva::File(a.P, Genere::Immagine), QStringList({"Fiat/Punto/AB12.VRK", "Lancia/Y/AB12.VRK"}));

        QVERIFY(QFile::remove(a.D + "/ARCHIVI/DBEEPROM.MDB"));
        QCOMPARE(salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, voci, r.ascolto()).Stringa, 495);
        QVERIFY(SenzaCopie(a));
    }

    // A backup then a restore into an empty archive gives the same cards
    // and files; a set in the program folder is refused before anything.
    void andataERitorno()
    {
        ArchivioProva a;
        a.Locale(Genere::Immagine, {"Fiat ", "Punto", "AB12", "0", "n"}, "punto");
        a.Locale(Genere::Immagine, {"Lancia", "Y", "AB12", Null}, "y");
        QVERIFY(salvataggio::SalvoArchivi(a.app, a.D, 1).Riuscito);
        const QStringList righe = a.RigheLocali(Genere::Immagine);
        QVERIFY(QDir(a.P + "/ARCHIVI").removeRecursively());
        Risponditore r;
        QCOMPARE(salvataggio::Ripristino(a.app, a.D, {Genere::Immagine}, std::nullopt, r.ascolto()).Stringa, 494);
        QCOMPARE(a.RigheLocali(Genere::Immagine), righe);
        QCOMPARE(ArchivioProva::Contenuto(LocaleVrk(a, "Fiat/Punto/AB12.VRK")), QByteArray("punto"));

        QCOMPARE(salvataggio::Ripristino(a.app, a.P + "/", {Genere::Immagine}, std::nullopt, r.ascolto()).Stringa, 495);
        QCOMPARE(ArchivioProva::Contenuto(LocaleVrk(a, "Fiat/Punto/AB12.VRK")), QByteArray("punto"));
    }
};

QTEST_GUILESS_MAIN(TestRipristinoArchivio)
#include "test_ripristinoarchivio.moc"
