#pragma once
// A small database layer in the shape of the desktop database engine the
// archives were designed around: databases created and opened exclusively,
// table definitions with text and memo fields and indexes, and table
// recordsets with a current index, seek, move, add, edit, update and delete.
// The files are SQLite databases reached through Qt Sql. Every value goes in
// through bound parameters; names of tables, fields and indexes come only
// from the program's own definitions.
//
// Indexes, seeks and orders compare text fields by the archives' own order
// of texts (OrdineTesti.h): blanks around a text, its case and, but for
// ties, its accents do not count.
// A text longer than its field is refused, never cut.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <unordered_map>

class QSqlQuery;

namespace platform {

struct ErroreSistema;

enum class ErroreDB {
    Nessuno,
    Esiste,           // a database of that name exists already
    TabellaEsiste,    // a table of that name exists already
    CampoEsiste,      // the table has that field already
    IndiceEsiste,     // the table has that index already
    Danneggiato,      // a database file whose content is damaged
    NonDatabase,      // a file that is not a database at all
    Mancante,         // no such file, table, field or index
    NonScrivibile,    // the file or its folder cannot be written
    Occupato,         // another connection holds the file
    TroppoLungo,      // a text longer than its field
    Duplicato,        // a value a unique index already holds
    NessunaRiga,      // no current row for the operation
    Altro,
};

struct DefCampo {
    QString Nome;
    // Text field of this many characters; 0 makes a memo (unbounded text).
    int Dimensione = 0;
};

struct DefIndice {
    QString Nome;
    QStringList Campi;
    bool Unico = false;
};

struct DefTabella {
    QString Nome;
    QList<DefCampo> Campi;
    QList<DefIndice> Indici;
};

class Recordset;

// Close every recordset of a database before the database itself.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A new, empty database at `percorso`, opened exclusively. Fails with
    // Esiste when an entry of that name exists.
    static std::unique_ptr<Database> Creo(const QString& percorso, ErroreDB* errore = nullptr);
    // Opens an existing database exclusively for reading and writing. Fails
    // on a missing file (Mancante), one that cannot be written
    // (NonScrivibile), one held by another connection (Occupato), a file
    // that is not a database (NonDatabase) and, with `verifica`, one whose
    // content fails the quick integrity check (Danneggiato).
    // `tabelle` are the tables the program keeps in such a file: of those
    // the file holds, every index of the definition that the file lacks is
    // made (a file rebuilt by a tool that cannot make them comes back whole).
    // An index that cannot be made leaves the file open without it.
    static std::unique_ptr<Database> Apro(const QString& percorso, ErroreDB* errore = nullptr,
                                          bool verifica = false, const QList<DefTabella>& tabelle = {});

    QString Percorso() const { return percorso_; }
    void Chiudo();

    // Schema.
    ErroreDB CreoTabella(const DefTabella& tabella);
    ErroreDB AggiungoCampo(const QString& tabella, const DefCampo& campo);
    ErroreDB CreoIndice(const QString& tabella, const DefIndice& indice);
    bool EsisteTabella(const QString& tabella) const;
    // Names of the tables of the database.
    QStringList Tabelle() const;
    // Fields of a table in order, with their sizes; empty when no such table.
    QList<DefCampo> Campi(const QString& tabella) const;
    // Fields of an index of the table, in order; empty when no such index.
    QStringList CampiIndice(const QString& tabella, const QString& indice) const;

    // "ok" when the whole file passes the integrity check, else the first
    // problem found.
    QString ControlloIntegrita() const;

    // Transactions: everything between Inizio and Confermo lands at once;
    // Annullo drops it.
    bool Inizio();
    bool Confermo();
    void Annullo();

    // A recordset over the whole table, without a current index (rows in
    // the order they were added); null when there is no such table.
    std::unique_ptr<Recordset> AproTabella(const QString& tabella);

    ErroreDB UltimoErrore() const { return ultimo_; }

private:
    friend class Recordset;
    explicit Database(const QString& percorso);
    bool Connetto(ErroreDB* errore);
    void RifaccioIndici();
    void CompletoIndici(const QList<DefTabella>& tabelle);
    // On failure *motivo, when given, says why (Recordset::Aggiorno).
    bool Eseguo(QSqlQuery& q, ErroreSistema* motivo = nullptr);
    bool Eseguo(const QString& sql);
    ErroreDB Traduco(const QString& codiceNativo) const;

    QString percorso_;
    QString connessione_;
    QList<Recordset*> aperti_;
    mutable ErroreDB ultimo_ = ErroreDB::Nessuno;
};

// A table recordset: a current row, a current index that orders the rows,
// and a pending new or edited row until Aggiorno stores it.
class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const QString& Tabella() const { return tabella_; }
    const QList<DefCampo>& Campi() const { return campi_; }

    // The index that orders the rows; the empty name orders by insertion.
    // False (index unchanged) when the table has no such index.
    bool ImpostoIndice(const QString& indice);
    QString Indice() const { return indice_; }

    // Current row on the first row of the current index's order whose key is
    // at or after `chiave` (as many leading fields as values given); false
    // and past the end when there is none.
    bool Cerco(const QVariantList& chiave);
    bool PrimoRecord();
    // Current row on the row whose identity is `riga` (as Riga() gave it);
    // false and past the end when no row has it. Moving on goes from there
    // in the current index's order.
    bool TornoARiga(qint64 riga);
    bool Successivo();
    // Past the last row (or no current row).
    bool Fine() const { return fine_; }

    // A field of the current row (a pending new or edited row shows its
    // values); a null QVariant stands for Null.
    QVariant Valore(const QString& campo) const;
    // Row identity of the current row, -1 when none.
    qint64 Riga() const { return riga_; }

    // A pending new row with every field Null.
    void Nuovo();
    // The current row becomes pending for editing; false without one.
    bool Modifico();
    // Sets a field of the pending row; false without a pending row or field.
    bool Imposto(const QString& campo, const QVariant& valore);
    // Stores the pending row; a new row becomes the current row. Nothing is
    // written on failure (TroppoLungo, Duplicato, ...), and the row stays pending.
    // Then *motivo says why as of a file that could not be written: the
    // database file, and the system's error number where the system refused
    // a read or a write of it (ENOSPC for a full disk), else SQLite's own
    // words; no reason for a row refused before it reached SQLite.
    ErroreDB Aggiorno(ErroreSistema* motivo = nullptr);
    // Drops the pending row.
    void AnnulloModifica();
    // Deletes the current row; the recordset then has no current row until
    // the next seek or move.
    ErroreDB Elimino();

private:
    friend class Database;
    Recordset(Database& db, const QString& tabella, const QList<DefCampo>& campi);
    bool Leggo(QSqlQuery& q);
    void Avvio(const QString& condizione, const QVariantList& valori);
    bool Prossimo();
    QString Ordine() const;
    int Posizione(const QString& campo) const;

    Database& db_;
    QString tabella_;
    QList<DefCampo> campi_;
    QString indice_;
    QStringList campiIndice_;
    void Lascio();

    // The reading statements, each prepared once by its text: a restore
    // seeks every incoming card in the archive. The cursor is one of them.
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> letture_;
    QSqlQuery* cursore_ = nullptr;
    std::unique_ptr<QSqlQuery> inserisco_, aggiorno_;
    bool fine_ = true;
    qint64 riga_ = -1;
    QVariantList valori_;
    enum class Attesa { Nessuna, Nuova, Modifica } attesa_ = Attesa::Nessuna;
    QVariantList pendenti_;
};

// Whether the file starts as a database file does.
bool SembraDatabase(const QString& percorso);

// Builds at `destinazione` a compact copy of the database at `origine`,
// taking every row that can still be read from a damaged file, with its
// tables and indexes. The destination must not exist. False when nothing
// usable could be built (the destination is then removed).
bool RiparoDatabase(const QString& origine, const QString& destinazione);

}  // namespace platform
