#include "Sovrascrittura.h"

#include "CartellaSalvataggio.h"

#include <ArchiviDB.h>

#include <Database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace salvataggio {

namespace {

QString Nota(const QString& database)
{
    const QFileInfo info(database);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".~sovrascrivo");
}

QString Tenuto(const QString& file)
{
    const QFileInfo info(file);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".~tenuto");
}

bool Rinomino(const QString& da, const QString& a)
{
    return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

// A regular file removed; anything else in its place stays.
bool RimuovoFile(const QString& percorso)
{
    return !FileRegolare(percorso) || ::unlink(QFile::encodeName(percorso).constData()) == 0;
}

// The row's values as the note keeps them, compared as they are read back.
QJsonArray Valori(const QVariantList& valori)
{
    QJsonArray r;
    for (const QVariant& v : valori)
        r.append(v.isNull() ? QJsonValue() : QJsonValue(v.toString()));
    return r;
}

// Puts back the file kept aside, or removes the new file when the card had
// none; false when that could not be done.
bool Rimetto(const QString& file, bool cera)
{
    const QString tenuto = Tenuto(file);
    if (VoceSulDisco(tenuto))
        return Rinomino(tenuto, file);
    // Kept aside and not there: the kill came before the file moved.
    return cera || RimuovoFile(file);
}

}  // namespace

Sovrascrittura::Sovrascrittura(const QString& database) : database_(database), nota_(Nota(database)) {}

Sovrascrittura::~Sovrascrittura()
{
    if (avviata_ && Rimetto(file_, cera_))
        QFile::remove(nota_);
}

ErroreFile Sovrascrittura::Inizio(const QString& tabella, qint64 riga, const QVariantList& valori, const QString& file)
{
    file_ = file;
    tenuto_ = Tenuto(file);
    cera_ = FileRegolare(file);
    const QJsonObject nota{{QStringLiteral("tabella"), tabella},
                           {QStringLiteral("riga"), QString::number(riga)},
                           {QStringLiteral("valori"), Valori(valori)},
                           {QStringLiteral("file"), QFileInfo(database_).dir().relativeFilePath(file)},
                           {QStringLiteral("tenuto"), cera_}};
    const QByteArray testo = QJsonDocument(nota).toJson(QJsonDocument::Compact);
    QFile f(nota_);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(testo) != testo.size() || !f.flush()) {
        const ErroreFile e = Errore();
        f.close();
        QFile::remove(nota_);
        return e;
    }
    f.close();
    avviata_ = true;
    errno = 0;
    if (cera_ && !Rinomino(file, tenuto_)) {
        const ErroreFile e = Errore();
        avviata_ = false;
        QFile::remove(nota_);
        return e;
    }
    return ErroreFile::Nessuno;
}

void Sovrascrittura::Confermo()
{
    if (!avviata_)
        return;
    avviata_ = false;
    if (!cera_ || QFile::remove(tenuto_))
        QFile::remove(nota_);
}

namespace {

// An overwrite of the archive `database` that a kill cut short.
void RiprendoSovrascrittura(const QString& database)
{
    const QString nota = Nota(database);
    if (!VoceSulDisco(nota))
        return;
    QFile f(nota);
    const QJsonObject letta =
        f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    f.close();
    const QString relativo = letta.value(QStringLiteral("file")).toString();
    if (relativo.isEmpty()) {
        // Cut short while it was written: nothing had moved yet.
        QFile::remove(nota);
        return;
    }
    const QString file = QFileInfo(database).dir().filePath(relativo);
    bool memorizzata = false;
    {
        auto db = archivio::AproArchivio(database);
        std::unique_ptr<platform::Recordset> rs =
            db ? db->AproTabella(letta.value(QStringLiteral("tabella")).toString()) : nullptr;
        // An archive that cannot be read now is read at the next open.
        if (!rs)
            return;
        memorizzata = rs->TornoARiga(letta.value(QStringLiteral("riga")).toString().toLongLong())
                      && Valori(LeggoRiga(*rs)) != letta.value(QStringLiteral("valori")).toArray();
    }
    const bool fatto = memorizzata ? RimuovoFile(Tenuto(file))
                                   : Rimetto(file, letta.value(QStringLiteral("tenuto")).toBool());
    if (fatto)
        QFile::remove(nota);
}

}  // namespace

void RiprendoSovrascritture(const QString& dirProgramma)
{
    for (Genere genere : {Genere::Immagine, Genere::Registrazione}) {
        const QString database = InArchivi(dirProgramma, PassataDi(genere).DatabaseLocale);
        RiprendoSovrascrittura(database);
    }
}

}  // namespace salvataggio
