// A backup over a backup set killed at random moments: two archives, A and
// B, are backed up in turn into one set by a worker killed with SIGKILL
// after a random delay. After each kill the set, once opened, is A's or
// B's whole: its rows are one archive's, and every row's file holds the
// bytes that archive saved with that row. Some files are the same in both
// (left as they are by a backup over the other), some cards only in one.
#include "Uccisioni.h"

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

void Preparo(const QString& programma, const QString& v)
{
    QVERIFY(QDir().mkpath(programma));
    for (Genere g : {Genere::Immagine, Genere::Registrazione}) {
        const salvataggio::Passata p = salvataggio::PassataDi(g);
        QVERIFY(g == Genere::Immagine ? archivio::CreoArchivioEEPROM(programma, p.DatabaseLocale)
                                      : archivio::CreoArchivioDati(programma, p.DatabaseLocale));
        auto db = platform::Database::Apro(programma + "/ARCHIVI/" + p.DatabaseLocale);
        QVERIFY(db);
        auto rs = db->AproTabella(p.Tabella);
        QVERIFY(rs && db->Inizio());
        for (const Scheda& s : Schede(v, g)) {
            rs->Nuovo();
            rs->Imposto("MARCA", s.Marca);
            rs->Imposto("MODELLO", s.Modello);
            rs->Imposto("FILE", s.File);
            rs->Imposto("NOTE", s.Versione);
            rs->Imposto("TIPOEE", "0");
            QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
            const QString cartella = QString("%1/ARCHIVI/%2/%3/%4").arg(programma, Cartella(g), s.Marca, s.Modello);
            QVERIFY(QDir().mkpath(cartella));
            QFile f(cartella + '/' + s.File + archivio::Estensione(g));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(Contenuto(s, g));
        }
        QVERIFY(db->Confermo());
    }
}

// The worker: backups of A and of B in turn into the set, until killed.
int Lavoro(const QStringList& argomenti)
{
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
};

UCCISIONI_MAIN(TestSetUcciso, Lavoro)

#include "test_set_ucciso.moc"
