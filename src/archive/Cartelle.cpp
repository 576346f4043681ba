/*
 * Turns a card's make, model and FILE into the paths of the archive tree, and makes or removes
 * folders of that tree. CartellaGenere finds the genre folder, and the model folder and file paths
 * are built under it by PercorsoSotto, which gets each part with its greatest width.
 */
#include "Cartelle.h"

#include "ArchiviDB.h"

#include <Cartella.h>
#include <PercorsoArchivio.h>

#include <QDir>
#include <QFileInfo>

namespace archivio {

bool CreoPercorso(const QString& percorso, platform::ErroreSistema* errore)
{
    // Trimmed first, so that a path of blanks counts as empty and makes no folder.
    const QString p = percorso.trimmed();
    return !p.isEmpty() && platform::CreoCartelle(p, errore);
}

void CancelloDirVuota(const QString& percorso)
{
    // rmdir refuses a folder that still holds something, so a caller need not look inside first.
    QDir().rmdir(percorso);
}

QString CartellaGenere(const QString& base, Genere genere)
{
    const QString archivi = platform::TrovoVoce(base, QStringLiteral("ARCHIVI"));
    return platform::TrovoVoce(archivi, genere == Genere::Immagine ? QStringLiteral("EEPROM")
                                                                   : QStringLiteral("DIR_DATI"));
}

QString Estensione(Genere genere)
{
    return genere == Genere::Immagine ? QStringLiteral(".VRK") : QStringLiteral(".DAT");
}

std::optional<QString> CartellaScheda(const QString& base, Genere genere, const QString& marca,
                                      const QString& modello)
{
    return CartellaModello(CartellaGenere(base, genere), marca, modello);
}

std::optional<QString> CartellaModello(const QString& cartellaGenere, const QString& marca, const QString& modello)
{
    return platform::PercorsoSotto(cartellaGenere, {{marca, LarghezzaMarca}, {modello, LarghezzaModello}});
}

std::optional<QString> FileScheda(const QString& base, Genere genere, const QString& marca, const QString& modello,
                                  const QString& file)
{
    // For an image with make M1, model X2 and file P3 the path ends in EEPROM/M1/X2/P3.VRK.
    return platform::PercorsoSotto(CartellaGenere(base, genere),
                                   {{marca, LarghezzaMarca}, {modello, LarghezzaModello}, {file, LarghezzaFile}},
                                   Estensione(genere));
}

}  // namespace archivio
