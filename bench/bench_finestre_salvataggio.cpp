// The backup and restore windows on their own path, beside `cp -a` of the
// same ARCHIVI folder in the same run: a total backup of both archives
// through `Salvat` into a new folder and over the set it wrote, and a total
// restore through `Ripri` into an empty archive, each started by its button
// in a shown window (offscreen), progress, card labels and events as the
// installer has them. Every figure is printed as the median of the rounds
// and as a multiple of the median `cp -a`.
//
//   QT_QPA_PLATFORM=offscreen bench_finestre_salvataggio [rounds] [images] [recordings] [KiB per recording]
//
// (default 5 rounds of 5,000 images and 3,000 recordings of 70 KiB, about
// 217 MB). The archive is written under the current folder, caches warm;
// the disk is synced before each contender. The tree of a restore window
// lists the set's folder and its parents: run it from a quiet folder.
#include "WatchdogFinto.h"

#include <ArchiviDB.h>
#include <Cartelle.h>
#include <Ripri.h>
#include <RipristinoArchivio.h>
#include <Salvat.h>
#include <SceltaDestinazione.h>

#include <Applicazione.h>
#include <Avvisi.h>
#include <Database.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

using archivio::Genere;

// An archive of `immagini` image cards and `registrazioni` recordings, 40
// makes of 10 models each, under `programma`.
void CreoArchivio(const QString& programma, int immagini, int registrazioni, int kib)
{
    QByteArray immagine;
    for (int r = 0; r < 32; ++r)
        immagine += QByteArray(32, "0123456789ABCDEF"[r % 16]) + "\r\n";
    QByteArray dati = "GIRI;LAMBDA;TPS;LIVELLO;STEP\r\nrpm;mV;mV;%;passi\r\n";
    for (int r = 0; dati.size() < kib * 1024; ++r)
        dati += QByteArray::number(800 + r % 5000) + ";" + QByteArray::number(r % 1000) + ";"
                + QByteArray::number(500 + r % 4000) + ";" + QByteArray::number(r % 100) + ";"
                + QByteArray::number(r % 255) + "\r\n";
    dati.truncate(kib * 1024);

    for (Genere g : {Genere::Immagine, Genere::Registrazione}) {
        const bool ee = g == Genere::Immagine;
        const QString nomeDb = ee ? "ARCHIVIO.MDB" : "ARCHDATI.MDB";
        ee ? archivio::CreoArchivioEEPROM(programma, nomeDb) : archivio::CreoArchivioDati(programma, nomeDb);
        auto db = platform::Database::Apro(programma + "/ARCHIVI/" + nomeDb);
        auto rs = db->AproTabella(ee ? "EEPROM" : "DATI");
        db->Inizio();
        const int quante = ee ? immagini : registrazioni;
        for (int i = 0; i < quante; ++i) {
            const QString marca = QString("MARCA%1").arg(i % 40);
            const QString modello = QString("Modello %1").arg(i / 40 % 10);
            const QString file = QString("%1%2").arg(ee ? "T" : "R").arg(i, 6, 10, QChar('0'));
            rs->Nuovo();
            rs->Imposto("MARCA", marca);
            rs->Imposto("MODELLO", modello);
            rs->Imposto("ANNO", "2019");
            rs->Imposto("SIGLA_MOTORE", "188A4000");
            rs->Imposto("TIPO_CENTR", "AFTM");
            rs->Imposto("RIDUTTORE", "RID 1");
            rs->Imposto("MISCELATORE", "MIX 2");
            rs->Imposto("NOTE", "impianto sequenziale");
            rs->Imposto("FILE", file);
            rs->Imposto("TIPOEE", "0");
            rs->Aggiorno();
            const QString cartella =
                QString("%1/ARCHIVI/%2/%3/%4").arg(programma, ee ? "EEPROM" : "DIR_DATI", marca, modello);
            QDir().mkpath(cartella);
            QFile f(cartella + "/" + file + (ee ? ".VRK" : ".DAT"));
            f.open(QIODevice::WriteOnly);
            f.write(ee ? immagine : dati);
        }
        db->Confermo();
    }
}

// Each contender starts with nothing of the one before still waiting to be
// written out, so none pays for another's writes.
double Secondi(const std::function<void()>& lavoro)
{
    ::sync();
    QElapsedTimer t;
    t.start();
    lavoro();
    return double(t.nsecsElapsed()) / 1e9;
}

double Mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void CopiaCpA(const QString& archivi, const QString& destinazione)
{
    QDir().mkpath(destinazione);
    if (QProcess::execute("cp", {"-a", archivi, destinazione + "/ARCHIVI"}) != 0)
        std::fprintf(stderr, "cp -a failed\n");
}

// A total backup of both archives through the window, as the installer
// starts it: the path typed, `Salva` pressed.
void SalvoConFinestra(Applicazione& app, QWidget& principale, WatchdogFinto& watchdog, const QString& destinazione)
{
    Salvat f(app, [] { return 3; }, &watchdog, &principale);
    f.show();
    f.Destinazione->NomeFileS->setText(destinazione);
    f.Salva->click();
    if (f.Segnalazione->text() != app.Testo(475))
        std::fprintf(stderr, "backup failed: %s\n", qPrintable(f.Segnalazione->text()));
}

// A total restore of both archives through the window into the archive of
// `app`, from the set under `sorgente`.
void RipristinoConFinestra(Applicazione& app, QWidget& principale, WatchdogFinto& watchdog, const QString& sorgente)
{
    Ripri f(app, [] { return 3; }, &watchdog, &principale);
    f.show();
    f.Sorgente->ImpostoCartella(sorgente);
    f.Ripristina->click();
    if (f.Segnalazione->text() != app.Testo(494))
        std::fprintf(stderr, "restore failed: %s\n", qPrintable(f.Segnalazione->text()));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    const int giri = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int immagini = argc > 2 ? atoi(argv[2]) : 5000;
    const int registrazioni = argc > 3 ? atoi(argv[3]) : 3000;
    const int kib = argc > 4 ? atoi(argv[4]) : 70;
    platform::ImpostoBeep([] {});

    QTemporaryDir base(QDir::currentPath() + "/bench-finestre-XXXXXX");
    Applicazione app;
    app.LinguaCorrente = 1;
    app.DirProgramma = base.filePath("Programma");
    QDir().mkpath(app.DirProgramma);
    std::printf("writing the archive: %d images, %d recordings of %d KiB\n", immagini, registrazioni, kib);
    CreoArchivio(app.DirProgramma, immagini, registrazioni, kib);

    QWidget principale;
    WatchdogFinto watchdog;
    watchdog.setInterval(4000);
    watchdog.start();
    const QString archivi = app.DirProgramma + "/ARCHIVI";
    // Caches warm for every contender.
    CopiaCpA(archivi, base.filePath("riscaldo"));
    QDir(base.filePath("riscaldo")).removeRecursively();

    QList<double> cp, nuovo, sopra, ripristino, nucleo;
    for (int g = 0; g < giri; ++g) {
        const QString c = base.filePath(QString("cp%1").arg(g));
        cp << Secondi([&] { CopiaCpA(archivi, c); });
        QDir(c).removeRecursively();

        const QString d = base.filePath(QString("set%1").arg(g));
        nuovo << Secondi([&] { SalvoConFinestra(app, principale, watchdog, d); });
        sopra << Secondi([&] { SalvoConFinestra(app, principale, watchdog, d); });

        Applicazione vuota;
        vuota.LinguaCorrente = app.LinguaCorrente;
        vuota.DirProgramma = base.filePath(QString("vuota%1").arg(g));
        const auto conFinestra = [&] {
            QDir().mkpath(vuota.DirProgramma);
            ripristino << Secondi([&] { RipristinoConFinestra(vuota, principale, watchdog, d); });
            QDir(vuota.DirProgramma).removeRecursively();
        };
        // The same restore without the window: what the window adds.
        const auto senzaFinestra = [&] {
            QDir().mkpath(vuota.DirProgramma);
            nucleo << Secondi([&] {
                if (salvataggio::Ripristino(vuota, d, salvataggio::Passate(3), std::nullopt, {}).Stringa != 494)
                    std::fprintf(stderr, "restore without the window failed\n");
            });
            QDir(vuota.DirProgramma).removeRecursively();
        };
        // A restore right after another one's files were removed runs
        // faster (the file system reuses what was freed): the two take
        // turns at going first.
        if (g % 2 == 0) {
            conFinestra();
            senzaFinestra();
        } else {
            senzaFinestra();
            conFinestra();
        }
        QDir(d).removeRecursively();
        std::printf("round %d of %d: cp -a %.3f s, backup into a new folder %.3f s, over the set %.3f s, "
                    "restore into an empty archive %.3f s (without the window %.3f s)\n",
                    g + 1, giri, cp.last(), nuovo.last(), sopra.last(), ripristino.last(), nucleo.last());
        std::fflush(stdout);
    }
    const double base_ = Mediana(cp);
    std::printf("medians: cp -a of ARCHIVI %.3f s\n", base_);
    const auto riga = [base_](const char* nome, const QList<double>& v) {
        std::printf("  %-40s %.3f s  %.2f x cp -a\n", nome, Mediana(v), Mediana(v) / base_);
    };
    riga("backup window, into a new folder", nuovo);
    riga("backup window, over the same set", sopra);
    riga("restore window, into an empty archive", ripristino);
    riga("the same restore without the window", nucleo);
    return 0;
}
