// A software package saved over another and killed at random moments: the
// entries of two catalogues, A and B, are saved in turn into one package by
// a worker killed with SIGKILL after a random delay. After each kill the
// package, once opened, is A's or B's whole: its rows are one catalogue's,
// and every row's S-record file holds the bytes saved with that row.
#include "CatalogoProva.h"
#include "Uccisioni.h"

#include <ArchivioSoftware.h>

#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Voce {
    QString Nome, Versione;  // Versione: "A", "B", or "=" for a file both catalogues hold
    QString Riga() const { return Nome + '|' + Versione; }
};

// The entries of catalogue `v` ("A" or "B"): some in one only.
QList<Voce> Voci(const QString& v)
{
    QList<Voce> r;
    const int da = v == "A" ? 0 : 3;
    for (int i = da; i < da + 14; ++i)
        if (i % 7 != (v == "A" ? 5 : 3))
            r.append({QString("SW%1").arg(i, 2, 10, QChar('0')), i % 10 == 0 ? "=" : v});
    return r;
}

QByteArray Contenuto(const Voce& v)
{
    const QByteArray testa = ("S0" + v.Versione + ':' + v.Nome + "\r\n").toLatin1();
    return testa + QByteArray(8 * 1024, v.Versione == "B" ? 'b' : 'a');
}

QStringList Nomi(const QString& v)
{
    QStringList r;
    for (const Voce& voce : Voci(v))
        r << voce.Nome;
    return r;
}

void Preparo(const QString& programma, const QString& v)
{
    QVERIFY(QDir().mkpath(programma));
    QList<RigaS19> righe;
    for (const Voce& voce : Voci(v)) {
        righe.append({voce.Nome, voce.Versione, voce.Versione});
        FileProva(programma + "/SOFTWARE/FILES19/" + voce.Nome + ".S19", Contenuto(voce));
    }
    QVERIFY(RigheCatalogo(programma, righe));
}

// The worker: saves of A's and of B's entries in turn, until killed.
int Lavoro(const QStringList& argomenti)
{
    const QString radice = argomenti.value(0);
    const int volte = argomenti.value(1, "0").toInt();
    // Killed workers start with either, so that a kill finds either saved
    // over the other.
    const int primo = volte == 0 ? int(QRandomGenerator::global()->bounded(2)) : 0;
    for (int i = primo; volte == 0 || i < primo + volte; ++i) {
        const QString v = i % 2 ? "B" : "A";
        if (!archiviosw::SalvoPacchetto(radice + '/' + v, radice + "/pacchetto", Nomi(v)).Riuscito)
            return 1;
    }
    return 0;
}

// The first fault of the package, opened as the restore window opens it.
QString Controllo(const QString& pacchetto)
{
    const QString db = archiviosw::DatabasePacchetto(pacchetto);
    if (db.isEmpty()) {
        if (!QDir(pacchetto + "/SOFTWARE").entryList({".*~*"}, QDir::Hidden | QDir::AllEntries).isEmpty())
            return "a switch left unfinished";
        return {};
    }
    auto d = platform::Database::Apro(db);
    if (!d)
        return "cannot open " + db;
    if (d->ControlloIntegrita() != "ok")
        return "integrity of " + db;
    auto rs = d->AproTabella("S19");
    QList<Voce> righe;
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
        righe.append({rs->Valore("NOMES19").toString(), rs->Valore("VERSIONE").toString()});
    if (!UnaDelleDue(righe, Voci("A"), Voci("B")))
        return "the package holds neither catalogue's rows whole";
    for (const Voce& v : righe) {
        QFile f(pacchetto + "/SOFTWARE/FILES19/" + v.Nome + ".S19");
        if (!f.open(QIODevice::ReadOnly))
            return "row without its file: " + v.Nome;
        if (f.readAll() != Contenuto(v))
            return "row " + v.Riga() + " with another file than its own";
    }
    return {};
}

}  // namespace

class TestPacchettoUcciso : public QObject {
    Q_OBJECT
private slots:
    void uccisioni()
    {
        QTemporaryDir base;
        const QString radice = base.path();
        Preparo(radice + "/A", "A");
        Preparo(radice + "/B", "B");
        QVERIFY(!QTest::currentTestFailed());
        const QString pacchetto = radice + "/pacchetto";
        // A's package to begin with, then the kills.
        const QString guasto = UccidoACaso({radice}, 12, [&] { return Lavoro({radice, "1"}); },
                                           [&] { return Controllo(pacchetto); });
        QVERIFY2(guasto.isEmpty(), qPrintable(guasto));

        // A save to its end leaves B's package, its names as the system
        // gives them and nothing of the switches beside it.
        QCOMPARE(Lavoro({radice, "2"}), 0);
        QCOMPARE(Controllo(pacchetto), QString());
        QCOMPARE(QDir(pacchetto + "/SOFTWARE").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"DBS19.MDB", "FILES19"}));
        QCOMPARE(catalogo::ElencoS19(pacchetto + "/SOFTWARE/DBS19.MDB"), Nomi("B"));
    }
};

UCCISIONI_MAIN(TestPacchettoUcciso, Lavoro)

#include "test_pacchetto_ucciso.moc"
