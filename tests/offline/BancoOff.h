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

// The bytes of a file, none when it cannot be read.
inline QByteArray Leggo(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window shown and in front, as the installer works with it.
inline bool Mostro(MessaPOff& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// A click on line `riga` of the archive list, then F1 where the focus is.
inline void AproRiga(MessaPOff& w, int riga)
{
    QListWidget* l = w.ElencoEsi();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
}

// Opens the first entry of the list, as a click and F1 do.
inline void Apro(MessaPOff& w)
{
    QVERIFY(w.ElencoEsi()->count() > 0);
    w.ElencoEsi()->setCurrentRow(0);
    w.Seleziona_Click();
}
