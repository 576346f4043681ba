// A software package saved over another and killed at random moments: the
// entries of two catalogues, A and B, are saved in turn into one package by
// a worker killed with SIGKILL after a random delay. After each kill the
// package, once opened, is A's or B's whole: its rows are one catalogue's,
// and every row's S-record file holds the bytes saved with that row;
// nothing of the killed save stands beside the package's own entries. Then
// the same killed at every step of a save in turn, with entries that have
// their file in one catalogue and none in the other: a row saved without
// its file never finds one.
#include "CatalogoProva.h"
#include "UccisioniAlPasso.h"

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

// ---- Kills at every step ----

// The entries of catalogue `v` ("A" or "B") for the kills at every step,
// each with the bytes of its file (none: empty).
struct VocePasso {
    QString Nome;
    QByteArray File;
};

QList<VocePasso> VociPasso(const QString& v)
{
    if (v == "A")
        return {{"SW1", "S0 a1"}, {"SW2", {}}, {"SW3", "S0 ="}, {"SW4", "S0 a4"}, {"SW5", "S0 a5"}};
    return {{"SW1", {}}, {"SW2", "S0 b2"}, {"SW3", "S0 ="}, {"SW4", "S0 b4"}, {"SW6", {}}};
}

QStringList NomiPasso(const QString& v)
{
    QStringList r;
    for (const VocePasso& voce : VociPasso(v))
        r << voce.Nome;
    return r;
}

// The catalogues A and B under `radice`, and the package each saved over
// an earlier one (catalogue C's): radice/modelloA and radice/modelloB. C
// left files that no row of the package reads, and another tool a file
// spelled in another case.
void PreparoPassi(const QString& radice)
{
    for (const QString v : {"A", "B", "C"}) {
        QVERIFY(QDir().mkpath(radice + '/' + v));
        const QList<VocePasso> voci =
            v == "C" ? QList<VocePasso>{{"SW2", "S0 c2"}, {"SW6", "S0 c6"}} : VociPasso(v);
        QList<RigaS19> righe;
        for (const VocePasso& voce : voci) {
            righe.append({voce.Nome, v, {}});
            if (!voce.File.isEmpty())
                FileProva(radice + '/' + v + "/SOFTWARE/FILES19/" + voce.Nome + ".S19", voce.File);
        }
        QVERIFY(RigheCatalogo(radice + '/' + v, righe));
    }
    for (const QString v : {"A", "B"}) {
        const QString modello = radice + "/modello" + v;
        QVERIFY(archiviosw::SalvoPacchetto(radice + "/C", modello, {"SW2", "SW6"}).Riuscito);
        QVERIFY(archiviosw::SalvoPacchetto(radice + '/' + v, modello, NomiPasso(v)).Riuscito);
        // Under the name of an entry that has its file in this catalogue
        // and none in the other.
        FileProva(modello + "/SOFTWARE/FILES19/" + (v == "A" ? "sw1.s19" : "sw2.s19"), "S0 other tool");
    }
}

// The first fault of the package, opened as the restore window opens it:
// its folder holding its own entries alone, its rows one catalogue's whole,
// each with the file saved with it, and a row saved without one finding
// none, in any case.
QString ControlloPasso(const QString& pacchetto)
{
    const QString db = archiviosw::DatabasePacchetto(pacchetto);
    if (db.isEmpty())
        return "no package";
    if (!QDir(pacchetto + "/SOFTWARE").entryList({".*~*"}, QDir::Hidden | QDir::AllEntries).isEmpty())
        return "a switch left unfinished";
    const QStringList voci =
        QDir(pacchetto + "/SOFTWARE").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (voci != QStringList({"DBS19.MDB", "FILES19"}))
        return "the package's folder holds " + voci.join(' ');
    QStringList righe;
    {
        auto d = platform::Database::Apro(db);
        if (!d || d->ControlloIntegrita() != "ok")
            return "the package cannot be opened whole";
        auto rs = d->AproTabella("S19");
        for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
            righe << rs->Valore("NOMES19").toString() + '|' + rs->Valore("VERSIONE").toString();
    }
    righe.sort();
    const QString v = righe.value(0).section('|', 1);
    QStringList attese;
    for (const VocePasso& voce : VociPasso(v))
        attese << voce.Nome + '|' + v;
    attese.sort();
    if (righe != attese)
        return "the package holds neither catalogue's rows whole: " + righe.join(' ');
    const QFileInfoList file = QDir(pacchetto + "/SOFTWARE/FILES19").entryInfoList(QDir::Files | QDir::Hidden);
    for (const VocePasso& voce : VociPasso(v)) {
        if (!voce.File.isEmpty()) {
            QFile f(catalogo::FileS19(pacchetto, voce.Nome));
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != voce.File)
                return v + "'s row " + voce.Nome + " without the file saved with it";
            continue;
        }
        for (const QFileInfo& f : file)
            if (f.fileName().compare(voce.Nome + ".S19", Qt::CaseInsensitive) == 0)
                return v + "'s row " + voce.Nome + " saved without a file finds " + f.fileName();
    }
    return {};
}

// The worker: saves of A's and of B's entries in turn, until killed; or,
// after "passo", one save of a catalogue's entries killed at a step.
int Lavoro(const QStringList& argomenti)
{
    if (argomenti.value(0) == "passo") {
        const QString radice = argomenti.value(1);
        const QString v = argomenti.value(2);
        return LavoroAlPasso(argomenti.value(3).toLong(), [&] {
            archiviosw::SalvoPacchetto(radice + '/' + v, radice + "/pacchetto", NomiPasso(v));
        });
    }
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
    for (const QString& voce :
         QDir(pacchetto + "/SOFTWARE").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (voce != "DBS19.MDB" && voce != "FILES19")
            return "beside the package: " + voce;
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

    // A save killed before each of its steps in turn, over a package of the
    // other catalogue.
    void uccisioniAOgniPasso_data()
    {
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("a");
        QTest::newRow("A's package, B saved") << "A" << "B";
        QTest::newRow("B's package, A saved") << "B" << "A";
    }
    void uccisioniAOgniPasso()
    {
        QFETCH(QString, da);
        QFETCH(QString, a);
        QTemporaryDir base;
        const QString radice = base.path();
        PreparoPassi(radice);
        QVERIFY(!QTest::currentTestFailed());
        const QString pacchetto = radice + "/pacchetto";
        const auto una = [&] { archiviosw::SalvoPacchetto(radice + '/' + a, pacchetto, NomiPasso(a)); };
        const QString guasto = UccidoAOgniPasso({"passo", radice, a}, radice + "/modello" + da, pacchetto, una,
                                                [&] { return ControlloPasso(pacchetto); });
        QVERIFY2(guasto.isEmpty(), qPrintable(guasto));

        // After the last kill a save to its end leaves the new package.
        una();
        QCOMPARE(ControlloPasso(pacchetto), QString());
        QCOMPARE(catalogo::ElencoS19(pacchetto + "/SOFTWARE/DBS19.MDB"), NomiPasso(a));
    }
};

UCCISIONI_MAIN(TestPacchettoUcciso, Lavoro)

#include "test_pacchetto_ucciso.moc"
