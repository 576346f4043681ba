/*
 * Reads an image file into one unbroken string and cuts such a string back into lines, which a
 * save writes alike to two files.
 */
#include "FileImmagineOff.h"

#include <Cartella.h>
#include <LetturaFile.h>
#include <ScritturaFile.h>

std::optional<QString> LeggoImmagineOff(const QString& percorso, platform::ErroreSistema* errore)
{
    const auto dati = platform::LeggoFile(percorso, -1, errore);
    if (!dati)
        return std::nullopt;
    QByteArray unite;
    unite.reserve(dati->size());
    // Blank lines and a missing last line end make no difference; spaces and other bytes stay in
    // the result.
    for (char c : *dati)
        if (c != '\r' && c != '\n')
            unite.append(c);
    return QString::fromLatin1(unite);
}

QByteArray TestoFileImmagine(const QString& immagine)
{
    const QByteArray testo = immagine.toLatin1();
    QByteArray file;
    // 70 characters give lines of 32, 32 and 6; an empty image gives no lines.
    for (qsizetype i = 0; i < testo.size(); i += 32) {
        file.append(testo.mid(i, 32));
        file.append("\r\n");
    }
    return file;
}

bool ScrivoImmagineOff(const QString& percorso, const QString& immagine, platform::ErroreSistema* errore)
{
    return platform::ScrivoFileIntero(percorso, TestoFileImmagine(immagine), errore);
}

bool SalvoFileImmagine(const QString& dirProgramma, const QString& nomeFileEE, const QString& immagine,
                       platform::ErroreSistema* errore)
{
    const QString lavoro = platform::TrovoVoce(dirProgramma, QStringLiteral("NUOVAEE.EEP"));
    if (!ScrivoImmagineOff(lavoro, immagine, errore))
        return false;
    // If this second write fails, the work file already holds the new image.
    return ScrivoImmagineOff(nomeFileEE, immagine, errore);
}
