#include "SalvoArchivio.h"

#include "CambioSet.h"
#include "CartellaFile.h"

#include <ArchiviDB.h>

#include <Applicazione.h>
#include <Cartella.h>
#include <Database.h>
#include <PercorsoArchivio.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace salvataggio {

namespace {

using platform::Database;
using platform::ErroreDB;
using platform::Recordset;

constexpr int Interrotto = 476;

Esito Fallito(ErroreFile errore)
{
    return {false, StringaErrore(errore, Interrotto)};
}

void Rimuovo(const QString& percorso)
{
    if (QFileInfo::exists(percorso) || QFileInfo(percorso).isSymLink())
        QFile::remove(percorso);
}

// What keeps a folder from taking a file: a probe of one block written in
// the nearest folder that exists, so a read-only medium says so, and a full
// one too.
ErroreFile ErroreCartella(QString cartella)
{
    while (!QFileInfo(cartella).isDir()) {
        const QString su = QFileInfo(cartella).path();
        if (su == cartella)
            return ErroreFile::Altro;
        cartella = su;
    }
    const QByteArray sonda = QFile::encodeName(cartella + QStringLiteral("/.vork-sonda"));
    errno = 0;
    const int fd = ::open(sonda.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return Errore();
    char blocco[4096] = {};
    const bool scritto = ::write(fd, blocco, sizeof blocco) == ssize_t(sizeof blocco) && ::fsync(fd) == 0;
    const int numero = errno;
    ::close(fd);
    ::unlink(sonda.constData());
    if (scritto)
        return ErroreFile::Altro;
    const ErroreFile e = ErroreDaErrno(numero);
    return e == ErroreFile::Nessuno ? ErroreFile::Altro : e;
}

Esito FallitoDB(ErroreDB errore, const QString& cartella)
{
    if (errore == ErroreDB::NonScrivibile)
        return Fallito(ErroreFile::AutorizzazioneNegata);
    return Fallito(ErroreCartella(cartella));
}

// One pass: the new backup database and the files it needs, those that
// would replace files of the set as it stands staged beside it, then put in
// its place (CambioSet); the program's archive as the source.
class Passo {
public:
    Passo(const Applicazione& app, const QString& destinazione, Genere genere)
        : app_(app), destinazione_(destinazione), passata_(PassataDi(genere))
    {
    }

    ~Passo()
    {
        Chiudo();
        if (!finito_)
            Rimuovo(nuovo_);
    }

    Esito Apro()
    {
        const QString archivi = platform::TrovoVoce(destinazione_, QStringLiteral("ARCHIVI"));
        if (!archivio::CreoPercorso(archivi + u'/'))
            return Fallito(ErroreCartella(archivi));
        // A switch that an earlier run left halfway is finished or undone,
        // and the database it was building removed, before anything else
        // is written.
        cambio_ = std::make_unique<CambioSet>(archivi, passata_.DatabaseSet, passata_.Cartella);
        const ErroreFile inizio = cambio_->Inizio();
        if (inizio != ErroreFile::Nessuno)
            return Fallito(inizio);
        genereOrigine_ = archivio::CartellaGenere(app_.DirProgramma, passata_.Archivio);
        genereCopia_ = archivio::CartellaGenere(destinazione_, passata_.Archivio);
        LeggoProtetti(platform::VoceEsistente(archivi, passata_.DatabaseSet));
        nuovo_ = cambio_->Temporaneo();
        const bool creato = passata_.Archivio == Genere::Immagine
                                ? archivio::CreoArchivioEEPROM(destinazione_, QFileInfo(nuovo_).fileName())
                                : archivio::CreoArchivioDati(destinazione_, QFileInfo(nuovo_).fileName());
        if (!creato)
            return Fallito(ErroreCartella(archivi));
        ErroreDB e = ErroreDB::Nessuno;
        set_ = archivio::AproArchivio(nuovo_, &e);
        if (!set_)
            return FallitoDB(e, archivi);
        rsSet_ = set_->AproTabella(passata_.Tabella);
        locale_ = archivio::AproArchivio(InArchivi(app_.DirProgramma, passata_.DatabaseLocale), &e);
        if (!locale_)
            return Fallito(ErroreFile::Altro);
        rsLocale_ = locale_->AproTabella(passata_.Tabella);
        if (!rsSet_ || !rsLocale_ || !rsLocale_->ImpostoIndice(QStringLiteral("PER_FILE")))
            return Fallito(ErroreFile::Altro);
        if (!set_->Inizio())
            return FallitoDB(set_->UltimoErrore(), archivi);
        return {};
    }

    Recordset& Sorgente() { return *rsLocale_; }

    // The current row of the source: its file into the set (Metto), then
    // its row.
    Esito Copio()
    {
        const QVariantList riga = LeggoRiga(*rsLocale_);
        Cartelle* cartelle = nullptr;
        const Esito e = CartelleDi(riga.value(0).toString(), riga.value(1).toString(), &cartelle);
        if (!e.Riuscito)
            return e;
        // Names that cannot be folders or files of the set, and anything
        // but a regular file in the archive: the row alone, as for a card
        // whose file is missing.
        const QString file = riga.value(8).toString().trimmed();
        if (cartelle && platform::ParteAmmessa(file, archivio::LarghezzaFile)) {
            const QString nome = file + archivio::Estensione(passata_.Archivio);
            if (cartelle->Origine.Regolare(nome)) {
                if (cartelle->Stessa)
                    return Fallito(ErroreFile::AccessoPercorso);
                const QString origine = cartelle->Origine.Voce(nome);
                const QString copia = cartelle->Copia.NomeCopia(cartelle->Origine.Nome(nome), cartelle->Origine);
                if (!cartelle->Messe.contains(copia)) {
                    const Esito messa = Metto(*cartelle, origine, copia);
                    if (!messa.Riuscito)
                        return messa;
                }
            } else if (!cartelle->Stessa) {
                const Esito tolto = Tolgo(*cartelle, nome);
                if (!tolto.Riuscito)
                    return tolto;
            }
        }
        rsSet_->Nuovo();
        if (!ScrivoRiga(*rsSet_, riga) || rsSet_->Aggiorno() != ErroreDB::Nessuno)
            return FallitoDB(set_->UltimoErrore(), QFileInfo(nuovo_).path());
        return {};
    }

    // The new set in place of the old one.
    Esito Fine()
    {
        const QString archivi = QFileInfo(nuovo_).path();
        // A read of the archive that failed midway ended the walk early.
        if (locale_->UltimoErrore() != ErroreDB::Nessuno)
            return Fallito(ErroreFile::Altro);
        if (!set_->Confermo())
            return FallitoDB(set_->UltimoErrore(), archivi);
        Chiudo();
        const ErroreFile errore = cambio_->Metto(nuovo_);
        if (errore != ErroreFile::Nessuno)
            return Fallito(errore);
        finito_ = true;
        return {};
    }

private:
    // A model's folder in the archive and in the set, checked, made and
    // read once per pass.
    struct Cartelle {
        CartellaFile Origine, Copia;
        bool Stessa;               // the set's folder is the archive's own (through a link)
        QString Appoggio;          // its place in the staging, made at its first file
        QSet<QString> Messe;       // the names of the set's folder this pass has settled
        QSet<QString> Tolte;       // the names of the set's folder this pass removes
    };

    // The rows of the set's database as it stands: the files they find
    // (each path case-folded, as a lookup may find any of its spellings)
    // are the ones a new file must not replace before the switch. A
    // database that cannot be read through protects every file.
    void LeggoProtetti(const QString& vecchio)
    {
        if (vecchio.isEmpty())
            return;
        tuttiProtetti_ = true;
        auto db = Database::Apro(vecchio);
        auto rs = db ? db->AproTabella(passata_.Tabella) : nullptr;
        if (!rs)
            return;
        const QString estensione = archivio::Estensione(passata_.Archivio);
        for (rs->PrimoRecord(); !rs->Fine(); rs->Successivo())
            protetti_.insert(Protetto(rs->Valore(QStringLiteral("MARCA")).toString().trimmed() + u'/'
                                      + rs->Valore(QStringLiteral("MODELLO")).toString().trimmed() + u'/'
                                      + rs->Valore(QStringLiteral("FILE")).toString().trimmed() + estensione));
        tuttiProtetti_ = db->UltimoErrore() != ErroreDB::Nessuno;
    }

    static QString Protetto(const QString& relativo) { return relativo.toCaseFolded(); }

    // The file `origine` for the set's entry `copia`, unless the set holds
    // it with the same bytes (then it stays as it is): in its place when no
    // row of the set as it stands finds it there, else staged.
    Esito Metto(Cartelle& cartelle, const QString& origine, const QString& copia)
    {
        cartelle.Messe.insert(copia);
        // Something else than a file in the file's place would stop the
        // switch halfway: the backup fails before it.
        if (cartelle.Copia.Esatta(copia) && !cartelle.Copia.Regolare(copia))
            return Fallito(ErroreFile::AccessoPercorso);
        // A file marked to go at the switch is staged again, even alike.
        if (!cartelle.Tolte.contains(cartelle.Copia.Nome(copia)) && cartelle.Copia.Regolare(copia)
            && ContenutoUguale(origine, cartelle.Copia.Voce(copia)))
            return {};
        const QString relativo = cartelle.Copia.Percorso().mid(genereCopia_.size() + 1) + u'/' + copia;
        if (!tuttiProtetti_ && !protetti_.contains(Protetto(relativo))) {
            const ErroreFile errore = CopioFileVeloce(origine, cartelle.Copia.Percorso() + u'/' + copia);
            if (errore != ErroreFile::Nessuno)
                return Fallito(errore);
            cartelle.Copia.Aggiungo(copia);
            return {};
        }
        if (cartelle.Appoggio.isEmpty()) {
            const QString appoggio =
                cambio_->Appoggio() + cartelle.Copia.Percorso().mid(genereCopia_.size());
            if (!QDir().mkpath(appoggio))
                return Fallito(ErroreCartella(appoggio));
            cartelle.Appoggio = appoggio;
        }
        const ErroreFile errore = CopioFileVeloce(origine, cartelle.Appoggio + u'/' + copia);
        if (errore != ErroreFile::Nessuno)
            return Fallito(errore);
        cartelle.Copia.Aggiungo(copia);
        return {};
    }

    // A card saved without its file: the set keeps no file that its name
    // finds, where a restore would take an earlier backup's file for this
    // row's. A file that no row of the set as it stands finds goes at once,
    // one that such a row finds at the switch; a file this pass put there
    // (for a card of the same file name) stays.
    Esito Tolgo(Cartelle& cartelle, const QString& nome)
    {
        for (const QString& voce : cartelle.Copia.FileDelNome(nome)) {
            if (cartelle.Messe.contains(voce))
                continue;
            const QString relativo = cartelle.Copia.Percorso().mid(genereCopia_.size() + 1) + u'/' + voce;
            if (!tuttiProtetti_ && !protetti_.contains(Protetto(relativo))) {
                errno = 0;
                if (::unlink(QFile::encodeName(cartelle.Copia.Voce(voce)).constData()) != 0 && errno != ENOENT)
                    return Fallito(Errore());
                cartelle.Copia.Tolgo(voce);
            } else {
                const ErroreFile errore = cambio_->Tolgo(relativo);
                if (errore != ErroreFile::Nessuno)
                    return Fallito(errore);
                cartelle.Tolte.insert(voce);
            }
        }
        return {};
    }

    // Cards spelled alike share their folders; cards spelled otherwise
    // whose lookup finds the same folders share them too, so that what the
    // pass wrote into a folder is known whichever card comes next.
    Esito CartelleDi(const QString& marca, const QString& modello, Cartelle** cartelle)
    {
        const QString chiave = marca.trimmed() + u'\n' + modello.trimmed();
        auto it = perNome_.find(chiave);
        if (it == perNome_.end()) {
            const auto origine = archivio::CartellaModello(genereOrigine_, marca, modello);
            const auto copia = archivio::CartellaModello(genereCopia_, marca, modello);
            if (copia && !archivio::CreoPercorso(*copia + u'/'))
                return Fallito(ErroreCartella(*copia));
            // A refused name keeps no folder: null.
            std::shared_ptr<Cartelle> c;
            if (origine && copia) {
                const QString percorsi = *origine + u'\n' + *copia;
                c = perPercorso_.value(percorsi);
                if (!c) {
                    c.reset(new Cartelle{CartellaFile(*origine, false), CartellaFile(*copia, true),
                                         StessoFile(*origine, *copia), {}, {}, {}});
                    perPercorso_.insert(percorsi, c);
                }
            }
            it = perNome_.insert(chiave, c);
        }
        *cartelle = it->get();
        return {};
    }

    void Chiudo()
    {
        rsLocale_.reset();
        locale_.reset();
        rsSet_.reset();
        set_.reset();
    }

    const Applicazione& app_;
    QString destinazione_;
    Passata passata_;
    QString nuovo_;
    // The pass's ARCHIVI/EEPROM or ARCHIVI/DIR_DATI in the archive and in the set.
    QString genereOrigine_, genereCopia_;
    bool finito_ = false;
    std::unique_ptr<CambioSet> cambio_;
    std::unique_ptr<Database> set_, locale_;
    std::unique_ptr<Recordset> rsSet_, rsLocale_;
    QHash<QString, std::shared_ptr<Cartelle>> perNome_, perPercorso_;
    // The files that rows of the set as it stands find (Protetto).
    QSet<QString> protetti_;
    bool tuttiProtetti_ = false;
};

Esito Preparo(const Applicazione& app, const QString& destinazione)
{
    // The set must not lie over the archive itself: its files would be
    // copied onto themselves.
    if (!CartellaAmmessa(destinazione, app.DirProgramma))
        return Fallito(ErroreFile::Altro);
    if (!archivio::CreoPercorso(destinazione + u'/'))
        return Fallito(ErroreCartella(destinazione));
    return {};
}

}  // namespace

Esito SalvoArchivi(const Applicazione& app, const QString& destinazione, int tipoArchivio)
{
    Esito esito = Preparo(app, destinazione);
    for (Genere genere : Passate(tipoArchivio)) {
        if (!esito.Riuscito)
            break;
        Passo passo(app, destinazione, genere);
        esito = passo.Apro();
        if (esito.Riuscito) {
            Recordset& rs = passo.Sorgente();
            for (rs.PrimoRecord(); esito.Riuscito && !rs.Fine(); rs.Successivo())
                if (PresaDallEdizione(rs.Valore(QStringLiteral("TIPOEE")), app))
                    esito = passo.Copio();
        }
        if (esito.Riuscito)
            esito = passo.Fine();
    }
    return esito;
}

Esito SalvoVoci(const Applicazione& app, const QString& destinazione, Genere genere,
                const QList<archivio::VoceElenco>& voci)
{
    Esito esito = Preparo(app, destinazione);
    if (!esito.Riuscito)
        return esito;
    Passo passo(app, destinazione, genere);
    esito = passo.Apro();
    for (const archivio::VoceElenco& voce : voci) {
        if (!esito.Riuscito)
            break;
        // A line whose card has left the archive since the listing is passed over.
        const archivio::Ricerca ricerca = archivio::CercoVoce(passo.Sorgente(), voce);
        if (ricerca == archivio::Ricerca::Fallita)
            esito = Fallito(ErroreFile::Altro);
        else if (ricerca == archivio::Ricerca::Trovata)
            esito = passo.Copio();
    }
    if (esito.Riuscito)
        esito = passo.Fine();
    return esito;
}

}  // namespace salvataggio
