#pragma once
// A program folder with both archives and a destination folder beside it,
// for the backup and restore tests: cards written straight into a
// database, their files, and the rows read back as one line each.
#include "TestiProva.h"

#include <ArchiviDB.h>
#include <Cartelle.h>
#include <ElencoArchivio.h>

#include <Applicazione.h>
#include <Avvisi.h>
#include <Database.h>
#include <Testi.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

struct ArchivioProva {
    QTemporaryDir base;
    QString P, D;
    Applicazione app;
    int beep = 0;

    ArchivioProva()
    {
        CaricoTestiDiProva();
        P = base.filePath("Programma");
        D = base.filePath("Chiavetta");
        QDir().mkpath(P);
        QDir().mkpath(D);
        app.DirProgramma = P;
        app.LinguaCorrente = 1;
        archivio::CreoArchivioEEPROM(P, "ARCHIVIO.MDB");
        archivio::CreoArchivioDati(P, "ARCHDATI.MDB");
        platform::ImpostoBeep([this] { ++beep; });
    }
    ~ArchivioProva() { platform::ImpostoBeep({}); }

    static QString Tabella(archivio::Genere g) { return g == archivio::Genere::Immagine ? "EEPROM" : "DATI"; }
    static QString Cartella(archivio::Genere g) { return g == archivio::Genere::Immagine ? "EEPROM" : "DIR_DATI"; }

    // A card in the database `db` (under `radice`/ARCHIVI), and its file
    // when `contenuto` is not null. `valori`: MARCA, MODELLO, FILE, TIPOEE
    // (a null QVariant for Null), then optionally NOTE.
    static void Scheda(const QString& radice, const QString& db, archivio::Genere g, const QVariantList& valori,
                       const QByteArray& contenuto = QByteArray())
    {
        auto d = platform::Database::Apro(radice + "/ARCHIVI/" + db);
        QVERIFY(d);
        auto rs = d->AproTabella(Tabella(g));
        QVERIFY(rs);
        rs->Nuovo();
        rs->Imposto("MARCA", valori.value(0));
        rs->Imposto("MODELLO", valori.value(1));
        rs->Imposto("FILE", valori.value(2));
        rs->Imposto("TIPOEE", valori.value(3));
        rs->Imposto("NOTE", valori.value(4));
        QCOMPARE(rs->Aggiorno(), platform::ErroreDB::Nessuno);
        if (!contenuto.isNull())
            FileScheda(radice, g, valori.value(0).toString(), valori.value(1).toString(), valori.value(2).toString(),
                       contenuto);
    }
    void Locale(archivio::Genere g, const QVariantList& valori, const QByteArray& contenuto = QByteArray())
    {
        Scheda(P, g == archivio::Genere::Immagine ? "ARCHIVIO.MDB" : "ARCHDATI.MDB", g, valori, contenuto);
    }

    static void FileScheda(const QString& radice, archivio::Genere g, const QString& marca, const QString& modello,
                           const QString& file, const QByteArray& contenuto)
    {
        const QString cartella =
            QString("%1/ARCHIVI/%2/%3/%4").arg(radice, Cartella(g), marca.trimmed(), modello.trimmed());
        QVERIFY(QDir().mkpath(cartella));
        QFile f(cartella + "/" + file.trimmed() + archivio::Estensione(g));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenuto);
    }

    // Every row of the table as "MARCA|MODELLO|FILE|TIPOEE|NOTE", Null as
    // "~", in the order of PER_FILE and then of insertion.
    static QStringList Righe(const QString& percorsoDB, archivio::Genere g)
    {
        auto d = platform::Database::Apro(percorsoDB);
        if (!d)
            return {"(none)"};
        auto rs = d->AproTabella(Tabella(g));
        if (!rs)
            return {"(no table)"};
        rs->ImpostoIndice("PER_FILE");
        QStringList r;
        for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo()) {
            QStringList campi;
            for (const char* c : {"MARCA", "MODELLO", "FILE", "TIPOEE", "NOTE"}) {
                const QVariant v = rs->Valore(c);
                campi << (v.isNull() ? QString("~") : v.toString());
            }
            r << campi.join('|');
        }
        return r;
    }
    QStringList RigheLocali(archivio::Genere g) const
    {
        return Righe(P + (g == archivio::Genere::Immagine ? "/ARCHIVI/ARCHIVIO.MDB" : "/ARCHIVI/ARCHDATI.MDB"), g);
    }
    QStringList RigheSet(archivio::Genere g) const
    {
        return Righe(D + (g == archivio::Genere::Immagine ? "/ARCHIVI/DBEEPROM.MDB" : "/ARCHIVI/DBDATI.MDB"), g);
    }

    // The lines "LINE|FILE" of the listing of the database `percorsoDB`
    // (every kind and family chosen), in the order asked, each with its
    // row's key, as a card list holds them.
    QList<archivio::VoceElenco> Voci(const QString& percorsoDB, archivio::Genere g, const QStringList& righe) const
    {
        QList<archivio::VoceElenco> elenco, voci;
        archivio::ElencoArchivio(elenco, g == archivio::Genere::Immagine ? 1 : 2, 1, 1, 1, 1, 1, percorsoDB, app);
        for (const QString& riga : righe)
            for (const archivio::VoceElenco& v : elenco)
                if (v.Riga + '|' + v.File == riga) {
                    voci << v;
                    break;
                }
        return voci;
    }

    static QByteArray Contenuto(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    // Every file under `radice`/ARCHIVI/<folder>, relative, sorted.
    static QStringList File(const QString& radice, archivio::Genere g)
    {
        QStringList r;
        const QString cartella = radice + "/ARCHIVI/" + Cartella(g);
        QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(cartella).relativeFilePath(it.next());
        r.sort();
        return r;
    }
};
