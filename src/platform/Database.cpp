/*
 * Keeps tables of text fields in an SQLite file through Qt's SQL classes and walks them record by
 * record. Creo and Apro give a Database whose connection holds the file exclusively; AproTabella
 * then gives a Recordset that goes through one table in the order of a chosen index. The Recordset
 * works on the Database's connection and leaves its failures in the shared ultimo_, while the
 * Database lists its open recordsets so that Chiudo can end their statements first. A Recordset
 * must be destroyed before its Database. RiparoDatabase stands apart and copies a damaged file
 * into a new one.
 */
#include "Database.h"

#include "OrdineTesti.h"
#include "ScritturaFile.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>

#include <cerrno>

namespace platform {

namespace {

// Qt finds connections by name across the whole program, so each one needs a name of its own; the
// counter is atomic so that two threads cannot draw the same number.
QAtomicInteger<quint64> contatore;

QString NuovaConnessione()
{
    return QStringLiteral("vork-db-%1").arg(contatore.fetchAndAddRelaxed(1));
}

// Names come from the program's own definitions; quoting keeps any of them
// an identifier.
QString Nome(const QString& n)
{
    // A quote inside the name is doubled, then the whole is quoted: a"b becomes "a""b".
    // Identifiers cannot be bound as parameters, so every name that goes into a statement's text
    // has to pass through here.
    QString q = n;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// The archives' order of texts (OrdineTesti.h), by the name the schema and
// the queries give it.
constexpr const char* Ordinamento = "VORK";

// SQLite gives the lengths in bytes and does not promise a closing zero, so both lengths must go
// along with the pointers.
int ConfrontoSql(void*, int lunghezzaA, const void* a, int lunghezzaB, const void* b)
{
    return ConfrontoTestiUtf8(static_cast<const char*>(a), lunghezzaA, static_cast<const char*>(b), lunghezzaB);
}

// The SQLite connection behind a Qt one; null when there is none.
sqlite3* Motore(const QSqlDatabase& db)
{
    // The driver hands its connection over as a QVariant holding a sqlite3*. The type name is
    // checked before the cast, because the handle of another driver would be read as the wrong
    // pointer.
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Every connection to a database file knows the order: its indexes are kept
// in it, so no row can be written, and no index checked, without it.
bool RegistroOrdine(const QSqlDatabase& db)
{
    sqlite3* s = Motore(db);
    return s && sqlite3_create_collation_v2(s, Ordinamento, SQLITE_UTF8, nullptr, &ConfrontoSql, nullptr) == SQLITE_OK;
}

// Why SQLite refused a statement on the database file `file` (`errore`, as
// the statement just reported it): as a write of a file, the system's error
// number where a read or a write of the system failed, ENOSPC for a full
// disk (which SQLite tells without one), and otherwise SQLite's own words.
ErroreSistema MotivoMotore(const QString& file, const QSqlDatabase& db, const QSqlError& errore)
{
    // Only the low byte of the code is compared, since the extended codes keep the basic one
    // there: 778, a failed write, gives 10, which is SQLITE_IOERR. numero stays 0 when the system
    // has no error to tell, and then SQLite's text becomes the reason.
    int numero = 0;
    switch (errore.nativeErrorCode().toInt() & 0xFF) {
    case SQLITE_FULL:
        numero = ENOSPC;
        break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        if (sqlite3* s = Motore(db))
            numero = sqlite3_system_errno(s);
        break;
    default:
        break;
    }
    ErroreSistema motivo;
    AnnotoErrore(&motivo, numero, file);
    if (numero == 0)
        motivo.Testo = errore.databaseText();
    return motivo;
}

// A field as an index holds it and as seeks and orders compare it.
QString InOrdine(const QString& campo)
{
    // The fields are declared NOCASE, so the archives' order has to be named wherever it is
    // wanted. SQLite uses an index for a seek or an order only when both name the same collation,
    // so the indexes and the queries must all take their fields from here.
    return Nome(campo) + QStringLiteral(" COLLATE ") + QLatin1String(Ordinamento);
}

// A Dimensione of 40 gives TEXT(40) COLLATE NOCASE, and 0 means no limit. SQLite does not enforce
// the number: it is kept in the schema for DimensioneDaTipo to read back, and Recordset::Aggiorno
// does the checking.
QString TipoSql(const DefCampo& c)
{
    return c.Dimensione > 0 ? QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(c.Dimensione)
                            : QStringLiteral("TEXT COLLATE NOCASE");
}

// The inverse of TipoSql for the length: TEXT(40) gives 40, and a type without parentheses gives
// 0, no limit.
int DimensioneDaTipo(const QString& tipo)
{
    static const QRegularExpression re(QStringLiteral("\\((\\d+)\\)"));
    const auto m = re.match(tipo);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

ErroreDB DaCodice(const QString& codice)
{
    // The low byte is the basic code, so the extended ones fall in the same cases: 2067, a broken
    // unique index, gives 19 and so Duplicato. A code that is no number becomes 0 and ends as
    // Altro.
    switch (codice.toInt() & 0xFF) {
    case 5:   // busy
    case 6:   // locked
        return ErroreDB::Occupato;
    case 8:   // read-only
    case 23:  // no access
        return ErroreDB::NonScrivibile;
    case 11:  // corrupt
        return ErroreDB::Danneggiato;
    case 26:  // not a database
        return ErroreDB::NonDatabase;
    case 19:  // constraint
        return ErroreDB::Duplicato;
    case 14:  // cannot open
        return ErroreDB::Mancante;
    default:
        return ErroreDB::Altro;
    }
}

}  // namespace

bool SembraDatabase(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (f.size() == 0)
        return true;  // an empty file is an empty database
    // The closing zero is part of the 16-byte header, hence the explicit length. A file that is
    // not empty but shorter than this compares unequal and is refused.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// ---- Database ---------------------------------------------------------------

Database::Database(const QString& percorso) : percorso_(percorso), connessione_(NuovaConnessione()) {}

Database::~Database()
{
    Chiudo();
}

void Database::Chiudo()
{
    // An empty connection name marks a closed database, so a second call, such as the destructor's
    // after an explicit Chiudo, does nothing.
    if (connessione_.isEmpty())
        return;
    for (Recordset* r : aperti_) {
        // The cursor points into letture_, so it is let go before the statements are destroyed.
        // All of them must be gone before the connection is closed and removed.
        r->Lascio();
        r->letture_.clear();
        r->inserisco_.reset();
        r->aggiorno_.reset();
    }
    {
        // The inner block ends this handle's life before removeDatabase, which wants no
        // QSqlDatabase object still using the connection. The false keeps a connection that never
        // opened from being opened here.
        QSqlDatabase db = QSqlDatabase::database(connessione_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connessione_);
    connessione_.clear();
}

ErroreDB Database::Traduco(const QString& codiceNativo) const
{
    // SQLite can answer "not a database" also for a file whose beginning is right. When the header
    // is in place the file is one of ours gone bad, so it is told as Danneggiato instead.
    ErroreDB e = DaCodice(codiceNativo);
    if (e == ErroreDB::NonDatabase && SembraDatabase(percorso_))
        e = ErroreDB::Danneggiato;
    return e;
}

// Opens the connection, teaches it the texts' order, takes the exclusive lock and reads the schema
// once. On false `errore` is set and the caller must discard the object; Chiudo, run by the
// destructor, then removes the connection.
bool Database::Connetto(ErroreDB* errore)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione_);
    db.setDatabaseName(percorso_);
    // Another holder of the file is an error at once, not a wait.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db.open()) {
        *errore = Traduco(db.lastError().nativeErrorCode());
        // A failed opening with no more precise reason is told as a file that is not there.
        if (*errore == ErroreDB::Altro)
            *errore = ErroreDB::Mancante;
        return false;
    }
    if (!RegistroOrdine(db)) {
        *errore = ErroreDB::Altro;
        return false;
    }
    // Exclusive: the lock taken by the first transaction is held until the
    // database is closed.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) || !q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
        *errore = Traduco(q.lastError().nativeErrorCode());
        return false;
    }
    // Counting the schema's rows makes SQLite read the schema, so a file it cannot understand is
    // refused here and not at the first real query.
    const bool letto = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // The code is copied first, because the ROLLBACK below runs on the same query and would
    // replace its last error.
    const QString codice = q.lastError().nativeErrorCode();
    q.finish();
    if (!letto) {
        q.exec(QStringLiteral("ROLLBACK"));
        *errore = Traduco(codice);
        return false;
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        *errore = Traduco(q.lastError().nativeErrorCode());
        return false;
    }
    q.finish();
    // A failure in here does not stop the opening: the old indexes are rolled back into place and
    // remain usable.
    RifaccioIndici();
    return true;
}

// Finds the indexes whose SQL does not name the order, then drops and creates them again inside
// one savepoint, so that either all of them change or none does. Automatic indexes have no SQL and
// are left out.
void Database::RifaccioIndici()
{
    // Indexes made before the texts' order was the archives' own are made
    // again in it, once; until then seeks and orders are right, only slower.
    struct Vecchio {
        QString nome, tabella;
        bool unico;
    };
    // The list is filled before anything changes, and the block closes the query, so that no
    // reading of the schema is open while indexes are dropped.
    QList<Vecchio> vecchi;
    {
        QSqlQuery q(QSqlDatabase::database(connessione_));
        if (!q.exec(QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL")))
            return;
        const QString segno = QStringLiteral("COLLATE ") + QLatin1String(Ordinamento);
        while (q.next()) {
            const QString sql = q.value(2).toString();
            if (!sql.contains(segno, Qt::CaseInsensitive))
                vecchi.append({q.value(0).toString(), q.value(1).toString(),
                               sql.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive)});
        }
    }
    if (vecchi.isEmpty() || !Inizio())
        return;
    for (const Vecchio& v : vecchi) {
        // The fields are read while the index still exists, since nothing else here records them.
        // The drop has to come before CreoIndice, which refuses a name already in use.
        const QStringList campi = CampiIndice(v.tabella, v.nome);
        if (campi.isEmpty() || !Eseguo(QStringLiteral("DROP INDEX %1").arg(Nome(v.nome)))
            || CreoIndice(v.tabella, {v.nome, campi, v.unico}) != ErroreDB::Nessuno) {
            Annullo();
            return;
        }
    }
    Confermo();
    ultimo_ = ErroreDB::Nessuno;
}

void Database::CompletoIndici(const QList<DefTabella>& tabelle)
{
    // A dump reloaded by a tool that does not know the texts' order keeps
    // every row but no index; the rows would then be found by no seek.
    for (const DefTabella& t : tabelle) {
        // Tables the file lacks are passed over, not created. For an existing one, an index
        // without fields in CampiIndice counts as missing; if it cannot be created the file opens
        // all the same, and ultimo_ is cleared at the end.
        if (!EsisteTabella(t.Nome))
            continue;
        for (const DefIndice& i : t.Indici)
            if (CampiIndice(t.Nome, i.Nome).isEmpty())
                CreoIndice(t.Nome, i);
    }
    ultimo_ = ErroreDB::Nessuno;
}

// Makes a new file and never touches one already there. Null is returned on failure with the
// reason in `errore`, which may itself be null; a file begun by a failed attempt is removed.
std::unique_ptr<Database> Database::Creo(const QString& percorso, ErroreDB* errore)
{
    ErroreDB e = ErroreDB::Nessuno;
    std::unique_ptr<Database> r;
    const QFileInfo info(percorso);
    // exists() follows links, so a link whose target is gone would look like a free name;
    // isSymLink() catches that case.
    if (info.exists() || info.isSymLink()) {
        e = ErroreDB::Esiste;
    } else if (!QFileInfo(info.absolutePath()).isDir()) {
        e = ErroreDB::Mancante;
    } else {
        r.reset(new Database(percorso));
        if (!r->Connetto(&e)) {
            // The Database is destroyed first, which closes the connection, and only then is the
            // file removed.
            r.reset();
            QFile::remove(percorso);
        } else {
            // Writes the header, so that the file is a database from now on.
            QSqlQuery scrivo(QSqlDatabase::database(r->connessione_));
            if (!scrivo.exec(QStringLiteral("PRAGMA application_id=1448038987"))) {
                e = r->Traduco(scrivo.lastError().nativeErrorCode());
                scrivo.finish();
                r.reset();
                QFile::remove(percorso);
            }
        }
    }
    if (errore)
        *errore = e;
    return r;
}

// Opens an existing file and returns null with the reason in `errore` when it cannot. With
// `verifica` the whole file is checked before use; indexes from `tabelle` that are missing are
// then created.
std::unique_ptr<Database> Database::Apro(const QString& percorso, ErroreDB* errore, bool verifica,
                                         const QList<DefTabella>& tabelle)
{
    ErroreDB e = ErroreDB::Nessuno;
    std::unique_ptr<Database> r;
    const QFileInfo info(percorso);
    if (!info.isFile()) {
        // The folder must be writable as well as the file, because SQLite creates its rollback
        // journal beside the database.
        e = ErroreDB::Mancante;
    } else if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable()) {
        e = ErroreDB::NonScrivibile;
    } else {
        r.reset(new Database(percorso));
        if (!r->Connetto(&e)) {
            r.reset();
        } else if (verifica) {
            QSqlQuery q(QSqlDatabase::database(r->connessione_));
            if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()
                || q.value(0).toString() != QLatin1String("ok")) {
                e = ErroreDB::Danneggiato;
                // The query outlives the Database inside this block, so its reading is ended
                // before the connection is closed.
                q.finish();
                r.reset();
            }
        }
        if (r)
            r->CompletoIndici(tabelle);
    }
    if (errore)
        *errore = e;
    return r;
}

// Runs a prepared query and records the outcome in ultimo_, which a success resets to Nessuno.
// Callers that must keep an earlier error across further statements have to save it, as Annullo
// does.
bool Database::Eseguo(QSqlQuery& q, ErroreSistema* motivo)
{
    if (q.exec()) {
        ultimo_ = ErroreDB::Nessuno;
        return true;
    }
    ultimo_ = Traduco(q.lastError().nativeErrorCode());
    // Taken at once: the next call on the connection may change what it says.
    if (motivo)
        *motivo = MotivoMotore(percorso_, QSqlDatabase::database(connessione_, false), q.lastError());
    return false;
}

bool Database::Eseguo(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(connessione_));
    if (q.exec(sql)) {
        ultimo_ = ErroreDB::Nessuno;
        return true;
    }
    ultimo_ = Traduco(q.lastError().nativeErrorCode());
    return false;
}

bool Database::EsisteTabella(const QString& tabella) const
{
    QSqlQuery q(QSqlDatabase::database(connessione_));
    // The comparison ignores case because SQLite treats table names that way: a table created as
    // Clienti is also found as CLIENTI.
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    q.addBindValue(tabella);
    return q.exec() && q.next();
}

QStringList Database::Tabelle() const
{
    QStringList r;
    QSqlQuery q(QSqlDatabase::database(connessione_));
    if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'")))
        while (q.next())
            r << q.value(0).toString();
    return r;
}

QList<DefCampo> Database::Campi(const QString& tabella) const
{
    QList<DefCampo> r;
    // An empty list stands for a missing table or a failed reading; AproTabella relies on it to
    // tell that there is nothing to open. In table_info column 1 is the field's name and column 2
    // its declared type.
    if (!EsisteTabella(tabella))
        return r;
    QSqlQuery q(QSqlDatabase::database(connessione_));
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(Nome(tabella))))
        return r;
    while (q.next())
        r.append({q.value(1).toString(), DimensioneDaTipo(q.value(2).toString())});
    return r;
}

// Gives the index's fields from first to last, or an empty list when this table has no such index.
// ImpostoIndice, CompletoIndici and RifaccioIndici take the empty list as "not there".
QStringList Database::CampiIndice(const QString& tabella, const QString& indice) const
{
    QStringList r;
    QSqlQuery q(QSqlDatabase::database(connessione_));
    q.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE AND name=? COLLATE NOCASE"));
    q.addBindValue(tabella);
    q.addBindValue(indice);
    if (!q.exec() || !q.next())
        return r;
    const QString nome = q.value(0).toString();
    q.finish();
    if (!q.exec(QStringLiteral("PRAGMA index_info(%1)").arg(Nome(nome))))
        return r;
    QList<std::pair<int, QString>> campi;
    while (q.next())
        campi.append({q.value(0).toInt(), q.value(2).toString()});
    // The pairs sort by position in the index: (1, B), (0, A) becomes A, B. The order matters, as
    // seeks compare the key's values with the fields one by one.
    std::sort(campi.begin(), campi.end());
    for (const auto& c : campi)
        r.append(c.second);
    return r;
}

// Creates the table and its indexes inside one savepoint: if any index fails, the table goes too.
// The error is carried past Annullo, and at the end ultimo_ holds the result of Confermo, so a
// failed commit is reported as well.
ErroreDB Database::CreoTabella(const DefTabella& tabella)
{
    if (EsisteTabella(tabella.Nome))
        return ultimo_ = ErroreDB::TabellaEsiste;
    QStringList colonne;
    for (const DefCampo& c : tabella.Campi)
        colonne.append(Nome(c.Nome) + u' ' + TipoSql(c));
    if (!Inizio())
        return ultimo_;
    if (!Eseguo(QStringLiteral("CREATE TABLE %1 (%2)").arg(Nome(tabella.Nome), colonne.join(QStringLiteral(", "))))) {
        const ErroreDB e = ultimo_;
        Annullo();
        return ultimo_ = e;
    }
    for (const DefIndice& i : tabella.Indici) {
        const ErroreDB e = CreoIndice(tabella.Nome, i);
        if (e != ErroreDB::Nessuno) {
            Annullo();
            return ultimo_ = e;
        }
    }
    Confermo();
    return ultimo_;
}

// Existing rows read Null in the added field. A Recordset takes its list of fields when it is
// opened, so one opened earlier does not know the new field.
ErroreDB Database::AggiungoCampo(const QString& tabella, const DefCampo& campo)
{
    if (!EsisteTabella(tabella))
        return ultimo_ = ErroreDB::Mancante;
    for (const DefCampo& c : Campi(tabella))
        if (c.Nome.compare(campo.Nome, Qt::CaseInsensitive) == 0)
            return ultimo_ = ErroreDB::CampoEsiste;
    Eseguo(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(Nome(tabella), Nome(campo.Nome), TipoSql(campo)));
    return ultimo_;
}

ErroreDB Database::CreoIndice(const QString& tabella, const DefIndice& indice)
{
    if (!EsisteTabella(tabella))
        return ultimo_ = ErroreDB::Mancante;
    {
        // Index names are shared by the whole database, so the search is not limited to this
        // table. The block closes the query before the index is created.
        QSqlQuery q(QSqlDatabase::database(connessione_));
        q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND name=? COLLATE NOCASE"));
        q.addBindValue(indice.Nome);
        if (q.exec() && q.next())
            return ultimo_ = ErroreDB::IndiceEsiste;
    }
    // A name that is no field of the table would be taken by SQLite as a
    // text constant, and the index would order nothing.
    const QList<DefCampo> esistenti = Campi(tabella);
    QStringList campi;
    for (const QString& c : indice.Campi) {
        if (std::none_of(esistenti.begin(), esistenti.end(),
                         [&c](const DefCampo& e) { return e.Nome.compare(c, Qt::CaseInsensitive) == 0; }))
            return ultimo_ = ErroreDB::Mancante;
        campi.append(InOrdine(c));
    }
    // A unique index on A and B gives CREATE UNIQUE INDEX "I" ON "T" ("A" COLLATE VORK, "B"
    // COLLATE VORK). Uniqueness is judged by that order too: texts it holds equal are duplicates,
    // and rows already in conflict make the creation fail with Duplicato.
    Eseguo(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
               .arg(indice.Unico ? QStringLiteral("UNIQUE ") : QString(), Nome(indice.Nome), Nome(tabella),
                    campi.join(QStringLiteral(", "))));
    return ultimo_;
}

// Returns "ok" for a sound file, otherwise the first problem found or the text of the error that
// stopped the check. Callers compare with "ok".
QString Database::ControlloIntegrita() const
{
    QSqlQuery q(QSqlDatabase::database(connessione_));
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        return q.lastError().text();
    return q.next() ? q.value(0).toString() : QStringLiteral("no answer");
}

bool Database::Inizio()
{
    // A savepoint, unlike BEGIN, can be opened inside another, so CreoTabella also works within a
    // caller's own Inizio. Outside a transaction it starts one, and releasing the outermost
    // savepoint commits. The name can repeat because SQLite takes the innermost one.
    return Eseguo(QStringLiteral("SAVEPOINT vork"));
}

bool Database::Confermo()
{
    return Eseguo(QStringLiteral("RELEASE vork"));
}

void Database::Annullo()
{
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so it must be released as
    // well. ultimo_ is put back, so that the caller still sees the error that led here.
    const ErroreDB e = ultimo_;
    Eseguo(QStringLiteral("ROLLBACK TO vork"));
    Eseguo(QStringLiteral("RELEASE vork"));
    ultimo_ = e;
}

std::unique_ptr<Recordset> Database::AproTabella(const QString& tabella)
{
    const QList<DefCampo> campi = Campi(tabella);
    if (campi.isEmpty()) {
        ultimo_ = ErroreDB::Mancante;
        return nullptr;
    }
    // The name is taken as the schema spells it, whatever case the caller used.
    QString nome = tabella;
    QSqlQuery q(QSqlDatabase::database(connessione_));
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    q.addBindValue(tabella);
    if (q.exec() && q.next())
        nome = q.value(0).toString();
    return std::unique_ptr<Recordset>(new Recordset(*this, nome, campi));
}

// ---- Recordset ----------------------------------------------------------------

Recordset::Recordset(Database& db, const QString& tabella, const QList<DefCampo>& campi)
    : db_(db), tabella_(tabella), campi_(campi)
{
    // Being listed lets Chiudo end this recordset's statements while the connection still exists;
    // the destructor takes it off the list.
    db_.aperti_.append(this);
}

Recordset::~Recordset()
{
    Lascio();
    letture_.clear();
    db_.aperti_.removeAll(this);
}

int Recordset::Posizione(const QString& campo) const
{
    for (int i = 0; i < campi_.size(); ++i)
        if (campi_[i].Nome.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Chooses the order of the readings that follow; an empty name means the order of rowid. An
// unknown index gives false and leaves the previous one set. The record stays where it is.
bool Recordset::ImpostoIndice(const QString& indice)
{
    if (indice.isEmpty()) {
        indice_.clear();
        campiIndice_.clear();
        return true;
    }
    // Finders set the index before every seek: the one already set is kept.
    if (indice.compare(indice_, Qt::CaseInsensitive) == 0)
        return true;
    const QStringList campi = db_.CampiIndice(tabella_, indice);
    if (campi.isEmpty())
        return false;
    indice_ = indice;
    campiIndice_ = campi;
    return true;
}

QString Recordset::Ordine() const
{
    QStringList ordine;
    for (const QString& c : campiIndice_)
        ordine.append(InOrdine(c));
    // The rowid breaks ties between equal keys and so makes the order total. Successivo needs this
    // to go on after a given row without repeating or skipping its equals.
    ordine.append(QStringLiteral("rowid"));
    return ordine.join(QStringLiteral(", "));
}

// Starts a reading of the rows that meet `condizione`, in the order set, and moves to the first.
// An edit in progress is dropped. Afterwards either a row is loaded or fine_ is true, which is
// what the callers return.
void Recordset::Avvio(const QString& condizione, const QVariantList& valori)
{
    attesa_ = Attesa::Nessuna;
    QStringList colonne{QStringLiteral("rowid")};
    for (const DefCampo& c : campi_)
        colonne.append(Nome(c.Nome));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(colonne.join(QStringLiteral(", ")), Nome(tabella_));
    if (!condizione.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizione;
    sql += QStringLiteral(" ORDER BY ") + Ordine();
    // The old reading ends before the lookup, as the new one may well use the same statement.
    // Statements are kept by their SQL text: the same seek with other values is bound again
    // without a new prepare.
    Lascio();
    std::unique_ptr<QSqlQuery>& q = letture_[sql];
    if (!q) {
        q = std::make_unique<QSqlQuery>(QSqlDatabase::database(db_.connessione_));
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            db_.ultimo_ = db_.Traduco(q->lastError().nativeErrorCode());
            letture_.erase(sql);
            fine_ = true;
            riga_ = -1;
            return;
        }
    }
    cursore_ = q.get();
    for (int i = 0; i < valori.size(); ++i)
        cursore_->bindValue(i, valori[i]);
    if (!db_.Eseguo(*cursore_)) {
        Lascio();
        fine_ = true;
        riga_ = -1;
        return;
    }
    Prossimo();
}

// Ends the cursor's reading; its statement stays prepared for the next.
void Recordset::Lascio()
{
    if (cursore_)
        cursore_->finish();
    cursore_ = nullptr;
}

// Loads the cursor's next row. The rowid is column 0 of the query, so field i is in column i + 1.
// At the end, or on an error, the row is emptied and fine_ set; only an error changes ultimo_.
bool Recordset::Prossimo()
{
    if (cursore_ && cursore_->next()) {
        riga_ = cursore_->value(0).toLongLong();
        valori_.clear();
        for (int i = 0; i < campi_.size(); ++i)
            valori_.append(cursore_->value(i + 1));
        fine_ = false;
        return true;
    }
    if (cursore_ && cursore_->lastError().isValid())
        db_.ultimo_ = db_.Traduco(cursore_->lastError().nativeErrorCode());
    Lascio();
    fine_ = true;
    riga_ = -1;
    valori_.clear();
    return false;
}

// Moves to the first row at or after the key in the index's order. True means only that such a row
// exists, so whoever wants an exact match must compare the fields. Without an index or a key it
// moves to the first row.
bool Recordset::Cerco(const QVariantList& chiave)
{
    if (campiIndice_.isEmpty() || chiave.isEmpty()) {
        Avvio(QString(), {});
        return !fine_;
    }
    // A key may have fewer values than the index has fields, and those in excess are ignored. Two
    // values are compared as a pair: for (m, 5), with 4 before 5 and m before n, the rows (m, 5),
    // (m, 7) and (n, 1) qualify and (m, 4) does not.
    const int n = int(std::min<qsizetype>(chiave.size(), campiIndice_.size()));
    QStringList campi, segnaposti;
    QVariantList valori;
    for (int i = 0; i < n; ++i) {
        campi.append(InOrdine(campiIndice_[i]));
        segnaposti.append(QStringLiteral("?"));
        valori.append(chiave[i]);
    }
    const QString condizione = n == 1 ? campi[0] + QStringLiteral(" >= ?")
                                      : QStringLiteral("(%1) >= (%2)").arg(campi.join(u','), segnaposti.join(u','));
    Avvio(condizione, valori);
    return !fine_;
}

bool Recordset::PrimoRecord()
{
    Avvio(QString(), {});
    return !fine_;
}

// Moves to the row with this rowid, keeping the index set. False, with no current row, when it no
// longer exists.
bool Recordset::TornoARiga(qint64 riga)
{
    Avvio(QStringLiteral("rowid = ?"), {riga});
    // The next row is the index's next one, not this one-row reading's.
    Lascio();
    return !fine_;
}

// Moves to the next row, dropping an edit in progress. With a cursor open it just reads on; after
// TornoARiga, Aggiorno or Elimino there is none, and the position is rebuilt from riga_ and
// valori_.
bool Recordset::Successivo()
{
    attesa_ = Attesa::Nessuna;
    if (cursore_)
        return Prossimo();
    if (fine_)
        return false;
    // The cursor was dropped by a change: go on strictly after the last
    // row, in the index's order (Null sorts first).
    QVariantList chiave;
    for (const QString& c : campiIndice_)
        chiave.append(valori_.value(Posizione(c)));
    // Built from the last field outwards. For an index on A, B and row 7 with A = x and B Null:
    // first rowid > ?, then (B IS NOT NULL OR (B IS NULL AND rowid > ?)), then (A > ? OR (A = ?
    // AND ...)), with values x, x, 7. Null has a form of its own because no comparison with it is
    // true.
    QString condizione = QStringLiteral("rowid > ?");
    QVariantList valori{riga_};
    for (int i = int(campiIndice_.size()) - 1; i >= 0; --i) {
        const QString c = InOrdine(campiIndice_[i]);
        QVariantList prima;
        if (chiave[i].isNull()) {
            condizione = QStringLiteral("(%1 IS NOT NULL OR (%1 IS NULL AND %2))").arg(c, condizione);
        } else {
            // Both texts go in by one call of arg, which does not look again into what it has
            // inserted, so a % in a field's name does no harm.
            condizione = QStringLiteral("(%1 > ? OR (%1 = ? AND %2))").arg(c, condizione);
            prima = {chiave[i], chiave[i]};
        }
        // Each step wraps the condition from the left, so its values go before those already
        // there, to match the order of the placeholders.
        valori = prima + valori;
    }
    Avvio(condizione, valori);
    return !fine_;
}

// During an edit the pending values are read, not the stored ones. An unknown field, or no current
// row, gives an invalid QVariant.
QVariant Recordset::Valore(const QString& campo) const
{
    const int i = Posizione(campo);
    if (i < 0)
        return QVariant();
    if (attesa_ != Attesa::Nessuna)
        return pendenti_.value(i);
    return valori_.value(i);
}

// Starts a new row with every field Null. The current row is left alone until Aggiorno succeeds,
// so AnnulloModifica returns to it.
void Recordset::Nuovo()
{
    attesa_ = Attesa::Nuova;
    pendenti_.clear();
    for (int i = 0; i < campi_.size(); ++i)
        pendenti_.append(QVariant());
}

bool Recordset::Modifico()
{
    // Only a current row can be modified. The edit works on a copy of its values, which leaves the
    // originals for AnnulloModifica.
    if (fine_ || riga_ < 0)
        return false;
    attesa_ = Attesa::Modifica;
    pendenti_ = valori_;
    return true;
}

bool Recordset::Imposto(const QString& campo, const QVariant& valore)
{
    const int i = Posizione(campo);
    if (i < 0 || attesa_ == Attesa::Nessuna)
        return false;
    // Whatever type is given, the field holds text or Null. The length is not checked here but in
    // Aggiorno.
    pendenti_[i] = valore.isNull() ? QVariant() : QVariant(valore.toString());
    return true;
}

void Recordset::AnnulloModifica()
{
    attesa_ = Attesa::Nessuna;
    pendenti_.clear();
}

// Stores the pending row by INSERT or UPDATE and makes it the current one. On failure the edit
// stays open with its values, so the caller can correct a field and try again, or call
// AnnulloModifica. `motivo`, when given, receives the reason of a failure.
ErroreDB Recordset::Aggiorno(ErroreSistema* motivo)
{
    // Refused before SQLite sees it: the file is named, with no reason of
    // the system's.
    const auto rifiuto = [&](ErroreDB errore) {
        if (motivo)
            AnnotoErrore(motivo, 0, db_.percorso_);
        return db_.ultimo_ = errore;
    };
    if (attesa_ == Attesa::Nessuna)
        return rifiuto(ErroreDB::NessunaRiga);
    // The size counts UTF-16 units, as QString does. With a Dimensione of 3, "abcd" is refused
    // since 4 > 3; 0 sets no limit, and Null always passes.
    for (int i = 0; i < campi_.size(); ++i)
        if (campi_[i].Dimensione > 0 && !pendenti_[i].isNull()
            && pendenti_[i].toString().size() > campi_[i].Dimensione)
            return rifiuto(ErroreDB::TroppoLungo);
    // The open cursor is dropped: the rows after this one are found again
    // from its key.
    Lascio();
    // Each statement is prepared once for the recordset: a pass stores
    // thousands of rows.
    std::unique_ptr<QSqlQuery>& q = attesa_ == Attesa::Nuova ? inserisco_ : aggiorno_;
    if (!q) {
        QStringList colonne, segnaposti;
        for (const DefCampo& c : campi_) {
            colonne.append(Nome(c.Nome));
            segnaposti.append(QStringLiteral("?"));
        }
        q = std::make_unique<QSqlQuery>(QSqlDatabase::database(db_.connessione_));
        bool preparata = false;
        if (attesa_ == Attesa::Nuova) {
            preparata = q->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(Nome(tabella_), colonne.join(QStringLiteral(", ")),
                                            segnaposti.join(QStringLiteral(", "))));
        } else {
            QStringList assegno;
            for (const QString& c : colonne)
                assegno.append(c + QStringLiteral(" = ?"));
            preparata = q->prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                       .arg(Nome(tabella_), assegno.join(QStringLiteral(", "))));
        }
        if (!preparata) {
            db_.ultimo_ = db_.Traduco(q->lastError().nativeErrorCode());
            if (motivo)
                *motivo = MotivoMotore(db_.percorso_, QSqlDatabase::database(db_.connessione_, false), q->lastError());
            // The failed statement is discarded, or the next call would take it for a prepared
            // one.
            q.reset();
            return db_.ultimo_;
        }
    }
    for (int i = 0; i < pendenti_.size(); ++i)
        q->bindValue(i, pendenti_[i]);
    // The rowid is the last placeholder of the UPDATE: with 3 fields the values take positions 0
    // to 2 and the rowid position 3.
    if (attesa_ == Attesa::Modifica)
        q->bindValue(int(pendenti_.size()), riga_);
    const bool eseguita = db_.Eseguo(*q, motivo);
    // The new rowid is read before the statement is finished and before attesa_ changes. It
    // becomes riga_, so Successivo goes on from the inserted row.
    const qint64 nuova = eseguita && attesa_ == Attesa::Nuova ? q->lastInsertId().toLongLong() : -1;
    q->finish();
    if (!eseguita)
        return db_.ultimo_;
    if (attesa_ == Attesa::Nuova)
        riga_ = nuova;
    // From here the stored values are the current ones. If a field of the index changed,
    // Successivo continues after the row's new place, not its old one.
    valori_ = pendenti_;
    fine_ = false;
    attesa_ = Attesa::Nessuna;
    pendenti_.clear();
    return ErroreDB::Nessuno;
}

// Deletes the current row and drops any edit in progress. fine_, riga_ and valori_ stay as they
// were, so Valore still gives the deleted row's fields until the next move.
ErroreDB Recordset::Elimino()
{
    if (fine_ || riga_ < 0)
        return db_.ultimo_ = ErroreDB::NessunaRiga;
    Lascio();
    attesa_ = Attesa::Nessuna;
    QSqlQuery q(QSqlDatabase::database(db_.connessione_));
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Nome(tabella_)));
    q.addBindValue(riga_);
    if (!db_.Eseguo(q))
        return db_.ultimo_;
    // The key stays known, so that the next move finds the row after it.
    return ErroreDB::Nessuno;
}

// ---- Repair ---------------------------------------------------------------------

bool RiparoDatabase(const QString& origine, const QString& destinazione)
{
    // An existing destination is never overwritten, so every later removal concerns a file made
    // here. True at the end means that the copy is sound, not that every row was recovered: rows
    // that could not be read are simply absent from it.
    if (QFileInfo::exists(destinazione) || !SembraDatabase(origine))
        return false;
    const QString nomeO = NuovaConnessione();
    const QString nomeD = NuovaConnessione();
    bool esito = false;
    {
        QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeO);
        o.setDatabaseName(origine);
        o.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        // VACUUM INTO writes the indexes anew, so this connection needs the order as well.
        if (o.open() && RegistroOrdine(o)) {
            QSqlQuery q(o);
            // A readable file compacts in one step.
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(destinazione);
            if (q.exec()) {
                esito = true;
            } else {
                // What the failed attempt may have left is removed, since the copy below starts
                // from an empty file.
                q.finish();
                QFile::remove(destinazione);
                // Otherwise every row that still reads is copied: in order up
                // to the first damaged page, then backwards from the end.
                struct Oggetto {
                    QString nome, sql;
                };
                QList<Oggetto> tabelle, indici;
                // Whatever is not a table goes into the second list and is created after the rows.
                // SQLite's own tables are left out because they cannot be created by hand.
                bool schema = q.exec(QStringLiteral(
                    "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%'"));
                while (schema && q.next())
                    (q.value(0).toString() == u"table" ? tabelle : indici)
                        .append({q.value(1).toString(), q.value(2).toString()});
                // next() gives false both at the end and on an error, so the error is asked for:
                // with a schema read only in part, the copy is not attempted.
                schema = schema && !q.lastError().isValid();
                q.finish();
                if (schema) {
                    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeD);
                    d.setDatabaseName(destinazione);
                    esito = d.open() && RegistroOrdine(d);
                    QSqlQuery w(d);
                    esito = esito && w.exec(QStringLiteral("BEGIN"));
                    for (const Oggetto& t : tabelle) {
                        if (!esito)
                            break;
                        esito = w.exec(t.sql);
                        // One placeholder is there from the start for the rowid, which is copied
                        // together with the fields.
                        QStringList colonne, segnaposti{QStringLiteral("?")};
                        if (esito && w.exec(QStringLiteral("PRAGMA table_info(%1)").arg(Nome(t.nome))))
                            while (w.next()) {
                                colonne.append(Nome(w.value(1).toString()));
                                segnaposti.append(QStringLiteral("?"));
                            }
                        w.finish();
                        QSqlQuery ins(d);
                        // The passes below may read the same row twice. As the rowid is kept, the
                        // second insertion conflicts with the first and OR IGNORE skips it.
                        ins.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (rowid, %2) VALUES (%3)")
                                        .arg(Nome(t.nome), colonne.join(u','), segnaposti.join(u',')));
                        // Copies the rows the query reads; the rowid of the
                        // last one read, -1 when none.
                        auto copio = [&](const QString& sql, const QVariantList& valori) {
                            QSqlQuery r(o);
                            r.setForwardOnly(true);
                            r.prepare(sql);
                            for (const QVariant& v : valori)
                                r.addBindValue(v);
                            qint64 ultima = -1;
                            if (!r.exec())
                                return ultima;
                            while (r.next()) {
                                ultima = r.value(0).toLongLong();
                                // The bound is inclusive because column 0 is the rowid: with 3
                                // fields there are 4 values.
                                for (int i = 0; i <= colonne.size(); ++i)
                                    ins.addBindValue(r.value(i));
                                ins.exec();
                            }
                            return ultima;
                        };
                        const QString tutte = QStringLiteral("SELECT rowid, %1 FROM %2")
                                                  .arg(colonne.join(u','), Nome(t.nome));
                        // The forward pass ends at the table's end or at the first unreadable
                        // page. If it stops after row 40, primaRotta is 41; if the backward pass
                        // then stops at 61, ultima is 61. In an undamaged table with rows 1 to 100
                        // they are 101 and 1, and the loop below does not run.
                        const qint64 primaRotta =
                            copio(tutte + QStringLiteral(" ORDER BY rowid"), {}) + 1;
                        const qint64 ultima = copio(tutte + QStringLiteral(" ORDER BY rowid DESC"), {});
                        // Between the two, what lies outside the damaged pages is
                        // read a short run at a time.
                        constexpr qint64 Passo = 8;
                        // From 41 to 61 the runs start at 41, 49 and 57. A run that meets a bad
                        // page ends early, and the next one starts beyond it all the same, so a
                        // failure costs at most the rows of its own run.
                        for (qint64 da = std::max<qint64>(primaRotta, 1); ultima > 0 && da < ultima; da += Passo)
                            copio(tutte + QStringLiteral(" WHERE rowid >= ? AND rowid < ? ORDER BY rowid"),
                                  {da, da + Passo});
                    }
                    // The indexes come after the rows, so they are built from what was copied. One
                    // that cannot be created, such as a unique one over duplicates, makes the
                    // repair fail.
                    for (const Oggetto& i : indici)
                        if (esito)
                            esito = w.exec(i.sql);
                    esito = esito && w.exec(QStringLiteral("COMMIT"));
                    d.close();
                }
            }
        }
        o.close();
    }
    // Both handles went out of scope with the block above, as removeDatabase requires. The second
    // connection exists only if the copy row by row was tried.
    QSqlDatabase::removeDatabase(nomeO);
    if (QSqlDatabase::contains(nomeD))
        QSqlDatabase::removeDatabase(nomeD);
    if (esito) {
        // The copy counts only when it is whole.
        ErroreDB e;
        // Going through Apro puts the copy to the same tests as any archive. The Database closes
        // at the end of this block, before the file may be removed.
        auto copia = Database::Apro(destinazione, &e);
        esito = copia && copia->ControlloIntegrita() == QLatin1String("ok");
    }
    if (!esito)
        QFile::remove(destinazione);
    return esito;
}

}  // namespace platform
