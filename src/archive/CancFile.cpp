/*
 * Deletes the card shown in the window together with its file, once the user has confirmed. The
 * base window supplies the list, the card frame and the open table; this code finds the card's row
 * in that table and hands it to CancelloScheda. The genre given to the constructor picks the form,
 * and the form decides the strings and the folder used.
 */
#include "CancFile.h"

#include "Archiviazione.h"
#include "ArchiviDB.h"
#include "RiquadroScheda.h"
#include "Schede.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <MotivoErrore.h>
#include <ScritturaFile.h>

#include <QLabel>
#include <QLineEdit>

namespace archivio {

namespace {

constexpr FormaFinestra FormaEEPROM{"CancFile", Genere::Immagine, false, false, 301,
                                    "Cancella", Qt::Key_F2, "F2", 105, false};
constexpr FormaFinestra FormaDati{"CancFileD", Genere::Registrazione, false, false, 310,
                                  "Cancella", Qt::Key_F2, "F2", 105, false};

}  // namespace

CancFile::CancFile(Applicazione& app, Collegamento& link, Genere genere, QWidget* genitore)
    : FinestraSchede(app, link, genere == Genere::Immagine ? FormaEEPROM : FormaDati, genitore)
{
}

void CancFile::TastoPrincipale_Click()
{
    // Strings 330 to 333 for images, 605 to 608 for recordings.
    const bool immagini = forma_.Archivio == Genere::Immagine;
    // With i = 2 the question is string 332 for an image and 607 for a recording.
    auto testo = [immagini](int i) { return immagini ? 330 + i : 605 + i; };
    if (NumeroRighe() == 0) {
        platform::Beep();
        Avviso(testo(0), 48);
        return;
    }
    if (Selezionata() < 0) {
        platform::Beep();
        Avviso(testo(1), 48);
        return;
    }
    Avviso(testo(2), 36);
    if (app_.RispostaMessaggio != 6)
        return;
    platform::Database* db = Archivio();
    platform::Recordset* rs = Tabella();
    const QString marca = Campo(0), modello = Campo(1), file = Campo(8);
    // CancelloScheda deletes the row on which the table stands, so the search has to come first; a
    // database or table that is not open counts as a failed search.
    const Ricerca ricerca = db && rs ? CercoScheda(*rs, file, marca, modello) : Ricerca::Fallita;
    if (ricerca == Ricerca::Fallita)
        Avviso(362, 48);
    if (ricerca != Ricerca::Trovata)
        return;
    platform::ErroreSistema errore;
    const int esito = CancelloScheda(*db, *rs, CartellaBase(), forma_.Archivio, marca, modello, file, &errore);
    if (esito < 0)
        return;
    if (esito == 485) {
        // The file the system would not remove, and why.
        platform::Beep();
        Avviso(TestoAccessoFile(app_, errore), 48);
        return;
    }
    if (esito != 0) {
        Avviso(esito, 48);
        return;
    }
    platform::Beep();
    Avviso(testo(3), 48);
    for (QLabel* l : Scheda->InfSc)
        l->clear();
    Scheda->Inf_Scheda[0]->setText(QString());
    Scheda->Inf_Scheda[1]->setText(QString());
    // Clearing the two boxes rebuilds the list only when their text changes, so it is rebuilt here
    // in any case.
    Ricostruisco();
}

}  // namespace archivio
