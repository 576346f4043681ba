/*
 * Files a vehicle card and then starts a recording named after it. One click runs the whole
 * sequence: ECU and field checks, card search, confirmation when the card exists, disk work,
 * database row, callback. A failed check, search, disk step or row update returns early, so the
 * callback runs only once the row has been stored.
 */
#include "Memorf.h"

#include "ArchiviDB.h"
#include "RiquadroScheda.h"
#include "Schede.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <Collegamento.h>
#include <MotivoErrore.h>
#include <ScritturaFile.h>
#include <TestoByte.h>

#include <QLineEdit>

namespace archivio {

namespace {

constexpr FormaFinestra Forma{"Memorf", Genere::Registrazione, true, false, 310,
                              "Memorizza", Qt::Key_F1, "F1", 117, false};

}  // namespace

Memorf::Memorf(Applicazione& app, Collegamento& link, std::function<void(const QString&)> avvio, QWidget* genitore)
    : FinestraSchede(app, link, Forma, genitore), avvio_(std::move(avvio))
{
}

void Memorf::TastoPrincipale_Click()
{
    if (link_.TipoCentralina < 0) {
        platform::Beep();
        Avviso(653, 64);
        return;
    }
    if (!Controllo(0, LarghezzaMarca) || !Controllo(1, LarghezzaModello) || !Controllo(8, LarghezzaFile))
        return;
    platform::Database* db = Archivio();
    platform::Recordset* rs = Tabella();
    // A missing database or table counts as a failed search, which keeps a null `rs` from being
    // used further down.
    const Ricerca ricerca = db && rs ? CercoScheda(*rs, Campo(8), Campo(0), Campo(1)) : Ricerca::Fallita;
    if (ricerca == Ricerca::Fallita) {
        Avviso(362, 48);
        return;
    }
    const bool stessa = ricerca == Ricerca::Trovata;
    if (stessa) {
        platform::Beep();
        Avviso(334, 36);
        if (app_.RispostaMessaggio != 6) {
            Scheda->Inf_Scheda[8]->setFocus();
            return;
        }
    }
    // The same capitals go into the recording's path and into the FILE column.
    const QString file = platform::MaiuscoloByte(Campo(8));
    // Folders and the old recording first: on failure nothing is written
    // and nothing starts.
    const auto cartella = CartellaScheda(CartellaBase(), Genere::Registrazione, Campo(0), Campo(1));
    const auto registrazione = FileScheda(CartellaBase(), Genere::Registrazione, Campo(0), Campo(1), file);
    platform::ErroreSistema errore;
    if (!cartella || !registrazione || !CreoPercorso(*cartella, &errore)
        || !platform::CancelloFile(*registrazione, &errore)) {
        // The folder or file the system refused, and why.
        platform::Beep();
        Avviso(TestoAccessoFile(app_, errore), 48);
        return;
    }
    bool riga = stessa && rs->Modifico();
    if (!riga)
        rs->Nuovo();
    // The loop stops before the last field, because FILE is set below from the upper-cased `file`
    // and not from the box.
    for (int i = 0; i < NumeroCampiScheda - 1; ++i)
        rs->Imposto(QString::fromLatin1(CampiScheda[i]), Scheda->Valore(i));
    rs->Imposto(QStringLiteral("FILE"), file);
    // Family and kind share one number: family 1 with kind 2 is stored as 5 * 1 + 2 = 7.
    rs->Imposto(QStringLiteral("TIPOEE"), QString::number(5 * link_.CentralinaGemella + link_.TipoCentralina));
    if (rs->Aggiorno() != platform::ErroreDB::Nessuno) {
        rs->AnnulloModifica();
        Avviso(362, 48);
        return;
    }
    if (avvio_)
        avvio_(*registrazione);
    Esci_Click();
}

}  // namespace archivio
