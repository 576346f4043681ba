#include "ArchivioSoftware.h"

#include "CatalogoS19.h"

#include <CambioSet.h>
#include <Cartelle.h>
#include <Cartella.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace archiviosw {

namespace {

using platform::Database;
using platform::ErroreDB;

const QString Catalogo = QStringLiteral("SOFTWARE.MDB");
const QString Nome = QStringLiteral("NOMES19");
const QString DBS19 = QStringLiteral("DBS19.MDB");
const QString FILES19 = QStringLiteral("FILES19");
const QString Versione = QStringLiteral("VERSIONE");
const QString Note = QStringLiteral("NOTE");

Esito Fallito(int stringa)
{
    return {false, stringa, {}};
}

Esito FallitoFile(ErroreFile errore, int altro)
{
    return {false, StringaErrore(errore, altro), {}};
}

void Rimuovo(const QString& percorso)
{
    if (QFileInfo::exists(percorso))
        QFile::remove(percorso);
}

bool CopioRiga(platform::Recordset& da, platform::Recordset& a)
{
    for (const QString& campo : {Nome, Versione, Note})
        if (!a.Imposto(campo, da.Valore(campo)))
            return false;
    return a.Aggiorno() == ErroreDB::Nessuno;
}

// The file `origine` staged in `cambio` for the place `posto` (its path in
// the files' folder), refused when no name could be made for that place
// or something other than a file stands there.
ErroreFile StagoFile(const salvataggio::CambioSet& cambio, const QString& origine, const QString& posto)
{
    if (posto.isEmpty() || (QFileInfo::exists(posto) && !QFileInfo(posto).isFile()))
        return ErroreFile::AccessoPercorso;
    return CopioFile(origine, cambio.Appoggio() + QLatin1Char('/') + QFileInfo(posto).fileName());
}

// Every file of the S-record folder under `base` that the name `nome` finds
// (in any case) marked in `cambio` to go at the switch: a row that comes
// without its file must not find another save's file as its own.
ErroreFile TolgoFileS19(salvataggio::CambioSet& cambio, const QString& base, const QString& nome)
{
    const QString cercato = nome + QStringLiteral(".S19");
    const QFileInfoList voci = QDir(catalogo::CartellaFileS19(base))
                                   .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& voce : voci) {
        if (voce.fileName().compare(cercato, Qt::CaseInsensitive) != 0 || !voce.isFile())
            continue;
        const ErroreFile e = cambio.Tolgo(voce.fileName());
        if (e != ErroreFile::Nessuno)
            return e;
    }
    return ErroreFile::Nessuno;
}

// Whether the catalogue holds the entry `nome`; nothing when it cannot be read.
std::optional<bool> NelCatalogo(const QString& dirProgramma, const QString& nome)
{
    auto cat = catalogo::AproCatalogo(catalogo::PercorsoCatalogo(dirProgramma));
    auto rs = cat ? catalogo::TabellaPerNome(*cat) : nullptr;
    if (!rs)
        return std::nullopt;
    return catalogo::CercoNome(*rs, nome);
}

// Brings the entry `nome`, the current row of `rsStaging`, into the
// catalogue with the package's `file` (none: the entry comes without one).
// The row is stored in a copy of the catalogue and the file staged beside
// it; both replace the catalogue's together (CambioSet), so a failure or a
// kill at any moment leaves the entry's old row with its old file or the
// new row with the new file, and the next open finishes what a kill cut
// short.
Esito ImportoVoce(const QString& dirProgramma, const QString& software, platform::Recordset& rsStaging,
                  const QString& nome, const QString& file)
{
    if (!file.isEmpty() && !archivio::CreoPercorso(catalogo::CartellaFileS19(dirProgramma) + QLatin1Char('/')))
        return FallitoFile(ErroreDaErrno(errno), 708);
    const QString locale = catalogo::FileS19(dirProgramma, nome);
    if (locale.isEmpty())
        return FallitoFile(ErroreFile::AccessoPercorso, 708);
    salvataggio::CambioSet cambio(software, Catalogo, FILES19);
    const ErroreFile inizio = cambio.Inizio();
    if (inizio != ErroreFile::Nessuno)
        return FallitoFile(inizio, 708);
    // Inizio removed a copy that a kill cut short, with its journal, which
    // would be played back into the new copy.
    const QString copia = cambio.Temporaneo();
    Esito esito;
    const ErroreFile e = CopioFile(catalogo::PercorsoCatalogo(dirProgramma), copia);
    if (e != ErroreFile::Nessuno)
        esito = FallitoFile(e, 708);
    if (esito.Riuscito) {
        auto db = catalogo::AproCatalogo(copia);
        auto rs = db ? catalogo::TabellaPerNome(*db) : nullptr;
        if (rs && catalogo::CercoNome(*rs, nome)) {
            if (!rs->Modifico())
                rs.reset();
        } else if (rs) {
            rs->Nuovo();
        }
        if (!rs || !CopioRiga(rsStaging, *rs))
            esito = Fallito(708);
    }
    if (esito.Riuscito && !file.isEmpty()) {
        const ErroreFile f = StagoFile(cambio, file, locale);
        if (f != ErroreFile::Nessuno)
            esito = FallitoFile(f, 708);
    }
    // A new entry that comes without a file: a file left under its name,
    // which no row of the catalogue reads, would pass for the entry's own.
    if (esito.Riuscito && file.isEmpty()) {
        const ErroreFile t = TolgoFileS19(cambio, dirProgramma, nome);
        if (t != ErroreFile::Nessuno)
            esito = FallitoFile(t, 708);
    }
    if (esito.Riuscito) {
        const ErroreFile m = cambio.Metto(copia);
        if (m != ErroreFile::Nessuno)
            esito = FallitoFile(m, 708);
    }
    Rimuovo(copia);
    Rimuovo(copia + QStringLiteral("-journal"));
    return esito;
}

}  // namespace

QString DatabasePacchetto(const QString& cartella)
{
    const QString software = platform::VoceEsistente(cartella, QStringLiteral("SOFTWARE"));
    if (software.isEmpty())
        return {};
    // A save cut short is finished before the package is read.
    if (salvataggio::CambioSet::Riprendo(software, DBS19, FILES19) != ErroreFile::Nessuno)
        return {};
    const QString percorso = platform::TrovoVoce(software, DBS19);
    return QFileInfo(percorso).isFile() ? percorso : QString();
}

Esito SalvoPacchetto(const QString& dirProgramma, const QString& destinazione, const QStringList& nomi)
{
    const QString software = platform::TrovoVoce(destinazione, QStringLiteral("SOFTWARE"));
    if (!archivio::CreoPercorso(software + QLatin1Char('/')))
        return Fallito(700);
    // The new files and database are staged beside the package and put in
    // its place together once all of them are written.
    salvataggio::CambioSet cambio(software, DBS19, FILES19);
    const ErroreFile inizio = cambio.Inizio();
    if (inizio != ErroreFile::Nessuno)
        return FallitoFile(inizio, 700);
    const QString nuovo = cambio.Temporaneo();
    if (!catalogo::CreoArchivioS19(destinazione, QFileInfo(nuovo).fileName()))
        return Fallito(700);

    Esito esito;
    {
        auto pacchetto = catalogo::AproCatalogo(nuovo);
        auto rsPacchetto = pacchetto ? catalogo::TabellaPerNome(*pacchetto) : nullptr;
        auto cat = catalogo::AproCatalogo(catalogo::PercorsoCatalogo(dirProgramma));
        auto rsCatalogo = cat ? catalogo::TabellaPerNome(*cat) : nullptr;
        if (!rsPacchetto || !rsCatalogo)
            esito = Fallito(700);
        for (const QString& n : nomi) {
            if (!esito.Riuscito)
                break;
            // A package that said it saved an entry it left out would be
            // trusted for a software it lacks.
            if (!catalogo::CercoNome(*rsCatalogo, n)) {
                esito = Fallito(700);
                esito.Voce = n;
                break;
            }
            rsPacchetto->Nuovo();
            if (!CopioRiga(*rsCatalogo, *rsPacchetto)) {
                esito = Fallito(700);
                break;
            }
            if (!archivio::CreoPercorso(catalogo::CartellaFileS19(destinazione) + QLatin1Char('/'))) {
                esito = FallitoFile(ErroreDaErrno(errno), 700);
                break;
            }
            // An entry without its file is saved as a row alone, and the
            // package keeps no file of its name: an earlier save's would
            // be read as this row's.
            const QString nome = rsCatalogo->Valore(Nome).toString().trimmed();
            const QString origine = catalogo::FileS19(dirProgramma, nome);
            if (origine.isEmpty() || !QFileInfo(origine).isFile()) {
                const ErroreFile e = TolgoFileS19(cambio, destinazione, nome);
                if (e != ErroreFile::Nessuno) {
                    esito = FallitoFile(e, 700);
                    break;
                }
                continue;
            }
            // Under the name the package's file has already, if it has one.
            const ErroreFile e = StagoFile(cambio, origine, catalogo::FileS19(destinazione, nome));
            if (e != ErroreFile::Nessuno) {
                esito = FallitoFile(e, 700);
                break;
            }
        }
    }
    if (esito.Riuscito) {
        const ErroreFile e = cambio.Metto(nuovo);
        if (e != ErroreFile::Nessuno)
            esito = FallitoFile(e, 700);
    }
    Rimuovo(nuovo);
    return esito;
}

Esito RipristinoPacchetto(const QString& dirProgramma, const QString& sorgente, const QStringList& nomi,
                          const Domanda& domanda, const Scheda& scheda)
{
    const QString staging = platform::TrovoVoce(dirProgramma, QStringLiteral("DBS19.MDB"));
    const QString blocco = platform::TrovoVoce(dirProgramma, QStringLiteral("DBS19.LDB"));
    Rimuovo(staging);
    Rimuovo(blocco);
    const QString pacchetto = DatabasePacchetto(sorgente);
    if (pacchetto.isEmpty())
        return Fallito(708);  // the package went away after it was listed

    Esito esito;
    const ErroreFile copia = CopioFile(pacchetto, staging);
    if (copia != ErroreFile::Nessuno)
        esito = FallitoFile(copia, 708);
    else if (!PreparoCatalogo(dirProgramma))
        esito = Fallito(708);
    if (esito.Riuscito) {
        const QString software = platform::TrovoVoce(dirProgramma, QStringLiteral("SOFTWARE"));
        auto dbStaging = catalogo::AproCatalogo(staging);
        auto rsStaging = dbStaging ? catalogo::TabellaPerNome(*dbStaging) : nullptr;
        if (!rsStaging)
            esito = Fallito(708);
        for (const QString& n : nomi) {
            if (!esito.Riuscito)
                break;
            if (!catalogo::CercoNome(*rsStaging, n))
                continue;
            if (scheda)
                scheda(rsStaging->Valore(Versione), rsStaging->Valore(Note));
            const QString nome = rsStaging->Valore(Nome).toString().trimmed();
            // A name that cannot be a file of the software folder is not restored.
            if (catalogo::FileS19(dirProgramma, nome).isEmpty()) {
                esito = Fallito(708);
                break;
            }
            const std::optional<bool> presente = NelCatalogo(dirProgramma, nome);
            if (!presente) {
                esito = Fallito(708);
                break;
            }
            bool fermo = false;
            if (*presente && !(domanda && domanda(nome, &fermo))) {
                if (fermo)
                    break;
                continue;
            }
            const QString file = catalogo::FileS19(sorgente, nome);
            const bool conFile = !file.isEmpty() && QFileInfo(file).isFile();
            // An entry already here whose file the package lacks keeps its
            // row and its file; a new one comes without a file.
            if (conFile || !*presente) {
                esito = ImportoVoce(dirProgramma, software, *rsStaging, nome, conFile ? file : QString());
                if (!esito.Riuscito)
                    break;
            }
            if (fermo)
                break;
        }
    }
    Rimuovo(staging);
    Rimuovo(blocco);
    return esito;
}

bool PreparoCatalogo(const QString& dirProgramma)
{
    const QString software = platform::VoceEsistente(dirProgramma, QStringLiteral("SOFTWARE"));
    if (!software.isEmpty() && salvataggio::CambioSet::Riprendo(software, Catalogo, FILES19) != ErroreFile::Nessuno)
        return false;
    return catalogo::CreoArchivioS19(dirProgramma, Catalogo);
}

std::optional<QStringList> ElencoCatalogo(const QString& dirProgramma)
{
    if (!PreparoCatalogo(dirProgramma))
        return std::nullopt;
    bool illeggibile = false;
    QStringList nomi = catalogo::ElencoS19(catalogo::PercorsoCatalogo(dirProgramma), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return nomi;
}

}  // namespace archiviosw
