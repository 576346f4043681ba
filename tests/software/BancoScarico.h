#pragma once
// A download window stand-in that drives ScaricoSoftware and records what
// the window would show, and a writer of S-record files in the program
// folder.
#include "ModelloS19.h"

#include <ScaricoSoftware.h>
#include <ServiziSoftware.h>

#include <QDir>
#include <QFile>
#include <QStringList>

class FinestraScarico : public FinestraProgFlash {
public:
    QStringList segnalazioni;
    bool abilitata = true;
    ScaricoSoftware* scarico = nullptr;

    void Segnalazione(const QString& t) override { segnalazioni << t; }
    void Abilito(bool a) override { abilitata = a; }
    void InvioRecordFlash(const QByteArray& t) override
    {
        if (scarico)
            scarico->InvioRecordFlash(t);
    }
};

// An S-record file of `byte` bytes from 0x8000 in 16-byte lines: ceil(byte / 64) records.
inline QString ScrivoS19(const QString& cartella, int byte, bool checksumSbagliato = false)
{
    QByteArray testo = "S00600004844521B\r\n";
    for (int i = 0; i < byte; i += 16) {
        QByteArray dati;
        for (int j = i; j < qMin(byte, i + 16); ++j)
            dati.append(char(j * 37 + 5));
        QByteArray riga = modello::RigaS1(0x8000 + i, dati);
        if (checksumSbagliato && i == 16)
            riga.back() = riga.back() == '0' ? '1' : '0';
        testo += riga + "\r\n";
    }
    testo += "S9030000FC\r\n";
    QDir(cartella).mkpath(QStringLiteral("SOFTWARE/FILES19"));
    const QString percorso = cartella + QStringLiteral("/SOFTWARE/FILES19/PROVA.S19");
    QFile f(percorso);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(testo);
    return percorso;
}

// The records the file must give, worked out from the model.
inline QList<QByteArray> RecordAttesi(int byte)
{
    QList<QByteArray> r;
    for (int base = 0; base < byte; base += 64) {
        QByteArray rec;
        rec.append(char((0x8000 + base) >> 8)).append(char((0x8000 + base) & 0xFF));
        for (int j = base; j < base + 64; ++j)
            rec.append(j < byte ? char(j * 37 + 5) : char(0xFF));
        r << rec;
    }
    return r;
}
