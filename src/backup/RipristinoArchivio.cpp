#include "RipristinoArchivio.h"

#include <ArchiviDB.h>

#include <Applicazione.h>
#include <Avvisi.h>
#include <Cartella.h>
#include <Database.h>
#include <PercorsoArchivio.h>

#include <QFile>
#include <QFileInfo>

namespace salvataggio {

namespace {

using platform::Database;
using platform::ErroreDB;
using platform::Recordset;

void Rimuovo(const QString& percorso)
{
    if (QFileInfo::exists(percorso) || QFileInfo(percorso).isSymLink())
        QFile::remove(percorso);
}

// How one card ended.
enum class Esito1 {
    Fatta,     // merged, kept or skipped as the rules say
    Rifiutata, // not restored (a name or a value the archive cannot take)
    FinePasso, // a local folder could not be made: the pass handles no more
    Fine,      // the restore ends here
};

class Passo {
public:
    Passo(const Applicazione& app, const QString& sorgente, Genere genere, const Ascolto& ascolto)
        : app_(app), sorgente_(sorgente), passata_(PassataDi(genere)), ascolto_(ascolto)
    {
    }

    // False when the copy or the databases cannot be opened.
    bool Apro(const QString& databaseSet)
    {
        const QString copia = platform::TrovoVoce(app_.DirProgramma, passata_.DatabaseSet);
        if (CopioFile(databaseSet, copia) != ErroreFile::Nessuno)
            return false;
        if (passata_.Archivio == Genere::Immagine)
            archivio::CreoArchivioEEPROM(app_.DirProgramma, passata_.DatabaseLocale);
        else
            archivio::CreoArchivioDati(app_.DirProgramma, passata_.DatabaseLocale);
        locale_ = Database::Apro(InArchivi(app_.DirProgramma, passata_.DatabaseLocale));
        copia_ = Database::Apro(copia, nullptr, true);
        if (!locale_ || !copia_)
            return false;
        rsLocale_ = locale_->AproTabella(passata_.Tabella);
        rsCopia_ = copia_->AproTabella(passata_.Tabella);
        return rsLocale_ && rsCopia_ && rsLocale_->ImpostoIndice(QStringLiteral("PER_FILE"))
               && rsCopia_->ImpostoIndice(QStringLiteral("PER_FILE"));
    }

    Recordset& Copia() { return *rsCopia_; }
    bool LettaTutta() const { return copia_->UltimoErrore() == ErroreDB::Nessuno; }

    // Merges the current row of the copy.
    Esito1 Unisco()
    {
        QVariantList riga = LeggoRiga(*rsCopia_);
        if (ascolto_.Scheda && !ascolto_.Scheda(riga))
            return Esito1::Fine;
        const QString marca = riga.value(0).toString();
        const QString modello = riga.value(1).toString();
        const QString file = riga.value(8).toString();
        // Make and model become the local folders: never outside the archive.
        const auto cartella = archivio::CartellaScheda(app_.DirProgramma, passata_.Archivio, marca, modello);
        if (!cartella || !platform::ParteAmmessa(file, archivio::LarghezzaFile))
            return Esito1::Rifiutata;

        bool sovrascrivo = false;
        if (archivio::CercoScheda(*rsLocale_, file, marca, modello)) {
            platform::Beep();
            QStringList scheda;
            for (int i = 0; i < 9; ++i)
                scheda << riga.value(i).toString();
            const Domanda domanda{passata_.Archivio, scheda,       *locale_, passata_.Tabella,
                                  *cartella,         archivio::Estensione(passata_.Archivio)};
            const Risposta r = ascolto_.Chiedo ? ascolto_.Chiedo(domanda) : Risposta{};
            if (r.Interrotta)
                return Esito1::Fine;  // the local card stays
            if (r.Codice == 7)
                return Esito1::Fatta;
            if (r.Codice == 1) {
                for (int i = 0; i < 6; ++i)
                    riga[2 + i] = r.Campi.value(i);
                riga[8] = r.NomeFile;
            } else {
                sovrascrivo = true;
            }
        }
        const QString nome = riga.value(8).toString();
        const auto locale = archivio::FileScheda(app_.DirProgramma, passata_.Archivio, marca, modello, nome);
        if (!locale || !RigaEntra(*rsLocale_, riga))
            return Esito1::Rifiutata;

        // The file first, beside the local one and renamed over it.
        const auto origine = archivio::FileScheda(sorgente_, passata_.Archivio, marca, modello, file);
        if (origine && FileRegolare(*origine)) {
            if (!archivio::CreoPercorso(*cartella + u'/'))
                return Esito1::FinePasso;
            if (!StessoFile(*origine, *locale) && CopioFileVeloce(*origine, *locale) != ErroreFile::Nessuno)
                return Esito1::Fine;
        }
        // Then the row: the local card found stands current for an overwrite.
        if (sovrascrivo) {
            if (!rsLocale_->Modifico())
                return Esito1::Fine;
        } else {
            rsLocale_->Nuovo();
        }
        if (!ScrivoRiga(*rsLocale_, riga) || rsLocale_->Aggiorno() != ErroreDB::Nessuno) {
            rsLocale_->AnnulloModifica();
            return Esito1::Fine;
        }
        return Esito1::Fatta;
    }

private:
    const Applicazione& app_;
    QString sorgente_;
    Passata passata_;
    const Ascolto& ascolto_;
    // Declared so that the tables close before their databases.
    std::unique_ptr<Database> locale_, copia_;
    std::unique_ptr<Recordset> rsLocale_, rsCopia_;
};

}  // namespace

void RimuovoCopie(const QString& dirProgramma)
{
    for (const char* nome : {"DBEEPROM.MDB", "DBEEPROM.LDB", "DBDATI.MDB", "DBDATI.LDB"})
        Rimuovo(platform::TrovoVoce(dirProgramma, QString::fromLatin1(nome)));
}

Esito Ripristino(const Applicazione& app, const QString& sorgente, const QList<Genere>& passate,
                 const std::optional<QList<archivio::VoceElenco>>& voci, const Ascolto& ascolto)
{
    const Esito interrotto{false, 495};
    // A set that is the archive itself would be copied onto itself.
    if (!CartellaAmmessa(sorgente, app.DirProgramma))
        return interrotto;
    RimuovoCopie(app.DirProgramma);
    bool trovata = false;
    bool completo = true;
    for (Genere genere : passate) {
        const QString databaseSet = DatabaseSet(sorgente, genere);
        if (databaseSet.isEmpty())
            continue;
        trovata = true;
        if (ascolto.Avvio)
            ascolto.Avvio(genere);
        bool fine = false;
        {
            Passo passo(app, sorgente, genere, ascolto);
            if (!passo.Apro(databaseSet)) {
                completo = false;
                fine = true;
            }
            auto unisco = [&] {
                switch (passo.Unisco()) {
                case Esito1::Fatta: return true;
                case Esito1::Rifiutata: completo = false; return true;
                case Esito1::FinePasso: completo = false; return false;
                case Esito1::Fine: completo = false; fine = true; return false;
                }
                return false;
            };
            Recordset* rs = fine ? nullptr : &passo.Copia();
            if (rs && voci) {
                for (const archivio::VoceElenco& voce : *voci)
                    if (archivio::CercoVoce(*rs, voce.Riga, voce.File) && !unisco())
                        break;
            } else if (rs) {
                for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo()) {
                    const QVariantList riga = LeggoRiga(*rs);
                    if (riga.value(0).isNull() || riga.value(1).isNull() || riga.value(8).isNull()
                        || !PresaDallEdizione(riga.value(9), app))
                        continue;
                    if (!unisco())
                        break;
                }
            }
            if (rs && !fine && !passo.LettaTutta())
                completo = false;
        }
        if (fine)
            break;
    }
    RimuovoCopie(app.DirProgramma);
    if (!trovata || !completo)
        return interrotto;
    return {true, 494};
}

}  // namespace salvataggio
