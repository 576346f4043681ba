#pragma once
// The off-line editor's test bench: a fixture archive with one card and its
// image file, the simulator's sample images, and the opening of the first
// entry.
#include "BancoSchede.h"

#include <MessaPOff.h>
#include <ecusim/Immagini.h>

#include <QListWidget>
#include <QtTest>

// The simulator's sample of a kind: an image that passes every check.
inline QByteArray Campione(int tipo, bool gemella = false)
{
    return ecusim::ImmagineCampione({tipo, gemella});
}

inline QByteArray CampioneVRK(int tipo, bool gemella = false)
{
    return ecusim::TestoVRK(Campione(tipo, gemella));
}

// The archive of the tests: one card with its image file.
struct BancoOff : BancoSchede {
    QString percorso;  // the archived image

    void Immagine(const QByteArray& testo, const QString& tipo = "0", const QString& targa = "AB12")
    {
        Scheda(archivio::Genere::Immagine, "Fiat", "Punto", targa, testo, tipo);
        percorso = cartella.filePath("ARCHIVI/EEPROM/Fiat/Punto/" + targa + ".VRK");
    }
    QString Lavoro() const { return cartella.filePath("NUOVAEE.EEP"); }
};

// Opens the first entry of the list, as a click and F1 do.
inline void Apro(MessaPOff& w)
{
    QVERIFY(w.ElencoEsi()->count() > 0);
    w.ElencoEsi()->setCurrentRow(0);
    w.Seleziona_Click();
}
