#pragma once
// A program folder with the archive databases and a link without a line,
// for the card windows that do not talk to the ECU.
#include "Falsi.h"

#include <ArchiviDB.h>
#include <Cartelle.h>
#include <FinestraSchede.h>

#include <Database.h>

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>

struct BancoSchede {
    QTemporaryDir cartella;
    Applicazione app;
    LineaFalsa linea;
    std::unique_ptr<Collegamento> c;
    QStringList messaggi;
    int beep = 0;

    BancoSchede()
    {
        CaricoTestiDiProva();
        app.DirProgramma = cartella.path();
        app.LinguaCorrente = 1;
        c = std::make_unique<Collegamento>(app, linea);
        archivio::CreoArchivioEEPROM(app.DirProgramma, "ARCHIVIO.MDB");
        archivio::CreoArchivioDati(app.DirProgramma, "ARCHDATI.MDB");
        platform::ImpostoBeep([this] { ++beep; });
    }
    ~BancoSchede() { platform::ImpostoBeep({}); }

    // A card row, and its file when `contenuto` is not null.
    void Scheda(archivio::Genere g, const QString& marca, const QString& modello, const QString& file,
                const QByteArray& contenuto = QByteArray(), const QString& tipo = "0")
    {
        const bool immagine = g == archivio::Genere::Immagine;
        auto db = platform::Database::Apro(cartella.filePath(immagine ? "ARCHIVI/ARCHIVIO.MDB" : "ARCHIVI/ARCHDATI.MDB"));
        auto rs = db->AproTabella(immagine ? "EEPROM" : "DATI");
        rs->Nuovo();
        rs->Imposto("MARCA", marca);
        rs->Imposto("MODELLO", modello);
        rs->Imposto("FILE", file);
        rs->Imposto("TIPOEE", tipo);
        rs->Aggiorno();
        if (!contenuto.isNull()) {
            const QString cart = QString("ARCHIVI/%1/%2/%3").arg(immagine ? "EEPROM" : "DIR_DATI", marca, modello);
            QDir(cartella.path()).mkpath(cart);
            QFile f(cartella.filePath(cart + "/" + file + archivio::Estensione(g)));
            f.open(QIODevice::WriteOnly);
            f.write(contenuto);
        }
    }

    // FILE of every row, as another holder of the database sees them after
    // the window has closed it.
    QStringList Righe(archivio::Genere g) const
    {
        const bool immagine = g == archivio::Genere::Immagine;
        auto db = platform::Database::Apro(cartella.filePath(immagine ? "ARCHIVI/ARCHIVIO.MDB" : "ARCHIVI/ARCHDATI.MDB"));
        QStringList r;
        if (!db)
            return {"(held)"};
        auto rs = db->AproTabella(immagine ? "EEPROM" : "DATI");
        for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
            r << QString("%1/%2/%3=%4").arg(rs->Valore("MARCA").toString(), rs->Valore("MODELLO").toString(),
                                           rs->Valore("FILE").toString(), rs->Valore("TIPOEE").toString());
        return r;
    }

    // Selects the line of the card and shows it, as a click does.
    static bool Scelgo(archivio::FinestraSchede& w, const QString& riga, const QString& file)
    {
        for (int i = 0; i < w.NomeEsi.size(); ++i)
            if (w.NomeEsi[i] == file && w.ElencoEsi->model()->index(i, 0).data().toString() == riga) {
                w.ElencoEsi->setCurrentIndex(w.ElencoEsi->model()->index(i, 0));
                w.ElencoEsi_Click();
                return true;
            }
        return false;
    }
};

// Answers every message box with `risposta` ("TastoYes", "TastoNo",
// "TastoOK"; OK where the box has no such button) and notes its text.
inline void Rispondo(QWidget* m, const char* risposta, QStringList& testi)
{
    if (auto* l = m->findChild<QLabel*>("Segnalazione"))
        testi << l->text();
    auto* t = m->findChild<QPushButton*>(risposta);
    if (!t || !t->isVisible())
        t = m->findChild<QPushButton*>("TastoOK");
    t->click();
}
