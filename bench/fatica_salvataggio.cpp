// The backup and the restore killed at random moments. A worker runs total
// restores from a backup set (answers overwrite, keep and new plate in turn)
// and total backups into a second set, in a loop; the controller kills it
// with SIGKILL after a random delay, then checks the archive and the sets:
// both archive databases pass the integrity check, every row's file exists
// whole (an image of 1,088 bytes, 32 lines of hexadecimal), no card is lost,
// an overwritten card holds its old or its new image, and each backup
// set is whole, every row of it beside its file. At the end one worker run
// must complete.
//
//   fatica_salvataggio <empty folder> [kills, default 200]
#include <ArchiviDB.h>
#include <CartellaSalvataggio.h>
#include <RipristinoArchivio.h>
#include <SalvoArchivio.h>

#include <Applicazione.h>
#include <Database.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

using archivio::Genere;

QByteArray Immagine(char cifra)
{
    QByteArray t;
    for (int r = 0; r < 32; ++r)
        t += QByteArray(32, cifra) + "\r\n";
    return t;
}

bool ImmagineValida(const QByteArray& t)
{
    if (t.size() != 1088)
        return false;
    const QList<QByteArray> righe = t.split('\n');
    for (int r = 0; r < 32; ++r) {
        const QByteArray riga = righe.value(r);
        if (riga.size() != 33 || !riga.endsWith('\r'))
            return false;
        for (int i = 0; i < 32; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(riga[i])))
                return false;
    }
    return true;
}

void Scheda(const QString& base, const QString& db, const QString& tabella, const QString& marca,
            const QString& modello, const QString& file, const QByteArray& contenuto, const QString& cartella)
{
    const QString c = QString("%1/ARCHIVI/%2/%3/%4").arg(base, cartella, marca, modello);
    QDir().mkpath(c);
    QFile f(c + "/" + file + (cartella == "EEPROM" ? ".VRK" : ".DAT"));
    f.open(QIODevice::WriteOnly);
    f.write(contenuto);
    f.close();
    auto d = platform::Database::Apro(base + "/ARCHIVI/" + db);
    auto rs = d->AproTabella(tabella);
    rs->Nuovo();
    rs->Imposto("MARCA", marca);
    rs->Imposto("MODELLO", modello);
    rs->Imposto("FILE", file);
    rs->Imposto("TIPOEE", "0");
    rs->Aggiorno();
}

// The program folder with cards whose images read "A", and a set with the
// same cards reading "B" plus new ones reading "C".
void Preparo(const QString& radice)
{
    const QString p = radice + "/P", d = radice + "/D";
    QDir().mkpath(p);
    QDir().mkpath(d);
    archivio::CreoArchivioEEPROM(p, "ARCHIVIO.MDB");
    archivio::CreoArchivioDati(p, "ARCHDATI.MDB");
    archivio::CreoArchivioEEPROM(d, "DBEEPROM.MDB");
    archivio::CreoArchivioDati(d, "DBDATI.MDB");
    for (int m = 0; m < 6; ++m)
        for (int c = 0; c < 20; ++c) {
            const QString marca = QString("MARCA%1").arg(m), file = QString("T%1").arg(m * 100 + c);
            Scheda(p, "ARCHIVIO.MDB", "EEPROM", marca, "Mod", file, Immagine('A'), "EEPROM");
            Scheda(d, "DBEEPROM.MDB", "EEPROM", marca, "Mod", file, Immagine('B'), "EEPROM");
            Scheda(d, "DBEEPROM.MDB", "EEPROM", marca, "Nuovo", file, Immagine('C'), "EEPROM");
            if (c < 5) {
                Scheda(p, "ARCHDATI.MDB", "DATI", marca, "Mod", file, "dati A", "DIR_DATI");
                Scheda(d, "DBDATI.MDB", "DATI", marca, "Mod", file, "dati B", "DIR_DATI");
            }
        }
}

// One worker run: a restore of D into P, then a backup of P into E.
int Lavoro(const QString& radice)
{
    Applicazione app;
    app.DirProgramma = radice + "/P";
    int turno = 0;
    salvataggio::Ascolto ascolto;
    ascolto.Chiedo = [&turno](const salvataggio::Domanda&) {
        salvataggio::Risposta r;
        const int codici[3] = {6, 7, 1};
        r.Codice = codici[turno++ % 3];
        r.NomeFile = "N" + QString::number(QRandomGenerator::global()->bounded(100000000));
        r.Campi = QStringList{"", "", "", "", "", "rinominata"};
        return r;
    };
    const auto r = salvataggio::Ripristino(app, radice + "/D", salvataggio::Passate(3), std::nullopt, ascolto);
    const auto s = salvataggio::SalvoArchivi(app, radice + "/E", 3);
    return r.Stringa == 494 && s.Riuscito ? 0 : 1;
}

struct Riga {
    QString marca, modello, file;
};

QList<Riga> Righe(const QString& db, const QString& tabella, QString* errore)
{
    QList<Riga> r;
    auto d = platform::Database::Apro(db);
    if (!d) {
        *errore = "cannot open " + db;
        return r;
    }
    if (d->ControlloIntegrita() != "ok")
        *errore = "integrity " + db;
    auto rs = d->AproTabella(tabella);
    for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
        r.append({rs->Valore("MARCA").toString().trimmed(), rs->Valore("MODELLO").toString().trimmed(),
                  rs->Valore("FILE").toString().trimmed()});
    return r;
}

// Everything a kill may leave must hold; the text of the first fault.
QString Controllo(const QString& radice)
{
    QString errore;
    const QString p = radice + "/P";
    const QList<Riga> immagini = Righe(p + "/ARCHIVI/ARCHIVIO.MDB", "EEPROM", &errore);
    const QList<Riga> dati = Righe(p + "/ARCHIVI/ARCHDATI.MDB", "DATI", &errore);
    if (!errore.isEmpty())
        return errore;
    QSet<QString> carte;
    for (const Riga& r : immagini) {
        const QString f = QString("%1/ARCHIVI/EEPROM/%2/%3/%4.VRK").arg(p, r.marca, r.modello, r.file);
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly))
            return "row without its file: " + f;
        const QByteArray t = file.readAll();
        if (!ImmagineValida(t))
            return "image not whole: " + f;
        // The cards of the set's "Nuovo" model are new; renamed ones come
        // from "B"; the others hold "A" or "B".
        const char c = t.at(0);
        if (r.modello == "Mod" && r.file.startsWith('T') && c != 'A' && c != 'B')
            return "overwritten card holds neither image: " + f;
        carte.insert(r.marca + "/" + r.modello + "/" + r.file);
    }
    for (int m = 0; m < 6; ++m)
        for (int c = 0; c < 20; ++c)
            if (!carte.contains(QString("MARCA%1/Mod/T%2").arg(m).arg(m * 100 + c)))
                return QString("card lost: MARCA%1 T%2").arg(m).arg(m * 100 + c);
    for (const Riga& r : dati)
        if (!QFileInfo(QString("%1/ARCHIVI/DIR_DATI/%2/%3/%4.DAT").arg(p, r.marca, r.modello, r.file)).isFile())
            return "recording row without its file: " + r.file;
    // Each backup database of E, opened as a restore opens it (a switch
    // that a kill cut short is finished first), whole, and every row of it
    // beside a file whole.
    for (Genere g : {Genere::Immagine, Genere::Registrazione}) {
        const QString percorso = salvataggio::DatabaseSet(radice + "/E", g);
        if (percorso.isEmpty())
            continue;
        const bool immagini = g == Genere::Immagine;
        const QList<Riga> righe = Righe(percorso, immagini ? "EEPROM" : "DATI", &errore);
        if (!errore.isEmpty())
            return errore;
        for (const Riga& r : righe) {
            const QString f = QString("%1/E/ARCHIVI/%2/%3/%4/").arg(radice, immagini ? "EEPROM" : "DIR_DATI",
                                                                     r.marca, r.modello)
                              + r.file + (immagini ? ".VRK" : ".DAT");
            QFile file(f);
            if (!file.open(QIODevice::ReadOnly))
                return "backup row without its file: " + f;
            if (immagini && !ImmagineValida(file.readAll()))
                return "backup image not whole: " + f;
        }
    }
    return {};
}

// The hidden temporary copies that killed copies left under P and E.
int CopieTemporanee(const QString& radice)
{
    int n = 0;
    for (const char* c : {"/P/ARCHIVI", "/E/ARCHIVI"}) {
        QDirIterator it(radice + c, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (CopiaTemporanea(QFileInfo(it.next()).fileName()))
                ++n;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qa(argc, argv);
    const QStringList a = qa.arguments();
    if (a.value(1) == "--lavoro") {
        for (;;)
            Lavoro(a.value(2));
    }
    if (a.value(1) == "--una")
        return Lavoro(a.value(2));
    const QString radice = a.value(1);
    const int uccisioni = a.value(2, "200").toInt();
    if (radice.isEmpty() || !QDir(radice).isEmpty()) {
        std::fprintf(stderr, "usage: fatica_salvataggio <empty folder> [kills]\n");
        return 2;
    }
    Preparo(radice);
    for (int i = 0; i < uccisioni; ++i) {
        QProcess lavoro;
        lavoro.start(qa.applicationFilePath(), {"--lavoro", radice});
        lavoro.waitForStarted();
        QThread::msleep(QRandomGenerator::global()->bounded(20, 1500));
        ::kill(pid_t(lavoro.processId()), SIGKILL);
        lavoro.waitForFinished();
        const QString guasto = Controllo(radice);
        if (!guasto.isEmpty()) {
            std::fprintf(stderr, "after kill %d: %s\n", i + 1, qPrintable(guasto));
            return 1;
        }
    }
    // The next run removes the temporary copies that the kills left in the
    // folders it writes (here every folder of P and E).
    const int lasciate = CopieTemporanee(radice);
    QProcess ultima;
    ultima.start(qa.applicationFilePath(), {"--una", radice});
    ultima.waitForFinished(-1);
    const QString guasto = Controllo(radice);
    const int rimaste = CopieTemporanee(radice);
    std::printf("%d kills, checks passed; %d temporary copies left by the kills, %d after a last run, which %s%s\n",
                uccisioni, lasciate, rimaste, ultima.exitCode() == 0 ? "completed" : "did not complete",
                guasto.isEmpty() ? "" : qPrintable(" (" + guasto + ")"));
    return ultima.exitCode() == 0 && guasto.isEmpty() && rimaste == 0 ? 0 : 1;
}
