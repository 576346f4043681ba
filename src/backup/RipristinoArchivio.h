#pragma once
// Merging a backup set into the program's archives, without the windows.
// Each pass works on a staging copy of the set's database in the program
// folder (removed at the end, and at the start when an earlier run left it).
// A card of the set that the archive holds for the same car is asked about:
// overwrite it, keep the local one, or store the incoming one under a new
// plate. The file goes first, written beside the local one and renamed over
// it; the row follows, so a failure leaves card and file as they were. An
// incoming card without a file that overwrites a local one takes the local
// file away with the row. The rows stored are committed before each
// question, and an overwritten card's row with its file (see
// Sovrascrittura.h).
#include "CartellaSalvataggio.h"
#include "SalvoArchivio.h"

#include <Schede.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class Applicazione;

namespace platform {
class Database;
}

namespace salvataggio {

// What the question needs: the incoming card and the local archive.
struct Domanda {
    Genere Archivio;
    QStringList Scheda;  // the nine card texts of the incoming card, Null as empty
    platform::Database& Locale;
    QString Tabella;
    QString Cartella;    // the local folder of the card's file
    QString Estensione;
};

struct Risposta {
    int Codice = 7;        // 6 overwrite, 7 keep, 1 under a new plate
    QString NomeFile;      // with 1: the new plate
    QStringList Campi;     // with 1: the texts of card fields 2 to 7
    bool Interrotta = false;  // the question was closed from outside
};

struct Ascolto {
    // A pass found its database and starts.
    std::function<void(Genere)> Avvio;
    // The card about to be merged (its ten values); false stops the restore
    // (the window went away).
    std::function<bool(const QVariantList&)> Scheda;
    std::function<Risposta(const Domanda&)> Chiedo;
};

// Restores the passes from the set under `sorgente`: every card the
// editions' rule takes, or with `voci` only the cards of those list lines
// (one pass). Succeeds only when at least one pass found its database and
// every pass that found one handled all its cards; a set halfway through a
// switch that cannot be finished fails as a damaged one. The text is 494 or
// 495. An overwrite of a card that a kill cut short is first finished or
// undone (see Sovrascrittura.h).
Esito Ripristino(const Applicazione& app, const QString& sorgente, const QList<Genere>& passate,
                 const std::optional<QList<archivio::VoceElenco>>& voci, const Ascolto& ascolto);

// Removes the staging copies of both passes (their lock files, and the
// temporary copies a killed run left) from the program folder.
void RimuovoCopie(const QString& dirProgramma);

}  // namespace salvataggio
