/*
 * Reads the connected ECU's EEPROM block by block and files it in the archive as an image under
 * the card typed. TastoPrincipale_Click checks the card, keeps a copy of it and starts the
 * exchange; RispostaTarga handles the reply when a plate was written first, and RispostaBlocco
 * gathers the blocks and asks for the next. After the last block Archivio files the image and adds
 * the list line. The window stays disabled from the start of the exchange until it succeeds or
 * fails.
 */
#include "Infile.h"

#include "Archiviazione.h"
#include "ArchiviDB.h"
#include "RiquadroScheda.h"
#include "Schede.h"

#include <Applicazione.h>
#include <Avvisi.h>
#include <Collegamento.h>
#include <EtichettaFile.h>
#include <Finestre.h>
#include <MotivoErrore.h>
#include <ScritturaFile.h>
#include <TestoByte.h>
#include <Trame.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace archivio {

namespace {

constexpr FormaFinestra Forma{"Infile", Genere::Immagine, true, false, 301, "Salva", Qt::Key_F1, "F1", 107, true};
constexpr int ByteEEPROM = 512;

}  // namespace

Infile::Infile(Applicazione& app, Collegamento& link, QWidget* genitore) : FinestraSchede(app, link, Forma, genitore) {}

// Named like the base window's label, which it hides, hence the qualified name inside.
void Infile::Segnalazione(const QString& testo)
{
    FinestraSchede::Segnalazione->setText(testo);
}

void Infile::Abilito(bool abilitata)
{
    AbilitoFinestra(this, abilitata);
}

QString Infile::FileLavoro() const
{
    return app_.Percorso(QStringLiteral("FILEEE1.APP"));
}

void Infile::TastoPrincipale_Click()
{
    // The kind is also used below to compute tipo_, so a negative one must stop here.
    if (link_.TipoCentralina < 0) {
        platform::Beep();
        Avviso(654, 64);
        return;
    }
    // Make, model and plate: refused like an empty field when they cannot
    // be folder and file names.
    if (!Controllo(0, LarghezzaMarca) || !Controllo(1, LarghezzaModello) || !Controllo(8, LarghezzaFile))
        return;
    // Set by the search and used only when this same card was not found.
    bool targaNota = false;
    const Ricerca ricerca =
        Tabella() ? CercoScheda(*Tabella(), Campo(8), Campo(0), Campo(1), &targaNota) : Ricerca::Fallita;
    if (ricerca == Ricerca::Fallita) {
        ArchivioIlleggibile();
        return;
    }
    const bool stessa = ricerca == Ricerca::Trovata;
    const bool dOem = (app_.VersioneRZT || app_.VersioneOEM) && link_.TipoCentralina == 1;
    if (stessa) {
        platform::Beep();
        Avviso(334, 36);
        if (app_.RispostaMessaggio != 6) {
            Scheda->Inf_Scheda[8]->setFocus();
            return;
        }
    } else if (dOem && targaNota) {
        // One plate per car in the ECU itself.
        platform::Beep();
        Avviso(344, 32);
        Scheda->Inf_Scheda[8]->setFocus();
        return;
    }
    // The answer given now is kept for Archivio, which runs only after the whole reading.
    sovrascrivo_ = stessa;
    // The card is copied at the click, so that what is filed is what was checked, not what the
    // boxes hold when the reading ends.
    scheda_.clear();
    for (int i = 0; i < NumeroCampiScheda; ++i)
        scheda_ << Scheda->Valore(i);
    file_ = platform::MaiuscoloByte(Campo(8));
    // CentralinaGemella 1 and TipoCentralina 2 give "7"; with CentralinaGemella 0 they give "2".
    tipo_ = QString::number(5 * link_.CentralinaGemella + link_.TipoCentralina);
    letto_.clear();

    // RispostaBlocco appends to this file, so an earlier reading must be gone before the first
    // block.
    QFile::remove(FileLavoro());
    link_.IndirizzoCorrente = 0;
    Segnalazione(app_.Testo(311) + QStringLiteral("0)"));
    QByteArray trama;
    // A plate of 7 characters gets 3 blanks; a longer one than 10 is cut, so the frame carries 10
    // characters in either case.
    if (dOem) {
        // The plate as typed, blank-padded to 10 characters.
        trama = trame::Scrittura('I', 291, platform::aByte(Imbottito(Campo(8), 10).left(10)));
    } else {
        link_.ByteRimanenti = ByteEEPROM;
        trama = trame::Lettura('L', 0, trame::ByteBlocco);
        // The first block is already asked for, so only what follows it remains to be counted.
        link_.ByteRimanenti -= trame::ByteBlocco;
    }
    Abilito(false);
    link_.AvvioScambio(StatoSalvaInFile, trama, this);
}

void Infile::RispostaTarga(const QByteArray& trama)
{
    link_.TimeOutComandi.stop();
    // A refused plate ends the operation before anything is read or filed.
    if (!Collegamento::RispostaOk(trama)) {
        link_.InterrompoScambio();
        Abilito(true);
        Segnalazione(app_.Testo(231));
        link_.TimeOutDati.start();
        return;
    }
    // Sets the same start as the path without a plate: address 0, and 512 bytes less the block
    // asked for here.
    link_.IndirizzoCorrente = 0;
    link_.ByteRimanenti = ByteEEPROM - trame::ByteBlocco;
    link_.TimeOutComandi.setInterval(IntervalloRisposta);
    link_.InvioBlocco(trame::Lettura('L', 0, trame::ByteBlocco));
}

void Infile::RispostaBlocco(const QByteArray& trama)
{
    link_.TimeOutComandi.stop();
    // Each block becomes one line ended by CR LF. The image filed is letto_, not the working file.
    const QByteArray riga = trame::Dati(trama) + "\r\n";
    letto_ += riga;
    QFile lavoro(FileLavoro());
    if (lavoro.open(QIODevice::Append))
        lavoro.write(riga);
    lavoro.close();
    // A count of 0 means that no bytes are left, and the image is then filed.
    if (const int conteggio = link_.ProssimoBlocco()) {
        Segnalazione(app_.Testo(311) + QString::number(link_.IndirizzoCorrente) + u')');
        link_.InvioBlocco(trame::Lettura('L', link_.IndirizzoCorrente, conteggio));
        return;
    }
    Archivio();
}

// The common way out when filing fails: the exchange is stopped before the window is enabled
// again, so a new attempt starts from rest.
void Infile::Fallisco(const TestoFile& testo)
{
    link_.InterrompoScambio();
    MostroTestoFile(FinestraSchede::Segnalazione, testo);
    Abilito(true);
}

void Infile::Archivio()
{
    // Qualified because this method hides the base window's accessor of the same name.
    platform::Database* db = FinestraSchede::Archivio();
    platform::Recordset* rs = Tabella();
    if (!db || !rs) {
        Fallisco(app_.Testo(362));
        return;
    }
    bool nuova = false;
    platform::ErroreSistema errore;
    // A result other than 0 is the number of a string; only 485 with a file name in errore is
    // shown with the system's reason.
    if (const int testo = ArchivioImmagine(*db, *rs, CartellaBase(), scheda_, file_, tipo_, letto_, sovrascrivo_,
                                           &nuova, &errore)) {
        // The file or folder the system refused, and why.
        Fallisco(testo == 485 && !errore.File.isEmpty() ? TestoAccessoFile(app_, errore)
                                                        : TestoFile(app_.Testo(testo)));
        return;
    }
    // An overwritten card already has its row, so only a new one gets a line, with the key of the
    // row on which the table now stands.
    if (nuova)
        AggiungoRiga(RigaElenco(scheda_[0], scheda_[1]), file_, rs->Riga());
    // The working file goes only after the image has been filed; a failed filing leaves it in
    // place.
    QFile::remove(FileLavoro());
    link_.ConcludoScambio(false);
    Segnalazione(app_.Testo(312));
    Abilito(true);
}

}  // namespace archivio
