#include "CancFile.h"

#include "ArchiviDB.h"
#include "RiquadroScheda.h"
#include "Schede.h"

#include <Applicazione.h>
#include <Avvisi.h>

#include <QFile>
#include <QFileInfo>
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
    if (!db || !rs || !CercoScheda(*rs, file, marca, modello))
        return;
    // The row and the file go together: the row is deleted in a
    // transaction that is committed only once the file is gone.
    const auto percorso = FileScheda(CartellaBase(), forma_.Archivio, marca, modello, file);
    if (!db->Inizio())
        return;
    if (rs->Elimino() != platform::ErroreDB::Nessuno) {
        db->Annullo();
        Avviso(362, 48);
        return;
    }
    if (percorso) {
        const QFileInfo info(*percorso);
        if ((info.exists() || info.isSymLink()) && (!info.isFile() || !QFile::remove(*percorso))) {
            db->Annullo();
            platform::Beep();
            Avviso(485, 48);
            return;
        }
    }
    if (!db->Confermo()) {
        db->Annullo();
        Avviso(362, 48);
        return;
    }
    if (const auto cartella = CartellaScheda(CartellaBase(), forma_.Archivio, marca, modello)) {
        CancelloDirVuota(*cartella);
        CancelloDirVuota(QFileInfo(*cartella).path());
    }
    platform::Beep();
    Avviso(testo(3), 48);
    for (QLabel* l : Scheda->InfSc)
        l->clear();
    Scheda->Inf_Scheda[0]->setText(QString());
    Scheda->Inf_Scheda[1]->setText(QString());
    Ricostruisco();
}

}  // namespace archivio
