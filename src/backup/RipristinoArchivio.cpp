#include "RipristinoArchivio.h"

#include "CartellaFile.h"
#include "Sovrascrittura.h"

#include <ArchiviDB.h>

#include <Applicazione.h>
#include <Avvisi.h>
#include <Cartella.h>
#include <Database.h>
#include <PercorsoArchivio.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>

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

// New cards stored between two commits of the archive: a kill loses at most
// these rows (their files stay, each whole, found by no row, and a restore
// run again stores them), and a restore of thousands of cards waits for the
// disk a few times rather than after each one (a commit syncs the journal,
// the database and its folder: milliseconds). The rows stored so far are
// committed before each question, which may wait for the user as long as he
// likes, and an overwritten card is committed on its own, with its file.
constexpr int RigheInUnaVolta = 1024;

class Passo {
public:
    Passo(const Applicazione& app, const QString& sorgente, Genere genere, const Ascolto& ascolto)
        : app_(app), sorgente_(sorgente), passata_(PassataDi(genere)), ascolto_(ascolto)
    {
    }

    // What is stored stays, whatever ended the pass.
    ~Passo() { Confermo(); }

    // Commits the rows stored since the last commit; false when they could
    // not be (they are lost, their files stay).
    bool Confermo()
    {
        if (!inCorso_)
            return true;
        inCorso_ = false;
        return locale_->Confermo();
    }

    // False when the copy or the databases cannot be opened.
    bool Apro(const QString& databaseSet)
    {
        const QString copia = platform::TrovoVoce(app_.DirProgramma, passata_.DatabaseSet);
        // A staging copy needs no wait for the disk: a killed run leaves a
        // hidden temporary copy that the next run sweeps away.
        if (CopioFileVeloce(databaseSet, copia) != ErroreFile::Nessuno)
            return false;
        if (passata_.Archivio == Genere::Immagine)
            archivio::CreoArchivioEEPROM(app_.DirProgramma, passata_.DatabaseLocale);
        else
            archivio::CreoArchivioDati(app_.DirProgramma, passata_.DatabaseLocale);
        locale_ = archivio::AproArchivio(InArchivi(app_.DirProgramma, passata_.DatabaseLocale));
        copia_ = archivio::AproArchivio(copia, nullptr, true);
        if (!locale_ || !copia_)
            return false;
        rsLocale_ = locale_->AproTabella(passata_.Tabella);
        rsCopia_ = copia_->AproTabella(passata_.Tabella);
        return rsLocale_ && rsCopia_ && rsLocale_->ImpostoIndice(QStringLiteral("PER_FILE"))
               && rsCopia_->ImpostoIndice(QStringLiteral("PER_FILE")) && LeggoChiaviLocali();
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
        Cartelle* cartelle = CartelleDi(marca, modello);
        if (!cartelle || !platform::ParteAmmessa(file, archivio::LarghezzaFile))
            return Esito1::Rifiutata;

        bool sovrascrivo = false;
        const archivio::Ricerca ricerca =
            ForseLocale(file) ? archivio::CercoScheda(*rsLocale_, file, marca, modello) : archivio::Ricerca::Assente;
        if (ricerca == archivio::Ricerca::Fallita)
            return Esito1::Fine;
        if (ricerca == archivio::Ricerca::Trovata) {
            if (!Confermo())
                return Esito1::Fine;
            platform::Beep();
            QStringList scheda;
            for (int i = 0; i < 9; ++i)
                scheda << riga.value(i).toString();
            const Domanda domanda{passata_.Archivio, scheda,        *locale_, passata_.Tabella,
                                  cartelle->Locale.Percorso(), archivio::Estensione(passata_.Archivio)};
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
        const QString nome = riga.value(8).toString().trimmed();
        if (!platform::ParteAmmessa(nome, archivio::LarghezzaFile) || !RigaEntra(*rsLocale_, riga))
            return Esito1::Rifiutata;

        // The file first, beside the local one and renamed over it; the file
        // an overwrite replaces is kept aside until the row is committed.
        const QString estensione = archivio::Estensione(passata_.Archivio);
        std::optional<Sovrascrittura> sovrascrittura;
        QString tolto;  // the local file an overwrite without a file removes
        if (cartelle->Origine.Regolare(file.trimmed() + estensione)) {
            if (!cartelle->Creata) {
                if (!archivio::CreoPercorso(cartelle->Locale.Percorso() + u'/'))
                    return Esito1::FinePasso;
                cartelle->Creata = true;
                cartelle->Stessa = StessoFile(cartelle->Origine.Percorso(), cartelle->Locale.Percorso());
                if (!genereLocaleAperto_.Aperta())
                    genereLocaleAperto_.Apro(genereLocale_);
            }
            // A set whose folder is the archive's own (through a link)
            // already holds the file where it goes.
            if (!cartelle->Stessa) {
                const QString locale = cartelle->Locale.NomeCopia(nome + estensione, cartelle->Origine);
                if (sovrascrivo) {
                    // Nothing is pending: the question committed it.
                    sovrascrittura.emplace(locale_->Percorso());
                    if (sovrascrittura->Inizio(passata_.Tabella, rsLocale_->Riga(), LeggoRiga(*rsLocale_),
                                               cartelle->Locale.Percorso() + u'/' + locale)
                        != ErroreFile::Nessuno)
                        return Esito1::Fine;
                }
                if (CopioFileVeloce(genereOrigineAperto_.Di(cartelle->Origine.Voce(file.trimmed() + estensione)),
                                    genereLocaleAperto_.Di(cartelle->Locale.Percorso() + u'/' + locale))
                    != ErroreFile::Nessuno)
                    return Esito1::Fine;
                cartelle->Locale.Aggiungo(locale);
            }
        } else if (sovrascrivo && cartelle->Locale.Regolare(nome + estensione)) {
            // The set's card has no file: the local card's file would stay
            // under the set's row, another save's file. It goes with the
            // overwrite, kept aside until the row is committed.
            sovrascrittura.emplace(locale_->Percorso());
            tolto = cartelle->Locale.Nome(nome + estensione);
            if (sovrascrittura->Inizio(passata_.Tabella, rsLocale_->Riga(), LeggoRiga(*rsLocale_),
                                       cartelle->Locale.Percorso() + u'/' + tolto)
                != ErroreFile::Nessuno)
                return Esito1::Fine;
        }
        // Then the row: the local card found stands current for an overwrite.
        if (!inCorso_)
            inCorso_ = locale_->Inizio();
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
        chiaviLocali_.insert(archivio::ChiaveFile(nome));
        if (sovrascrivo) {
            if (!Confermo()) {
                locale_->Annullo();
                return Esito1::Fine;
            }
            if (sovrascrittura)
                sovrascrittura->Confermo();
            if (!tolto.isEmpty())
                cartelle->Locale.Tolgo(tolto);
        } else if (++righe_ % RigheInUnaVolta == 0 && !Confermo()) {
            return Esito1::Fine;
        }
        return Esito1::Fatta;
    }

private:
    // The FILE keys of the archive's cards, read once: an incoming card
    // whose key is not among them is new, and a restore of thousands of
    // cards does not search the archive for each. The archive is held
    // exclusively while it is open, so the pass's own rows are the only
    // ones added meanwhile. A table that cannot be read through leaves
    // every card searched for.
    bool LeggoChiaviLocali()
    {
        std::unique_ptr<Recordset> tutte = locale_->AproTabella(passata_.Tabella);
        if (!tutte)
            return false;
        for (tutte->PrimoRecord(); !tutte->Fine(); tutte->Successivo())
            chiaviLocali_.insert(archivio::ChiaveFile(tutte->Valore(QStringLiteral("FILE")).toString()));
        chiaviNote_ = locale_->UltimoErrore() == ErroreDB::Nessuno;
        return true;
    }

    bool ForseLocale(const QString& file) const
    {
        return !chiaviNote_ || chiaviLocali_.contains(archivio::ChiaveFile(file));
    }

    // A model's folder in the archive and in the set, checked and read once
    // per pass; the local one made at its first file.
    struct Cartelle {
        CartellaFile Locale, Origine;
        bool Creata = false;
        bool Stessa = false;  // the set's folder is the archive's own
    };

    // Cards spelled alike share their folders; cards spelled otherwise
    // whose lookup finds the same folders share them too, so that what the
    // pass wrote into a folder is known whichever card comes next.
    Cartelle* CartelleDi(const QString& marca, const QString& modello)
    {
        const QString chiave = marca.trimmed() + u'\n' + modello.trimmed();
        auto it = perNome_.find(chiave);
        if (it == perNome_.end()) {
            if (genereLocale_.isNull()) {
                genereLocale_ = archivio::CartellaGenere(app_.DirProgramma, passata_.Archivio);
                genereOrigine_ = archivio::CartellaGenere(sorgente_, passata_.Archivio);
                genereLocaleAperto_.Apro(genereLocale_);
                genereOrigineAperto_.Apro(genereOrigine_);
            }
            const auto locale = archivio::CartellaModello(genereLocale_, marca, modello);
            const auto origine = archivio::CartellaModello(genereOrigine_, marca, modello);
            std::shared_ptr<Cartelle> c;
            if (locale && origine) {
                CartellaFile letta(*locale, true);
                // A local folder still to be made is found, once made,
                // without regard to case by every spelling of it.
                const QString percorsi =
                    (letta.Letta() ? *locale : locale->toCaseFolded()) + u'\n' + *origine;
                c = perPercorso_.value(percorsi);
                if (!c) {
                    c.reset(new Cartelle{std::move(letta), CartellaFile(*origine, false)});
                    c->Creata = c->Locale.Letta();
                    c->Stessa = c->Creata && StessoFile(*origine, *locale);
                    perPercorso_.insert(percorsi, c);
                }
            }
            it = perNome_.insert(chiave, c);
        }
        return it->get();
    }

    const Applicazione& app_;
    QString sorgente_;
    Passata passata_;
    const Ascolto& ascolto_;
    // Declared so that the tables close before their databases.
    std::unique_ptr<Database> locale_, copia_;
    std::unique_ptr<Recordset> rsLocale_, rsCopia_;
    bool inCorso_ = false;
    int righe_ = 0;
    // The pass's ARCHIVI/EEPROM or ARCHIVI/DIR_DATI in the archive and in the
    // set, found at the first card and held open (the archive's as soon as
    // it exists), each card's file reached from them.
    QString genereLocale_, genereOrigine_;
    CartellaAperta genereLocaleAperto_, genereOrigineAperto_;
    QHash<QString, std::shared_ptr<Cartelle>> perNome_, perPercorso_;
    QSet<QString> chiaviLocali_;
    bool chiaviNote_ = false;
};

}  // namespace

void RimuovoCopie(const QString& dirProgramma)
{
    for (const char* nome : {"DBEEPROM.MDB", "DBEEPROM.LDB", "DBDATI.MDB", "DBDATI.LDB"})
        Rimuovo(platform::TrovoVoce(dirProgramma, QString::fromLatin1(nome)));
    // And the temporary copies of a staging copy that a kill cut short.
    CartellaFile(dirProgramma, true);
}

Esito Ripristino(const Applicazione& app, const QString& sorgente, const QList<Genere>& passate,
                 const std::optional<QList<archivio::VoceElenco>>& voci, const Ascolto& ascolto)
{
    const Esito interrotto{false, 495};
    // A set that is the archive itself would be copied onto itself.
    if (!CartellaAmmessa(sorgente, app.DirProgramma))
        return interrotto;
    RimuovoCopie(app.DirProgramma);
    RiprendoSovrascritture(app.DirProgramma);
    bool trovata = false;
    bool completo = true;
    for (Genere genere : passate) {
        bool illeggibile = false;
        const QString databaseSet = DatabaseSet(sorgente, genere, &illeggibile);
        // A set whose last switch cannot be finished here (a read-only
        // medium) ends the restore as a damaged one does.
        if (illeggibile) {
            trovata = true;
            completo = false;
            break;
        }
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
                for (const archivio::VoceElenco& voce : *voci) {
                    const archivio::Ricerca ricerca = archivio::CercoVoce(*rs, voce);
                    if (ricerca == archivio::Ricerca::Fallita) {
                        completo = false;
                        fine = true;
                        break;
                    }
                    if (ricerca == archivio::Ricerca::Trovata && !unisco())
                        break;
                }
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
            if (!passo.Confermo())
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
