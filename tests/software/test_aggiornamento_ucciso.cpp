// A software update killed at random moments and while it asks: the
// entries of two packages, A and B, are brought in turn into one catalogue
// by a worker killed with SIGKILL. After each kill the catalogue, opened as
// the windows open it, pairs every row with the file that came with that
// row, and holds no file that came without its row, nor the copy of the
// catalogue that the killed update was making.
#include "CatalogoProva.h"
#include "Uccisioni.h"

#include <ArchivioSoftware.h>

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

struct Voce {
    QString Nome, Versione;  // Versione: the package, "A" or "B"
    QString Riga() const { return Nome + '|' + Versione; }
};

// The entries of package `v`: most in both, some in one only.
QList<Voce> Voci(const QString& v)
{
    QList<Voce> r;
    const int da = v == "A" ? 0 : 3;
    for (int i = da; i < da + 14; ++i)
        if (i % 7 != (v == "A" ? 5 : 3))
            r.append({QString("SW%1").arg(i, 2, 10, QChar('0')), v});
    return r;
}

QStringList Nomi(const QString& v)
{
    QStringList r;
    for (const Voce& voce : Voci(v))
        r << voce.Nome;
    return r;
}

QByteArray Contenuto(const Voce& v)
{
    const QByteArray testa = ("S0" + v.Versione + ':' + v.Nome + "\r\n").toLatin1();
    return testa + QByteArray(8 * 1024, v.Versione == "B" ? 'b' : 'a');
}

void Preparo(const QString& radice)
{
    QVERIFY(QDir().mkpath(radice + "/programma"));
    for (const QString v : {"A", "B"}) {
        QList<RigaS19> righe;
        for (const Voce& voce : Voci(v)) {
            righe.append({voce.Nome, voce.Versione, "note " + voce.Versione});
            FileProva(radice + '/' + v + "/SOFTWARE/FILES19/" + voce.Nome + ".S19", Contenuto(voce));
        }
        QVERIFY(RigheCatalogo(radice + '/' + v, righe, "DBS19.MDB"));
    }
}

// The worker. "giro": restores of A and of B in turn, `volte` of them (0:
// until killed), Yes to every question. "domanda": a restore of B that
// kills itself while its k-th question waits.
int Lavoro(const QStringList& argomenti)
{
    const QString radice = argomenti.value(0);
    const QString programma = radice + "/programma";
    if (argomenti.value(1) == "domanda") {
        int domande = 0;
        const int k = argomenti.value(2).toInt();
        const auto domanda = [&](const QString&, bool*) {
            if (++domande == k)
                std::raise(SIGKILL);
            return true;
        };
        archiviosw::RipristinoPacchetto(programma, radice + "/B", Nomi("B"), domanda, {});
        return 1;  // never asked k times
    }
    const int volte = argomenti.value(2, "0").toInt();
    const auto si = [](const QString&, bool*) { return true; };
    // Killed workers start with either, so that a kill finds either
    // restored over the other.
    const int primo = volte == 0 ? int(QRandomGenerator::global()->bounded(2)) : 0;
    for (int i = primo; volte == 0 || i < primo + volte; ++i) {
        const QString v = i % 2 ? "B" : "A";
        if (!archiviosw::RipristinoPacchetto(programma, radice + '/' + v, Nomi(v), si, {}).Riuscito)
            return 1;
    }
    return 0;
}

// The catalogue's rows, read once it is made ready as a window makes it;
// "fault" holds the first fault found.
struct Lettura {
    QList<Voce> righe;
    QString guasto;
};

Lettura Leggo(const QString& programma)
{
    Lettura l;
    if (!archiviosw::PreparoCatalogo(programma)) {
        l.guasto = "the catalogue cannot be made ready";
        return l;
    }
    const QString software = programma + "/SOFTWARE";
    if (!QDir(software).entryList({".*~*"}, QDir::Hidden | QDir::AllEntries).isEmpty()) {
        l.guasto = "a switch left unfinished";
        return l;
    }
    const QStringList voci = QDir(software).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (voci != QStringList({"FILES19", "SOFTWARE.MDB"})) {
        l.guasto = "the software folder holds " + voci.join(' ');
        return l;
    }
    auto d = platform::Database::Apro(software + "/SOFTWARE.MDB");
    if (!d || d->ControlloIntegrita() != "ok") {
        l.guasto = "the catalogue cannot be opened whole";
        return l;
    }
    auto rs = d->AproTabella("S19");
    QStringList conRiga;
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo()) {
        const Voce v{rs->Valore("NOMES19").toString(), rs->Valore("VERSIONE").toString()};
        l.righe.append(v);
        conRiga << v.Nome + ".S19";
        if (rs->Valore("NOTE").toString() != "note " + v.Versione) {
            l.guasto = "row " + v.Riga() + " with another package's notes";
            return l;
        }
        QFile f(software + "/FILES19/" + v.Nome + ".S19");
        if (!f.open(QIODevice::ReadOnly)) {
            l.guasto = "row without its file: " + v.Nome;
            return l;
        }
        if (f.readAll() != Contenuto(v)) {
            l.guasto = "row " + v.Riga() + " with another file than its own";
            return l;
        }
    }
    for (const QString& file : QDir(software + "/FILES19").entryList(QDir::Files | QDir::Hidden))
        if (!conRiga.contains(file)) {
            l.guasto = "a file without its row: " + file;
            return l;
        }
    return l;
}

}  // namespace

class TestAggiornamentoUcciso : public QObject {
    Q_OBJECT
private slots:
    void uccisioni()
    {
        QTemporaryDir base;
        const QString radice = base.path();
        Preparo(radice);
        QVERIFY(!QTest::currentTestFailed());
        const QString programma = radice + "/programma";
        // A's entries to begin with, then the kills.
        const QString guasto = UccidoACaso({radice, "giro"}, 20, [&] { return Lavoro({radice, "giro", "1"}); },
                                           [&] { return Leggo(programma).guasto; });
        QVERIFY2(guasto.isEmpty(), qPrintable(guasto));

        // A restore to its end over whatever the kills left: B's entries
        // are all B's, the rest A's, and nothing of the switches beside them.
        QCOMPARE(Lavoro({radice, "giro", "2"}), 0);
        const Lettura l = Leggo(programma);
        QCOMPARE(l.guasto, QString());
        QStringList righe;
        for (const Voce& v : l.righe)
            righe << v.Riga();
        QStringList attese;
        for (const Voce& v : Voci("A"))
            if (!Nomi("B").contains(v.Nome))
                attese << v.Riga();
        for (const Voce& v : Voci("B"))
            attese << v.Riga();
        attese.sort();
        righe.sort();
        QCOMPARE(righe, attese);
        QCOMPARE(QDir(programma + "/SOFTWARE").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"FILES19", "SOFTWARE.MDB"}));
    }

    // Killed while the k-th question waits: the entries before it are B's,
    // that one and those after it as they were.
    void uccisoAllaDomanda_data()
    {
        QTest::addColumn<int>("k");
        QTest::newRow("first question") << 1;
        QTest::newRow("second question") << 2;
        QTest::newRow("last question") << 7;  // of the seven entries both hold
    }
    void uccisoAllaDomanda()
    {
        QFETCH(int, k);
        QTemporaryDir base;
        const QString radice = base.path();
        Preparo(radice);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(Lavoro({radice, "giro", "1"}), 0);

        QProcess lavoro;
        lavoro.setProcessChannelMode(QProcess::ForwardedChannels);
        lavoro.start(QCoreApplication::applicationFilePath(),
                     {"--lavoro", radice, "domanda", QString::number(k)});
        QVERIFY(lavoro.waitForFinished(-1));
        QCOMPARE(lavoro.exitStatus(), QProcess::CrashExit);

        const Lettura l = Leggo(radice + "/programma");
        QCOMPARE(l.guasto, QString());
        QStringList righe;
        for (const Voce& v : l.righe)
            righe << v.Riga();
        righe.sort();
        const QStringList a = Nomi("A");
        QStringList diB;
        int domande = 0;
        for (const QString& n : Nomi("B")) {
            if (a.contains(n))
                ++domande;
            if (domande < k)
                diB << n;
        }
        QStringList attese;
        for (const QString& n : diB)
            attese << n + "|B";
        for (const QString& n : a)
            if (!diB.contains(n))
                attese << n + "|A";
        attese.sort();
        QCOMPARE(righe, attese);
    }
};

UCCISIONI_MAIN(TestAggiornamentoUcciso, Lavoro)

#include "test_aggiornamento_ucciso.moc"
