// A backup over a backup set killed at random moments: two archives, A and
// B, are backed up in turn into one set by a worker killed with SIGKILL
// after a random delay. After each kill the set, once opened, is A's or
// B's whole: its rows are one archive's, and every row's file holds the
// bytes that archive saved with that row; nothing of the killed backup
// stands beside the set's own entries. Some files are the same in both
// (left as they are by a backup over the other), some cards only in one.
// Then the same killed at every step of a backup in turn, with cards that
// have their file in one archive and none in the other: a row backed up
// without its file never finds one.
#include "UccisioniAlPasso.h"

#include <ArchiviDB.h>
#include <CartellaSalvataggio.h>
#include <SalvoArchivio.h>

#include <Applicazione.h>
#include <Database.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using archivio::Genere;

namespace {

struct Scheda {
    QString Marca, Modello, File, Versione;  // Versione: "A", "B", or "=" for a file both archives hold
    QString Riga() const { return Marca + '|' + Modello + '|' + File + '|' + Versione; }
};

// The cards of archive `v` ("A" or "B") of a pass.
QList<Scheda> Schede(const QString& v, Genere g)
{
    const int quante = g == Genere::Immagine ? 120 : 24;
    const int da = v == "A" ? 0 : quante / 12;
    QList<Scheda> r;
    for (int i = da; i < da + quante; ++i) {
        if (i % 7 == (v == "A" ? 5 : 3))
            continue;
        r.append({QString("MARCA%1").arg(i % 6), QString("Mod%1").arg(i % 4),
                  QString("%1%2").arg(g == Genere::Immagine ? "T" : "R").arg(i, 4, 10, QChar('0')),
                  i % 10 == 0 ? "=" : v});
    }
    return r;
}

QByteArray Contenuto(const Scheda& s, Genere g)
{
    const QByteArray testa = (s.Versione + ':' + s.File + ':').toLatin1();
    return testa + QByteArray((g == Genere::Immagine ? 1088 : 8192) - testa.size(), s.Versione == "B" ? 'b' : 'a');
}

QString Cartella(Genere g)
{
    return g == Genere::Immagine ? "EEPROM" : "DIR_DATI";
}

// The cards `schede` into the archive `g` of `programma`, each with the
// file `contenuto` gives it (none: empty).
void Scrivo(const QString& programma, Genere g, const QList<Scheda>& schede,
            const std::function<QByteArray(const Scheda&)>& contenuto)
{
    QVERIFY(QDir().mkpath(programma));
    const salvataggio::Passata p = salvataggio::PassataDi(g);
    QVERIFY(g == Genere::Immagine ? archivio::CreoArchivioEEPROM(programma, p.DatabaseLocale)
                                  : archivio::CreoArchivioDati(programma, p.DatabaseLocale));
    auto db = platform::Database::Apro(programma + "/ARCHIVI/" + p.DatabaseLocale);
    QVERIFY(db);
    auto rs = db->AproTabella(p.Tabella);
    QVERIFY(rs && db->Inizio());
    for (const Scheda& s : schede) {
        rs->Nuovo();
        rs->Imposto("MARCA", s.Marca);
        rs->Imposto("MODELLO", s.Modello);
        rs->Imposto("FILE", s.File);
        rs->Imposto("NOTE", s.Versione);
        rs->Imposto("TIPOEE", "0");
        QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
        const QByteArray byte = contenuto(s);
        if (byte.isEmpty())
            continue;
        const QString cartella = QString("%1/ARCHIVI/%2/%3/%4").arg(programma, Cartella(g), s.Marca, s.Modello);
        QVERIFY(QDir().mkpath(cartella));
        QFile f(cartella + '/' + s.File + archivio::Estensione(g));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(byte);
    }
    QVERIFY(db->Confermo());
}

void Preparo(const QString& programma, const QString& v)
{
    for (Genere g : {Genere::Immagine, Genere::Registrazione})
        Scrivo(programma, g, Schede(v, g), [g](const Scheda& s) { return Contenuto(s, g); });
}

// ---- Kills at every step ----

// The image cards of archive `v` ("A", "B" or "C") for the kills at every
// step; Versione "-" for a card without its file.
QList<Scheda> SchedePasso(const QString& v)
{
    if (v == "A")
        return {{"Fiat", "Punto", "AB12", "A"}, {"Fiat", "Punto", "CD34", "-"}, {"Opel", "Corsa", "EF56", "="},
                {"Opel", "Corsa", "GH78", "A"}, {"Opel", "Astra", "ZZ9", "A"}};
    if (v == "B")
        return {{"Fiat", "Punto", "AB12", "-"}, {"Fiat", "Punto", "CD34", "B"}, {"Opel", "Corsa", "EF56", "="},
                {"Opel", "Corsa", "GH78", "B"}, {"Seat", "Ibiza", "YY8", "-"}};
    return {{"Fiat", "Punto", "CD34", "C"}, {"Seat", "Ibiza", "YY8", "C"}};
}

QByteArray ContenutoPasso(const Scheda& s)
{
    return s.Versione == "-" ? QByteArray() : (s.Versione + ':' + s.File).toLatin1();
}

// The archives A, B and C under `radice`, and the image set of A and of B
// each backed up over C's: radice/modelloA and radice/modelloB. A file
// spelled in another case, from another tool, beside a card that has its
// file in that archive and none in the other.
void PreparoPassi(const QString& radice)
{
    for (const QString v : {"A", "B", "C"})
        Scrivo(radice + '/' + v, Genere::Immagine, SchedePasso(v), ContenutoPasso);
    for (const QString v : {"A", "B"}) {
        Applicazione c, app;
        c.DirProgramma = radice + "/C";
        app.DirProgramma = radice + '/' + v;
        const QString modello = radice + "/modello" + v;
        QVERIFY(salvataggio::SalvoArchivi(c, modello, 1).Riuscito);
        QVERIFY(salvataggio::SalvoArchivi(app, modello, 1).Riuscito);
        QFile f(modello + (v == "A" ? "/ARCHIVI/EEPROM/Fiat/Punto/ab12.vrk" : "/ARCHIVI/EEPROM/Fiat/Punto/cd34.vrk"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("another tool");
    }
}

// The first fault of the image set, opened as a restore opens it: its
// folder holding its own entries alone, its rows one archive's whole, each
// with the file backed up with it, and a row backed up without one finding
// none, in any case. `lato`: whose the set is.
QString ControlloPasso(const QString& set, QString* lato = nullptr)
{
    const QString db = salvataggio::DatabaseSet(set, Genere::Immagine);
    if (db.isEmpty())
        return "no set";
    if (!QDir(set + "/ARCHIVI").entryList({".*~*"}, QDir::Hidden | QDir::AllEntries).isEmpty())
        return "a switch left unfinished";
    const QStringList voci = QDir(set + "/ARCHIVI").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (voci != QStringList({"DBEEPROM.MDB", "EEPROM"}))
        return "the set's folder holds " + voci.join(' ');
    QList<Scheda> righe;
    {
        auto d = platform::Database::Apro(db);
        if (!d || d->ControlloIntegrita() != "ok")
            return "the set cannot be opened whole";
        auto rs = d->AproTabella("EEPROM");
        for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
            righe.append({rs->Valore("MARCA").toString(), rs->Valore("MODELLO").toString(),
                          rs->Valore("FILE").toString(), rs->Valore("NOTE").toString()});
    }
    QString v;
    for (const QString altro : {"A", "B"})
        if (UnaDelleDue(righe, SchedePasso(altro), SchedePasso(altro)))
            v = altro;
    if (v.isEmpty())
        return "the set holds neither archive's rows whole";
    if (lato)
        *lato = v;
    for (const Scheda& s : SchedePasso(v)) {
        const QString cartella = QString("%1/ARCHIVI/EEPROM/%2/%3").arg(set, s.Marca, s.Modello);
        const QString nome = s.File + archivio::Estensione(Genere::Immagine);
        if (s.Versione != "-") {
            QFile f(cartella + '/' + nome);
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != ContenutoPasso(s))
                return v + "'s row " + s.Riga() + " without the file backed up with it";
            continue;
        }
        for (const QString& f : QDir(cartella).entryList(QDir::Files | QDir::Hidden))
            if (f.compare(nome, Qt::CaseInsensitive) == 0)
                return v + "'s row " + s.Riga() + " backed up without a file finds " + f;
    }
    return {};
}

// The worker: backups of A and of B in turn into the set, until killed; or,
// after "passo", one image backup of an archive killed at a step.
int Lavoro(const QStringList& argomenti)
{
    if (argomenti.value(0) == "passo") {
        Applicazione app;
        app.DirProgramma = argomenti.value(1) + '/' + argomenti.value(2);
        return LavoroAlPasso(argomenti.value(3).toLong(),
                             [&] { salvataggio::SalvoArchivi(app, argomenti.value(1) + "/set", 1); });
    }
    const QString radice = argomenti.value(0);
    Applicazione a, b;
    a.DirProgramma = radice + "/A";
    b.DirProgramma = radice + "/B";
    // Killed workers start with either, so that a kill finds either
    // written over the other.
    const int volte = argomenti.value(1, "0").toInt();
    const int primo = volte == 0 ? int(QRandomGenerator::global()->bounded(2)) : 0;
    for (int i = primo; volte == 0 || i < primo + volte; ++i)
        if (!salvataggio::SalvoArchivi(i % 2 ? b : a, radice + "/set", 3).Riuscito)
            return 1;
    return 0;
}

// The first fault of the set, opened as a restore opens it.
QString Controllo(const QString& set)
{
    for (Genere g : {Genere::Immagine, Genere::Registrazione}) {
        const QString db = salvataggio::DatabaseSet(set, g);
        if (db.isEmpty()) {
            // No set yet, unless a switch was left unfinished.
            if (!QDir(set + "/ARCHIVI").entryList({".*~*"}, QDir::Hidden | QDir::AllEntries).isEmpty())
                return "a switch left unfinished";
            continue;
        }
        auto d = platform::Database::Apro(db);
        if (!d)
            return "cannot open " + db;
        if (d->ControlloIntegrita() != "ok")
            return "integrity of " + db;
        auto rs = d->AproTabella(salvataggio::PassataDi(g).Tabella);
        QList<Scheda> righe;
        for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
            righe.append({rs->Valore("MARCA").toString(), rs->Valore("MODELLO").toString(),
                          rs->Valore("FILE").toString(), rs->Valore("NOTE").toString()});
        if (!UnaDelleDue(righe, Schede("A", g), Schede("B", g)))
            return db + " holds neither archive's rows whole";
        for (const Scheda& s : righe) {
            const QString percorso = QString("%1/ARCHIVI/%2/%3/%4/").arg(set, Cartella(g), s.Marca, s.Modello) + s.File
                                     + archivio::Estensione(g);
            QFile f(percorso);
            if (!f.open(QIODevice::ReadOnly))
                return "row without its file: " + percorso;
            if (f.readAll() != Contenuto(s, g))
                return "row " + s.Riga() + " with another file than its own";
        }
    }
    const QStringList proprie{"DBDATI.MDB", "DBEEPROM.MDB", "DIR_DATI", "EEPROM"};
    for (const QString& voce : QDir(set + "/ARCHIVI").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!proprie.contains(voce))
            return "beside the set: " + voce;
    return {};
}

}  // namespace

class TestSetUcciso : public QObject {
    Q_OBJECT
private slots:
    void uccisioni()
    {
        QTemporaryDir base;
        const QString radice = base.path();
        Preparo(radice + "/A", "A");
        Preparo(radice + "/B", "B");
        QVERIFY(!QTest::currentTestFailed());
        const QString set = radice + "/set";
        // A's set to begin with, then the kills.
        const QString guasto = UccidoACaso({radice}, 20, [&] { return Lavoro({radice, "1"}); },
                                           [&] { return Controllo(set); });
        QVERIFY2(guasto.isEmpty(), qPrintable(guasto));

        // A run to its end leaves B's set, its names as the system gives
        // them and nothing of the switches beside it.
        QCOMPARE(Lavoro({radice, "2"}), 0);
        QCOMPARE(Controllo(set), QString());
        QCOMPARE(QDir(set + "/ARCHIVI").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"DBDATI.MDB", "DBEEPROM.MDB", "DIR_DATI", "EEPROM"}));
        auto d = platform::Database::Apro(set + "/ARCHIVI/DBEEPROM.MDB");
        auto rs = d->AproTabella("EEPROM");
        rs->PrimoRecord();
        QCOMPARE(rs->Valore("FILE").toString(), Schede("B", Genere::Immagine).first().File);
    }

    // An image backup killed before each of its steps in turn, over the
    // set of the other archive; after each kill the set, once opened,
    // holds only its own entries. `resti`: the set holds what an earlier
    // backup killed while it built its database left.
    void uccisioniAOgniPasso_data()
    {
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("a");
        QTest::addColumn<bool>("resti");
        QTest::newRow("A's set, B backed up") << "A" << "B" << false;
        QTest::newRow("B's set, A backed up") << "B" << "A" << false;
        QTest::newRow("A's set with a killed backup's database, B backed up") << "A" << "B" << true;
    }
    void uccisioniAOgniPasso()
    {
        QFETCH(QString, da);
        QFETCH(QString, a);
        QFETCH(bool, resti);
        QTemporaryDir base;
        const QString radice = base.path();
        PreparoPassi(radice);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(ControlloPasso(radice + "/modello" + da), QString());
        if (resti) {
            // Spelled in lower case, as a copy tool may leave them; a kill
            // may fall between the removals of the two.
            const QString archivi = radice + "/modello" + da + "/ARCHIVI";
            QVERIFY(QFile::copy(archivi + "/DBEEPROM.MDB", archivi + "/dbeeprom.tmp"));
            QFile giornale(archivi + "/dbeeprom.tmp-journal");
            QVERIFY(giornale.open(QIODevice::WriteOnly));
            QCOMPARE(giornale.write(QByteArray(512, 'j')), 512);
        }
        const QString set = radice + "/set";
        Applicazione app;
        app.DirProgramma = radice + '/' + a;
        const auto una = [&] { salvataggio::SalvoArchivi(app, set, 1); };
        const QString guasto = UccidoAOgniPasso({"passo", radice, a}, radice + "/modello" + da, set, una,
                                                [&] { return ControlloPasso(set); });
        QVERIFY2(guasto.isEmpty(), qPrintable(guasto));

        // After the last kill a backup to its end leaves the new set.
        una();
        QString lato;
        QCOMPARE(ControlloPasso(set, &lato), QString());
        QCOMPARE(lato, a);
    }
};

UCCISIONI_MAIN(TestSetUcciso, Lavoro)

#include "test_set_ucciso.moc"
