// A restore over the archive killed at random moments, and while a
// question waits for the user: two sets hold other notes and images for the
// archive's cards (every question answered Yes, overwrite) and cards the
// archive lacks, restored in turn. After each kill and the next start,
// every card of the archive is the archive's own or a set's, its file
// holding the bytes of the same side; no card of the archive is lost, and
// nothing of the overwrite is left beside the files. A copy the kill cut
// short may stay, hidden, until the next restore into its folder. And a
// restore killed before each of its steps in turn, whose set holds one card
// without a file: the archive's card after it is the archive's, row and
// file, or the set's, row and no file.
#include "UccisioniAlPasso.h"

#include <ArchiviDB.h>
#include <ErroriFile.h>
#include <CartellaSalvataggio.h>
#include <RipristinoArchivio.h>
#include <Sovrascrittura.h>

#include <Applicazione.h>
#include <Database.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using archivio::Genere;

namespace {

// Cards 0 to Schede - 1; the set holds them all, the archive every one but
// each fourth, so that new cards come between overwritten ones.
constexpr int Schede = 24;

bool Locale(int i)
{
    return i % 4 != 3;
}

QString Marca(int i)
{
    return QString("MARCA%1").arg(i % 3);
}

QString Modello(int i)
{
    return QString("Mod%1").arg(i % 2);
}

QString Targa(int i)
{
    return QString("T%1").arg(i, 3, 10, QChar('0'));
}

// The three sides: the archive's own and the two sets.
const QStringList Lati{"LOCAL", "SET", "ALTRO"};

// Card i's note on one side.
QString Nota(const QString& lato, int i)
{
    return lato + ' ' + Targa(i);
}

// The bytes of card i's file on one side.
QByteArray Contenuto(const QString& lato, int i)
{
    return Nota(lato, i).toLatin1() + QByteArray(1088 - 9, lato.at(0).toLower().toLatin1());
}

QString FileScheda(const QString& radice, int i)
{
    return QString("%1/ARCHIVI/EEPROM/%2/%3/%4.VRK").arg(radice, Marca(i), Modello(i), Targa(i));
}

// The cards `schede` of one side, each with its file but those `senzaFile`.
void Scrivo(const QString& radice, const QString& database, const QString& lato, const QList<int>& schede,
            const QList<int>& senzaFile = {})
{
    QVERIFY(QDir().mkpath(radice));
    QVERIFY(archivio::CreoArchivioEEPROM(radice, database));
    auto db = platform::Database::Apro(radice + "/ARCHIVI/" + database);
    QVERIFY(db);
    auto rs = db->AproTabella("EEPROM");
    QVERIFY(rs && db->Inizio());
    for (int i : schede) {
        rs->Nuovo();
        rs->Imposto("MARCA", Marca(i));
        rs->Imposto("MODELLO", Modello(i));
        rs->Imposto("FILE", Targa(i));
        rs->Imposto("NOTE", Nota(lato, i));
        rs->Imposto("TIPOEE", "0");
        QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
        if (senzaFile.contains(i))
            continue;
        QVERIFY(QDir().mkpath(QFileInfo(FileScheda(radice, i)).path()));
        QFile f(FileScheda(radice, i));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Contenuto(lato, i));
    }
    QVERIFY(db->Confermo());
}

// The archive as it was before any restore ("originale") and the sets
// ("SET" and "ALTRO"), under `radice`; "P" is the program folder worked on.
void Preparo(const QString& radice)
{
    QList<int> locali, tutte;
    for (int i = 0; i < Schede; ++i) {
        tutte << i;
        if (Locale(i))
            locali << i;
    }
    Scrivo(radice + "/originale", "ARCHIVIO.MDB", "LOCAL", locali);
    Scrivo(radice + "/SET", "DBEEPROM.MDB", "SET", tutte);
    Scrivo(radice + "/ALTRO", "DBEEPROM.MDB", "ALTRO", tutte);
}

// The program folder back to the archive as it was.
bool Rimetto(const QString& radice)
{
    QDir(radice + "/P").removeRecursively();
    return QProcess::execute("cp", {"-a", radice + "/originale", radice + "/P"}) == 0;
}

// The step kills' fixture: the archive's cards 0 and 1 ("originaleP"),
// and the set "SENZA" of the same cars, card 0 without its file.
void PreparoPassi(const QString& radice)
{
    Scrivo(radice + "/originaleP", "ARCHIVIO.MDB", "LOCAL", {0, 1});
    Scrivo(radice + "/SENZA", "DBEEPROM.MDB", "SET", {0, 1}, {0});
}

// A total restore of the images from "SENZA" into "P", every question
// answered Yes.
void RipristinoSenzaFile(const QString& radice)
{
    Applicazione app;
    app.DirProgramma = radice + "/P";
    salvataggio::Ascolto ascolto;
    ascolto.Chiedo = [](const salvataggio::Domanda&) {
        salvataggio::Risposta r;
        r.Codice = 6;
        return r;
    };
    salvataggio::Ripristino(app, radice + "/SENZA", {Genere::Immagine}, std::nullopt, ascolto);
}

// The first fault of the step kills' archive once the program starts
// again: each card the archive's, row and file, or the set's, with the
// set's file or, for card 0, none; nothing of the overwrite left beside the
// files. `lati`: each card's side.
QString ControlloPassi(const QString& radice, QStringList* lati = nullptr)
{
    const QString programma = radice + "/P";
    salvataggio::RiprendoSovrascritture(programma);
    auto db = platform::Database::Apro(programma + "/ARCHIVI/ARCHIVIO.MDB");
    if (!db || db->ControlloIntegrita() != "ok")
        return "the archive cannot be opened whole";
    QStringList visti(2);
    auto rs = db->AproTabella("EEPROM");
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo()) {
        const int i = rs->Valore("FILE").toString().mid(1).toInt();
        const QString lato = rs->Valore("NOTE").toString().section(' ', 0, 0);
        if (i > 1 || !visti[i].isEmpty())
            return "a card stored twice or of another car";
        visti[i] = lato;
        QFile f(FileScheda(programma, i));
        if (lato == "SET" && i == 0) {
            if (f.exists())
                return "the set's row of T000, which has no file, with the archive's file";
            continue;
        }
        if (!f.open(QIODevice::ReadOnly))
            return "the " + lato + " row of " + Targa(i) + " without its file";
        if (f.readAll() != Contenuto(lato, i))
            return "the " + lato + " row of " + Targa(i) + " with the other side's file";
    }
    if (visti.contains(QString()))
        return "a card of the archive lost";
    QDirIterator resti(programma + "/ARCHIVI", {"*~*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (resti.hasNext()) {
        const QString resto = resti.next();
        if (!CopiaTemporanea(resti.fileName()))
            return "left beside the files: " + resto;
    }
    if (lati)
        *lati = visti;
    return {};
}

// The worker: total restores of the images from SET and ALTRO in turn,
// answering Yes to every question, `volte` of them (with none, until
// killed); with `attesa` it stops at that question of the first restore
// and waits there, after making the file "attesa" beside the folders.
int Lavoro(const QStringList& argomenti)
{
    if (argomenti.value(0) == "passo")
        return LavoroAlPasso(argomenti.value(2).toLong(), [&] { RipristinoSenzaFile(argomenti.value(1)); });
    const QString radice = argomenti.value(0);
    const int volte = argomenti.value(1, "0").toInt();
    const int attesa = argomenti.value(2, "0").toInt();
    Applicazione app;
    app.DirProgramma = radice + "/P";
    int domande = 0;
    salvataggio::Ascolto ascolto;
    ascolto.Chiedo = [&](const salvataggio::Domanda&) {
        if (++domande == attesa) {
            QFile(radice + "/attesa").open(QIODevice::WriteOnly);
            for (;;)
                QThread::sleep(1);
        }
        salvataggio::Risposta r;
        r.Codice = 6;
        return r;
    };
    for (int i = 0; volte == 0 || i < volte; ++i)
        if (!salvataggio::Ripristino(app, radice + '/' + Lati[1 + i % 2], {Genere::Immagine}, std::nullopt, ascolto)
                 .Riuscito)
            return 1;
    return 0;
}

// The first fault of the archive once the program starts again; `lati`
// gets each card's side (one of Lati, or "" for no row). With `copie` a
// hidden copy that a kill cut short may still lie beside the files.
QString Controllo(const QString& radice, QStringList* lati = nullptr, bool copie = false)
{
    const QString programma = radice + "/P";
    salvataggio::RiprendoSovrascritture(programma);
    auto db = platform::Database::Apro(programma + "/ARCHIVI/ARCHIVIO.MDB");
    if (!db)
        return "cannot open the archive";
    if (db->ControlloIntegrita() != "ok")
        return "the archive's integrity";
    QStringList visti(Schede);
    auto rs = db->AproTabella("EEPROM");
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo()) {
        const int i = rs->Valore("FILE").toString().mid(1).toInt();
        const QString nota = rs->Valore("NOTE").toString();
        const QString lato = nota.section(' ', 0, 0);
        if (nota != Nota(lato, i) || !Lati.contains(lato))
            return "a row of another card: " + nota;
        if (!visti[i].isEmpty())
            return Targa(i) + " stored twice";
        visti[i] = lato;
        QFile f(FileScheda(programma, i));
        if (!f.open(QIODevice::ReadOnly))
            return Targa(i) + " without its file";
        if (f.readAll() != Contenuto(lato, i))
            return "the " + lato + " row of " + Targa(i) + " with the other side's file";
    }
    for (int i = 0; i < Schede; ++i)
        if (Locale(i) && visti[i].isEmpty())
            return "the archive's " + Targa(i) + " lost";
    QDirIterator resti(programma + "/ARCHIVI", {"*~*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (resti.hasNext()) {
        const QString resto = resti.next();
        if (!copie || !CopiaTemporanea(resti.fileName()))
            return "left beside the files: " + resto;
    }
    if (lati)
        *lati = visti;
    return {};
}

}  // namespace

class TestRipristinoUcciso : public QObject {
    Q_OBJECT
private slots:
    // Killed while the third question waits, the first two answered Yes:
    // those two cards are the set's, row and file, every other one the
    // archive's.
    void uccisoDuranteLaDomanda()
    {
        QTemporaryDir base;
        const QString radice = base.path();
        Preparo(radice);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(Rimetto(radice));
        QProcess lavoro;
        lavoro.setProcessChannelMode(QProcess::ForwardedChannels);
        lavoro.start(QCoreApplication::applicationFilePath(), {"--lavoro", radice, "1", "3"});
        QVERIFY(lavoro.waitForStarted());
        const QDeadlineTimer limite(120000);
        while (!QFileInfo::exists(radice + "/attesa") && lavoro.state() == QProcess::Running && !limite.hasExpired())
            QThread::msleep(5);
        QVERIFY2(QFileInfo::exists(radice + "/attesa"), "the third question never came");
        ::kill(pid_t(lavoro.processId()), SIGKILL);
        lavoro.waitForFinished();
        QStringList lati;
        const QString guasto = Controllo(radice, &lati);
        QVERIFY2(guasto.isEmpty(), qPrintable(guasto));
        QStringList attesi(Schede, "LOCAL");
        attesi[0] = attesi[1] = "SET";
        for (int i = 0; i < Schede; ++i)
            if (!Locale(i))
                attesi[i].clear();
        QCOMPARE(lati, attesi);
    }

    // Killed anywhere in restores from the two sets in turn.
    void uccisioni()
    {
        QTemporaryDir base;
        const QString radice = base.path();
        Preparo(radice);
        QVERIFY(!QTest::currentTestFailed());
        const QString guasto = UccidoACaso(
            {radice}, 20,
            [&] {
                if (!Rimetto(radice) || Lavoro({radice, "2"}) != 0)
                    return 1;
                // Restores to their end leave the last set's cards, every one.
                QStringList lati;
                return Controllo(radice, &lati).isEmpty() && lati == QStringList(Schede, "ALTRO") && Rimetto(radice)
                           ? 0
                           : 1;
            },
            [&] {
                QString g = Controllo(radice, nullptr, true);
                // The next restore clears what the kill left, cut copies too.
                if (g.isEmpty() && Lavoro({radice, "1"}) != 0)
                    g = "the next restore failed";
                if (g.isEmpty())
                    g = Controllo(radice);
                return g.isEmpty() && !Rimetto(radice) ? QString("the archive could not be put back") : g;
            });
        QVERIFY2(guasto.isEmpty(), qPrintable(guasto));
    }

    // Killed before each step of a restore whose set holds a card without
    // a file over the archive's card with one, and a card with a file.
    void uccisioniAOgniPasso()
    {
        QTemporaryDir base;
        const QString radice = base.path();
        PreparoPassi(radice);
        QVERIFY(!QTest::currentTestFailed());
        const QString guasto =
            UccidoAOgniPasso({"passo", radice}, radice + "/originaleP", radice + "/P",
                             [&] { RipristinoSenzaFile(radice); }, [&] { return ControlloPassi(radice); });
        QVERIFY2(guasto.isEmpty(), qPrintable(guasto));

        // After the last kill a restore to its end leaves the set's cards.
        RipristinoSenzaFile(radice);
        QStringList lati;
        QCOMPARE(ControlloPassi(radice, &lati), QString());
        QCOMPARE(lati, QStringList({"SET", "SET"}));
    }
};

UCCISIONI_MAIN(TestRipristinoUcciso, Lavoro)

#include "test_ripristino_ucciso.moc"
