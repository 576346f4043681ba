#pragma once
// Another SQLite tool at work on an archive file: a plain connection that,
// like the sqlite3 command-line tool, does not know the archives' order of
// texts. It can drop their indexes and read the rows, but cannot make the
// indexes again: a dump reloaded with such a tool keeps every row and no
// index, as a file whose indexes were dropped.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// Runs the statements in turn on `file`; the first failure, empty when
// every statement ran.
inline QString ConAltroStrumento(const QString& file, const QStringList& istruzioni)
{
    const QString nome = QStringLiteral("altro-strumento");
    QString errore;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(file);
        if (!db.open())
            errore = db.lastError().text();
        QSqlQuery q(db);
        for (const QString& s : istruzioni) {
            if (!errore.isEmpty())
                break;
            if (!q.exec(s))
                errore = s + QStringLiteral(": ") + q.lastError().text();
            q.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return errore;
}

// The card tables' indexes dropped, as a dump reloaded with the tool has them.
inline QString SenzaIndiciSchede(const QString& file)
{
    return ConAltroStrumento(file, {QStringLiteral("DROP INDEX PER_MARCAMOD"), QStringLiteral("DROP INDEX PER_FILE")});
}
